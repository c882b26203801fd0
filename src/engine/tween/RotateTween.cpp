/*
 * Turns a rotation over time in one of three ways: by mixing Euler angles, by one measured turn
 * about an axis, or by growing local angles. Begin reads the start rotation once and prepares the
 * end data its mode needs, and Render combines these with eased progress to write a quaternion.
 * For Incremental loops Progress calls Shift before it returns, so Render must take its progress
 * before it reads the start and end.
 */
#include "engine/tween/RotateTween.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

Quat Normalized(Quat q) {
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // Dividing by a length near zero would give infinite or undefined parts, so such input becomes
    // no rotation.
    if (length < 1e-12f) return Quat::Identity();
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

// Angles brought near [0, 360) as a whole, so long endless turns keep their precision.
void Wrap(Vec3& io_Start, Vec3& io_End) {
    // Start 725 and end 815 become 5 and 95: both lose the same 720, so the distance between them
    // is unchanged.
    const Vec3 turns{360.0f * std::floor(io_Start.x / 360.0f), 360.0f * std::floor(io_Start.y / 360.0f),
                     360.0f * std::floor(io_Start.z / 360.0f)};
    io_Start = io_Start - turns;
    io_End = io_End - turns;
}

float Mix(float a, float b, float t) { return a * (1.0f - t) + b * t; }

// The same rotation as Quat::Euler (yaw * pitch * roll), multiplied out: a full-angle tween
// converts its angles every frame, and this saves the three axis normalisations and products.
Quat FromEuler(Vec3 i_Degrees) {
    const float hx = i_Degrees.x * k_DegToRad * 0.5f;
    const float hy = i_Degrees.y * k_DegToRad * 0.5f;
    const float hz = i_Degrees.z * k_DegToRad * 0.5f;
    const float sx = std::sin(hx), cx = std::cos(hx);
    const float sy = std::sin(hy), cy = std::cos(hy);
    const float sz = std::sin(hz), cz = std::cos(hz);
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
            cy * cx * cz + sy * sx * sz};
}

} // namespace

RotateTween::RotateTween(std::function<Quat()> i_Get, std::function<void(Quat)> i_Set, Vec3 i_Degrees,
                         float i_Duration, RotateMode i_Mode)
    : Tween(i_Duration), m_Get(std::move(i_Get)), m_Set(std::move(i_Set)), m_Degrees(i_Degrees), m_Mode(i_Mode) {}

void RotateTween::Begin() {
    m_Start = m_Get();
    m_StartEuler = m_Start.EulerAngles();
    switch (m_Mode) {
    case RotateMode::FullAngle:
        m_EndEuler = IsRelative() ? m_StartEuler + m_Degrees : m_Degrees;
        break;
    case RotateMode::Shortest:
        m_End = Quat::Euler(IsRelative() ? m_StartEuler + m_Degrees : m_Degrees);
        MeasureTurn();
        break;
    case RotateMode::AddLocal:
        m_End = Normalized(m_Start * Quat::Euler(m_Degrees));
        break;
    }
}

void RotateTween::MeasureTurn() {
    Quat turn = Normalized(m_Start.Inverse() * m_End);
    // q and -q are the same rotation, but a negative w would give the longer way round; flipped, a
    // 270 degree turn becomes 90 degrees about the opposite axis.
    if (turn.w < 0) turn = {-turn.x, -turn.y, -turn.z, -turn.w};
    const float half = std::acos(std::clamp(turn.w, -1.0f, 1.0f));
    const float sine = std::sin(half);
    m_TurnDegrees = 2.0f * half * k_RadToDeg;
    m_TurnAxis = sine > 1e-6f ? Vec3{turn.x / sine, turn.y / sine, turn.z / sine} : Vec3{0, 0, 1};
}

void RotateTween::Render(double, double i_To, bool) {
    const float t = Progress(i_To);
    switch (m_Mode) {
    case RotateMode::FullAngle:
        m_Set(FromEuler({Mix(m_StartEuler.x, m_EndEuler.x, t), Mix(m_StartEuler.y, m_EndEuler.y, t),
                         Mix(m_StartEuler.z, m_EndEuler.z, t)}));
        break;
    case RotateMode::Shortest:
        // At the end the stored rotation is written as it is, so rounding in the turn cannot leave
        // the target slightly off.
        m_Set(t == 1.0f ? m_End : Normalized(m_Start * Quat::AngleAxis(m_TurnDegrees * t, m_TurnAxis)));
        break;
    case RotateMode::AddLocal:
        m_Set(t == 1.0f ? m_End : Normalized(m_Start * Quat::Euler(m_Degrees * t)));
        break;
    }
}

void RotateTween::Shift(int64_t i_Loops) {
    const auto n = static_cast<float>(i_Loops);
    switch (m_Mode) {
    case RotateMode::FullAngle: {
        const Vec3 turn = m_EndEuler - m_StartEuler;
        m_StartEuler += turn * n;
        m_EndEuler += turn * n;
        Wrap(m_StartEuler, m_EndEuler);
        break;
    }
    case RotateMode::Shortest:
        // The turn is about the start's own axes, so the measured axis stays valid in the next
        // loop; m_Start comes first because m_End is built on it, and normalising stops rounding
        // from piling up over many loops.
        m_Start = Normalized(m_Start * Quat::AngleAxis(m_TurnDegrees * n, m_TurnAxis));
        m_End = Normalized(m_Start * Quat::AngleAxis(m_TurnDegrees, m_TurnAxis));
        break;
    case RotateMode::AddLocal:
        m_Start = Normalized(m_Start * Quat::Euler(m_Degrees * n));
        m_End = Normalized(m_Start * Quat::Euler(m_Degrees));
        break;
    }
}

} // namespace engine
