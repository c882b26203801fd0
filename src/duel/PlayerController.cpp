/*
 * Takes one duelist through each round: the round-start signal resets it, then a human goes
 * through loading, a polled power bar and a barrel spin, while a bot runs a routine. The two paths
 * meet in the game manager's IsGunLoaded, which EndTapAndHold sets and AiRoutine waits for. Both
 * pass their Luck to the barrel's RotateAutomatic. A hit travels through FireAtTarget into the
 * target's own Shot, which either uses up the shield or kills. HasShot, IsDead and m_IsShielded
 * carry the state of the round between these steps.
 */
#include "duel/PlayerController.h"

#include "duel/DuelJournal.h"

#include <algorithm>
#include <string>

#include "duel/CameraBehaviour.h"
#include "duel/CylenderRotator.h"
#include "duel/CylenderRotator2D.h"
#include "meta/Weapon.h"
#include "duel/Drone.h"
#include "duel/GameManager.h"
#include "duel/PowerBarPointer.h"
#include "duel/RagdollController.h"
#include "duel/TemplateSpawner.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleBurst.h"
#include "engine/random/Random.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiImage.h"
#include "frame/ManagersBase.h"
#include "frame/StorageManager.h"
#include "game/GameConfig.h"
#include "services/GameSounds.h"
#include "services/HapticManager.h"
#include "services/SoundManagerBase.h"
#include "ui/UiFlagImage.h"
#include "ui/UiManager.h"

namespace {

// Dereferenced unchecked, so the config must exist before a duelist is created or a luck rule is
// called.
const GameConfig& Config() { return *GameConfig::Instance(); }

// The game manager's list entry i, or null.
PlayerController* ListEntry(const GameManager& i_Gm, int i_Index) {
    if (i_Index < 0 || i_Index >= static_cast<int>(i_Gm.PlayerList.size())) return nullptr;
    return i_Gm.PlayerList[static_cast<std::size_t>(i_Index)].Get();
}

} // namespace

// ---- Luck rules ----

float PlayerController::BotLuck(int32_t i_Level) {
    const InputVariablesEditor& input = Config().Input;
    // With an initial chance of 20, a step of 2 and a cap of 50, level 10 gives 40, and level 20
    // gives 60, cut to 50.
    const float luck = input.InitialBotChance + input.ChanceDecreasePerLevelA * static_cast<float>(i_Level);
    // std::clamp needs its lower bound not to exceed the upper one; the max keeps that true when
    // the cap is configured below the initial chance.
    return std::clamp(luck, input.InitialBotChance, std::max(input.InitialBotChance, input.MaxBotChance));
}

float PlayerController::PlayerLevelLuck(int32_t i_Level) {
    const InputVariablesEditor& input = Config().Input;
    const int32_t switchLevel = input.SwitchChanceDecreaseAtLevel;
    float luck;
    // With an initial chance of 90, A = 2, B = 1 and a switch at level 10: level 1 gives 90, level
    // 9 gives 74, level 10 gives 70 and level 11 gives 69.
    if (i_Level < switchLevel) {
        luck = input.InitialPlayerChance - input.ChanceDecreasePerLevelA * static_cast<float>(i_Level - 1);
    } else {
        // The first level of the slower rule already counts the switch level's steps of A.
        luck = input.InitialPlayerChance - input.ChanceDecreasePerLevelA * static_cast<float>(switchLevel) -
               input.ChanceDecreasePerLevelB * static_cast<float>(i_Level - switchLevel);
    }
    return std::clamp(luck, std::min(input.MinPlayerChance, input.InitialPlayerChance), input.InitialPlayerChance);
}

float PlayerController::HumanLuck(int32_t i_Level, bool i_LostLastMatch, int32_t i_WinStreak) {
    const InputVariablesEditor& input = Config().Input;
    float luck = PlayerLevelLuck(i_Level);
    if (i_LostLastMatch) luck = 100.0f;
    // The streak rule comes last and wins over the loss rule.
    const int32_t streakLimit = engine::Random::RangeInclusive(input.MaxWinStreak.X, input.MaxWinStreak.Y);
    // The limit is drawn anew on each call. With a range of 3 to 5, a streak of 4 gives 0 when 3
    // or 4 is drawn and keeps the luck when 5 is drawn.
    if (i_WinStreak >= streakLimit) luck = 0.0f;
    return luck;
}

// ---- Set-up ----

