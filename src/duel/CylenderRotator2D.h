#pragma once

#include "duel/BarrelModel.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiRect.h"

class PlayerController;

// The on-screen barrel of a revolver: six chambers around a centre under a fixed pointer. Bullets
// are loaded into it, it spins onto an outcome drawn from the duelist's luck and the loaded
// chambers, and the chamber that stops under the pointer decides whether the duelist fires. The
// chambers, the angle and the drawn stop live in a BarrelModel; this component animates the model
// and mirrors it onto its objects (a loaded chamber's child is active, the cylinder turns with the
// model's angle), and never reads them back. It also drives the optional walk-away of its duelist
// while it spins.
class CylenderRotator2D : public engine::Component {
public:
    static constexpr int k_ChamberCount = BarrelModel::k_ChamberCount;
    static constexpr float k_ChamberDegrees = BarrelModel::k_ChamberDegrees;
    static constexpr float k_LoadDebounce = 0.1f;

    // The rotating barrel; its children, in order, are the chambers, each active while the model
    // holds a bullet in it.
    engine::Ref<engine::UiRect> Barell;
    // Marks where to tap to load; shown while loading.
    engine::Ref<engine::SceneObject> BarellSelectSpot;
    // The fixed marker above the barrel; shown while a spin is under way.
    engine::Ref<engine::UiRect> Pointer;
    // Toggled by StopBarell, cleared by LoadingGun and ResetBarell.
    bool Rotate = false;
    // One past the chamber loaded last.
    int CurrentBulletIndex = 0;
    // The duelist this barrel serves.
    engine::Ref<PlayerController> Player;
    // Game time of the last accepted load.
    float TimeLastAdd = 0.0f;

    void LoadingGun(PlayerController* i_Player);
    // Loads one bullet into the first empty chamber; -1 also ends the duelist's loading.
    void SelectedSpot(int i_Index);
    // The same for a given duelist, without the grab animation; a load marks the human as rolling.
    void SelectedSpot(int i_Index, PlayerController* i_Player);
    // One bullet at once, with no debounce and no animation.
    void PreloadGun();
    int GetBullettCount() const;
    // Highest-numbered loaded / empty chamber, or 0 when there is none.
    int GetLoadedSlot() const;
    int GetEmptySlot() const;

    // Draws the outcome and spins the barrel onto it; i_T is the power (0 to 1), i_Luck in percent.
    void RotateAutomatic(float i_T, float i_Luck, PlayerController* i_Player);
    // A long spin onto a random chamber, stopped by TapToStop.
    void RotateTapToStop(PlayerController* i_Player);
    void TapToStop();
    void BarrellStopped();
    // Fires the chamber under the pointer for this barrel's duelist.
    void Shoot();
    // Polled every frame while waiting: once every duelist is ready, the human's barrel fires all.
    void WaitForTarget();
    // True, emptying the chamber under the pointer, when that chamber is loaded.
    bool StopBarell();
    void ResetBarell();

    // The walk-away choreography while the barrel spins.
    void RotateOppositeDirection();
    void StartWalking();
    void EndWalking();
    void RotateTowardsTarget();
    // One full preview turn in 1 s.
    void RotateTemp(float i_T);

    // The chamber under the pointer at the model's current angle.
    int ChamberUnderPointer() const { return m_Model.ChamberUnderPointer(); }
    bool IsChamberLoaded(int i_Chamber) const { return m_Model.IsLoaded(i_Chamber); }
    void SetChamberLoaded(int i_Chamber, bool i_Loaded);
    // Turns the barrel to an angle (degrees, counter-clockwise) at once, the picture with it.
    void SetBarellAngle(float i_Degrees);
    const BarrelModel& Model() const { return m_Model; }
    // The outcome of the last drawn spin.
    bool IsFail() const { return m_Model.IsFail(); }
    int TargetSpot() const { return m_Model.TargetSpot(); }
    int NumSpins() const { return m_Model.NumSpins(); }
    float SpinRotation() const { return m_Model.SpinRotation(); }
    float SpinDuration() const { return m_Durration; }
    float DrawnLuck() const { return m_Model.DrawnLuck(); }
    bool IsWaitingForTarget() const { return m_WaitingForTarget; }

protected:
    void OnFrame() override;

private:
    // Steps 3, 4 and 6 of a load; returns whether a chamber was filled.
    bool FillFirstEmptyChamber(bool i_HideSelectSpot);
    bool IsBarellDuelistHuman() const;
    // Turns the barrel by i_Degrees (negative is clockwise) over i_Seconds, whole turns included,
    // from its angle when the tween starts; the tween is bound to the cylinder object.
    engine::Tween& TurnBarell(float i_Degrees, float i_Seconds, bool i_Relative);
    // Shows the model on the objects: the cylinder's angle and the loaded chambers.
    void MirrorAngle();
    void MirrorChamber(int i_Chamber);
    void KillBarellTweens();

    BarrelModel m_Model;
    float m_Durration = 0.0f;
    bool m_WaitingForTarget = false;
};
