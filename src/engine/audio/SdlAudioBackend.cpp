#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL2/SDL_mixer.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/log/Log.h"

namespace engine {

namespace {

// The clip's samples as interleaved 16-bit stereo at the device rate (linear interpolation).
std::vector<int16_t> ToDevicePcm(const AudioClip& i_Clip) {
    const std::size_t frames = i_Clip.FrameCount();
    const int channels = i_Clip.Channels();
    const std::vector<float>& in = i_Clip.Samples();
    const double step = static_cast<double>(i_Clip.SampleRate()) / SdlAudioBackend::k_Rate;
    const auto outFrames = static_cast<std::size_t>(std::floor(static_cast<double>(frames) / step));
    std::vector<int16_t> out(outFrames * 2);
    const auto sample = [&](std::size_t i_Frame, int i_Channel) {
        return in[i_Frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(std::min(i_Channel, channels - 1))];
    };
    for (std::size_t f = 0; f < outFrames; ++f) {
        const double at = static_cast<double>(f) * step;
        const auto first = static_cast<std::size_t>(at);
        const std::size_t second = std::min(first + 1, frames - 1);
        const auto t = static_cast<float>(at - static_cast<double>(first));
        for (int c = 0; c < 2; ++c) {
            const float value = sample(first, c) + (sample(second, c) - sample(first, c)) * t;
            out[f * 2 + static_cast<std::size_t>(c)] = static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
        }
    }
    return out;
}

// The sound library of the system writes its complaints (no card, no default device) straight to
// standard error. Its messages go to the log's debug lines instead, so a machine without sound
// prints one warning and a verbose run still shows the details. The library is looked up at run
// time: where it is missing there is nothing to quiet.
void AlsaMessage(const char* i_File, int i_Line, const char* i_Function, int, const char* i_Format, ...) {
    char text[512];
    va_list args;
    va_start(args, i_Format);
    std::vsnprintf(text, sizeof text, i_Format, args);
    va_end(args);
    Log::Info(std::string("audio: ALSA ") + (i_File ? i_File : "") + ":" + std::to_string(i_Line) + " (" +
              (i_Function ? i_Function : "") + ") " + text);
}

void RouteAlsaMessagesToTheLog() {
    static const bool s_Routed = [] {
        // Kept open for the program's life: the library calls the handler for as long as it is loaded.
        void* library = dlopen("libasound.so.2", RTLD_LAZY);
        if (!library) return false;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        auto* set = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"));
        return set && set(&AlsaMessage) == 0;
    }();
    (void)s_Routed;
}

} // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& o_Error) {
    RouteAlsaMessagesToTheLog();
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        o_Error = SDL_GetError();
        return nullptr;
    }
    // No format changes allowed: SDL converts to the device, so chunks are always this format.
    if (Mix_OpenAudioDevice(k_Rate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        o_Error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(k_MixChannels);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [clip, chunk] : m_Chunks) Mix_FreeChunk(chunk.Mix);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClipPtr& i_Clip) {
    auto it = m_Chunks.find(i_Clip.get());
    // A dead clip's address may be reused by a new one: its chunk is made again.
    if (it != m_Chunks.end() && it->second.Clip.lock() == i_Clip) return it->second.Mix;
    if (it != m_Chunks.end()) {
        for (int c = 0; c < k_MixChannels; ++c)
            if (Mix_GetChunk(c) == it->second.Mix) Mix_HaltChannel(c);
        Mix_FreeChunk(it->second.Mix);
        m_Chunks.erase(it);
    }
    Chunk chunk;
    chunk.Clip = i_Clip;
    chunk.Pcm = ToDevicePcm(*i_Clip);
    if (chunk.Pcm.empty()) return nullptr;
    chunk.Mix = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(chunk.Pcm.data()),
                                  static_cast<Uint32>(chunk.Pcm.size() * sizeof(int16_t)));
    if (!chunk.Mix) return nullptr;
    Mix_Chunk* mix = chunk.Mix;
    m_Chunks.emplace(i_Clip.get(), std::move(chunk));
    return mix;
}

int SdlAudioBackend::MixVolume(float i_Gain) {
    return static_cast<int>(std::lround(std::clamp(i_Gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void SdlAudioBackend::Start(const VoiceRequest& i_Voice) {
    if (!i_Voice.Clip) return;
    Mix_Chunk* chunk = ChunkFor(i_Voice.Clip);
    if (!chunk) return;
    // Every channel busy: the voice is not heard, as on a device with few voices.
    const int channel = Mix_PlayChannel(-1, chunk, i_Voice.Loop ? -1 : 0);
    if (channel < 0 || channel >= k_MixChannels) return;
    Mix_Volume(channel, MixVolume(i_Voice.Gain));
    m_ChannelVoice[static_cast<std::size_t>(channel)] = i_Voice.Id;
}

int SdlAudioBackend::ChannelOf(VoiceId i_Voice) const {
    for (int c = 0; c < k_MixChannels; ++c)
        if (m_ChannelVoice[static_cast<std::size_t>(c)] == i_Voice && Mix_Playing(c)) return c;
    return -1;
}

void SdlAudioBackend::SetGain(VoiceId i_Voice, float i_Gain) {
    if (const int channel = ChannelOf(i_Voice); channel >= 0) Mix_Volume(channel, MixVolume(i_Gain));
}

void SdlAudioBackend::Stop(VoiceId i_Voice) {
    if (const int channel = ChannelOf(i_Voice); channel >= 0) {
        Mix_HaltChannel(channel);
        m_ChannelVoice[static_cast<std::size_t>(channel)] = 0;
    }
}

} // namespace engine
