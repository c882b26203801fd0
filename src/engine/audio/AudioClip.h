#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// A sound held in memory: PCM samples as floats in [-1, 1], one channel (mono) or two
// interleaved channels (stereo), at a sample rate. Clips are shared and never change once made.
// A clip can also be made ahead of its samples: its length is known at once, and its samples are
// made the first time anything reads them (a sound device playing it), so a silent run never
// spends the time to make sounds nobody hears.
class AudioClip {
public:
    using SampleMaker = std::function<std::vector<float>()>;

    // Throws std::invalid_argument for a sample rate of zero or less, a channel count other than 1
    // or 2, or a sample count that is not a whole number of frames.
    AudioClip(std::string i_Name, int i_SampleRate, int i_Channels, std::vector<float> i_Samples);
    // Samples made on first read by i_Make, which must give exactly i_Frames frames (otherwise the
    // read throws std::logic_error naming the clip). Reading from several threads is safe.
    AudioClip(std::string i_Name, int i_SampleRate, int i_Channels, std::size_t i_Frames, SampleMaker i_Make);

    const std::string& Name() const { return m_Name; }
    int SampleRate() const { return m_SampleRate; }
    int Channels() const { return m_Channels; }
    // One frame holds one sample per channel.
    std::size_t FrameCount() const { return m_Frames; }
    // Seconds.
    float Duration() const { return static_cast<float>(FrameCount()) / static_cast<float>(m_SampleRate); }
    const std::vector<float>& Samples() const;
    // Whether the samples exist yet (always, for a clip made from its samples).
    bool SamplesMade() const;
    // The largest absolute sample value.
    float Peak() const;

private:
    void Check() const;

    std::string m_Name;
    int m_SampleRate;
    int m_Channels;
    std::size_t m_Frames = 0;
    mutable std::vector<float> m_Samples;
    SampleMaker m_Make;
    mutable std::once_flag m_Made;
    mutable std::atomic<bool> m_Ready{false};
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace engine
