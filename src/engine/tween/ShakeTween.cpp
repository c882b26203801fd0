/*
 * Moves a vector value through a chain of random offsets and back to its start. Begin draws the
 * offsets once, so loops repeat the same path, and Render only interpolates between neighbouring
 * ones. Directions are confined to the axes with non-zero strength, and the strength is applied
 * per axis when an offset is stored.
 */
#include "engine/tween/ShakeTween.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/random/Random.h"

namespace engine {

namespace {

float AxisOf(Vec3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }

Vec3 AxisVector(int i) { return i == 0 ? Vec3::Right() : i == 1 ? Vec3::Up() : Vec3::Forward(); }

// A random unit vector among the axes that shake.
Vec3 FirstDirection(const std::array<bool, 3>& i_Active, int i_ActiveCount) {
    if (i_ActiveCount == 1) {
        const int axis = i_Active[0] ? 0 : i_Active[1] ? 1 : 2;
        return AxisVector(axis) * (Random::Value() < 0.5f ? -1.0f : 1.0f);
    }
    const Vec3 draw = Random::InsideUnitSphere();
    const Vec3 masked{i_Active[0] ? draw.x : 0, i_Active[1] ? draw.y : 0, i_Active[2] ? draw.z : 0};
    const Vec3 direction = masked.Normalized();
    if (direction.Length() > 0.5f) return direction;
    return AxisVector(i_Active[0] ? 0 : 1);
}

// i_Direction turned by i_Degrees within the space of the shaking axes (two or three of them).
Vec3 Turn(Vec3 i_Direction, float i_Degrees, const std::array<bool, 3>& i_Active, int i_ActiveCount) {
    Vec3 axis;
    if (i_ActiveCount == 2) {
        // Turning about the one still axis keeps the direction in the plane of the other two.
        axis = AxisVector(!i_Active[0] ? 0 : !i_Active[1] ? 1 : 2);
    } else {
        // An axis at right angles to the direction makes the turn its full i_Degrees; a short
        // result means the cross product gave no usable axis, as with parallel vectors.
        axis = Vec3::Cross(i_Direction, Random::InsideUnitSphere()).Normalized();
        if (axis.Length() < 0.5f) axis = Vec3::Cross(i_Direction, Vec3::Up()).Normalized();
        if (axis.Length() < 0.5f) axis = Vec3::Right();
    }
    return (Quat::AngleAxis(i_Degrees, axis) * i_Direction).Normalized();
}

Vec3 Mix(Vec3 a, Vec3 b, float t) { return a * (1.0f - t) + b * t; }

} // namespace

ShakeTween::ShakeTween(std::function<Vec3()> i_Get, std::function<void(Vec3)> i_Set, float i_Duration,
                       Vec3 i_Strength, int i_Vibrato, float i_Randomness, bool i_FadeOut)
    : Tween(i_Duration), m_Get(std::move(i_Get)), m_Set(std::move(i_Set)), m_Strength(i_Strength),
      m_Vibrato(std::max(i_Vibrato, 1)), m_Randomness(std::clamp(i_Randomness, 0.0f, 180.0f)), m_FadeOut(i_FadeOut) {}

void ShakeTween::Begin() {
    m_Start = m_Get();
    // 10 swings per second over 0.25 s round up from 2.5 to 3; the minimum of 2 keeps the fade's
    // divisor above zero.
    const int swings = std::max(2, static_cast<int>(std::ceil(static_cast<float>(m_Vibrato) * m_Duration)));
    m_Points.assign(static_cast<std::size_t>(swings), Vec3{});

    std::array<bool, 3> active{};
    int activeCount = 0;
    for (int i = 0; i < 3; ++i) {
        active[static_cast<std::size_t>(i)] = AxisOf(m_Strength, i) != 0.0f;
        activeCount += active[static_cast<std::size_t>(i)] ? 1 : 0;
    }
    if (activeCount == 0) return;

    Vec3 direction = FirstDirection(active, activeCount);
    for (int i = 0; i + 1 < swings; ++i) {
        float reach = 1.0f;
        if (i > 0) {
            const float angle = Random::Range(-m_Randomness, m_Randomness);
            direction = -direction;
            if (activeCount == 1) {
                // An angle of 60 degrees shortens the swing to half, and 120 gives -0.5, which
                // stays on the side the last swing was on.
                reach = std::cos(angle * k_DegToRad);
            } else {
                direction = Turn(direction, angle, active, activeCount);
            }
        }
        // Five points fade as 1, 0.75, 0.5 and 0.25, and the fifth is the zero this loop does not
        // write.
        const float fade = m_FadeOut ? static_cast<float>(swings - 1 - i) / static_cast<float>(swings - 1) : 1.0f;
        m_Points[static_cast<std::size_t>(i)] = Vec3::Scale(direction * reach, m_Strength) * fade;
        // A swing that did not cross back keeps its heading for the next one to reverse.
        if (reach < 0) direction = -direction;
    }
}

void ShakeTween::Render(double, double i_To, bool) {
    const float t = std::clamp(Progress(i_To), 0.0f, 1.0f);
    if (t >= 1.0f) {
        m_Set(m_Start);
        return;
    }
    const float along = t * static_cast<float>(m_Points.size());
    // With 5 points, t = 0.5 gives 2.5: halfway from m_Points[1] to m_Points[2]. The cap guards
    // against rounding up to the size when t is just below 1.
    const auto index = std::min(static_cast<std::size_t>(along), m_Points.size() - 1);
    const Vec3 from = index == 0 ? Vec3{} : m_Points[index - 1];
    m_Set(m_Start + Mix(from, m_Points[index], along - static_cast<float>(index)));
}

} // namespace engine
