#include "DuelFixture.h"

#include <cmath>

#include "duel/BulletScript.h"
#include "engine/fx/ParticleBurst.h"
#include "engine/physics/PhysicsBody.h"

namespace duel_test {
namespace {

using VolleyTest = DuelFixture;

// Luck that always hits or always misses, whatever the loaded chambers add.
constexpr float k_AlwaysHit = 100.0f;
constexpr float k_NeverHit = -100.0f;

TEST_F(VolleyTest, DuelistsAimAroundTheTable) {
    for (int count : {2, 3, 4}) {
        SCOPED_TRACE(count);
        engine::SceneObject& arena = BuildArena(count);
        StartRound();
        for (int i = 0; i < count; ++i) {
            PlayerController& shooter = Duelist(i);
            PlayerController& target = Duelist((i + 1) % count);
            EXPECT_EQ(shooter.TargetPlayer.Get(), &target);
            const engine::Vec3 towards = (target.Object().Position() - shooter.Object().Position()).Normalized();
            EXPECT_NEAR(engine::Vec3::Dot(shooter.TargetDirection, towards), 1.0f, 1e-4f);
        }
        world->Destroy(arena);
        world->FlushDestroyed();
    }
}

// With WaitForPlayerToShoot on nobody fires until every barrel has stopped; then the human's barrel
// fires every barrel in list order in one frame. Here the human kills the first bot before that
// bot's turn, so the bot's sure hit on the second bot never comes; the second bot clicks at the
// human, whose luck of 100 the mercy rule protects.
TEST_F(VolleyTest, EveryoneFiresTogetherOnceAllBarrelsStopped) {
    BuildArena(3);
    PlayerController& human = Duelist(0);
    PlayerController& first = Duelist(1);
    PlayerController& second = Duelist(2);
    StartRound();
    human.Luck = k_AlwaysHit;
    first.Luck = k_AlwaysHit;
    Run(0.125f);
    HoldAndRelease(0.5f);

    // The human's barrel stops long before the bots' (at least 2.05 s).
    Run(1.25f);
    EXPECT_TRUE(human.IsReadyToShoot);
    EXPECT_TRUE(sharedBarell->IsWaitingForTarget());
    EXPECT_FALSE(first.IsReadyToShoot && second.IsReadyToShoot);

    while (!(first.IsReadyToShoot && second.IsReadyToShoot)) {
        ASSERT_LT(Now(), 6.0f);
        world->Step(k_Dt);
        if (!(first.IsReadyToShoot && second.IsReadyToShoot)) {
            ASSERT_FALSE(human.HasShot || first.HasShot || second.HasShot);
        }
    }
    EXPECT_FALSE(human.HasShot || first.HasShot || second.HasShot);
    world->Step(k_Dt);
    EXPECT_TRUE(human.HasShot);
    EXPECT_TRUE(human.BulletFx->ActiveSelf());
    EXPECT_TRUE(first.IsDead);
    EXPECT_FALSE(first.HasShot);
    EXPECT_TRUE(second.HasShot);
    EXPECT_FALSE(second.IsDead);
    EXPECT_FALSE(human.IsDead);
    EXPECT_FALSE(sharedBarell->IsWaitingForTarget());
    EXPECT_TRUE(human.PlayerAnimator->IsTriggerSet("Shoot"));
    // The fired chamber is emptied; the click leaves the bot's bullet in its barrel.
    EXPECT_EQ(sharedBarell->GetBullettCount(), 0);
    EXPECT_EQ(second.UICylender->GetBullettCount(), 1);
    EXPECT_TRUE(gm->CheckIfAllPlayerShot());
}

// With WaitForPlayerToShoot off each barrel fires as soon as it stops.
TEST_F(VolleyTest, WithoutWaitingEachBarrelFiresWhenItStops) {
    config->GamePlay.WaitForPlayerToShoot = false;
    BuildArena(2);
    PlayerController& human = Duelist(0);
    PlayerController& bot = Duelist(1);
    StartRound();
    human.Luck = k_AlwaysHit;
    Run(0.125f);
    HoldAndRelease(0.5f);
    Run(1.25f);
    EXPECT_TRUE(human.HasShot);
    EXPECT_TRUE(bot.IsDead);
    EXPECT_FALSE(bot.IsReadyToShoot);
    // The human alone survives: the match flow reports the win.
    EXPECT_TRUE(gm->IsGameWon);
    Run(4.0f);
    EXPECT_FALSE(bot.HasShot);
}

// A shot that clicks leaves its bullet in the barrel: the next round's load adds a second one, for
// the human and the bot alike, and that round's draw fires up to ExtraluckPerBullett x 2 + luck.
TEST_F(VolleyTest, ClickedBulletStaysAndRaisesTheNextRoundsThreshold) {
    BuildArena(2);
    PlayerController& human = Duelist(0);
    PlayerController& bot = Duelist(1);
    StartRound();
    human.Luck = k_NeverHit;
    bot.Luck = k_NeverHit;
    Run(0.125f);
    HoldAndRelease(0.5f);
    while (!gm->CheckIfAllPlayerShot()) {
        ASSERT_LT(Now(), 8.0f);
        world->Step(k_Dt);
    }
    ASSERT_FALSE(human.IsDead || bot.IsDead) << "both clicked";
    ASSERT_EQ(sharedBarell->GetBullettCount(), 1);
    ASSERT_EQ(bot.UICylender->GetBullettCount(), 1);

    StartRound();
    Run(0.125f);
    EXPECT_EQ(sharedBarell->GetBullettCount(), 2);
    constexpr float k_Luck = 20.0f;
    human.Luck = k_Luck;
    const float threshold = static_cast<float>(config->Input.ExtraluckPerBullett * 2) + k_Luck;
    HoldAndRelease(0.5f);
    EXPECT_EQ(sharedBarell->IsFail(), sharedBarell->DrawnLuck() > threshold) << sharedBarell->DrawnLuck();
    Run(0.0625f);
    EXPECT_EQ(bot.UICylender->GetBullettCount(), 2);
}

// A killed duelist falls as a ragdoll hit at the head from the front, moves to the last sibling
// place and hides its marks; revived, it comes back first with luck 100, the ragdoll off and its
// body standing where it stood before the fall.
TEST_F(VolleyTest, KilledDuelistFallsAndRevivedOneComesBack) {
    BuildArena(2);
    PlayerController& human = Duelist(0);
    PlayerController& bot = Duelist(1);
    StartRound();
    engine::SceneObject& headObject = human.Ragdoll->BodyParts[0]->Object();
    const engine::Vec3 standing = headObject.Position();
    human.Luck = k_NeverHit;
    bot.Luck = k_AlwaysHit;
    Run(0.125f);
    HoldAndRelease(0.5f);
    while (!human.IsDead) {
        ASSERT_LT(Now(), 6.0f);
        world->Step(k_Dt);
    }

    EXPECT_EQ(human.Object().SiblingIndex(), 1);
    EXPECT_FALSE(human.PointingArrow->ActiveSelf());
    EXPECT_FALSE(human.PlayerPanel->ActiveSelf());
    EXPECT_FALSE(ui->TapToShoot->ActiveSelf());
    EXPECT_TRUE(human.BloodFx->IsPlaying());
    EXPECT_FALSE(human.PlayerAnimator->Enabled());
    engine::PhysicsBody& head = *human.Ragdoll->BodyParts[0];
    EXPECT_FALSE(head.IsKinematic());
    EXPECT_TRUE(gm->IsGameOver);
    Run(0.5f);
    ASSERT_GT(engine::Vec3::Distance(headObject.Position(), standing), 0.1f) << "the head has fallen";

    gm->RevivePlayer();
    EXPECT_FALSE(human.IsDead);
    EXPECT_EQ(human.Object().SiblingIndex(), 0);
    EXPECT_FLOAT_EQ(human.Luck, 100.0f);
    EXPECT_TRUE(head.IsKinematic());
    EXPECT_TRUE(human.PlayerAnimator->Enabled());
    EXPECT_TRUE(human.PointingArrow->ActiveSelf());
    EXPECT_TRUE(human.PlayerPanel->ActiveSelf());
    for (const char* trigger : {"GrabGun", "AimHead", "Shoot"}) EXPECT_FALSE(human.PlayerAnimator->IsTriggerSet(trigger)) << trigger;
    // The revive starts the next round at once: the human is loading again.
    EXPECT_TRUE(human.IsLoadingGun);
    Run(0.25f);
    EXPECT_LT(engine::Vec3::Distance(headObject.Position(), standing), 1e-4f) << "the revived duelist stands up again";
}

TEST_F(VolleyTest, HeadShotPushesTheHeadAwayFromTheShooter) {
    BuildArena(2);
    PlayerController& bot = Duelist(1);
    StartRound();
    engine::PhysicsBody& head = *bot.Ragdoll->BodyParts[0];
    const engine::Vec3 backward = -bot.Object().Forward();
    bot.Shot();
    EXPECT_TRUE(bot.IsDead);
    EXPECT_FALSE(head.IsKinematic());
    world->Step(k_Dt);
    EXPECT_GT(engine::Vec3::Dot(head.Velocity(), backward), 1.0f);
}

// A dead duelist stays where it fell: the next round neither turns it nor starts its routine.
TEST_F(VolleyTest, DeadBotIsLeftAloneAtTheNextRound) {
    BuildArena(3);
    PlayerController& first = Duelist(1);
    StartRound();
    first.Shot();
    const engine::Quat facing = first.Object().Rotation();
    const engine::Vec3 place = first.Object().Position();
    StartRound();
    EXPECT_EQ(gm->NumberOfPlayers, 2);
    EXPECT_EQ(first.Object().Rotation(), facing);
    EXPECT_EQ(first.Object().Position(), place);
    EXPECT_FALSE(first.IsAiRoutineRunning());
    // The survivors aim at each other.
    EXPECT_EQ(Duelist(0).TargetPlayer.Get(), &Duelist(2));
    EXPECT_EQ(Duelist(2).TargetPlayer.Get(), &Duelist(0));
}

// A shielded human who is hit survives: the drone's counter-shot meets the slow bullet half-way
// after 0.75 s of game time, normal speed returns, and the next round starts without a shield.
TEST_F(VolleyTest, ShieldDroneInterceptsTheBullet) {
    BuildArena(2);
    PlayerController& human = Duelist(0);
    PlayerController& bot = Duelist(1);
    gm->SetShield();
    StartRound();
    EXPECT_TRUE(human.IsShielded());
    EXPECT_TRUE(human.Drone->Object().ActiveSelf());
    EXPECT_FALSE(bot.Drone->Object().ActiveSelf());
    human.Luck = k_NeverHit;
    bot.Luck = k_AlwaysHit;
    Run(0.125f);
    HoldAndRelease(0.5f);
    // The game time at the start of the frame in which the bot fires.
    double fired = 0;
    while (world->Time().TimeScale() == 1.0f) {
        ASSERT_LT(Now(), 6.0f);
        fired = world->Time().GameTime();
        world->Step(k_Dt);
    }
    // The bot fired a slow bullet at the shielded human.
    EXPECT_TRUE(bot.HasShot);
    EXPECT_FALSE(human.IsDead);
    EXPECT_FALSE(human.IsShielded());
    EXPECT_FALSE(gm->IsPlayerShielded);
    EXPECT_FLOAT_EQ(world->Time().TimeScale(), 0.1f);
    EXPECT_FLOAT_EQ(world->Time().PhysicsStep(), 0.002f);
    BulletScript* bullet = world->FindComponent<BulletScript>();
    ASSERT_NE(bullet, nullptr);
    const engine::Ref<BulletScript> alive(bullet);
    engine::SceneObject& counterShot = *human.Drone->Bullet;
    EXPECT_TRUE(counterShot.ActiveSelf());
    const engine::Vec3 start = bullet->Object().Position();
    const engine::Vec3 halfway = engine::Vec3::Lerp(start, bullet->TargetPosition, 0.5f);

    engine::Vec3 reached = start;
    while (counterShot.ActiveSelf()) {
        ASSERT_LT(world->Time().GameTime() - fired, 1.0);
        reached = bullet->Object().Position();
        world->Step(k_Dt);
    }
    EXPECT_NEAR(world->Time().GameTime() - fired, 0.75, 0.01);
    // Stopped half-way (within the last frame's flight), and destroyed.
    EXPECT_LT(engine::Vec3::Distance(reached, halfway), 0.05f);
    EXPECT_FALSE(alive);
    EXPECT_FLOAT_EQ(world->Time().TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(world->Time().PhysicsStep(), 0.02f);
    EXPECT_EQ(impacts, 1);

    // The drone flies off and switches itself off; the bullet never lands a second time.
    Run(3.0f);
    EXPECT_FALSE(human.Drone->Object().ActiveSelf());
    EXPECT_EQ(impacts, 1);
    StartRound();
    EXPECT_FALSE(human.IsShielded());
    EXPECT_FALSE(human.Drone->Object().ActiveSelf());
}

// A shielded human who is not hit keeps the shield into the next round.
TEST_F(VolleyTest, UnusedShieldLastsIntoTheNextRound) {
    BuildArena(2);
    PlayerController& human = Duelist(0);
    gm->SetShield();
    StartRound();
    StartRound();
    EXPECT_TRUE(human.IsShielded());
    EXPECT_TRUE(human.Drone->Object().ActiveSelf());
}

} // namespace
} // namespace duel_test
