#include "DuelFixture.h"

#include "duel/CameraBehaviour.h"
#include "duel/LookAtCamera.h"
#include "duel/OrthographicCamera.h"
#include "ui/UiFlagImage.h"

namespace duel_test {
namespace {

using SpinVariantsTest = DuelFixture;

float Facing(const PlayerController& i_Duelist, const PlayerController& i_Other) {
    const engine::Vec3 towards = (i_Other.Object().Position() - i_Duelist.Object().Position()).Normalized();
    return engine::Vec3::Dot(i_Duelist.Object().Forward(), towards);
}

// With the walk on, the duelist turns away from its target, walks off, and turns back once its
// barrel has stopped (here the 2.1 s spin ends before the 0.5 s turn and 3 s walk); only then is
// it ready. The camera zoom follows the human's walk.
TEST_F(SpinVariantsTest, WalkAwayWhileTheBarrelSpins) {
    config->GamePlay.DoWalkAnimation = true;
    config->GamePlay.WalkTime = 2.0f;
    config->GamePlay.RotationTime = 0.5f;
    config->GamePlay.MaxWalkDistance = 4.0f;
    BuildArena(2);
    StartRound();
    Run(0.125f);
    PlayerController& human = Duelist(0);
    PlayerController& bot = Duelist(1);
    const engine::Vec3 start = human.InitialPosition;

    sharedBarell->RotateAutomatic(0.0f, human.Luck, &human);
    EXPECT_FLOAT_EQ(sharedBarell->SpinDuration(), 2.1f);
    Run(0.625f);
    EXPECT_NEAR(Facing(human, bot), -1.0f, 1e-3f);
    EXPECT_TRUE(human.PlayerAnimator->GetBool("Move"));
    Run(0.75f);
    const float walked = engine::Vec3::Distance(human.Object().Position(), start);
    EXPECT_GT(walked, 0.5f);
    EXPECT_GT(gm->MainCamera->MainCamera->OrthographicSize(), 2.75f);
    EXPECT_FALSE(human.IsReadyToShoot);

    // The spin ends at 2.1 s: the walk stops where it is and the duelist turns back.
    Run(0.875f);
    EXPECT_FALSE(human.PlayerAnimator->GetBool("Move"));
    EXPECT_FALSE(human.IsReadyToShoot);
    const engine::Vec3 stopped = human.Object().Position();
    Run(0.5f);
    EXPECT_TRUE(human.IsReadyToShoot);
    EXPECT_NEAR(Facing(human, bot), 1.0f, 1e-3f);
    EXPECT_EQ(human.Object().Position(), stopped);
    EXPECT_LT(engine::Vec3::Distance(stopped, start), 4.0f);
    EXPECT_TRUE(human.PlayerAnimator->IsTriggerSet("AimHead"));
}

// The tap-to-stop spin runs PlayerBarellSpinTime (13 s) and then fires the chamber under the
// pointer; with every chamber loaded that is a shot.
TEST_F(SpinVariantsTest, TapToStopFiresWhereTheBarrelStands) {
    BuildArena(2);
    StartRound();
    PlayerController& human = Duelist(0);
    human.TargetPlayer = &Duelist(1);
    LoadChambers(*sharedBarell, {0, 1, 2, 3, 4, 5});
    sharedBarell->RotateTapToStop(&human);
    EXPECT_EQ(sharedBarell->NumSpins(), 10);
    Run(12.5f);
    EXPECT_FALSE(human.HasShot);
    Run(0.75f);
    EXPECT_TRUE(human.HasShot);
    EXPECT_TRUE(Duelist(1).IsDead);
    EXPECT_EQ(sharedBarell->GetBullettCount(), 5);
    EXPECT_FALSE(sharedBarell->IsChamberLoaded(sharedBarell->ChamberUnderPointer()));
}

// The shot mechanic outside the barrel: Random compares a draw from 0 to 6 with the 3D cylinder's
// bullets, SkillShot fires the shared barrel's chamber under the pointer.
TEST_F(SpinVariantsTest, ShootingByMechanic) {
    struct Case {
        const char* what;
        eMechanics mechanic;
        int cylinderBullets;
        bool chamberLoaded;
        bool targetDies;
    };
    for (const Case& c : {Case{"random, full cylinder", eMechanics::Random, 6, false, true},
                          Case{"random, empty cylinder", eMechanics::Random, 0, false, false},
                          Case{"skill, loaded chamber", eMechanics::SkillShot, 0, true, true},
                          Case{"skill, empty chamber", eMechanics::SkillShot, 6, false, false}}) {
        SCOPED_TRACE(c.what);
        config->GamePlay.InputMechanics = c.mechanic;
        engine::SceneObject& arena = BuildArena(2);
        StartRound();
        PlayerController& human = Duelist(0);
        human.GunCylender->CurrentBulletIndex = c.cylinderBullets;
        sharedBarell->ResetBarell();
        sharedBarell->SetChamberLoaded(0, c.chamberLoaded);
        gm->PlayerShot = false;

        human.Shooting();
        EXPECT_TRUE(human.HasShot);
        EXPECT_EQ(Duelist(1).IsDead, c.targetDies);
        EXPECT_EQ(human.BulletFx->ActiveSelf(), c.targetDies);
        EXPECT_EQ(gm->PlayerShot, c.mechanic == eMechanics::SkillShot);
        EXPECT_FALSE(sharedBarell->IsChamberLoaded(0));
        // A duelist fires once a round.
        Duelist(1).IsDead = false;
        human.Shooting();
        EXPECT_FALSE(Duelist(1).IsDead);
        world->Destroy(arena);
        world->FlushDestroyed();
    }
}

// The human's panel shows the stored name and country once a name is chosen.
TEST_F(SpinVariantsTest, FacingPanelShowsTheChosenName) {
    engine::SceneObject& panel = world->CreateObject("Panel");
    world->BeginBatch();
    LookAtCamera& look = panel.AddComponent<LookAtCamera>();
    look.SetCountryName = true;
    look.IsPlayer = true;
    look.PlayerName = &world->CreateObject("Name", &panel).AddComponent<engine::UiLabel>();
    look.CountryFlag = &world->CreateObject("Flag", &panel).AddComponent<UiFlagImage>();
    world->EndBatch();
    EXPECT_FALSE(look.PlayerName->Object().ActiveSelf());
    EXPECT_FALSE(look.CountryFlag->Object().ActiveSelf());

    storage->SetPlayerName("Rin");
    storage->SetPlayerCountry(1);
    Run(1.0625f);
    EXPECT_TRUE(look.PlayerName->Object().ActiveSelf());
    EXPECT_TRUE(look.CountryFlag->Object().ActiveSelf());
    EXPECT_EQ(look.PlayerName->Text(), "Rin");
    EXPECT_EQ(look.CountryFlag->Flag().Stripes, config->Player.Countries[1].Flag.Stripes);
    // It faces the screen: the camera's rotation.
    gm->MainCamera->MainCamera->Object().SetEulerAngles({20, 180, 0});
    world->Step(k_Dt);
    EXPECT_EQ(panel.Rotation(), gm->MainCamera->MainCamera->Object().Rotation());
}

} // namespace
} // namespace duel_test
