// The start scene's camera carries the note burst that a match-won reward sets off over the table.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/ShippedStartScene.h"
#include "app/App.h"
#include "duel/CameraBehaviour.h"
#include "duel/GameManager.h"
#include "duel/PlayerController.h"
#include "engine/fx/ParticleBurst.h"
#include "engine/log/Log.h"
#include "ui/MatchWonTween.h"

namespace {

TEST(TableEffectsTest, AMatchWonRewardBurstsNotesOverTheTableOnceEachTime) {
    std::unique_ptr<engine::World> world = shipped::StartScene(5, "Tester");
    const auto run = [&](float i_Seconds) {
        for (int i = 0; i < static_cast<int>(i_Seconds / App::k_HeadlessFrame); ++i) world->Step(App::k_HeadlessFrame);
    };
    run(0.5f);
    GameManager* game = GameManager::Instance();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->MainCamera);
    engine::SceneObject* fx = game->MainCamera->MoneyFx.Get();
    ASSERT_NE(fx, nullptr) << "the camera's note burst is set";
    const engine::ParticleBurst* notes = fx->GetComponent<engine::ParticleBurst>();
    ASSERT_NE(notes, nullptr);
    EXPECT_FALSE(fx->ActiveSelf());

    std::vector<MatchWonTween*> panels = world->FindComponents<MatchWonTween>(true);
    ASSERT_EQ(panels.size(), 1u);
    for (int burst = 0; burst < 2; ++burst) {
        SCOPED_TRACE(burst);
        panels[0]->ParticeFxBurst();
        run(0.1f);
        EXPECT_TRUE(fx->ActiveSelf());
        EXPECT_FALSE(notes->Particles().empty()) << "notes are flying";
        // Once its notes are gone it switches itself off, ready for the next reward.
        run(2.0f);
        EXPECT_FALSE(fx->ActiveSelf());
    }
    world.reset();
    engine::Log::SetEnabled(true);
}

// The shield drone stops a bot's bullet over the table of every shipped arena; the impact left
// where the shots meet lands and shakes the camera, once.
TEST(TableEffectsTest, AnInterceptedShotShakesTheCameraInEveryArena) {
    std::unique_ptr<engine::World> world = shipped::StartScene(5, "Tester");
    const auto step = [&] { world->Step(App::k_HeadlessFrame); };
    for (int i = 0; i < static_cast<int>(0.5f / App::k_HeadlessFrame); ++i) step();
    GameManager* game = GameManager::Instance();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->MainCamera);
    const CameraBehaviour& camera = *game->MainCamera;

    for (int match = 0; match < 3; ++match) {
        SCOPED_TRACE("match " + std::to_string(match));
        game->Match = match;
        game->Tournament();
        step();
        PlayerController& human = *game->PlayerList.front();
        // The last duelist aims at the first.
        PlayerController& shooter = *game->PlayerList.back();
        ASSERT_EQ(shooter.TargetPlayer.Get(), &human);
        game->SetShield();
        ASSERT_TRUE(human.IsShielded());
        ASSERT_FALSE(camera.IsShaking());

        shooter.ShootTarget();
        // The flight runs at a tenth of normal speed; the drone meets it half-way.
        int shakes = 0;
        bool wasShaking = false;
        for (int i = 0; i < static_cast<int>(12.0f / App::k_HeadlessFrame); ++i) {
            step();
            if (camera.IsShaking() && !wasShaking) ++shakes;
            wasShaking = camera.IsShaking();
        }
        EXPECT_EQ(shakes, 1);
        EXPECT_FALSE(human.IsDead);
        EXPECT_FLOAT_EQ(world->Time().TimeScale(), 1.0f);
    }
    world.reset();
    engine::Log::SetEnabled(true);
}

} // namespace
