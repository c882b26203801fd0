/*
 * Carries one duelist's barrel through a turn: chambers are filled, a spin is set up and animated,
 * and the chamber at rest under the pointer decides between a real and an empty shot.
 * RotateAutomatic ends through EndWalking and BarrellStopped, with a turn back towards the target
 * in between when the walk is enabled; BarrellStopped then shoots at once or waits for the other
 * duelists. RotateTapToStop ends in TapToStop, which fires directly. The model changes first and
 * the objects follow, and the tween callbacks hold Refs, so one that outlives the component does
 * nothing.
 */
#include "duel/CylenderRotator2D.h"

#include <cstdio>

#include "duel/DuelJournal.h"

#include <cmath>

#include "duel/GameManager.h"
#include "duel/PlayerController.h"
#include "duel/ShotDraw.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/core/World.h"
#include "engine/random/Random.h"
#include "engine/tween/TweenManager.h"
#include "game/GameConfig.h"

namespace {

// The instance is dereferenced untested, so a GameConfig must exist before a spin or a walk
// starts.
const GameConfig& Config() { return *GameConfig::Instance(); }

engine::TweenManager& Tweens() { return engine::World::Current().Tweens(); }

// The direction from i_From to i_To in the ground plane, or zero when they stand on one spot.
engine::Vec3 FlatDirection(engine::Vec3 i_From, engine::Vec3 i_To) {
    // Height is dropped so that a body turned along the result stays upright. Callers that need a
    // heading test for zero length first.
    return engine::Vec3{i_To.x - i_From.x, 0.0f, i_To.z - i_From.z}.Normalized();
}

} // namespace

void CylenderRotator2D::OnFrame() {
    if (m_WaitingForTarget) WaitForTarget();
}

// ---- Chambers ----

void CylenderRotator2D::SetChamberLoaded(int i_Chamber, bool i_Loaded) {
    m_Model.SetLoaded(i_Chamber, i_Loaded);
    MirrorChamber(i_Chamber);
}

void CylenderRotator2D::MirrorChamber(int i_Chamber) {
    // A chamber without a child lives in the model alone, so its bullet still counts for the draw
    // and the shot.
    if (!Barell || i_Chamber < 0 || i_Chamber >= static_cast<int>(Barell->Object().ChildCount())) return;
    Barell->Object().Child(static_cast<std::size_t>(i_Chamber)).SetActive(m_Model.IsLoaded(i_Chamber));
}

int CylenderRotator2D::GetBullettCount() const { return m_Model.BulletCount(); }

int CylenderRotator2D::GetLoadedSlot() const { return m_Model.LoadedSlot(); }

int CylenderRotator2D::GetEmptySlot() const { return m_Model.EmptySlot(); }

// ---- Loading ----

void CylenderRotator2D::LoadingGun(PlayerController* i_Player) {
    Player = i_Player;
    Rotate = false;
    if (BarellSelectSpot) BarellSelectSpot->SetActive(true);
    SetBarellAngle(0.0f);
}

bool CylenderRotator2D::FillFirstEmptyChamber(bool i_HideSelectSpot) {
    // Read before the load changes the answer. If chamber 2 is the first empty one, it is filled
    // here and the caller's increment then leaves 3.
    CurrentBulletIndex = m_Model.FirstEmpty();
    const int loaded = m_Model.LoadFirstEmpty();
    // A full barrel changes no chamber and leaves the select spot as it was.
    if (loaded < 0) return false;
    MirrorChamber(loaded);
    if (i_HideSelectSpot && BarellSelectSpot) BarellSelectSpot->SetActive(false);
    return true;
}

void CylenderRotator2D::SelectedSpot(int i_Index) {
    const float now = static_cast<float>(GetWorld().Time().GameTime());
    // A tap too soon after the last accepted one is dropped whole, including its request to end
    // the loading. After a load at 5.00 s, a tap at 5.06 is ignored and one at 5.12 counts.
    if (now - TimeLastAdd < k_LoadDebounce) return;
    TimeLastAdd = now;
    // The human test also proves that Player is set, which the second half of the condition relies
    // on.
    if (IsBarellDuelistHuman() && Player->PlayerAnimator) Player->PlayerAnimator->SetTrigger("GrabGun");
    FillFirstEmptyChamber(true);
    // Loading ends on -1 even when the barrel was full and no bullet went in.
    if (i_Index == -1 && Player) Player->EndLoadingGun();
    ++CurrentBulletIndex;
}

