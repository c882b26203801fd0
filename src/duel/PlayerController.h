#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/sched/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/UiLabel.h"

namespace engine {
class AnimationPlayer;
class ParticleBurst;
} // namespace engine

class OrthographicCamera;
class CylenderRotator;
class CylenderRotator2D;
class Drone;
class RagdollController;
class UiFlagImage;
class Weapon;

// One duelist of an arena: the human (always the first duelist) or a bot. It sets up its luck, name
// and flag for the match, registers in the match's duelist list, picks its target, loads its
// revolver, turns the power bar into a barrel spin (human) or runs a short timed routine (bot),
// fires or clicks at its target, dies as a ragdoll when hit unless shielded, and is reset at the
// start of every round.
class PlayerController : public engine::Component {
public:
    static constexpr float k_LoadDelay = 0.1f;
    static constexpr float k_PowerBarTweenTime = 0.1f;
    static constexpr float k_HeadShotForce = 20.0f;
    static constexpr float k_RevivedLuck = 100.0f;

    engine::Ref<PlayerController> TargetPlayer;
    engine::Ref<CylenderRotator> GunCylender;
    // For the human it is replaced at set-up by the game manager's shared barrel.
    engine::Ref<CylenderRotator2D> UICylender;
    // Triggers "GrabGun", "AimHead", "Shoot", "Reset"; bool "Move".
    engine::Ref<engine::AnimationPlayer> PlayerAnimator;
    // Set when the human starts loading.
    bool GameStarted = false;
    std::string SwipeDirection;
    engine::Ref<RagdollController> Ragdoll;
    bool IsAi = false;
    // Muzzle effect, shown when it fires.
    engine::Ref<engine::SceneObject> BulletFx;
    engine::Ref<engine::ParticleBurst> BloodFx;
    // Visible bullet, spawned only when the target is shielded.
    engine::Template BulletTemplate;
    engine::Ref<engine::SceneObject> BulletSpawnPoint;
    engine::Ref<OrthographicCamera> MainCamera;
    bool IsRollingGun = false;
    bool IsPointingGun = false;
    bool IsLoadingGun = false;
    bool HasShot = false;
    bool IsDead = false;
    engine::Ref<engine::SceneObject> PointingArrow;
    engine::Ref<::Weapon> PlayerWeapon;
    // World position at creation; every round and revive starts here.
    engine::Vec3 InitialPosition;
    engine::Ref<engine::SceneObject> PlayerPanel;
    engine::Ref<engine::UiLabel> NameText;
    engine::Ref<UiFlagImage> FlagImage;
    engine::Ref<::Drone> Drone;
    // Percent used by the barrel's draw; 0 to 100.
    float Luck = 0.0f;
    // Forward direction after facing the target.
    engine::Vec3 TargetDirection;
    // False while its barrel spins; true when it stopped.
    bool IsReadyToShoot = false;

    // The luck rules for stored high-score level i_Level (loss and streak rules not included).
    static float BotLuck(int32_t i_Level);
    static float PlayerLevelLuck(int32_t i_Level);
    // The human's luck for a new match: the level rule, 100 after a lost match, and 0 once the win
    // streak reaches a limit drawn from MaxWinStreak (one draw of the engine's generator).
    static float HumanLuck(int32_t i_Level, bool i_LostLastMatch, int32_t i_WinStreak);
    // Place in the round's list of the duelist that the one at i_Index aims at.
    static int TargetIndex(int i_Index, int i_NumberOfPlayers) {
        return i_Index < i_NumberOfPlayers - 1 ? i_Index + 1 : 0;
    }

    void SetName();
    void SetTarget();
    void ResetForNextRound();
    void StartLoadingGun();
    void LoadBullet();
    void EndLoadingGun();
    // The power bar, polled every frame after loading.
    void TapAndHold();
    void EndTapAndHold();
    void ShootTarget();
    void EmptyShootTarget();
    void Shot(engine::SceneObject* i_Bullet = nullptr);
    void AiAddBullet();
    void Revive();
    void GrabGun();
    void InvokeAimHead(float i_Sec);
    void AimHead();
    // Fires now by the configured shot mechanic.
    void Shooting();
    void EmptyShot();

    bool IsShielded() const { return m_IsShielded; }
    // Shields or unshields the duelist now (the rewarded shield protects from this round on).
    void SetShielded(bool i_Shielded) { m_IsShielded = i_Shielded; }
    float BarFillAmount() const { return m_BarFillAmount; }
    bool IsHolding() const { return m_PollTapAndHold; }
    bool IsAiRoutineRunning() const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;

private:
    // The held weapon's shown model closes with the 3D cylinder at the end of loading.
    void CloseSelectedGun();

    engine::Connection m_RoundStarted;
    engine::Routine AiRoutine();
    // Hits the target, with a spawned bullet when the target is shielded.
    void FireAtTarget();
    void ShowBulletFx();
    void TweenPowerBar(float i_Fill);

    float m_DummyDistance = 0.0f;
    engine::Vec3 m_DummyDirection;
    engine::RoutineId m_AiRoutine = 0;
    bool m_IsShielded = false;
    float m_BarFillAmount = 0.0f;
    float m_DistanceFromInitial = 0.0f;
    float m_SwipeTime = 0.0f;
    float m_SwipeSpeed = 0.0f;
    bool m_PollTapAndHold = false;
    engine::TweenHandle m_BarTween;
    float m_BarTweenTarget = 0.0f;
};
