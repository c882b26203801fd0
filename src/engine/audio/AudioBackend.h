#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = uint64_t;

// One sound that a source asks the output to play: a clip, from its start, at a gain (0 silences
// it without stopping it), once or looping. StartTime is the world's real time of the request.
struct VoiceRequest {
    VoiceId Id = 0;
    AudioClipPtr Clip;
    float Gain = 1.0f;
    bool Loop = false;
    double StartTime = 0.0;
};

// Where voices are heard: a sound device, or nothing. Sources decide when a voice has ended by the
// world's clock; a backend only renders. Main thread only. Unknown voice ids are ignored.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void Start(const VoiceRequest& i_Voice) = 0;
    virtual void SetGain(VoiceId i_Voice, float i_Gain) = 0;
    virtual void Stop(VoiceId i_Voice) = 0;
};

} // namespace engine
