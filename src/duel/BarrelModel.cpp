/*
 * Keeps the chambers and the angle and decides shots from both: ChamberAt turns the angle into a
 * chamber, and FireUnderPointer empties that chamber if it is loaded. A chamber number out of
 * range reads as empty and writes nothing. TakeDraw and SetTapStop only record a spin; the angle
 * changes through SetAngle alone.
 */
#include "duel/BarrelModel.h"

#include <cmath>

namespace {

bool InRange(int i_Chamber) { return i_Chamber >= 0 && i_Chamber < BarrelModel::k_ChamberCount; }

} // namespace

bool BarrelModel::IsLoaded(int i_Chamber) const {
    return InRange(i_Chamber) && m_Chambers[static_cast<std::size_t>(i_Chamber)];
}

void BarrelModel::SetLoaded(int i_Chamber, bool i_Loaded) {
    if (InRange(i_Chamber)) m_Chambers[static_cast<std::size_t>(i_Chamber)] = i_Loaded;
}

void BarrelModel::EmptyAll() { m_Chambers.fill(false); }

int BarrelModel::BulletCount() const {
    int count = 0;
    for (bool loaded : m_Chambers)
        if (loaded) ++count;
    return count;
}

int BarrelModel::LoadedSlot() const { return ShotDraw::LoadedSlot(ChamberBits()); }

int BarrelModel::EmptySlot() const { return ShotDraw::EmptySlot(ChamberBits()); }

int BarrelModel::FirstEmpty() const {
    for (int i = 0; i < k_ChamberCount; ++i)
        if (!IsLoaded(i)) return i;
    return 0;
}

int BarrelModel::LoadFirstEmpty() {
    const int chamber = FirstEmpty();
    // FirstEmpty returns 0 both for an empty chamber 0 and for a full barrel; this check tells
    // them apart.
    if (IsLoaded(chamber)) return -1;
    SetLoaded(chamber, true);
    return chamber;
}

float BarrelModel::WithinOneTurn(float i_Degrees) {
    float z = std::fmod(i_Degrees, 360.0f);
    if (z < 0) z += 360.0f;
    // Adding 360 to a tiny negative remainder can round to exactly 360, which must become 0 to
    // stay in range.
    return z >= 360.0f ? 0.0f : z;
}

int BarrelModel::ChamberAt(float i_Degrees) {
    const float degrees = std::nearbyint(WithinOneTurn(i_Degrees));
    // 90 degrees gives 1.5 and rounds to chamber 2, while 30 gives 0.5 and rounds to 0. 350 gives
    // 6, which the remainder below wraps to chamber 0.
    const int chamber = static_cast<int>(std::nearbyint(degrees / k_ChamberDegrees));
    return chamber % k_ChamberCount;
}

uint8_t BarrelModel::ChamberBits() const {
    uint8_t bits = 0;
    for (int i = 0; i < k_ChamberCount; ++i)
        if (IsLoaded(i)) bits = static_cast<uint8_t>(bits | (1u << i));
    return bits;
}

void BarrelModel::TakeDraw(const ShotDraw& i_Draw, int i_Turns) {
    m_Luck = i_Draw.Roll;
    m_Fail = i_Draw.Fail;
    m_TargetSpot = i_Draw.TargetSpot;
    m_NumSpins = i_Turns;
    // Stop 2 with 3 turns gives 1080 - 120 = 960 degrees clockwise. From angle 0 that ends at
    // -960, which is 120 within one turn: chamber 2.
    m_Rotation = static_cast<float>(i_Turns * 360 - m_TargetSpot * 60);
}

void BarrelModel::SetTapStop(int i_Stop, int i_Turns) {
    m_TargetSpot = i_Stop;
    m_NumSpins = i_Turns;
    m_Rotation = static_cast<float>(i_Stop * 60 + i_Turns * 360);
}

bool BarrelModel::FireUnderPointer() {
    const int chamber = ChamberUnderPointer();
    if (!IsLoaded(chamber)) return false;
    SetLoaded(chamber, false);
    return true;
}
