#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class VideoPlayer;
}

// Plays the promotional video built into the program: decodes it from base64 at start, keeps it as
// "videoad.mp4" in the data folder (only once it is a playable MP4) and plays it once prepared.
class VideoAdPlayerChunks : public engine::Component {
public:
    static constexpr const char* k_FileName = "videoad.mp4";

    // Set by the scene, or the first one among the children.
    engine::VideoPlayer* VideoPlayer = nullptr;
    // The built-in clip unless the scene gives another.
    std::string base64video;

    VideoAdPlayerChunks();

protected:
    void OnStart() override;
    void OnFrame() override;
};
