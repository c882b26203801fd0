#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string i_Name, int i_SampleRate, int i_Channels, std::vector<float> i_Samples)
    : m_Name(std::move(i_Name)), m_SampleRate(i_SampleRate), m_Channels(i_Channels), m_Samples(std::move(i_Samples)) {
    if (m_SampleRate <= 0) throw std::invalid_argument("audio clip \"" + m_Name + "\": sample rate must be positive");
    if (m_Channels != 1 && m_Channels != 2)
        throw std::invalid_argument("audio clip \"" + m_Name + "\": only mono and stereo are supported");
    if (m_Samples.size() % static_cast<std::size_t>(m_Channels) != 0)
        throw std::invalid_argument("audio clip \"" + m_Name + "\": samples do not fill whole frames");
}

float AudioClip::Peak() const {
    float peak = 0.0f;
    for (float s : m_Samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

} // namespace engine
