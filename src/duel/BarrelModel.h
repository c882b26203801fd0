#pragma once

#include <array>
#include <cstdint>

#include "duel/ShotDraw.h"

// The state of a revolver's barrel, apart from any picture of it: which of the six chambers hold a
// bullet, how far the barrel has turned, the stop drawn for a spin and the decision whether the
// chamber under the pointer fires. CylenderRotator2D animates and shows it; the shot is decided
// here, from the chambers and the angle this model holds, never from a transform.
class BarrelModel {
public:
    static constexpr int k_ChamberCount = 6;
    static constexpr float k_ChamberDegrees = 60.0f;

    // ---- Chambers ----
    bool IsLoaded(int i_Chamber) const;
    // Out-of-range chambers are ignored.
    void SetLoaded(int i_Chamber, bool i_Loaded);
    void EmptyAll();
    int BulletCount() const;
    // Highest-numbered loaded / empty chamber, or 0 when there is none.
    int LoadedSlot() const;
    int EmptySlot() const;
    // Lowest-numbered empty chamber, or 0 when all are loaded.
    int FirstEmpty() const;
    // Fills the first empty chamber; returns it, or -1 when the barrel is full.
    int LoadFirstEmpty();
    // The chambers as bits, chamber i loaded when bit i is set (as ShotDraw takes them).
    uint8_t ChamberBits() const;

    // ---- Angle ----
    // Degrees about the barrel's axis, counter-clockwise as seen on screen, whole turns included.
    float Angle() const { return m_Angle; }
    void SetAngle(float i_Degrees) { m_Angle = i_Degrees; }
    // The chamber under the pointer at an angle: chamber i stands there at i x 60 degrees. The
    // angle is taken in whole degrees (0 to 360) first, and a half rounds to even.
    static int ChamberAt(float i_Degrees);
    // The same angle brought into [0, 360).
    static float WithinOneTurn(float i_Degrees);
    int ChamberUnderPointer() const { return ChamberAt(m_Angle); }

    // ---- The drawn stop ----
    // Takes the stop a powered spin draws (see ShotDraw): the barrel then turns clockwise i_Turns
    // whole turns less the stop's share, ending with the stop under the pointer.
    void TakeDraw(const ShotDraw& i_Draw, int i_Turns);
    // A spin onto a given stop that the duelist stops by a tap: clockwise, i_Turns whole turns and
    // the stop's share beyond.
    void SetTapStop(int i_Stop, int i_Turns);
    bool IsFail() const { return m_Fail; }
    int TargetSpot() const { return m_TargetSpot; }
    int NumSpins() const { return m_NumSpins; }
    // Degrees the spin turns clockwise in all.
    float SpinRotation() const { return m_Rotation; }
    float DrawnLuck() const { return m_Luck; }

    // ---- Firing ----
    // The fire decision for the chamber under the pointer: true, emptying it, when it is loaded.
    bool FireUnderPointer();

private:
    std::array<bool, k_ChamberCount> m_Chambers{};
    float m_Angle = 0.0f;
    bool m_Fail = false;
    int m_TargetSpot = 0;
    int m_NumSpins = 0;
    float m_Rotation = 0.0f;
    float m_Luck = 0.0f;
};
