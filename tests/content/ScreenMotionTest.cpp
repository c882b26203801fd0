/*
 * Checks the motion components that ScreenMotion::Decorate puts on the built screens, and that a
 * moving button is hit where it is drawn. The fixture builds the screens in a fresh world with one
 * level whose arena is empty. The tests then find widgets by screen and name, remove one to see it
 * reported, or step the world frame by frame to watch a slide. The GameConfig instance is shared
 * by the process, so it is installed before the build and cleared after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ScreenMotion.h"
#include "content/ScreensBuilder.h"
#include "duel/GameManager.h"
#include "engine/core/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "frame/StorageManager.h"
#include "game/GameConfig.h"
#include "ui/OnEnableSpinRays.h"
#include "ui/TextPulseTween.h"
#include "ui/TextTween.h"
#include "ui/TweenINButton.h"
#include "ui/UITween.h"
#include "ui/UiManager.h"
#include "ui/UpdownTween.h"

namespace {

class ScreenMotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.MakeCurrent();
        auto tuning = std::make_unique<GameConfig>();
        // The one level name matches the one template below, whose callback adds nothing to the
        // arena.
        tuning->Levels.Levels = {"ArenaStart"};
        GameConfig::SetInstance(std::move(tuning));
        // A named player gets the start screen on the first frame, which the sliding button test
        // relies on.
        StorageManager::Instance()->SetPlayerName("Tester");
        world.BeginBatch();
        engine::SceneObject& scene = world.CreateObject("Scene");
        GameManager& game = world.CreateObject("GameManager", &scene).AddComponent<GameManager>();
        game.LevelTemplates = {engine::Template("ArenaStart", [](engine::SceneObject&) {})};
        ui = &ScreensBuilder::Build(world, scene, game);
        world.EndBatch();
    }
    void TearDown() override { GameConfig::SetInstance(nullptr); }

    // On a failed lookup the expectation is recorded and the canvas object is returned instead, so
    // the caller still holds a valid reference and the rest of the test can run.
    engine::SceneObject& At(const std::string& i_Screen, const std::string& i_Name) const {
        engine::SceneObject* screen = ui->Object().FindChild(i_Screen);
        EXPECT_NE(screen, nullptr) << i_Screen;
        engine::SceneObject* found = screen ? screen->FindChild(i_Name) : nullptr;
        EXPECT_NE(found, nullptr) << i_Screen << "/" << i_Name;
        return found ? *found : ui->Object();
    }

    engine::World world;
    UiManager* ui = nullptr;
};

TEST_F(ScreenMotionTest, EveryWidgetItDecoratesIsFoundAndGetsItsMotion) {
    // The returned list holds the paths of widgets that were not found, so empty means complete.
    EXPECT_TRUE(ScreenMotion::Decorate(ui->Object()).empty());
    for (const char* prompt : {"TapToLoad", "SwipeToRoll", "GetReady", "TapToShoot"})
        EXPECT_NE(At("InGameCanvas", prompt).GetComponent<TextPulseTween>(), nullptr) << prompt;
    for (const char* screen : {"GameWonCanvas", "GameLostCanvas", "GameDrawCanvas", "TournamentWinCanvas"})
        EXPECT_NE(At(screen, "Title").GetComponent<UITween>(), nullptr) << screen;
    EXPECT_TRUE(At("PowerUpsCanvas", "ShieldButton").GetComponent<TweenINButton>()->FromLeft);
    EXPECT_FALSE(At("PowerUpsCanvas", "ExtraBulletButton").GetComponent<TweenINButton>()->FromLeft);
    EXPECT_NE(ui->ChestExclamationMark->GetComponent<UpdownTween>(), nullptr);
    const TextTween* popOut = ui->MoneyReductionTween->Object().GetComponent<TextTween>();
    ASSERT_NE(popOut, nullptr);
    // The tween must point at the component on its own object, or it would move some other text.
    EXPECT_EQ(popOut->PriceTextPopOut.Get(), ui->MoneyReductionTween.Get());

    // The rays lie under everything else of the win screens, faint until they are drawn as a picture.
    for (const char* screen : {"GameWonCanvas", "TournamentWinCanvas"}) {
        engine::SceneObject& rays = ui->Object().FindChild(screen)->Child(0);
        EXPECT_EQ(rays.Name(), "Rays");
        const engine::UiImage* image = rays.GetComponent<engine::UiImage>();
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->Sprite(), ScreenMotion::k_RaysSprite);
        EXPECT_LE(image->Color().a, 0.2f);
        EXPECT_NE(rays.GetComponent<OnEnableSpinRays>(), nullptr);
    }
}

TEST_F(ScreenMotionTest, AMissingWidgetIsReportedAndTheRestStillDecorated) {
    // Flushed straight away, so that the widget is gone before Decorate looks for it.
    world.Destroy(At("InGameCanvas", "GetReady"));
    world.FlushDestroyed();
    // Comparing the whole list also proves that no other widget is reported as missing.
    EXPECT_EQ(ScreenMotion::Decorate(ui->Object()), std::vector<std::string>{"InGameCanvas/GetReady"});
    EXPECT_NE(At("InGameCanvas", "TapToShoot").GetComponent<TextPulseTween>(), nullptr);
}

TEST_F(ScreenMotionTest, ASlidingStartButtonCanBeTappedWhereItIsDrawn) {
    ScreenMotion::Decorate(ui->Object());
    // The first frame runs the start hooks, which show the start screen.
    world.Step(1.0f / 60.0f);
    ASSERT_TRUE(ui->StartScreenCanvas->ActiveInHierarchy());
    // Twelve frames are 0.2 seconds, short enough to catch the button during its slide.
    for (int i = 0; i < 12; ++i) world.Step(1.0f / 60.0f);
    engine::SceneObject& button = At("StartScreenCanvas", "TournamentButton");
    const engine::UiLayout layout(1080, 1920);
    const engine::UiBox box = layout.BoxOf(button);
    // Still on its way in from the left, and hit where it is now.
    EXPECT_LT(button.GetComponent<engine::UiRect>()->AnchoredPosition().x, -1.0f);
    // Worked out from the box as it is now, not from the resting place: a box at X 100 that is 200
    // wide is pressed at 200.
    const engine::Vec2 centre{box.X + box.Width * 0.5f, box.Y + box.Height * 0.5f};
    EXPECT_EQ(layout.HitTest(world, centre), button.GetComponent<engine::UiButton>());
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60.0f);
    // One more second ends the slide. The comparison is exact, so the motion has to finish on the
    // resting position and not merely near it.
    EXPECT_EQ(button.GetComponent<engine::UiRect>()->AnchoredPosition(), (engine::Vec2{-255.0f, 260.0f}));
}

} // namespace
