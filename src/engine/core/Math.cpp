/*
 * Builds, combines and applies rotations, and reads Euler angles back from them. Euler and
 * EulerAngles are a pair that must agree on the order of the three turns, so a change to one needs
 * the same change in the other. The formulas expect unit quaternions, and products are not
 * normalised again, so rounding error can build up over long chains.
 */
#include "engine/core/Math.h"

namespace engine {

Quat Quat::AngleAxis(float i_Degrees, Vec3 i_Axis) {
    const Vec3 n = i_Axis.Normalized();
    // A quaternion stores half the angle: 90 degrees about Y gives y and w of about 0.707 each.
    const float half = i_Degrees * k_DegToRad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(Vec3 d) {
    return AngleAxis(d.y, Vec3::Up()) * AngleAxis(d.x, Vec3::Right()) * AngleAxis(d.z, Vec3::Forward());
}

// The product turns by the right operand first and then by the left, so swapping the operands
// generally changes the result.
Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w,
            w * o.w - x * o.x - y * o.y - z * o.z};
}

// Equals q * v * inverse(q) for a unit quaternion, at the cost of two cross products. A turn of 90
// degrees about Y takes (0, 0, 1) to (1, 0, 0).
Vec3 Quat::operator*(Vec3 v) const {
    const Vec3 q{x, y, z};
    const Vec3 t = Vec3::Cross(q, v) * 2.0f;
    return v + t * w + Vec3::Cross(q, t);
}

namespace {
float Wrap360(float a) {
    float r = std::fmod(a, 360.0f);
    if (r < 0) r += 360.0f;
    // Adding 360 to a tiny negative remainder can round to exactly 360, which must become 0 to
    // stay in the half-open range.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
} // namespace

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): q = Ry * Rx * Rz.
    const float sinX = 2.0f * (w * x - y * z);
    float ex;
    float ey;
    float ez;
    // With pitch near 90 degrees either way, yaw and roll turn about the same line and cannot be
    // told apart, so roll is set to 0 and yaw takes the whole turn. The test also keeps asin below
    // within its domain when rounding pushes sinX past 1.
    if (std::fabs(sinX) >= 0.99999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * k_RadToDeg * -1.0f;
        ez = 0;
    } else {
        ex = std::asin(sinX) * k_RadToDeg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * k_RadToDeg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * k_RadToDeg;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

Quat Quat::LookRotation(Vec3 i_Forward, Vec3 i_Up) {
    const Vec3 f = i_Forward.Normalized();
    // Normalized gives a length of either about 1 or 0, so 0.5 tells a real direction from none.
    if (f.Length() < 0.5f) return Identity();
    Vec3 r = Vec3::Cross(i_Up, f).Normalized();
    // The cross product vanishes when forward is parallel to i_Up. Looking straight up with the
    // default up then gives r = (1, 0, 0) and u = (0, 0, -1).
    if (r.Length() < 0.5f) r = Vec3::Right();
    const Vec3 u = Vec3::Cross(f, r);
    // Rotation matrix columns r, u, f to quaternion.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quat q;
    // Each branch first solves for a component that is sure to be large, and s is four times its
    // size, so the divisions stay accurate. A half turn has a trace of -1 and w = 0, where
    // dividing by 4w would fail.
    if (trace > 0) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q;
}

} // namespace engine
