/*
 * Supplies small value types for vectors, rotations and colours, with angle constants and a
 * clamped integer addition. Their operators return new values, except Vec3's +=, which changes its
 * left side. Default values are usable as they are: zero vectors, no rotation and opaque white.
 * Equality compares components exactly, with no tolerance for rounding.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

constexpr float k_Pi = 3.14159265358979323846f;
// Angles are passed around in degrees, while the standard trigonometric functions take radians.
constexpr float k_DegToRad = k_Pi / 180.0f;
constexpr float k_RadToDeg = 180.0f / k_Pi;

// i_Value + i_Step, held at the ends of the 32-bit range instead of overflowing: counters stop at
// the largest value.
constexpr int32_t SaturatingAdd(int32_t i_Value, int32_t i_Step) {
    // Widening before the addition means the sum itself cannot overflow: 2147483647 + 1 becomes
    // 2147483648 here and is then held at 2147483647.
    const int64_t sum = static_cast<int64_t>(i_Value) + i_Step;
    constexpr int64_t k_Max = std::numeric_limits<int32_t>::max();
    constexpr int64_t k_Min = std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum > k_Max ? k_Max : sum < k_Min ? k_Min : sum);
}

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float i_X, float i_Y) : x(i_X), y(i_Y) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float i_X, float i_Y, float i_Z) : x(i_X), y(i_Y), z(i_Z) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // The divisor must not be zero; Normalized tests the length before it divides.
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    // Exact comparison is what SceneObject needs to detect a scale of precisely one, but values
    // that went through different arithmetic may differ in the last bits.
    constexpr bool operator==(const Vec3&) const = default;

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Right() { return {1, 0, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // A vector of length 1e-6 or less gives the zero vector instead of a division by almost
    // nothing, so callers can test the result's length to see whether there was a direction.
    Vec3 Normalized() const {
        const float l = Length();
        return l > 1e-6f ? *this / l : Vec3{};
    }
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the operands sets the sign: Cross(Up(), Forward()) is Right(), and the reverse
    // is its negative. LookRotation depends on this.
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Multiplies axis by axis, which is how scales are applied to points and to each other.
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // t is not clamped: from 0 to 10, a t of 0.5 gives 5 and 1.5 gives 15.
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
};

inline constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

// Rotation as a unit quaternion. Euler angles are degrees applied in the order Z, X, Y
// (roll, then pitch, then yaw), the usual order for a Y-up scene.
struct Quat {
    // w starts at 1 so that a default rotation turns nothing; all zeros would not be a rotation.
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quat Identity() { return {0, 0, 0, 1}; }
    static Quat AngleAxis(float i_Degrees, Vec3 i_Axis);
    static Quat Euler(Vec3 i_Degrees);
    static Quat LookRotation(Vec3 i_Forward, Vec3 i_Up = Vec3::Up());
    Vec3 EulerAngles() const; // each in [0, 360)
    // Flipping the vector part inverts the rotation only at unit length, which saves a division.
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat operator*(const Quat& o) const;
    Vec3 operator*(Vec3 v) const;
    // A quaternion and its negation stand for the same rotation but compare as different.
    bool operator==(const Quat&) const = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float i_R, float i_G, float i_B, float i_A = 1) : r(i_R), g(i_G), b(i_B), a(i_A) {}
    // Alpha is blended like the other channels, and t is not clamped here either.
    static constexpr Color Lerp(Color p, Color q, float t) {
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    bool operator==(const Color&) const = default;
};

} // namespace engine
