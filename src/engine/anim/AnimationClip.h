#pragma once

#include <string>
#include <vector>

#include "engine/anim/TransformTrack.h"

namespace engine {

// One animation: a name, a length in seconds, whether it loops, the named events it raises at
// marked times and the transform tracks that pose the animated tree.
class AnimationClip {
public:
    struct EventKey {
        float Time;
        std::string Name;
    };

    // Throws std::invalid_argument for a negative or non-finite duration.
    AnimationClip(std::string i_Name, float i_Duration, bool i_Loop);

    const std::string& Name() const { return m_Name; }
    float Duration() const { return m_Duration; }
    bool Loops() const { return m_Loop; }

    // Events at the same time keep the order they were added in. Throws std::invalid_argument for a
    // time outside 0 to the duration.
    AnimationClip& AddEvent(float i_Time, std::string i_Name);
    AnimationClip& AddTrack(TransformTrack i_Track);

    // Sorted by time.
    const std::vector<EventKey>& Events() const { return m_Events; }
    const std::vector<TransformTrack>& Tracks() const { return m_Tracks; }

private:
    std::string m_Name;
    float m_Duration;
    bool m_Loop;
    std::vector<EventKey> m_Events;
    std::vector<TransformTrack> m_Tracks;
};

} // namespace engine
