#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend;

// The process's audio output. It is silent until a front-end with a window opens the sound device;
// if the device cannot be opened the game keeps running silently. Main thread only.
class Audio {
public:
    static AudioBackend& Backend();
    // Replaces the output; null puts a fresh silent one in place.
    static void SetBackend(std::unique_ptr<AudioBackend> i_Backend);
    // The output when it is the silent one, otherwise null.
    static SilentAudioBackend* Silent();

    // Opens the sound device (SDL must be initialised). On failure writes one log line, stays
    // silent and returns false.
    static bool OpenDevice();
    // Closes the device, if open, and goes back to silence.
    static void CloseDevice();

    static VoiceId NextVoiceId();
};

} // namespace engine