void PlayerController::OnCreate() {
    // CallLater refers to these calls by name, so the strings must match those in StartLoadingGun
    // and InvokeAimHead.
    RegisterCall("LoadBullet", [this] { LoadBullet(); });
    RegisterCall("AimHead", [this] { AimHead(); });
    if (GameManager* gm = GameManager::Instance()) {
        // The sibling index serves as the list slot. Only an existing slot is filled; the list is
        // not grown here.
        const int index = Object().SiblingIndex();
        if (index >= 0 && index < static_cast<int>(gm->PlayerList.size()))
            gm->PlayerList[static_cast<std::size_t>(index)] = this;
    }
    InitialPosition = Object().Position();
    SetName();
}

void PlayerController::OnStart() {
    if (IsAi) return;
    if (GameManager* gm = GameManager::Instance(); gm && gm->MainCamera) gm->MainCamera->Player = this;
}

void PlayerController::OnEnable() {
    m_RoundStarted = GameManager::OnRoundStarted.Connect(this, &PlayerController::ResetForNextRound);
}

void PlayerController::OnDisable() {
    // Once disconnected, a disabled duelist is not reset by round starts. A hold under way is
    // dropped too, and polling resumes only through EndLoadingGun.
    m_RoundStarted.Disconnect();
    m_PollTapAndHold = false;
}

// Besides the name and flag, this sets Luck and chooses the barrel. A bot's barrel is hidden here
// until AiRoutine shows it, while the human takes over the shared one.
void PlayerController::SetName() {
    const GameConfig& config = Config();
    StorageManager& storage = *StorageManager::Instance();
    GameManager* gm = GameManager::Instance();
    const int32_t level = storage.HighScoreLevel();

    if (IsAi) {
        if (UICylender) UICylender->Object().SetActive(false);
        Luck = BotLuck(level);
    } else {
        if (gm && gm->Barell) UICylender = gm->Barell.Get();
        Luck = HumanLuck(level, storage.LostLastMatch(), storage.WinStreak());
    }

    const std::vector<Country>& countries = config.Player.Countries;
    std::string name;
    // Points into the config's country list or the game manager. It stays null when no flag was
    // chosen, and the image then keeps what it has.
    const StripeFlag* flag = nullptr;
    if (IsAi) {
        const std::vector<std::string>& nicknames = config.Player.BotNickname;
        if (!nicknames.empty())
            name = nicknames[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int32_t>(nicknames.size())))];
        if (gm && gm->IsPVP) {
            if (!countries.empty())
                flag = &countries[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int32_t>(countries.size())))].Flag;
        } else if (gm) {
            flag = &gm->SelectedCountrySprite;
        }
    } else {
        const std::string stored = storage.PlayerName();
        // A stored name of "Player" counts as no name: the human gets a numbered one, such as
        // Player#4821, and no flag is picked.
        if (stored != "Player") {
            name = stored;
            const int32_t country = storage.PlayerCountry();
            if (country >= 0 && country < static_cast<int32_t>(countries.size()))
                flag = &countries[static_cast<std::size_t>(country)].Flag;
        } else {
            name = "Player#" + std::to_string(engine::Random::Range(1000, 9999));
        }
    }

    // A missing name text or flag image is skipped. The human's panel shows the flag only with the
    // name; the bots' panels are switched by their facing panels.
    if (NameText) NameText->SetText(name);
    if (FlagImage && flag) FlagImage->SetFlag(*flag);
    if (!IsAi) {
        if (NameText) NameText->Object().SetActive(config.HUD.ShowNameText);
        if (FlagImage) FlagImage->Object().SetActive(config.HUD.ShowFlag && config.HUD.ShowNameText);
    }

    // Comes after the human's barrel has been swapped, so the link back is set on the barrel
    // really in use.
    if (UICylender) UICylender->Player = this;
}

void PlayerController::SetTarget() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const int index = Object().SiblingIndex();
    // Uses the sibling place of this moment, which Shot and Revive change. With 3 players, place 0
    // aims at entry 1, 1 at 2, and 2 wraps round to 0.
    TargetPlayer = ListEntry(*gm, TargetIndex(index, gm->NumberOfPlayers));
    if (TargetPlayer) Object().LookAt(TargetPlayer->Object().Position());
    // Switched off and on again, the panel faces the camera anew.
    if (PlayerPanel && PlayerPanel->ActiveSelf()) {
        PlayerPanel->SetActive(false);
        PlayerPanel->SetActive(true);
    }
    // Read after LookAt, so it holds the new facing; without a target it is the facing the duelist
    // already had.
    TargetDirection = Object().Forward();
}

