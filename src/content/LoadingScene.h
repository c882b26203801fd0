#pragma once

namespace engine {
class World;
}

// Builds the loading scene: the loader with its bar, and the start-up splash, which is kept across
// the switch to the start scene so its fade runs to its end.
class LoadingScene {
public:
    static constexpr const char* k_Name = "Loading";
    static void Build(engine::World& i_World);
    // Whether the splash runs over the loading bar (always in a window; a headless run may leave it
    // out to see the bar, which the splash otherwise covers).
    static inline bool ShowSplash = true;
};
