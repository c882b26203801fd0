#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// Plays voices on the sound device through the SDL2 mixer: each clip becomes a mixer chunk (made
// once, converted to the device's 16-bit stereo at its rate) and each voice takes a free mixer
// channel; a looping voice (the music) loops on its channel. Main thread only.
class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int k_Rate = 44100;
    static constexpr int k_MixChannels = 32;

    // Opens the default device; null, with the reason in o_Error, when there is none.
    static std::unique_ptr<SdlAudioBackend> Open(std::string& o_Error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void Start(const VoiceRequest& i_Voice) override;
    void SetGain(VoiceId i_Voice, float i_Gain) override;
    void Stop(VoiceId i_Voice) override;

private:
    struct Chunk {
        std::weak_ptr<const AudioClip> Clip;
        std::vector<int16_t> Pcm;
        Mix_Chunk* Mix = nullptr;
    };

    SdlAudioBackend() = default;
    Mix_Chunk* ChunkFor(const AudioClipPtr& i_Clip);
    // The channel still playing this voice, or -1 (a finished voice's channel may serve another).
    int ChannelOf(VoiceId i_Voice) const;
    static int MixVolume(float i_Gain);

    std::unordered_map<const AudioClip*, Chunk> m_Chunks;
    std::vector<VoiceId> m_ChannelVoice = std::vector<VoiceId>(k_MixChannels, 0);
};

} // namespace engine
