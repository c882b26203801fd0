/*
 * Keeps position and rotation keys in two lists sorted by time and writes their sampled values to
 * an object. Insert keeps one key per time; Locate relies on that order to find the key before a
 * time and the fraction towards the next, and the two Sample methods blend from there. Apply skips
 * a kind without keys, leaving that part of the object as it is.
 */
#include "engine/anim/TransformTrack.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// Normalised linear blend of unit quaternions, through the nearer of q and -q.
Quat Blend(const Quat& i_From, const Quat& i_To, float i_T) {
    const float dot = i_From.x * i_To.x + i_From.y * i_To.y + i_From.z * i_To.z + i_From.w * i_To.w;
    // q and -q are the same rotation; with a dot of -0.9 the target is negated, so the blend turns
    // the short way round.
    const float sign = dot < 0 ? -1.0f : 1.0f;
    Quat q{i_From.x + (sign * i_To.x - i_From.x) * i_T, i_From.y + (sign * i_To.y - i_From.y) * i_T,
           i_From.z + (sign * i_To.z - i_From.z) * i_T, i_From.w + (sign * i_To.w - i_From.w) * i_T};
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (length < 1e-6f) return i_To;
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}
} // namespace

TransformTrack::TransformTrack(std::string i_Target) : m_Target(std::move(i_Target)) {}

template <class V>
void TransformTrack::Insert(std::vector<Key<V>>& io_Keys, float i_Time, V i_Value) {
    auto it = std::lower_bound(io_Keys.begin(), io_Keys.end(), i_Time,
                               [](const Key<V>& k, float t) { return k.Time < t; });
    if (it != io_Keys.end() && it->Time == i_Time) it->Value = i_Value;
    else io_Keys.insert(it, Key<V>{i_Time, i_Value});
}

// For keys at 0, 1 and 3, time 2 gives {1, 0.5}. Times before 0 give {0, 0} and times from 3 on
// give {2, 0}, so the end keys hold. Callers rule out an empty list first.
template <class V>
std::pair<std::size_t, float> TransformTrack::Locate(const std::vector<Key<V>>& i_Keys, float i_Time) {
    auto next = std::upper_bound(i_Keys.begin(), i_Keys.end(), i_Time,
                                 [](float t, const Key<V>& k) { return t < k.Time; });
    if (next == i_Keys.begin()) return {0, 0.0f};
    const std::size_t index = static_cast<std::size_t>(next - i_Keys.begin()) - 1;
    if (next == i_Keys.end()) return {index, 0.0f};
    // Insert replaces a key of equal time, so neighbouring keys differ and the span is not zero.
    const float span = next->Time - i_Keys[index].Time;
    return {index, (i_Time - i_Keys[index].Time) / span};
}

TransformTrack& TransformTrack::AddPositionKey(float i_Time, Vec3 i_Position) {
    Insert(m_Positions, i_Time, i_Position);
    return *this;
}

TransformTrack& TransformTrack::AddRotationKey(float i_Time, Vec3 i_Degrees) {
    Insert(m_Rotations, i_Time, Quat::Euler(i_Degrees));
    return *this;
}

Vec3 TransformTrack::SamplePosition(float i_Time) const {
    if (m_Positions.empty()) return {};
    const auto [index, t] = Locate(m_Positions, i_Time);
    // The last key has no successor; Locate returns a fraction of 0 there, and this return keeps
    // index + 1 from being read.
    if (t == 0.0f) return m_Positions[index].Value;
    return Vec3::Lerp(m_Positions[index].Value, m_Positions[index + 1].Value, t);
}

Quat TransformTrack::SampleRotation(float i_Time) const {
    if (m_Rotations.empty()) return Quat::Identity();
    const auto [index, t] = Locate(m_Rotations, i_Time);
    if (t == 0.0f) return m_Rotations[index].Value;
    return Blend(m_Rotations[index].Value, m_Rotations[index + 1].Value, t);
}

void TransformTrack::Apply(SceneObject& i_Object, float i_Time) const {
    if (HasPosition()) i_Object.SetLocalPosition(SamplePosition(i_Time));
    if (HasRotation()) i_Object.SetLocalRotation(SampleRotation(i_Time));
}

} // namespace engine
