#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "duel/CylenderRotator.h"
#include "duel/CylenderRotator2D.h"
#include "duel/Drone.h"
#include "duel/GameManager.h"
#include "duel/PlayerController.h"
#include "duel/RagdollController.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/World.h"
#include "frame/StorageManager.h"
#include "game/GameConfig.h"
#include "ui/UiManager.h"

namespace duel_test {

// A power of two, so frame times add up exactly.
constexpr float k_Dt = 1.0f / 64.0f;

// The body's parameters: triggers "GrabGun", "AimHead", "Shoot", "Reset", bool "Move"; one state,
// so every trigger stays set until the game clears it.
std::shared_ptr<const engine::AnimationController> BodyController();
// The gun's triggers "Close" and "Open".
std::shared_ptr<const engine::AnimationController> GunController();

// A barrel of six empty chambers under i_Parent: the component's object holds the rotating
// "Barell" rectangle (the chambers are its children), the "Pointer" and the "SelectSpot".
CylenderRotator2D& AddBarell(engine::World& i_World, engine::SceneObject* i_Parent, const char* i_Name);
void LoadChambers(CylenderRotator2D& i_Barell, std::initializer_list<int> i_Chambers);

// A fresh world with an in-memory store, a tuning asset with playable values, a seeded generator,
// the storage facade, the match flow with its shared barrel and the screen controller with its
// power bar. The match flow's start (the start-scene arena) has run before each test.
class DuelFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds an arena of i_Duelists (the human first) as the match flow does for a bet duel or a
    // tournament stage: the list is sized first, then the arena's duelists register themselves.
    engine::SceneObject& BuildArena(int i_Duelists);
    // Raises the round start as the match flow's LevelStarted does.
    void StartRound() { gm->LevelStarted(); }
    // The human holds the power bar for i_Seconds and lets go.
    void HoldAndRelease(float i_Seconds);
    void Run(float i_Seconds);
    PlayerController& Duelist(int i_Index) const { return *duelists.at(static_cast<std::size_t>(i_Index)); }
    float Now() const { return static_cast<float>(world->Time().GameTime()); }

    std::unique_ptr<engine::World> world;
    GameConfig* config = nullptr;
    StorageManager* storage = nullptr;
    GameManager* gm = nullptr;
    UiManager* ui = nullptr;
    CylenderRotator2D* sharedBarell = nullptr;
    std::vector<PlayerController*> duelists;
    // Impact effects spawned by landed bullets.
    int impacts = 0;

private:
    bool m_LogWasEnabled = true;
};

} // namespace duel_test
