// The revive of the shipped arenas' duelist: the body that fell as a ragdoll stands up again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/ShippedStartScene.h"
#include "app/App.h"
#include "duel/GameManager.h"
#include "duel/PlayerController.h"
#include "duel/RagdollController.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsBody.h"

namespace {

// The parts' positions are recorded while the duelist stands, checked to have changed after the
// shot, and compared again after the revive. Each part is matched by its index, as one reference
// to the ragdoll's list serves the whole test.
TEST(ReviveTest, EveryBodyPartOfARevivedHumanIsBackInItsStandingPose) {
    std::unique_ptr<engine::World> world = shipped::StartScene(11, "Tester");
    const auto run = [&](float i_Seconds) {
        // The cast drops a part frame, so the world runs for at most the time asked for.
        for (int i = 0; i < static_cast<int>(i_Seconds / App::k_HeadlessFrame); ++i) world->Step(App::k_HeadlessFrame);
    };
    run(0.5f);
    GameManager* game = GameManager::Instance();
    ASSERT_NE(game, nullptr);
    game->Match = 0;
    game->Tournament();
    run(0.2f);
    PlayerController& human = *game->PlayerList.front();
    ASSERT_TRUE(human.Ragdoll);
    const std::vector<engine::Ref<engine::PhysicsBody>>& parts = human.Ragdoll->BodyParts;
    ASSERT_GE(parts.size(), 3u) << "pelvis, chest and head";
    std::vector<engine::Vec3> standing;
    for (const auto& part : parts) standing.push_back(part->Object().Position());

    human.Shot();
    run(1.5f);
    ASSERT_TRUE(human.IsDead);
    // Without this check the comparison after the revive would also pass for a body that had never
    // fallen.
    for (std::size_t i = 0; i < parts.size(); ++i)
        EXPECT_GT(engine::Vec3::Distance(parts[i]->Object().Position(), standing[i]), 0.05f)
            << parts[i]->Object().Name() << " has fallen";

    game->RevivePlayer();
    run(1.0f);
    EXPECT_FALSE(human.IsDead);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(parts[i]->Object().Name());
        // A kinematic body is not moved by forces or gravity, so the restored pose can hold.
        EXPECT_TRUE(parts[i]->IsKinematic());
        EXPECT_LT(engine::Vec3::Distance(parts[i]->Object().Position(), standing[i]), 1e-3f);
    }
    // The log switch is static and outlives the world, so it is left on for later tests.
    world.reset();
    engine::Log::SetEnabled(true);
}

} // namespace
