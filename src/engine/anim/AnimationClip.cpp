/*
 * Builds a clip: the constructor fixes name, duration and looping, then AddEvent and AddTrack fill
 * it and return the clip so that calls can be chained.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

AnimationClip::AnimationClip(std::string i_Name, float i_Duration, bool i_Loop)
    : m_Name(std::move(i_Name)), m_Duration(i_Duration), m_Loop(i_Loop) {
    if (!std::isfinite(i_Duration) || i_Duration < 0)
        throw std::invalid_argument("animation clip \"" + m_Name + "\": duration must be 0 or more seconds");
}

AnimationClip& AnimationClip::AddEvent(float i_Time, std::string i_Name) {
    // The range test is negated so that NaN, which fails both comparisons, is rejected too.
    if (!(i_Time >= 0 && i_Time <= m_Duration))
        throw std::invalid_argument("animation clip \"" + m_Name + "\": event \"" + i_Name +
                                    "\" lies outside the clip's " + std::to_string(m_Duration) + " s");
    // A new event goes behind those of equal time: adding 0.5 to 0.2, 0.5, 0.9 inserts it before
    // 0.9.
    auto it = std::upper_bound(m_Events.begin(), m_Events.end(), i_Time,
                               [](float t, const EventKey& e) { return t < e.Time; });
    m_Events.insert(it, EventKey{i_Time, std::move(i_Name)});
    return *this;
}

AnimationClip& AnimationClip::AddTrack(TransformTrack i_Track) {
    m_Tracks.push_back(std::move(i_Track));
    return *this;
}

} // namespace engine
