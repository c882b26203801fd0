/*
 * Moves a value from a start to an end through a getter and a setter. Begin fixes both ends and
 * must come before Render and Shift, which only use them.
 */
#include "engine/tween/ValueTween.h"

#include <utility>

namespace engine {

namespace {

// Written as a * (1 - t) + b * t so that t = 0 and t = 1 give exactly a and b.
float Mix(float a, float b, float t) { return a * (1.0f - t) + b * t; }
Vec2 Mix(Vec2 a, Vec2 b, float t) { return {Mix(a.x, b.x, t), Mix(a.y, b.y, t)}; }
Vec3 Mix(Vec3 a, Vec3 b, float t) { return {Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t)}; }
Color Mix(Color a, Color b, float t) { return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)}; }

// a + (b - a) * n: the value n whole steps of (b - a) on from a.
float Along(float a, float b, float n) { return a + (b - a) * n; }
Vec2 Along(Vec2 a, Vec2 b, float n) { return {Along(a.x, b.x, n), Along(a.y, b.y, n)}; }
Vec3 Along(Vec3 a, Vec3 b, float n) { return {Along(a.x, b.x, n), Along(a.y, b.y, n), Along(a.z, b.z, n)}; }
Color Along(Color a, Color b, float n) { return {Along(a.r, b.r, n), Along(a.g, b.g, n), Along(a.b, b.b, n), Along(a.a, b.a, n)}; }

float Add(float a, float b) { return a + b; }
Vec2 Add(Vec2 a, Vec2 b) { return a + b; }
Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

} // namespace

template <class T>
ValueTween<T>::ValueTween(std::function<T()> i_Get, std::function<void(T)> i_Set, T i_End, float i_Duration)
    : Tween(i_Duration), m_Get(std::move(i_Get)), m_Set(std::move(i_Set)), m_Value(i_End) {}

template <class T>
void ValueTween<T>::Begin() {
    m_Start = m_Get();
    // From a start of 2, a value of 3 ends at 5 if relative, otherwise at 3.
    m_End = IsRelative() ? Add(m_Start, m_Value) : m_Value;
}

// Depends only on the target time, so steps add up no rounding error.
template <class T>
void ValueTween<T>::Render(double, double i_To, bool) {
    const float t = Progress(i_To);
    m_Set(Mix(m_Start, m_End, t));
}

// Moves both ends on by whole loops: 2 to 5 shifted by 2 becomes 8 to 11. The old start is saved
// because both new ends are computed from it.
template <class T>
void ValueTween<T>::Shift(int64_t i_Loops) {
    const auto n = static_cast<float>(i_Loops);
    const T start = m_Start;
    m_Start = Along(start, m_End, n);
    m_End = Along(start, m_End, n + 1.0f);
}

// The template bodies live here, so another value type needs its own line to link.
template class ValueTween<float>;
template class ValueTween<Vec2>;
template class ValueTween<Vec3>;
template class ValueTween<Color>;

} // namespace engine
