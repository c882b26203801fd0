/*
 * Records voices instead of playing them and answers questions about them from start time, clip
 * length, gain and stop mark. Stop() only marks a voice, so its record remains for later queries
 * until Start() prunes the list or it is cleared.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>

namespace engine {

bool SilentAudioBackend::Voice::IsSoundingAt(double i_Time) const {
    // The start counts and the end does not: a 1 s clip started at 2.0 sounds at 2.0 but not at
    // 3.0. A stopped voice is silent for every time asked, even one before the stop.
    if (Stopped || i_Time < StartTime) return false;
    return Loop || i_Time < StartTime + static_cast<double>(Clip->Duration());
}

void SilentAudioBackend::Start(const VoiceRequest& i_Voice) {
    if (!i_Voice.Clip) return;
    // The gain goes in twice: the first copy stays as started, the second follows SetGain().
    // Adding or pruning can move the records, so a pointer from Find() must not be kept across
    // this call.
    m_Voices.push_back({i_Voice.Id, i_Voice.Clip, i_Voice.Gain, i_Voice.Gain, i_Voice.Loop, i_Voice.StartTime, false});
    if (m_Voices.size() > k_MaxVoices) std::erase_if(m_Voices, [](const Voice& v) { return v.Stopped; });
}

SilentAudioBackend::Voice* SilentAudioBackend::FindVoice(VoiceId i_Voice) {
    auto it = std::find_if(m_Voices.begin(), m_Voices.end(), [&](const Voice& v) { return v.Id == i_Voice; });
    return it == m_Voices.end() ? nullptr : &*it;
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId i_Voice) const {
    return const_cast<SilentAudioBackend*>(this)->FindVoice(i_Voice);
}

void SilentAudioBackend::SetGain(VoiceId i_Voice, float i_Gain) {
    if (Voice* voice = FindVoice(i_Voice)) voice->Gain = i_Gain;
}

void SilentAudioBackend::Stop(VoiceId i_Voice) {
    if (Voice* voice = FindVoice(i_Voice)) voice->Stopped = true;
}

std::vector<std::string> SilentAudioBackend::AudibleAt(double i_Time) const {
    std::vector<std::string> names;
    for (const Voice& voice : m_Voices)
        if (voice.IsAudibleAt(i_Time)) names.push_back(voice.ClipName());
    return names;
}

std::vector<std::string> SilentAudioBackend::StartedAudible() const {
    std::vector<std::string> names;
    for (const Voice& voice : m_Voices)
        if (voice.StartGain > 0.0f) names.push_back(voice.ClipName());
    return names;
}

} // namespace engine