void PlayerController::ResetForNextRound() {
    GameManager* gm = GameManager::Instance();
    // Running tweens are ended before the position is restored, or they could move the duelist
    // away again.
    GetWorld().Tweens().Kill(Object());
    // A ragdoll keeps lying where it fell: moving or turning its root would drag the bodies along.
    if (!IsDead) Object().SetPosition(InitialPosition);
    if (PlayerAnimator) {
        PlayerAnimator->SetTrigger("Reset");
        if (!PlayerAnimator->IsInitialised()) PlayerAnimator->Rebind();
    }

    // The human's shield is renewed from the game manager each round; a bot starts every round
    // without one.
    m_IsShielded = !IsAi && gm && gm->IsPlayerShielded;
    // The last round's muzzle flash is put away, so this round's shot shows (and sounds) anew.
    if (BulletFx) BulletFx->SetActive(false);
    if (Drone) Drone->Object().SetActive(m_IsShielded);

    IsRollingGun = false;
    IsPointingGun = false;
    IsLoadingGun = false;
    HasShot = false;
    // A bot may still be waiting in last round's routine. Stopping it first keeps two routines
    // from spinning the same barrel; id 0 means none.
    StopRoutine(m_AiRoutine);
    m_AiRoutine = 0;

    if (!IsAi)
        StartLoadingGun();
    else if (!IsDead)
        m_AiRoutine = StartRoutine(AiRoutine());

    if (!IsDead) SetTarget();
}

bool PlayerController::IsAiRoutineRunning() const {
    // The id stays non-zero after the routine has finished, so the scheduler is asked as well.
    return m_AiRoutine != 0 && GetWorld().Routines().IsRunning(m_AiRoutine);
}

// ---- The human's loading and power bar ----

void PlayerController::StartLoadingGun() {
    GameStarted = true;
    IsLoadingGun = true;
    if (UICylender) UICylender->LoadingGun(this);
    if (UiManager* ui = UiManager::Instance.Get()) ui->TapToLoadUI();
    CallLater("LoadBullet", k_LoadDelay);
    m_BarFillAmount = 0.0f;
}

void PlayerController::LoadBullet() {
    if (UICylender) UICylender->SelectedSpot(-1);
}

void PlayerController::EndLoadingGun() {
    IsLoadingGun = false;
    m_BarFillAmount = 0.0f;
    UiManager* ui = UiManager::Instance.Get();
    if (ui && ui->RollPowerBar) ui->RollPowerBar->SetFillAmount(0.0f);
    if (GunCylender) GunCylender->RotateCylinder();
    CloseSelectedGun();
    if (ui) ui->SwipeToRollUI();
    if (UICylender && UICylender->Pointer) UICylender->Pointer->Object().SetActive(false);
    // From here OnFrame calls TapAndHold each frame, until EndTapAndHold or OnDisable clears the
    // flag.
    m_PollTapAndHold = true;
}

void PlayerController::CloseSelectedGun() {
    if (const ::Weapon* weapon = PlayerWeapon.Get())
        if (engine::AnimationPlayer* gun = weapon->SelectedGunAnimator.Get()) gun->SetTrigger("Close");
}

void PlayerController::OnFrame() {
    if (m_PollTapAndHold) TapAndHold();
}

void PlayerController::TweenPowerBar(float i_Fill) {
    UiManager* ui = UiManager::Instance.Get();
    if (!ui || !ui->RollPowerBar) return;
    // One bar tween at a time: a new fill replaces the tween still under way, the same fill lets it
    // run to its end.
    engine::UiImage& bar = *ui->RollPowerBar;
    // During a tween the bar's own fill is still on its way, so the tween's end value is compared
    // instead. Otherwise a bar held at full, which asks for 1 each frame, would restart its tween
    // every time.
    if (m_BarTween.IsActive() ? m_BarTweenTarget == i_Fill : bar.FillAmount() == i_Fill) return;
    m_BarTween.Kill();
    m_BarTweenTarget = i_Fill;
    m_BarTween = GetWorld().Tweens().Fill(bar, i_Fill, k_PowerBarTweenTime);
}

