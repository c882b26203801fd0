// The real start scene laid out at 540 x 960: each start-screen control, clicked where it is
// drawn, opens the screen it names; and in every arena the duelists' heads are drawn inside the
// band the duel screens leave free between their top bars and the barrel.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/ShippedStartScene.h"
#include "app/App.h"
#include "app/SceneCamera.h"
#include "duel/GameManager.h"
#include "duel/PlayerController.h"
#include "duel/RagdollController.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/SceneDrawer.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPointerInput.h"
#include "game/GameConfig.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/UiLabel.h"
#include "services/SoundManagerBase.h"
#include "ui/MenuManagerBase.h"
#include "ui/UiManager.h"

namespace {

constexpr int k_Width = 540;
constexpr int k_Height = 960;

engine::SceneObject* FindNamed(engine::SceneObject& i_Root, const std::string& i_Name) {
    if (i_Root.Name() == i_Name) return &i_Root;
    for (std::size_t i = 0; i < i_Root.ChildCount(); ++i)
        if (engine::SceneObject* found = FindNamed(i_Root.Child(i), i_Name)) return found;
    return nullptr;
}

class StartSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        world = shipped::StartScene(77, "Tester");
        ui = UiManager::Instance.Get();
        game = GameManager::Instance();
        Run(1.0f);
    }
    void TearDown() override {
        world.reset();
        engine::Log::SetEnabled(true);
    }
    void Run(float i_Seconds) {
        for (int i = 0; i < static_cast<int>(i_Seconds / App::k_HeadlessFrame); ++i) world->Step(App::k_HeadlessFrame);
    }
    static bool Shown(const engine::Ref<engine::SceneObject>& i_Root) { return i_Root && i_Root->ActiveInHierarchy(); }

    std::unique_ptr<engine::World> world;
    UiManager* ui = nullptr;
    GameManager* game = nullptr;
    engine::UiLayout layout{k_Width, k_Height};
};

using StartScreenClickTest = StartSceneFixture;

TEST_F(StartScreenClickTest, EachControlClickedAtItsDrawnCentreOpensItsScreen) {
    ASSERT_TRUE(Shown(ui->StartScreenCanvas));
    struct ClickCase {
        const char* Control;
        engine::Ref<engine::SceneObject> UiManager::*Opens;
    };
    const ClickCase cases[] = {
        {"TournamentButton", &UiManager::TournamentLevelSelectCanvas},
        {"BetDuelButton", &UiManager::BetCanvas},
        {"FreeCashButton", &UiManager::RewardVideoCanvas},
        {"ChestButton", &UiManager::ChestsCanvas},
        {"WheelButton", &UiManager::HappyWheelCanvas},
        {"ShopButton", &UiManager::ShopCanvas},
        {"TrophyButton", &UiManager::TournamentRewardChestCanvas},
        {"NameButton", &UiManager::NameSelectCanvas},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.Control);
        ui->StartScreenUI();
        Run(0.5f);
        ASSERT_TRUE(Shown(ui->StartScreenCanvas));
        ASSERT_FALSE(Shown(ui->*c.Opens));
        engine::SceneObject* control = FindNamed(ui->Object(), c.Control);
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->ActiveInHierarchy());
        const engine::UiBox box = layout.BoxOf(*control);
        const engine::Vec2 centre{box.X + box.Width * 0.5f, box.Y + box.Height * 0.5f};
        engine::UiPointerInput pointer(*world, layout);
        ASSERT_TRUE(pointer.Down(centre));
        EXPECT_TRUE(pointer.Up(centre));
        Run(0.25f);
        EXPECT_TRUE(Shown(ui->*c.Opens));
    }
}

