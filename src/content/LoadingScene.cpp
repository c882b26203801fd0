/*
 * Builds two separate object trees: the loading screen with the Loader that drives its bar, and
 * the splash with its manager. They have separate roots because only the splash is kept when the
 * scene changes. ShowSplash is read during Build, so it has to be set before the call.
 */
#include "content/LoadingScene.h"

#include "content/IconSprites.h"
#include "content/SceneCatalog.h"
#include "content/ScreenPalette.h"
#include "content/UiWidgetFactory.h"
#include "engine/core/World.h"
#include "engine/render/SoftwareRenderer.h"
#include "ui/Loader.h"
#include "ui/SplashScreenManager.h"

namespace {
constexpr engine::Color k_Backdrop{0.07f, 0.06f, 0.05f, 1.0f};
constexpr engine::Color k_SplashColor{0.96f, 0.93f, 0.86f, 1.0f};
constexpr engine::Color k_BarBack{0.20f, 0.18f, 0.16f, 1.0f};
} // namespace

void LoadingScene::Build(engine::World& i_World) {
    using namespace screen_palette;
    const auto At = &UiWidgetFactory::At;
    UiWidgetFactory widgets(i_World);

    engine::SceneObject& ui = i_World.CreateObject("LoadingUI");
    engine::SceneObject& canvas = widgets.Canvas(ui);
    engine::SceneObject& screen = widgets.Screen("LoadingCanvas", canvas, 0, k_Backdrop);
    widgets.Picture("LoadingRevolver", screen, At(k_Center, {0.0f, 260.0f}, {360.0f, 360.0f}), IconSprites::k_Revolver, k_Gold);
    widgets.Label("LoadingTitle", screen, At(k_Center, {0.0f, 10.0f}, {900.0f, 140.0f}), "Revolver Duel", 96, k_Gold);
    widgets.Label("LoadingText", screen, At(k_Bottom, {0.0f, 420.0f}, {800.0f, 90.0f}), "Loading...", k_BodyFont);
    engine::SceneObject& bar =
        widgets.Picture("LoadingBar", screen, At(k_Bottom, {0.0f, 320.0f}, {800.0f, 60.0f}), engine::SoftwareRenderer::k_Pill, k_BarBack)
            .Object();
    // The fill is a child of the bar and stretches over it, so it follows the bar's place and
    // size. It starts empty, and the Loader gets it as its Slider.
    engine::UiImage& fill = widgets.Picture("LoadingBarFill", bar, UiWidgetFactory::Fill(), engine::SoftwareRenderer::k_Pill, k_Confirm);
    fill.SetFillAmount(0.0f);
    Loader& loader = ui.AddComponent<Loader>();
    loader.SceneName = SceneCatalog::k_StartScene;
    loader.Slider = &fill;

    // The splash over everything; it outlives this scene and hides itself when its fade is over.
    engine::SceneObject& splashRoot = i_World.CreateObject("SplashScreen");
    engine::SceneObject& splashCanvas = widgets.Canvas(splashRoot);
    // Order 5000 against the loading screen's 0 puts the splash in front. Its own backdrop is
    // clear; the image below supplies the colour.
    engine::SceneObject& splash = widgets.Screen("SplashCanvas", splashCanvas, 5000, engine::Color::Clear());
    widgets.Image("SplashBackground", splash, UiWidgetFactory::Fill(), k_SplashColor);
    widgets.Picture("SplashLogo", splash, At(k_Center, {0.0f, 80.0f}, {520.0f, 520.0f}), IconSprites::k_Revolver,
                    engine::Color(0.55f, 0.12f, 0.10f));
    // Without the splash its root stays hidden.
    if (!ShowSplash) splash.SetActive(false);
    // The manager sits on the root, while only the screen beneath is deactivated above, so it
    // exists with or without a splash and is told which case applies.
    auto& manager = splashRoot.AddComponent<ZorvikSDKSlim::SplashScreenManager>();
    manager.KeepAcrossScenes = true;
    manager.ShowSplash = ShowSplash;
}
