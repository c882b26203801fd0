/*
 * Checks the splash fade, the loading scene and the menu screen registry in small worlds built by
 * hand. Each fixture makes its own world current before it creates objects in it. The splash and
 * loader tests then advance time one fixed frame at a time and read colours, fill amounts and the
 * active scene, while the menu tests call the manager or raise the static reset event and look at
 * which objects are active.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiScreen.h"
#include "game/GameManagerBase.h"
#include "ui/Loader.h"
#include "ui/MenuManagerBase.h"
#include "ui/MenuScreenBase.h"
#include "ui/MenuScreensRefs.h"
#include "ui/SplashScreenManager.h"

namespace {

// Fixed step of the simulated time, so seconds and frames convert exactly: 2 s are 120 steps.
// Tolerances are written as multiples of it.
constexpr float k_Frame = 1.0f / 60.0f;

using ZorvikSDKSlim::SplashScreenManager;

// A splash with its canvas, background and logo, built as the loading scene builds it.
struct SplashTimes {
    float LogoDelay, LogoFade, BackgroundDelay, BackgroundFade;
    // Expected results in seconds from the first step; Make does not read them.
    float FinishedAt, HiddenAt;
};

class SplashTest : public ::testing::TestWithParam<SplashTimes> {
protected:
    engine::World world;
    SplashScreenManager* Make(bool i_Show, const SplashTimes& i_Times) {
        world.MakeCurrent();
        world.BeginBatch();
        engine::SceneObject& root = world.CreateObject("Splash");
        engine::SceneObject& canvas = world.CreateObject("SplashCanvas", &root);
        canvas.AddComponent<engine::UiScreen>();
        world.CreateObject("SplashBackground", &canvas).AddComponent<engine::UiImage>();
        world.CreateObject("SplashLogo", &canvas).AddComponent<engine::UiImage>();
        // The splash finds its canvas and background itself: nothing here assigns m_SplashCanvas
        // or m_SplashBackground, which the tests read afterwards. So those objects have to exist
        // in this batch too.
        auto& splash = root.AddComponent<SplashScreenManager>();
        // The settings are written after AddComponent but before EndBatch. They must be in place
        // by then, since the tests read IsFinished directly after Make, without a step.
        splash.ShowSplash = i_Show;
        splash.LogoFadeDelay = i_Times.LogoDelay;
        splash.LogoFadeDuration = i_Times.LogoFade;
        splash.BackgroundFadeDelay = i_Times.BackgroundDelay;
        splash.BackgroundFadeDuration = i_Times.BackgroundFade;
        world.EndBatch();
        return &splash;
    }
    // Seconds of frames until the condition holds (up to ten seconds).
    template <class F>
    float SecondsUntil(F&& i_Condition) {
        // The condition is checked after a step, so the smallest result is one frame, not zero. A
        // second call goes on from the world's present time and counts from one again.
        for (int frame = 1; frame <= 600; ++frame) {
            world.Step(k_Frame);
            if (i_Condition()) return static_cast<float>(frame) * k_Frame;
        }
        // Timeout marker: the negative value lands outside the tolerances of the timing checks, so
        // a splash that never gets there fails instead of looping forever.
        return -1.0f;
    }
};

TEST_P(SplashTest, FinishesHalfwayThroughTheBackgroundFadeAndHidesAtTheEnd) {
    const SplashTimes times = GetParam();
    SplashScreenManager* splash = Make(true, times);
    int started = 0, finished = 0;
    // Subscribing after Make is early enough: the start event is still counted once, so it is
    // raised during the steps and not while the splash is built.
    splash->OnSplashScreenShownStart.Subscribe([&] { ++started; });
    splash->OnSplashScreenShownFinished.Subscribe([&] { ++finished; });
    EXPECT_FALSE(splash->IsFinished);
    EXPECT_TRUE(splash->m_SplashCanvas->Object().ActiveSelf());
    EXPECT_NEAR(SecondsUntil([&] { return splash->IsFinished; }), times.FinishedAt, 1.5f * k_Frame);
    EXPECT_TRUE(splash->m_SplashCanvas->Object().ActiveSelf());
    // IsFinished turns true before the finished event is raised; the event has come by the time
    // the canvas is hidden.
    EXPECT_EQ(finished, 0);
    // This measurement starts where the first one stopped, so FinishedAt is added back: about
    // 0.625 s + 3.375 s = 4 s for the first timing. The tolerance is wider because the frame
    // rounding of both measurements adds up.
    EXPECT_NEAR(SecondsUntil([&] { return !splash->m_SplashCanvas->Object().ActiveSelf(); }) + times.FinishedAt,
                times.HiddenAt, 2.5f * k_Frame);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(splash->m_SplashBackground->Color().a, 0.0f);
}

// The delays and fades run one after another. First row: 1 + 1.75 + 0 = 2.75 s until the
// background fade starts, finished half of 1.25 s later at 3.375 s, hidden at 4 s. Second row: the
// fade starts at 1.5 s, so 2.5 s and 3.5 s.
INSTANTIATE_TEST_SUITE_P(Timings, SplashTest,
                         ::testing::Values(SplashTimes{1.0f, 1.75f, 0.0f, 1.25f, 3.375f, 4.0f},
                                           SplashTimes{0.0f, 1.0f, 0.5f, 2.0f, 2.5f, 3.5f}));

TEST_F(SplashTest, SwitchedOffShowsNothingAndIsFinishedAtOnce) {
    SplashScreenManager* splash = Make(false, {1.0f, 1.75f, 0.0f, 1.25f, 0, 0});
    EXPECT_TRUE(splash->IsFinished);
    world.Step(k_Frame);
    EXPECT_TRUE(splash->IsFinished);
    // The background keeps full alpha and no tween is running, so the fade was not started at all.
    EXPECT_FLOAT_EQ(splash->m_SplashBackground->Color().a, 1.0f);
    EXPECT_EQ(world.Tweens().ActiveCount(), 0u);
}

// A loading scene whose loader builds "Game" in the background: one stage, or several.
class LoaderTest : public ::testing::Test {
protected:
    engine::World world;
    // Counts the stage functions that have run, which lets a test see the progress of a background
    // build.
    int builtStages = 0;
    Loader* loader = nullptr;
    // Stays null until the Loading scene is built, and points into that scene, so it must not be
    // used once another scene has taken over.
    engine::UiImage* bar = nullptr;

    void SetUp() override {
        world.MakeCurrent();
        world.RegisterScene("Loading", [this](engine::World& w) {
            engine::SceneObject& root = w.CreateObject("LoadingUI");
            bar = &w.CreateObject("Bar", &root).AddComponent<engine::UiImage>();
            bar->SetFillAmount(0.0f);
            // SceneName and Slider are set after the component is added, yet the bar already reads
            // 0.01 when LoadScene returns. The loader therefore starts after this function has
            // run, but still within LoadScene.
            loader = &root.AddComponent<Loader>();
            loader->SceneName = "Game";
            loader->Slider = bar;
        });
    }
    void RegisterGame(int i_Stages) {
        std::vector<std::function<void(engine::World&)>> stages;
        // The stage count sets how long the load lasts, as one stage runs per frame. The index is
        // captured by value because the stages run after this loop has ended.
        for (int i = 0; i < i_Stages; ++i)
            stages.push_back([this, i](engine::World& w) {
                ++builtStages;
                w.CreateObject("GamePart" + std::to_string(i));
            });
        world.RegisterScene("Game", stages);
    }
};

TEST_F(LoaderTest, AnInstantLoadStillHoldsTheSceneForTheDelayWithTheBarFull) {
    RegisterGame(1);
    world.LoadScene("Loading");
    int frames = 0;
    float barWhenSwitched = 0.0f;
    // The frame limit ends the loop if the loader never switches; the ASSERT below then reports
    // it.
    while (world.ActiveSceneName() != "Game" && frames < 1000) {
        // Read before the step, since the step that switches scenes takes the bar away with the
        // Loading scene. The last value kept is the one from just before the switch.
        if (bar) barWhenSwitched = bar->FillAmount();
        world.Step(k_Frame);
        ++frames;
    }
    ASSERT_EQ(world.ActiveSceneName(), "Game");
    EXPECT_EQ(builtStages, 1);
    // Built within two frames, then shown for DelayToSwitchScene more before it takes over.
    EXPECT_GE(static_cast<float>(frames) * k_Frame, 2.0f);
    // Allows 120 to 126 frames: 2 s of delay plus up to six frames for building and switching.
    EXPECT_LE(static_cast<float>(frames) * k_Frame, 2.0f + 6.0f * k_Frame);
    EXPECT_FLOAT_EQ(barWhenSwitched, 1.0f);
    EXPECT_EQ(world.FindComponent<Loader>(true), nullptr);
}

TEST_F(LoaderTest, TheBarCrawlsToPointNineInNinetyFramesWhileTheSceneBuilds) {
    // A long build (120 stages, one a frame) keeps the load below its final stage while the bar crawls.
    RegisterGame(120);
    world.LoadScene("Loading");
    // Ninety raises of 0.01, the first as the loader is created, then one a frame: 1.5 s at 60 fps.
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.01f);
    int frames = 0;
    while (bar->FillAmount() < 0.9f && frames < 200) {
        world.Step(k_Frame);
        ++frames;
    }
    // One raise came with the creation of the loader, so 89 steps remain: 0.01 + 89 x 0.01 = 0.9.
    EXPECT_EQ(frames, 89);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.9f);
    // Together with the 89 steps above this makes 109 frames, still short of the 120 stages, so
    // the bar has to wait at 0.9.
    for (int frame = 0; frame < 20; ++frame) world.Step(k_Frame);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.9f);
    EXPECT_EQ(world.ActiveSceneName(), "Loading");
    // The stages really run during loading, one a frame, and the parts stay out of the scene.
    EXPECT_GT(builtStages, 100);
    EXPECT_LT(builtStages, 120);
    // rfind with position 0 can only match at the start of the name, so this is a prefix test.
    for (const auto& root : world.RootObjects()) EXPECT_EQ(root->Name().rfind("GamePart", 0), std::string::npos);
}

// Three screen classes under one registry, as a scene would hold them.
class SecondScreen : public ZorvikSDKSlim::MenuManagerV1::MenuScreenBase {};
// An empty body is enough, because the registry tells screens apart by class name and only a
// distinct type is needed.
class ThirdScreen : public ZorvikSDKSlim::MenuManagerV1::MenuScreenBase {};

class MenuFrameworkTest : public ::testing::Test {
protected:
    engine::World world;
    MenuManager* manager = nullptr;
    ZorvikSDKSlim::MenuManagerV1::MenuScreensRefs* refs = nullptr;
    Screen_Welcome* welcome = nullptr;
    SecondScreen* second = nullptr;
    ThirdScreen* third = nullptr;
    std::vector<std::string> closeEnds;

    void SetUp() override {
        world.MakeCurrent();
        world.BeginBatch();
        manager = &world.CreateObject("Menu").AddComponent<MenuManager>();
        engine::SceneObject& parent = world.CreateObject("Screens");
        refs = &parent.AddComponent<ZorvikSDKSlim::MenuManagerV1::MenuScreensRefs>();
        welcome = &world.CreateObject("Welcome", &parent).AddComponent<Screen_Welcome>();
        second = &world.CreateObject("Second", &parent).AddComponent<SecondScreen>();
        // Cleared inside the batch, so that the hiding at creation already sees it and leaves this
        // screen shown.
        second->HideOnReset = false;
        // Puts the third screen one level deeper, so it is registered only if the search goes
        // below the direct children.
        engine::SceneObject& nested = world.CreateObject("Nested", &parent);
        third = &world.CreateObject("Third", &nested).AddComponent<ThirdScreen>();
        // A second screen of the welcome class is ignored by the registry.
        world.CreateObject("WelcomeAgain", &parent).AddComponent<Screen_Welcome>();
        world.EndBatch();
    }
};

TEST_F(MenuFrameworkTest, RegistersByClassOpensAndClosesByName) {
    ASSERT_EQ(manager->MenuScreensRefs.Get(), refs);
    EXPECT_EQ(refs->MenuScreenList.size(), 3u);
    EXPECT_EQ(refs->MenuScreenList.at("Screen_Welcome").Get(), welcome);
    // Created hidden (HideOnReset), except the screen that keeps itself shown.
    EXPECT_FALSE(welcome->Object().ActiveSelf());
    EXPECT_TRUE(second->Object().ActiveSelf());

    manager->OpenMenuScreen("Screen_Welcome");
    EXPECT_TRUE(welcome->Object().ActiveSelf());
    EXPECT_TRUE(manager->IsScreenOpened("Screen_Welcome"));
    manager->CloseMenuScreen("Screen_Welcome");
    EXPECT_FALSE(welcome->Object().ActiveSelf());
    EXPECT_FALSE(manager->IsScreenOpened("Screen_Welcome"));

    // Twice open lists it twice; one close removes one entry; unknown names do nothing.
    manager->OpenMenuScreen("Screen_Welcome");
    manager->OpenMenuScreen("Screen_Welcome");
    manager->CloseMenuScreen("Screen_Welcome");
    EXPECT_TRUE(manager->IsScreenOpened("Screen_Welcome"));
    manager->OpenMenuScreen("NoSuchScreen");
    // The list holds object names ("Welcome"), while opening, closing and asking use class names
    // ("Screen_Welcome").
    EXPECT_EQ(manager->OpenedScreens, std::vector<std::string>{"Welcome"});
    // Opening an unknown name is ignored, but asking about one throws, so callers must ask only
    // about registered classes.
    EXPECT_THROW((void)manager->IsScreenOpened("NoSuchScreen"), std::out_of_range);
}

TEST_F(MenuFrameworkTest, CloseAllClosesEveryRegisteredScreen) {
    for (const char* name : {"Screen_Welcome", "SecondScreen", "ThirdScreen"}) manager->OpenMenuScreen(name);
    EXPECT_EQ(manager->OpenedScreens.size(), 3u);
    // Also closes the second screen; HideOnReset matters for resets, not for closing.
    manager->CloseAll();
    EXPECT_TRUE(manager->OpenedScreens.empty());
    for (ZorvikSDKSlim::MenuManagerV1::MenuScreenBase* s : {static_cast<ZorvikSDKSlim::MenuManagerV1::MenuScreenBase*>(welcome),
                                                            static_cast<ZorvikSDKSlim::MenuManagerV1::MenuScreenBase*>(second),
                                                            static_cast<ZorvikSDKSlim::MenuManagerV1::MenuScreenBase*>(third)})
        EXPECT_FALSE(s->Object().ActiveSelf());
}

TEST_F(MenuFrameworkTest, AGameResetForgetsOpenScreensAndHidesOnlyShownOnes) {
    manager->OpenMenuScreen("Screen_Welcome");
    manager->OpenMenuScreen("ThirdScreen");
    manager->CloseMenuScreen("SecondScreen"); // disabled, though it would stay shown on a reset
    // The event is static, so the reset reaches the manager and the screens without a reference to
    // either.
    ZorvikSDKSlim::GameManagerV1::GameManagerBase::OnGameReset.Raise();
    EXPECT_TRUE(manager->OpenedScreens.empty());
    EXPECT_FALSE(welcome->Object().ActiveSelf());
    EXPECT_FALSE(third->Object().ActiveSelf());
    // A reset does not bring back a screen that was closed before it.
    EXPECT_FALSE(second->Object().ActiveSelf());

    // A shown screen that does not hide on reset is shown after it.
    manager->OpenMenuScreen("SecondScreen");
    ZorvikSDKSlim::GameManagerV1::GameManagerBase::OnGameReset.Raise();
    EXPECT_TRUE(second->Object().ActiveSelf());
}

} // namespace
