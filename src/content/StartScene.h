#pragma once

namespace engine {
class World;
}

// Builds the start scene: the registry with every service under it, wired as an editor would.
class StartScene {
public:
    static void Build(engine::World& i_World);
};