void CylenderRotator2D::SelectedSpot(int i_Index, PlayerController* i_Player) {
    const float now = static_cast<float>(GetWorld().Time().GameTime());
    if (now - TimeLastAdd < k_LoadDebounce) return;
    TimeLastAdd = now;
    if (FillFirstEmptyChamber(true)) {
        GameManager* gm = GameManager::Instance();
        // The mark goes to the first duelist in the list, whoever i_Player is, and only if a
        // chamber was filled.
        if (gm && !gm->PlayerList.empty() && gm->PlayerList[0]) gm->PlayerList[0]->IsRollingGun = true;
    }
    if (i_Index == -1 && i_Player) i_Player->EndLoadingGun();
    ++CurrentBulletIndex;
}

void CylenderRotator2D::PreloadGun() {
    // TimeLastAdd is neither read nor set, so several calls in one frame can each load a bullet.
    FillFirstEmptyChamber(false);
    ++CurrentBulletIndex;
}

bool CylenderRotator2D::IsBarellDuelistHuman() const { return Player && !Player->IsAi; }

// ---- Spinning ----

void CylenderRotator2D::SetBarellAngle(float i_Degrees) {
    m_Model.SetAngle(i_Degrees);
    MirrorAngle();
}

void CylenderRotator2D::MirrorAngle() {
    if (Barell) Barell->Object().SetLocalEulerAngles({0.0f, 0.0f, m_Model.Angle()});
}

void CylenderRotator2D::KillBarellTweens() {
    if (Barell) Tweens().Kill(Barell->Object());
}

engine::Tween& CylenderRotator2D::TurnBarell(float i_Degrees, float i_Seconds, bool i_Relative) {
    // The full angle rather than the shortest way, starting from the angle within one turn.
    const engine::Ref<CylenderRotator2D> self(this);
    // The tween drives the model and the picture follows at each step, so ChamberUnderPointer is
    // right at whatever moment the spin is cut short.
    engine::Tween& turn = Tweens().To(
        [self] { return self ? BarrelModel::WithinOneTurn(self->m_Model.Angle()) : 0.0f; },
        [self](float i_Angle) {
            if (!self) return;
            self->m_Model.SetAngle(i_Angle);
            self->MirrorAngle();
        },
        i_Degrees, i_Seconds);
    // A relative turn adds i_Degrees to the starting angle; otherwise i_Degrees is the angle to
    // end on.
    turn.SetRelative(i_Relative);
    // KillBarellTweens finds the spin through this target.
    if (Barell) turn.SetTarget(Barell->Object());
    return turn;
}

void CylenderRotator2D::RotateAutomatic(float i_T, float i_Luck, PlayerController* i_Player) {
    const InputVariablesEditor& input = Config().Input;
    const GamePlayVariablesEditor& play = Config().GamePlay;

    // An old spin has to stop before the new draw, or its setter would go on writing the angle.
    KillBarellTweens();
    Player = i_Player;
    // Stays false until BarrellStopped, which keeps WaitForTarget from firing while this barrel
    // turns.
    if (i_Player) i_Player->IsReadyToShoot = false;

    // The power blends between the two spin counts, rounded to whole turns so that only the drawn
    // stop sets the final chamber. With 4 and 8 spins, a power of 0.6 gives 6.4 and so 6 turns.
    const int turns = static_cast<int>(std::nearbyint(
        static_cast<float>(input.BarellNumSpins) +
        static_cast<float>(input.BarellNumSpinsMax - input.BarellNumSpins) * i_T));
    m_Durration = input.MinBarellSpinTime + (input.MaxBarellSpinTime - input.MinBarellSpinTime) * i_T;
    // The spin is lengthened to cover the walk; the countdown's 3 s are added only when there is
    // no walk. A 3 s spin with a WalkTime of 5 lasts 8 s.
    if (play.DoWalkAnimation)
        m_Durration += play.WalkTime;
    else if (play.ShowCountDownTimer)
        m_Durration += 3.0f;

    const bool mercy = i_Player && i_Player->TargetPlayer &&
                       ShotDraw::MercyApplies(i_Player->IsAi, !i_Player->TargetPlayer->IsAi, i_Player->TargetPlayer->Luck);
    // The outcome is settled here, before anything turns, and the animation merely travels to it.
    // A bullet loaded during the spin has no part in the draw.
    m_Model.TakeDraw(ShotDraw::Draw(m_Model.ChamberBits(), i_Luck, input.ExtraluckPerBullett, mercy), turns);

    if (Pointer) Pointer->Object().SetActive(true);
    // Starting from zero makes the end angle equal to the distance travelled: a SpinRotation of
    // 2000 is 2000 degrees clockwise.
    SetBarellAngle(0.0f);
    if (Barell) {
        TurnBarell(-m_Model.SpinRotation(), m_Durration, false).SetEase(input.BarellEaseType).OnComplete([self = engine::Ref<CylenderRotator2D>(this)] {
            if (self) self->EndWalking();
        });
    }

    if (play.DoWalkAnimation) {
        RotateOppositeDirection();
    } else if (i_Player && i_Player->PlayerAnimator) {
        // Without a walk the duelist aims at once; a walking one gets AimHead later, in
        // RotateTowardsTarget.
        i_Player->PlayerAnimator->ResetTrigger("Reset");
        i_Player->PlayerAnimator->SetTrigger("AimHead");
    }
}

