#pragma once

namespace engine {
class World;
}

// The scenes of the game, registered with the world by name.
class SceneCatalog {
public:
    static constexpr const char* k_StartScene = "Start";
    static void Register(engine::World& i_World);
};
