// A run without a sound device never synthesises the game's sounds.
#include <gtest/gtest.h>

#include "common/ShippedStartScene.h"
#include "engine/audio/Audio.h"
#include "engine/log/Log.h"
#include "services/GameSounds.h"
#include "ui/UiManager.h"

namespace {

// Plays one duel through the UI with no audio backend, then asks each listed sound whether its
// samples were made. The clips come from GameSounds functions, not from the scene, so they can be
// checked after the world is gone.
TEST(SilentSoundsTest, ASilentDuelPlaysEverySoundWithoutMakingIt) {
    engine::Audio::SetBackend(nullptr);
    auto world = shipped::StartScene(99, "Tester", 50);
    UiManager* ui = UiManager::Instance.Get();
    shipped::Run(*world, 1.0f);
    ui->SelectedPVPMode();
    shipped::Run(*world, 0.5f);
    ui->StartGame();
    ASSERT_TRUE(shipped::PlayDuel(*world));
    world.reset();
    engine::Log::SetEnabled(true);

    using Sound = const engine::AudioClipPtr& (*)();
    for (Sound clip : {Sound{&GameSounds::Gunshot}, &GameSounds::EmptyClick, &GameSounds::ChamberSpin, &GameSounds::Load,
                             &GameSounds::Coins, &GameSounds::ButtonClick, &GameSounds::Music}) {
        const engine::AudioClip& sound = *clip();
        SCOPED_TRACE(sound.Name());
        // The length is read before the samples check, so that check also covers Duration: asking
        // for it must not make the samples.
        EXPECT_GT(sound.Duration(), 0.0f);
        EXPECT_FALSE(sound.SamplesMade());
    }
}

} // namespace