void PlayerController::TapAndHold() {
    UiManager* ui = UiManager::Instance.Get();
    if (!ui) return;
    const InputVariablesEditor& input = Config().Input;
    if (ui->PointerDown) {
        // Measured from the moment of the press, not summed per frame, so the frame rate does not
        // change the result.
        m_SwipeTime = static_cast<float>(GetWorld().Time().GameTime()) - ui->PointerDownTime;
        // The product must be above zero. With a spin time of 2 and a sensitivity of 0.5 the bar
        // is full after 1 second, and 0.4 seconds fill it to 0.4.
        m_BarFillAmount = std::clamp(m_SwipeTime / (input.MaxBarellSpinTime * input.Sensitivity), 0.0f, 1.0f);
        TweenPowerBar(m_BarFillAmount);
        // The marker takes the new fill at once, so it runs slightly ahead of the tweened bar.
        if (ui->Pointer) ui->Pointer->SetPosition(m_BarFillAmount);
    } else if (m_BarFillAmount > input.SwipeThreshold) {
        // The pointer is up, and the fill still holds the value of the last held frame. With a
        // threshold of 0.2, a release at 0.3 spins the barrel, while one at exactly 0.2 is
        // discarded.
        EndTapAndHold();
    } else {
        // The hold is discarded.
        m_BarFillAmount = 0.0f;
        // This also runs on each frame before the first press; TweenPowerBar then returns early
        // because the bar is already at 0.
        TweenPowerBar(0.0f);
    }
}

void PlayerController::EndTapAndHold() {
    GameManager* gm = GameManager::Instance();
    // Releases the bots, whose routines wait for this flag before they load and spin.
    if (gm) gm->IsGunLoaded = true;
    m_PollTapAndHold = false;
    if (UICylender) UICylender->RotateAutomatic(m_BarFillAmount, Luck, this);
    UiManager* ui = UiManager::Instance.Get();
    if (ui) ui->StartCountdown();
    if (GunCylender) GunCylender->RotateCylinder();
    CloseSelectedGun();
    if (ui) ui->GetReadyUI();
}

// ---- The bot ----

engine::Routine PlayerController::AiRoutine() {
    if (UICylender) UICylender->Object().SetActive(true);
    if (!HasShot && PlayerAnimator) PlayerAnimator->SetTrigger("GrabGun");
    // The manager is looked up at every check, so while there is none the bot goes on waiting.
    co_await engine::WaitUntil{[] {
        const GameManager* gm = GameManager::Instance();
        return gm && gm->IsGunLoaded;
    }};
    AiAddBullet();
    // A bot has no power bar, so a random strength from 0.5 to 1 stands in for the fill.
    if (UICylender) UICylender->RotateAutomatic(engine::Random::Range(0.5f, 1.0f), Luck, this);
}

void PlayerController::AiAddBullet() {
    if (GunCylender) GunCylender->AddBullet();
    if (UICylender) UICylender->SelectedSpot(0);
    // True only during the RotateCylinder call, so only code that runs inside that call sees it.
    IsRollingGun = true;
    if (GunCylender) GunCylender->RotateCylinder();
    IsRollingGun = false;
}

// ---- Firing and being hit ----

void PlayerController::ShowBulletFx() {
    if (BulletFx) BulletFx->SetActive(true);
}

void PlayerController::FireAtTarget() {
    if (!TargetPlayer) return;
    engine::SceneObject* bullet = nullptr;
    // The shield must be read before Shot, which clears it. The bullet is spawned for the target's
    // drone to deal with; an unshielded target gets null.
    if (TargetPlayer->m_IsShielded && BulletTemplate.IsSet()) {
        const engine::SceneObject& spawnPoint = BulletSpawnPoint ? *BulletSpawnPoint : Object();
        bullet = &TemplateSpawner::Spawn(GetWorld(), BulletTemplate, spawnPoint.Position(), spawnPoint.Rotation());
    }
    TargetPlayer->Shot(bullet);
}

void PlayerController::ShootTarget() {
    const bool bothAlive = !IsDead && TargetPlayer && !TargetPlayer->IsDead;
    // With WaitForPlayerToShoot set, the shot goes ahead even if a duelist is dead or the target
    // is missing; FireAtTarget accepts a null target. On this early return HasShot stays as it
    // was.
    if (!bothAlive && !Config().GamePlay.WaitForPlayerToShoot) return;
    HasShot = true;
    ShowBulletFx();
    FireAtTarget();
    // The human feels a shot that fires; the registry is looked up, never created, for it.
    if (!IsAi && Config().Input.HapticFeedback && !Managers::IsInstanceNull()) {
        const Managers* managers = Managers::Instance();
        if (managers->IsHapticEnabled && managers->HapticManager) managers->HapticManager->Haptic(eHapticType::Success);
    }
}

void PlayerController::EmptyShootTarget() {
    // The hammer falls on an empty chamber; nothing is shown for it, so the click is played here.
    if (!SoundManager::IsInstanceNull()) SoundManager::Instance()->PlaySFX(GameSounds::EmptyClick());
    // The click has sounded either way, but the shot counts as taken under the same condition as
    // in ShootTarget.
    const bool bothAlive = !IsDead && TargetPlayer && !TargetPlayer->IsDead;
    if (bothAlive || Config().GamePlay.WaitForPlayerToShoot) HasShot = true;
}

