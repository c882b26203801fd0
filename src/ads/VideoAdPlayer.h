#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class HttpGet;
struct HttpResult;
class VideoPlayer;
} // namespace engine

// Fetches the promotional video as base64 text from an address, keeps it as "VideoAd.mp4" in the
// data folder and plays it. Nothing but a whole, playable MP4 is ever written under that name;
// a failed download leaves the player without a video.
class VideoAdPlayer : public engine::Component {
public:
    static constexpr const char* k_FileName = "VideoAd.mp4";

    // Set by the scene, or the first one among the children.
    engine::VideoPlayer* VideoPlayer = nullptr;
    bool PlayWhenReady = true;
    std::string VideoAdUrlBase64;
    std::string VideoAdUrlMP4; // not consulted
    // Limits of the download: the whole request, and the size of the text.
    double DownloadTimeoutSeconds = 20.0;
    std::size_t MaxDownloadBytes = 8u << 20;

    VideoAdPlayer();
    ~VideoAdPlayer() override;

    // Whether the request is still out.
    bool IsDownloading() const { return static_cast<bool>(m_Request); }

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void OnDownloaded(engine::HttpResult i_Result);

    std::unique_ptr<engine::HttpGet> m_Request;
};
