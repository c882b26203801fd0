#pragma once

namespace engine {
class SceneObject;
class World;
} // namespace engine

// Builds the start scene: the registry with every service under it, wired as an editor would.
class StartScene {
public:
    static void Build(engine::World& i_World);

private:
    static void BuildAdvertOverlay(engine::World& i_World, engine::SceneObject& i_Canvas);
    static void BuildBannerOverlay(engine::World& i_World, engine::SceneObject& i_Canvas);
};
