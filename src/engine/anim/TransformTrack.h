#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

// Keyframes that pose one object of an animated tree: local positions and local rotations (Euler
// degrees), each sampled linearly between its neighbouring keys and held before the first and
// after the last. The target is the name of the animated object's descendant it moves; an empty
// name moves the animated object itself.
class TransformTrack {
public:
    explicit TransformTrack(std::string i_Target);

    const std::string& Target() const { return m_Target; }

    // Keys may be added in any order; a key at the time of an existing one replaces it.
    TransformTrack& AddPositionKey(float i_Time, Vec3 i_Position);
    TransformTrack& AddRotationKey(float i_Time, Vec3 i_Degrees);

    bool HasPosition() const { return !m_Positions.empty(); }
    bool HasRotation() const { return !m_Rotations.empty(); }
    Vec3 SamplePosition(float i_Time) const;
    // Interpolates along the shorter arc between the keys' orientations.
    Quat SampleRotation(float i_Time) const;

    // Writes the sampled local position and rotation (those the track has keys for) to the object.
    void Apply(SceneObject& i_Object, float i_Time) const;

private:
    template <class V>
    struct Key {
        float Time;
        V Value;
    };
    template <class V>
    static void Insert(std::vector<Key<V>>& io_Keys, float i_Time, V i_Value);
    // Index of the last key at or before the time (0 before the first) and the fraction towards
    // the next key.
    template <class V>
    static std::pair<std::size_t, float> Locate(const std::vector<Key<V>>& i_Keys, float i_Time);

    std::string m_Target;
    std::vector<Key<Vec3>> m_Positions;
    std::vector<Key<Quat>> m_Rotations;
};

} // namespace engine
