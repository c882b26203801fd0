/*
 * Keeps the process's single output in a function-local static that starts silent and is non-null
 * whenever a caller asks for it. A device is put in place only after it has opened, so a failed
 * attempt leaves the current output untouched.
 */
#include "engine/audio/Audio.h"

#include <string>

#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

std::unique_ptr<AudioBackend>& Current() {
    static std::unique_ptr<AudioBackend> s_Backend = std::make_unique<SilentAudioBackend>();
    return s_Backend;
}

} // namespace

AudioBackend& Audio::Backend() { return *Current(); }

void Audio::SetBackend(std::unique_ptr<AudioBackend> i_Backend) {
    // The old output goes first, so a device is closed before another one opens.
    Current().reset();
    Current() = i_Backend ? std::move(i_Backend) : std::make_unique<SilentAudioBackend>();
}

SilentAudioBackend* Audio::Silent() { return dynamic_cast<SilentAudioBackend*>(Current().get()); }

bool Audio::OpenDevice() {
    std::string error;
    std::unique_ptr<SdlAudioBackend> device = SdlAudioBackend::Open(error);
    if (!device) {
        Log::Warning("audio: no sound device (" + error + "); the game runs without sound");
        return false;
    }
    SetBackend(std::move(device));
    return true;
}

void Audio::CloseDevice() {
    // An output that is already silent stays, along with the voices it has recorded.
    if (!Silent()) SetBackend(nullptr);
}

// Ids start at 1, which leaves 0 to mark a mixer channel without a voice.
VoiceId Audio::NextVoiceId() {
    static VoiceId s_Next = 1;
    return s_Next++;
}

} // namespace engine