// The gear opens the settings card over the start screen; its two switches, pressed where they are
// drawn, flip the stored mute switches and the sources with them and show the new state; close
// returns to the start screen.
TEST_F(StartScreenClickTest, TheGearOpensSettingsWhoseSwitchesFlipTheStoredMutes) {
    ASSERT_TRUE(Shown(ui->StartScreenCanvas));
    const auto click = [&](const char* i_Name) {
        engine::SceneObject* control = FindNamed(ui->Object(), i_Name);
        if (!control || !control->ActiveInHierarchy()) return false;
        const engine::UiBox box = layout.BoxOf(*control);
        const engine::Vec2 centre{box.X + box.Width * 0.5f, box.Y + box.Height * 0.5f};
        engine::UiPointerInput pointer(*world, layout);
        const bool hit = pointer.Down(centre) && pointer.Up(centre);
        Run(0.25f);
        return hit;
    };
    const auto caption = [&](const char* i_Name) {
        const engine::UiLabel* label = FindNamed(ui->Object(), i_Name)->GetComponentInChildren<engine::UiLabel>(true);
        return label ? label->Text() : std::string("?");
    };
    SoundManager& sound = *SoundManager::Instance();
    engine::SceneObject* settings = FindNamed(ui->Object(), "Screen_Settings");
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->ActiveInHierarchy());
    // Stored before the card opens, as by an earlier session: the card shows it.
    world->Store().SetInt("IsMusicMuted", 1);
    sound.UpdateAudioSourcesMuteState();

    ASSERT_TRUE(click("SettingsButton"));
    ASSERT_TRUE(settings->ActiveInHierarchy());
    EXPECT_TRUE(MenuManager::Instance()->IsScreenOpened("Screen_Settings"));
    EXPECT_EQ(caption("MusicButton"), "Off");
    EXPECT_EQ(caption("SFXButton"), "On");
    // The card covers the start screen: a press on the start screen's controls under it does nothing.
    EXPECT_FALSE(click("BetDuelButton"));
    EXPECT_FALSE(Shown(ui->BetCanvas));

    ASSERT_TRUE(click("MusicButton"));
    EXPECT_EQ(world->Store().GetInt("IsMusicMuted", -1), 0);
    EXPECT_FALSE(sound.MusicSource->Mute());
    EXPECT_EQ(caption("MusicButton"), "On");

    ASSERT_TRUE(click("SFXButton"));
    EXPECT_EQ(world->Store().GetInt("IsSFXMuted", -1), 1);
    EXPECT_TRUE(sound.SFXGameAudioSource->Mute());
    EXPECT_TRUE(sound.SFXUIAudioSource->Mute());
    EXPECT_FALSE(sound.MusicSource->Mute());
    EXPECT_EQ(caption("SFXButton"), "Off");

    ASSERT_TRUE(click("SettingsCloseButton"));
    EXPECT_FALSE(settings->ActiveInHierarchy());
    EXPECT_FALSE(MenuManager::Instance()->IsScreenOpened("Screen_Settings"));
    EXPECT_TRUE(Shown(ui->StartScreenCanvas));
    // Opening again shows the switches as stored.
    ASSERT_TRUE(click("SettingsButton"));
    EXPECT_EQ(caption("MusicButton"), "On");
    EXPECT_EQ(caption("SFXButton"), "Off");
}

