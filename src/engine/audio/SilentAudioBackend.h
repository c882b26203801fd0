#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The output of headless runs and tests: nothing is heard, but every voice is kept with its clip,
// gain, start time and stop, so a test can ask what would be heard at a given time.
class SilentAudioBackend : public AudioBackend {
public:
    // Past this many voices the stopped ones are forgotten, so a long headless run stays small.
    static constexpr std::size_t k_MaxVoices = 4096;

    struct Voice {
        VoiceId Id = 0;
        AudioClipPtr Clip;
        // The gain it started with, and the gain it has now.
        float StartGain = 1.0f;
        float Gain = 1.0f;
        bool Loop = false;
        double StartTime = 0.0;
        bool Stopped = false;

        const std::string& ClipName() const { return Clip->Name(); }
        // Not stopped, and at i_Time within the clip (or looping).
        bool IsSoundingAt(double i_Time) const;
        bool IsAudibleAt(double i_Time) const { return Gain > 0.0f && IsSoundingAt(i_Time); }
    };

    void Start(const VoiceRequest& i_Voice) override;
    void SetGain(VoiceId i_Voice, float i_Gain) override;
    void Stop(VoiceId i_Voice) override;

    // Every voice started, in order (stopped ones may be dropped past k_MaxVoices).
    const std::vector<Voice>& Voices() const { return m_Voices; }
    const Voice* Find(VoiceId i_Voice) const;
    // Names of the clips that would be heard at i_Time, in start order.
    std::vector<std::string> AudibleAt(double i_Time) const;
    // Names of the clips of every voice that started with a gain above zero, in start order.
    std::vector<std::string> StartedAudible() const;
    void Clear() { m_Voices.clear(); }

private:
    Voice* FindVoice(VoiceId i_Voice);

    std::vector<Voice> m_Voices;
};

} // namespace engine
