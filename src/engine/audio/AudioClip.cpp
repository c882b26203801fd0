/*
 * Stores a sound either with its samples or with a function that makes them on first read. Both
 * constructors validate the format through Check(), and the frame count is fixed from then on.
 * Reads go through Samples(), which runs the maker at most once to success, even when several
 * threads ask together.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

AudioClip::AudioClip(std::string i_Name, int i_SampleRate, int i_Channels, std::vector<float> i_Samples)
    : m_Name(std::move(i_Name)), m_SampleRate(i_SampleRate), m_Channels(i_Channels), m_Samples(std::move(i_Samples)) {
    // Comes before the divisions below, which a channel count of zero would break.
    Check();
    if (m_Samples.size() % static_cast<std::size_t>(m_Channels) != 0)
        throw std::invalid_argument("audio clip \"" + m_Name + "\": samples do not fill whole frames");
    // Six stereo samples make three frames.
    m_Frames = m_Samples.size() / static_cast<std::size_t>(m_Channels);
}

AudioClip::AudioClip(std::string i_Name, int i_SampleRate, int i_Channels, std::size_t i_Frames, SampleMaker i_Make)
    : m_Name(std::move(i_Name)), m_SampleRate(i_SampleRate), m_Channels(i_Channels), m_Frames(i_Frames),
      m_Make(std::move(i_Make)) {
    Check();
    if (!m_Make) throw std::invalid_argument("audio clip \"" + m_Name + "\": no maker for its samples");
}

void AudioClip::Check() const {
    if (m_SampleRate <= 0) throw std::invalid_argument("audio clip \"" + m_Name + "\": sample rate must be positive");
    if (m_Channels != 1 && m_Channels != 2)
        throw std::invalid_argument("audio clip \"" + m_Name + "\": only mono and stereo are supported");
}

const std::vector<float>& AudioClip::Samples() const {
    if (m_Make) {
        // A maker that throws leaves the flag unset, so the next read tries again.
        std::call_once(m_Made, [this] {
            // Checked before it is stored, so FrameCount() and Duration(), already given out, stay
            // true of the samples.
            std::vector<float> made = m_Make();
            if (made.size() != m_Frames * static_cast<std::size_t>(m_Channels))
                throw std::logic_error("audio clip \"" + m_Name + "\": made " + std::to_string(made.size()) +
                                       " samples where " + std::to_string(m_Frames * static_cast<std::size_t>(m_Channels)) +
                                       " were announced");
            m_Samples = std::move(made);
            m_Ready = true;
        });
    }
    return m_Samples;
}

// The flag is atomic because another thread may be making the samples during this call.
bool AudioClip::SamplesMade() const { return !m_Make || m_Ready; }

// Makes the samples of a deferred clip if needed; an empty clip gives 0.
float AudioClip::Peak() const {
    float peak = 0.0f;
    for (float s : Samples()) peak = std::max(peak, std::fabs(s));
    return peak;
}

} // namespace engine
