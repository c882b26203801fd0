// The duelists of the shipped arenas hear their character's and gun's animation events: a closing
// gun stops the 3D cylinder and makes the duelist aim, and the aim marks it as pointing at the head.
// The end of loading closes the store's selected gun as well as the cylinder.
#include <gtest/gtest.h>

#include "common/ShippedStartScene.h"
#include "engine/anim/AnimationController.h"
#include "duel/CylenderRotator.h"
#include "duel/TriggeredByAnimation.h"
#include "engine/anim/AnimationPlayer.h"
#include "meta/Weapon.h"

namespace {

class GunAnimationEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        world = shipped::StartScene(31, "Tester");
        shipped::Run(*world, 1.0f);
        game = GameManager::Instance();
        game->Match = 1;
        game->Tournament();
        shipped::Run(*world, 0.2f);
        ASSERT_EQ(game->PlayerList.size(), 3u);
    }
    void TearDown() override {
        world.reset();
        engine::Log::SetEnabled(true);
    }
    std::unique_ptr<engine::World> world;
    GameManager* game = nullptr;
};

TEST_F(GunAnimationEventsTest, AClosingGunStopsTheCylinderAndTheDuelistAimsAtTheHead) {
    for (const engine::Ref<PlayerController>& entry : game->PlayerList) {
        PlayerController& duelist = *entry;
        SCOPED_TRACE(duelist.Object().Name());
        const TriggeredByAnimation* relay = duelist.Object().GetComponent<TriggeredByAnimation>();
        ASSERT_NE(relay, nullptr);
        EXPECT_EQ(relay->Player.Get(), &duelist);
        EXPECT_EQ(relay->Cylender.Get(), duelist.GunCylender.Get());
        duelist.GunCylender->IsStopped = false;
        duelist.IsPointingGun = false;
        duelist.GunCylender->RotateCylinder();
        shipped::Run(*world, 0.4f);
        EXPECT_TRUE(duelist.GunCylender->IsStopped) << "GunClosed reached the relay";
        EXPECT_EQ(duelist.PlayerAnimator->CurrentStateName(), "AimHead");
        shipped::Run(*world, 0.6f);
        EXPECT_TRUE(duelist.IsPointingGun) << "PointedAtHead reached the relay";
    }
}

TEST_F(GunAnimationEventsTest, TheEndOfLoadingClosesTheSelectedGunsOwnAnimator) {
    PlayerController& human = *game->PlayerList[0];
    Weapon* weapon = human.Object().GetComponent<Weapon>();
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(human.PlayerWeapon.Get(), weapon);
    // A model with a controller of its own, as a store weapon may have.
    engine::SceneObject& model = *weapon->SelectedGun;
    engine::AnimationPlayer& own = model.AddComponent<engine::AnimationPlayer>();
    auto controller = std::make_shared<engine::AnimationController>();
    engine::AnimationClip close("Close", 0.3f, false);
    close.AddEvent(0.25f, "GunClosed");
    controller->AddState("Idle", engine::AnimationClip("Idle", 1.0f, true));
    controller->AddState("Close", close);
    controller->AddTrigger("Close");
    controller->AddTransition({.From = "*", .To = "Close", .Parameter = "Close"});
    own.SetController(controller);
    weapon->EnableSelectedGun();
    ASSERT_EQ(weapon->SelectedGunAnimator.Get(), &own);
    EXPECT_EQ(human.Object().GetComponent<TriggeredByAnimation>()->GunAnimator.Get(), &own);

    human.GunCylender->IsStopped = false;
    human.EndLoadingGun();
    shipped::Run(*world, 0.1f);
    EXPECT_EQ(own.CurrentStateName(), "Close");
    shipped::Run(*world, 0.3f);
    EXPECT_TRUE(human.GunCylender->IsStopped) << "the selected gun's GunClosed reached the relay";
}

} // namespace