// The advert test panel of the scene opens from taps on the title, only while the remote test
// suite switch is on, and its buttons reach the ads manager.
TEST_F(StartScreenClickTest, TheTitleTappedFiveTimesRevealsTheAdvertTestPanelWhenTheSuiteIsOn) {
    engine::SceneObject* title = FindNamed(*ui->StartScreenCanvas, "Title");
    engine::SceneObject* panel = FindNamed(ui->Object(), "AdsDebugCanvas");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(panel, nullptr);
    const auto tap = [&] {
        const engine::UiBox box = layout.BoxOf(*title);
        const engine::Vec2 centre{box.X + box.Width * 0.5f, box.Y + box.Height * 0.5f};
        engine::UiPointerInput pointer(*world, layout);
        pointer.Down(centre);
        pointer.Up(centre);
        Run(0.1f);
    };
    for (int i = 0; i < 6; ++i) tap();
    EXPECT_FALSE(panel->ActiveSelf()) << "the suite is off";
    world->Store().SetInt("IsTestSuiteEnabled", 1);
    for (int i = 0; i < 4; ++i) tap();
    EXPECT_FALSE(panel->ActiveSelf());
    tap();
    ASSERT_TRUE(panel->ActiveInHierarchy());
    EXPECT_NE(FindNamed(*panel, "ShowRewardVideoButton"), nullptr);
    engine::SceneObject* close = FindNamed(*panel, "AdsDebugCloseButton");
    ASSERT_NE(close, nullptr);
    const engine::UiBox box = layout.BoxOf(*close);
    engine::UiPointerInput pointer(*world, layout);
    ASSERT_TRUE(pointer.Down({box.X + box.Width * 0.5f, box.Y + box.Height * 0.5f}));
    pointer.Up({box.X + box.Width * 0.5f, box.Y + box.Height * 0.5f});
    EXPECT_FALSE(panel->ActiveSelf());
}

using ArenaFramingTest = StartSceneFixture;

// The free band: below the tournament's top bar, above the barrel (its pointer included) that
// the duel shows at the bottom; the whole head, not just its centre, lies inside it.
TEST_F(ArenaFramingTest, EveryDuelistsHeadIsDrawnInTheFreeBandOfEachArena) {
    const engine::UiBox topBar = layout.BoxOf(*FindNamed(*ui->TournamentTopUICanvas, "TopBar"));
    const engine::UiBox barrel = layout.BoxOf(*FindNamed(*ui->Barell, "BarellPointer"));
    // Rows count down from the top; boxes count y up.
    const float bandTop = static_cast<float>(k_Height) - topBar.Y;
    const float bandBottom = static_cast<float>(k_Height) - (barrel.Y + barrel.Height);
    ASSERT_LT(bandTop, bandBottom);
    const engine::PixelBuffer frame(k_Width, k_Height);

    for (int match = 0; match < 3; ++match) {
        SCOPED_TRACE("match " + std::to_string(match));
        game->Match = match;
        game->Tournament();
        Run(0.1f);
        ASSERT_EQ(game->PlayerList.size(), static_cast<std::size_t>(match + 2));
        const std::optional<engine::SceneView> view = SceneCamera::ViewOf(*world);
        ASSERT_TRUE(view.has_value());
        float humanDepth = 0.0f;
        for (std::size_t i = 0; i < game->PlayerList.size(); ++i) {
            SCOPED_TRACE("duelist " + std::to_string(i));
            const PlayerController& duelist = *game->PlayerList[i];
            const RagdollController& ragdoll = *duelist.Ragdoll;
            const engine::SceneObject& head =
                ragdoll.BodyParts[static_cast<std::size_t>(ragdoll.HeadIndex)]->Object();
            const engine::Vec3 centre = engine::SceneDrawer::Project(*view, frame, head.Position());
            // The head's radius in pixels: its top projects this far above its centre.
            const float worldRadius = head.GetComponent<engine::ColliderShape>()->Shape().Radius * head.LossyScale().x;
            const float radius =
                centre.y - engine::SceneDrawer::Project(*view, frame, head.Position() + engine::Vec3::Up() * worldRadius).y;
            EXPECT_GT(centre.z, 0.0f);
            EXPECT_GT(centre.y - radius, bandTop);
            EXPECT_LT(centre.y + radius, bandBottom);
            EXPECT_GT(centre.x - radius, 0.0f);
            EXPECT_LT(centre.x + radius, static_cast<float>(k_Width));
            // The human is the one nearest the camera.
            if (i == 0) humanDepth = centre.z;
            else EXPECT_GT(centre.z, humanDepth);
        }
    }
}

} // namespace