void CylenderRotator2D::RotateTapToStop(PlayerController* i_Player) {
    const InputVariablesEditor& input = Config().Input;
    if (i_Player && i_Player->PlayerAnimator) i_Player->PlayerAnimator->SetBool("Move", false);
    KillBarellTweens();
    Player = i_Player;
    const int turns = static_cast<int>(std::nearbyint(
        static_cast<float>(input.BarellNumSpins) +
        static_cast<float>(input.BarellNumSpinsMax - input.BarellNumSpins) * 0.9f));
    m_Durration = input.PlayerBarellSpinTime;
    // Luck and the loaded chambers play no part in this stop. The turns are those of a fixed power
    // of 0.9: 4 and 8 spins give 7.6, so 8.
    m_Model.SetTapStop(engine::Random::Range(0, k_ChamberCount), turns);
    if (Pointer) Pointer->Object().SetActive(true);
    if (Barell) {
        // A spin left to run out ends just as a tap would.
        TurnBarell(-m_Model.SpinRotation(), m_Durration, false).SetEase(engine::Ease::OutQuad).OnComplete([self = engine::Ref<CylenderRotator2D>(this)] {
            if (self) self->TapToStop();
        });
    }
}

void CylenderRotator2D::TapToStop() {
    // Killing the spin first freezes the angle, so the chamber read below is the one that is fired
    // and mirrored.
    KillBarellTweens();
    if (!Player) return;
    const int chamber = ChamberUnderPointer();
    // This call both answers and empties the chamber, so it is made once and its result kept to
    // the branch.
    if (m_Model.FireUnderPointer()) {
        MirrorChamber(chamber);
        Player->ShootTarget();
    } else {
        Player->EmptyShootTarget();
    }
    GameManager* gm = GameManager::Instance();
    if (gm && gm->CheckIfAllPlayerShot()) gm->CheckIfGameEnded();
}

void CylenderRotator2D::RotateTemp(float) {
    if (!Barell) return;
    TurnBarell(-360.0f, 1.0f, true).SetEase(engine::Ease::OutQuad);
}

// ---- Stopping and firing ----

void CylenderRotator2D::BarrellStopped() {
    if (Player) Player->IsReadyToShoot = true;
    KillBarellTweens();
    if (!Config().GamePlay.WaitForPlayerToShoot) {
        Shoot();
    } else if (Player && !Player->HasShot && !Player->IsDead) {
        m_WaitingForTarget = true;
    }
}

void CylenderRotator2D::WaitForTarget() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    for (const auto& duelist : gm->PlayerList)
        if (!duelist || !duelist->IsReadyToShoot) return;
    m_WaitingForTarget = false;
    // Each waiting barrel gets this far and stops waiting, but only the human's goes on, so the
    // barrels are not fired once per duelist.
    if (!IsBarellDuelistHuman()) return;
    // The human's barrel fires every barrel, in list order, in this frame.
    const auto duelists = gm->PlayerList;
    for (const auto& duelist : duelists)
        if (duelist && duelist->UICylender) duelist->UICylender->Shoot();
}

void CylenderRotator2D::Shoot() {
    if (!Player || Player->HasShot || Player->IsDead) return;
    const int chamber = ChamberUnderPointer();
    {
        std::string chambers;
        // One mark per chamber, from number 0 up: bullets in 0 and 3 read "*..*..".
        for (int c = 0; c < k_ChamberCount; ++c) chambers += IsChamberLoaded(c) ? '*' : '.';
        char luck[16];
        std::snprintf(luck, sizeof luck, "%.0f", static_cast<double>(Player->Luck));
        // Written before the shot, so this line precedes whatever the shot itself records.
        DuelJournal::Write("spin " + DuelJournal::NameOf(Player.Get()) + " luck " + luck + " chambers " + chambers +
                           " under " + std::to_string(chamber) + (IsChamberLoaded(chamber) ? " fires" : " clicks"));
    }
    if (IsChamberLoaded(chamber)) {
        // The chamber still counts as loaded during this call, unlike in TapToStop, which empties
        // it first.
        Player->ShootTarget();
        m_Model.FireUnderPointer();
        MirrorChamber(chamber);
    } else {
        Player->EmptyShootTarget();
    }
    GameManager* gm = GameManager::Instance();
    // The round is judged only once everyone has shot, so the last barrel to fire brings the
    // result.
    if (gm && gm->CheckIfAllPlayerShot()) gm->CheckIfGameEnded();
    if (Player && Player->PlayerAnimator) Player->PlayerAnimator->SetTrigger("Shoot");
}