void PlayerController::Shot(engine::SceneObject* i_Bullet) {
    GameManager* gm = GameManager::Instance();
    UiManager* ui = UiManager::Instance.Get();
    if (m_IsShielded) {
        DuelJournal::Write("shield " + DuelJournal::NameOf(this) + " intercepts the bullet");
        // A shield absorbs one hit; a second one in the same round kills. The human's flag in the
        // game manager is cleared as well, or the next reset would renew the shield.
        m_IsShielded = false;
        if (!IsAi && gm) gm->IsPlayerShielded = false;
        if (Drone) Drone->DisableDrone(i_Bullet);
    } else {
        if (PointingArrow) PointingArrow->SetActive(false);
        if (PlayerPanel) PlayerPanel->SetActive(false);
        // Changes the sibling index from which SetTarget works out its target.
        Object().SetAsLastSibling();
        if (BloodFx && Config().GamePlay.BloodFxEnable) BloodFx->Play();
        if (Ragdoll) {
            // The parts must leave their kinematic state before the impulse, or it would not move
            // the head. The force points against the facing direction, so the head is thrown
            // backwards.
            Ragdoll->EnableRagdoll();
            Ragdoll->HeadShot(-Object().Forward() * k_HeadShotForce);
        }
        IsDead = true;
        DuelJournal::Write("hit " + DuelJournal::NameOf(this) + " is killed");
        GetWorld().Tweens().Kill(Object());
    }
    // The prompt goes away when the duelist is dead, and for the human also when the shield held.
    // A bot saved by its shield leaves it showing.
    if ((IsDead || !IsAi) && ui) ui->HideTapToShoot();
}

void PlayerController::Shooting() {
    if (HasShot || IsDead) return;
    // Set before the check at the end, so this duelist counts as having shot, and a repeated call
    // returns at the top.
    HasShot = true;
    GameManager* gm = GameManager::Instance();
    if (Config().GamePlay.InputMechanics == eMechanics::Random) {
        if (TargetPlayer && !TargetPlayer->IsDead) {
            // CurrentBulletIndex is used as the number of bullets: at 2, draws from 0 to 2 out of
            // 6 fire, about one in three.
            const float draw = engine::Random::Range(0.0f, 6.0f);
            const int bullets = GunCylender ? GunCylender->CurrentBulletIndex : 0;
            if (draw <= static_cast<float>(bullets)) {
                ShowBulletFx();
                FireAtTarget();
            }
        }
    } else {
        if (UiManager* ui = UiManager::Instance.Get()) ui->HideTapToShoot();
        // Here stopping the barrel decides the outcome: the target is hit only when StopBarell
        // returns true, but PlayerShot is set either way.
        if (gm && gm->Barell && gm->Barell->StopBarell()) {
            FireAtTarget();
            ShowBulletFx();
        }
        if (gm) gm->PlayerShot = true;
    }
    if (gm && gm->CheckIfAllPlayerShot()) gm->CheckIfGameEnded();
}

// Uses up the shot without sound, effect or hit.
void PlayerController::EmptyShot() { HasShot = true; }

// ---- Revive and animation ----

void PlayerController::Revive() {
    Object().SetAsFirstSibling();
    if (PointingArrow) PointingArrow->SetActive(true);
    if (PlayerPanel) PlayerPanel->SetActive(true);
    // The root is moved before the ragdoll goes off, since the standing pose is restored relative
    // to the parents and so ends up at the starting place.
    Object().SetPosition(InitialPosition);
    if (Ragdoll) Ragdoll->DisableRagdoll();
    if (PlayerAnimator) {
        if (!PlayerAnimator->IsInitialised()) PlayerAnimator->Rebind();
        // Clears triggers left over from before the death, which could otherwise start an old
        // animation on the revived body.
        for (const char* trigger : {"Reset", "GrabGun", "AimHead", "Shoot"}) PlayerAnimator->ResetTrigger(trigger);
    }
    // This is the exact value ShotDraw::MercyApplies tests on a human target. It lasts until
    // SetName sets Luck again.
    Luck = k_RevivedLuck;
    IsDead = false;
}

void PlayerController::GrabGun() {
    if (PlayerAnimator) PlayerAnimator->SetTrigger("GrabGun");
}

void PlayerController::InvokeAimHead(float i_Sec) { CallLater("AimHead", i_Sec); }

// Raising the gun is left to the animator's own transitions.
void PlayerController::AimHead() {}
