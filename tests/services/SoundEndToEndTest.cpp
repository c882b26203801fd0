// Bet duels through the real start scene, checking what would be heard and felt.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/ShippedStartScene.h"
#include "duel/DuelJournal.h"
#include "duel/GameManager.h"
#include "duel/PlayerController.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/UiButton.h"
#include "game/GameConfig.h"
#include "sdk/haptics/Haptics.h"
#include "ui/UiManager.h"

namespace {

constexpr float k_Frame = 1.0f / 60.0f;

class SoundEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Audio::SetBackend(nullptr);
        output = engine::Audio::Silent();
        sdk::haptics::Haptics::ClearPulses();
        m_Journal = DuelJournal::OnEntry.Subscribe([this](std::string_view i_Line) { journal.emplace_back(i_Line); });
        world = shipped::StartScene(4321, "Tester", 50);
        world->Step(k_Frame);
        // The registry switched the log on as the scene came up.
        engine::Log::SetEnabled(false);
        ui = UiManager::Instance.Get();
        game = GameManager::Instance();
        Run(1.0f);
    }
    void TearDown() override {
        DuelJournal::OnEntry.Unsubscribe(m_Journal);
        world.reset();
        engine::Audio::SetBackend(nullptr);
        sdk::haptics::Haptics::ClearPulses();
        engine::Log::SetEnabled(true);
    }

    void Run(float i_Seconds) {
        for (int i = 0; i < static_cast<int>(i_Seconds / k_Frame); ++i) world->Step(k_Frame);
    }
    static bool Shown(const engine::Ref<engine::SceneObject>& i_Root) { return i_Root && i_Root->ActiveInHierarchy(); }

    bool PlayDuel() { return shipped::PlayDuel(*world); }

    long Started(const std::string& i_Clip) const {
        const std::vector<std::string> started = output->StartedAudible();
        return std::count(started.begin(), started.end(), i_Clip);
    }
    long JournalLines(const std::string& i_Start, const std::string& i_Contains = "") const {
        return std::count_if(journal.begin(), journal.end(), [&](const std::string& i_Line) {
            return i_Line.starts_with(i_Start) && i_Line.find(i_Contains) != std::string::npos;
        });
    }
    long Pulses(const std::string& i_Kind) const {
        const auto& pulses = sdk::haptics::Haptics::Pulses();
        return std::count_if(pulses.begin(), pulses.end(), [&](const auto& i_Pulse) { return i_Pulse.Kind == i_Kind; });
    }

    engine::SilentAudioBackend* output = nullptr;
    std::vector<std::string> journal;
    std::unique_ptr<engine::World> world;
    UiManager* ui = nullptr;
    GameManager* game = nullptr;

private:
    engine::Event<std::string_view>::Token m_Journal = 0;
};

TEST_F(SoundEndToEndTest, DuelsSoundEveryShotClickLoadAndSpin) {
    EXPECT_EQ(output->AudibleAt(world->Time().RealTime()), std::vector<std::string>{"Music"});

    int rounds = 0;
    for (int duel = 0; duel < 20 && (Started("Gunshot") < 2 || Started("EmptyClick") < 1 || rounds < 2); ++duel) {
        ui->SelectedPVPMode();
        Run(0.5f);
        ui->StartGame();
        ASSERT_TRUE(PlayDuel());
        rounds = static_cast<int>(std::max<long>(rounds, JournalLines("spin")));
        if (Shown(ui->GameLostCanvas)) {
            ui->TapToRestartLevel();
            Run(1.0f);
        } else {
            ui->PvpLevelCompletedClaim();
            Run(6.0f);
        }
    }
    ASSERT_GE(Started("Gunshot"), 2);
    ASSERT_GE(Started("EmptyClick"), 1);

    // One shot for every bullet that reached its target (killed or stopped by a shield), also in the
    // rounds after the first, and one click for every empty chamber fired.
    EXPECT_EQ(Started("Gunshot"), JournalLines("hit ") + JournalLines("shield "));
    EXPECT_EQ(Started("EmptyClick"), JournalLines("spin", " clicks"));
    // The human feels each of its own shots that fire, and nothing else.
    EXPECT_EQ(Pulses("Success"), JournalLines("hit ") + JournalLines("shield ") - JournalLines("hit Tester") -
                                     JournalLines("shield Tester"));
    EXPECT_EQ(sdk::haptics::Haptics::Pulses().size(), static_cast<std::size_t>(Pulses("Success")));
    // Both duelists load a bullet each round, and the human's barrel ratchets once as it spins.
    EXPECT_GE(Started("ChamberSpin"), 2);
    EXPECT_EQ(Started("Load"), 2 * Started("ChamberSpin"));
    EXPECT_EQ(Started("Music"), 1) << "the tune started once and loops";
}

TEST_F(SoundEndToEndTest, ADuelistFiringAgainInALaterRoundIsHeardAgain) {
    ui->SelectedPVPMode();
    Run(0.5f);
    ui->StartGame();
    Run(0.5f);
    PlayerController& human = *game->PlayerList.at(0);
    PlayerController& bot = *game->PlayerList.at(1);
    // The bot's shield takes each bullet, so both shots find it alive.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        bot.SetShielded(true);
        human.ShootTarget();
        Run(0.1f);
        EXPECT_EQ(Started("Gunshot"), round);
        EXPECT_EQ(Pulses("Success"), round);
        EXPECT_TRUE(human.BulletFx->ActiveSelf());
        GameManager::OnRoundStarted.Raise();
        EXPECT_FALSE(human.BulletFx->ActiveSelf()) << "the flash is put away for the next shot";
        Run(0.1f);
    }
    // With the tuning's haptic feedback off the shot is still heard, but not felt.
    GameConfig::Instance()->Input.HapticFeedback = false;
    bot.SetShielded(true);
    human.ShootTarget();
    Run(0.1f);
    EXPECT_EQ(Started("Gunshot"), 3);
    EXPECT_EQ(Pulses("Success"), 2);
}

TEST_F(SoundEndToEndTest, ControlsClickAndClaimsRingWithCoins) {
    std::vector<engine::UiButton*> buttons;
    ui->Object().GetComponentsInChildren(buttons, true);
    ASSERT_FALSE(buttons.empty());
    for (engine::UiButton* button : buttons) {
        if (!button->CanInteract()) continue;
        EXPECT_EQ(Started("ButtonClick"), 0);
        ASSERT_TRUE(button->Click());
        EXPECT_EQ(Started("ButtonClick"), 1) << button->Object().Name();
        break;
    }

    // A claimed win counts up with coins.
    for (int duel = 0; duel < 20 && Started("Coins") == 0; ++duel) {
        ui->SelectedPVPMode();
        Run(0.5f);
        ui->StartGame();
        ASSERT_TRUE(PlayDuel());
        if (Shown(ui->GameLostCanvas)) {
            ui->TapToRestartLevel();
            Run(1.0f);
            continue;
        }
        ui->PvpLevelCompletedClaim();
        Run(0.1f);
        EXPECT_EQ(Started("Coins"), 1);
        Run(6.0f);
    }
    EXPECT_EQ(Started("Coins"), 1);
}

} // namespace