bool CylenderRotator2D::StopBarell() {
    // Flips on each call, even when the chamber turns out to be empty.
    Rotate = !Rotate;
    const int chamber = ChamberUnderPointer();
    if (!m_Model.FireUnderPointer()) return false;
    MirrorChamber(chamber);
    return true;
}

void CylenderRotator2D::ResetBarell() {
    Rotate = false;
    if (Pointer) Pointer->Object().SetActive(false);
    CurrentBulletIndex = 0;
    SetBarellAngle(0.0f);
    // Goes through SetChamberLoaded so that each chamber's child is hidden along with its bullet.
    for (int i = 0; i < k_ChamberCount; ++i) SetChamberLoaded(i, false);
    if (BarellSelectSpot) BarellSelectSpot->SetActive(true);
}

// ---- Walk-away choreography ----

void CylenderRotator2D::RotateOppositeDirection() {
    if (!Player) return;
    engine::SceneObject& body = Player->Object();
    Tweens().Kill(body);
    if (Player->IsDead || !Player->TargetPlayer) return;
    // Running from the target to the body, the direction points away from the opponent.
    const engine::Vec3 away = FlatDirection(Player->TargetPlayer->Object().Position(), body.Position());
    // On one spot there is no heading, so no walk starts; the end of the spin still leads to
    // EndWalking.
    if (away.Length() == 0.0f) return;
    Tweens()
        .Rotate(body, engine::Quat::LookRotation(away).EulerAngles(), Config().GamePlay.RotationTime)
        .OnComplete([self = engine::Ref<CylenderRotator2D>(this)] {
            if (self) self->StartWalking();
        });
}

void CylenderRotator2D::StartWalking() {
    if (!Player) return;
    engine::SceneObject& body = Player->Object();
    Tweens().Kill(body);
    if (Player->PlayerAnimator) Player->PlayerAnimator->SetBool("Move", true);
    if (Player->IsDead || !Player->TargetPlayer) return;
    const GamePlayVariablesEditor& play = Config().GamePlay;
    // Measured from InitialPosition, so an earlier shift of the body does not lengthen the walk.
    // With the target at x = 0, a start at 3 and a distance of 4, the walk ends at 7.
    const engine::Vec3 away = FlatDirection(Player->TargetPlayer->Object().Position(), Player->InitialPosition);
    Tweens()
        .Move(body, Player->InitialPosition + away * play.MaxWalkDistance, play.WalkTime)
        .OnComplete([self = engine::Ref<CylenderRotator2D>(this)] {
            if (self) self->EndWalking();
        });
}

void CylenderRotator2D::EndWalking() {
    if (!Config().GamePlay.DoWalkAnimation) {
        BarrellStopped();
        return;
    }
    if (!Player) return;
    // The spin and the walk both end here. Whichever comes later cancels a turn the earlier one
    // began, and the turn starts afresh.
    Tweens().Kill(Player->Object());
    if (Player->PlayerAnimator) Player->PlayerAnimator->SetBool("Move", false);
    if (!Player->IsDead) RotateTowardsTarget();
}

void CylenderRotator2D::RotateTowardsTarget() {
    if (!Player) return;
    engine::SceneObject& body = Player->Object();
    if (Player->PlayerAnimator) Player->PlayerAnimator->SetBool("Move", false);
    Tweens().Kill(body);
    if (Player->PlayerAnimator) Player->PlayerAnimator->SetTrigger("AimHead");
    const engine::Vec3 towards =
        Player->TargetPlayer ? FlatDirection(body.Position(), Player->TargetPlayer->Object().Position()) : engine::Vec3{};
    // With no target, or one on the same spot, there is nothing to turn to, and the duelist must
    // still become ready.
    if (towards.Length() == 0.0f) {
        BarrellStopped();
        return;
    }
    Tweens()
        .Rotate(body, engine::Quat::LookRotation(towards).EulerAngles(), Config().GamePlay.RotationTime)
        .OnComplete([self = engine::Ref<CylenderRotator2D>(this)] {
            if (self) self->BarrellStopped();
        });
}
