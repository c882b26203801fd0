#pragma once

namespace engine {
class World;
}

// The scenes of the game, registered with the world by name.
class SceneCatalog {
public:
    static constexpr const char* k_StartScene = "Start";
    // The splash and the loading bar, which builds the start scene in the background.
    static constexpr const char* k_LoadingScene = "Loading";
    static void Register(engine::World& i_World);
};
