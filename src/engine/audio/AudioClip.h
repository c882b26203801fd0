#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory: PCM samples as floats in [-1, 1], one channel (mono) or two
// interleaved channels (stereo), at a sample rate. Clips are shared and never change once made.
class AudioClip {
public:
    // Throws std::invalid_argument for a sample rate of zero or less, a channel count other than 1
    // or 2, or a sample count that is not a whole number of frames.
    AudioClip(std::string i_Name, int i_SampleRate, int i_Channels, std::vector<float> i_Samples);

    const std::string& Name() const { return m_Name; }
    int SampleRate() const { return m_SampleRate; }
    int Channels() const { return m_Channels; }
    // One frame holds one sample per channel.
    std::size_t FrameCount() const { return m_Samples.size() / static_cast<std::size_t>(m_Channels); }
    // Seconds.
    float Duration() const { return static_cast<float>(FrameCount()) / static_cast<float>(m_SampleRate); }
    const std::vector<float>& Samples() const { return m_Samples; }
    // The largest absolute sample value.
    float Peak() const;

private:
    std::string m_Name;
    int m_SampleRate;
    int m_Channels;
    std::vector<float> m_Samples;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace engine
