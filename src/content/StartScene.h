#pragma once

#include <functional>
#include <vector>

class GameManager;
class Managers;
class UiManager;

namespace engine {
class SceneObject;
class World;
} // namespace engine

// Builds the start scene: the registry with every service under it, wired as an editor would.
class StartScene {
public:
    // The screen of the frame-rate read-out, shown and hidden by the window's F key.
    static constexpr const char* k_FrameRateScreen = "FpsCanvas";
    // The rate-us popup's screen.
    static constexpr const char* k_RateUsScreen = "RateUsCanvas";

    static void Build(engine::World& i_World);
    // The same build in stages, for a load in the background.
    static std::vector<std::function<void(engine::World&)>> Stages();

private:
    struct Parts {
        engine::SceneObject* Root = nullptr;
        Managers* Registry = nullptr;
        GameManager* Game = nullptr;
        UiManager* Ui = nullptr;
    };
    static void BuildServices(engine::World& i_World, Parts& o_Parts);
    static void BuildCamera(engine::World& i_World, GameManager& game);
    static void BuildAdvertOverlay(engine::World& i_World, engine::SceneObject& i_Canvas);
    static void BuildBannerOverlay(engine::World& i_World, engine::SceneObject& i_Canvas);
    static void BuildMenuScreens(engine::World& i_World, engine::SceneObject& i_Root, engine::SceneObject& i_Canvas);
    static void BuildAdsDebugPanel(engine::World& i_World, UiManager& i_Ui);
    static void BuildFrameRateOverlay(engine::World& i_World, engine::SceneObject& i_Canvas);
    static void BuildVideoUnavailableToast(engine::World& i_World, engine::SceneObject& i_Canvas);
    static void BuildRateUsPopup(engine::World& i_World, engine::SceneObject& i_Canvas);
    static void BuildCrossPromo(engine::World& i_World, engine::SceneObject& i_StartScreen);
};
