/*
 * Downloads a clip as base64 text, installs it as a file and plays it. OnStart sends the request,
 * OnDownloaded decodes, installs and prepares, and OnFrame starts playback once the player is
 * prepared. A failure on the way logs a warning and ends the chain before Prepare.
 */
#include "ads/VideoAdPlayer.h"

#include "engine/core/Base64.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/net/HttpGet.h"
#include "engine/video/VideoFile.h"
#include "engine/video/VideoPlayer.h"

// Both are defined here because the header only forward-declares HttpGet, and destroying the
// unique_ptr needs the complete type.
VideoAdPlayer::VideoAdPlayer() = default;
VideoAdPlayer::~VideoAdPlayer() = default;

void VideoAdPlayer::OnStart() {
    if (!VideoPlayer) VideoPlayer = Object().GetComponentInChildren<engine::VideoPlayer>(true);
    if (VideoAdUrlBase64.empty()) return;
    m_Request = std::make_unique<engine::HttpGet>(
        GetWorld().Dispatcher(), VideoAdUrlBase64,
        engine::HttpGet::Options{.TimeoutSeconds = DownloadTimeoutSeconds, .MaxBytes = MaxDownloadBytes},
        [this](engine::HttpResult i_Result) { OnDownloaded(std::move(i_Result)); });
}

void VideoAdPlayer::OnDownloaded(engine::HttpResult i_Result) {
    // The request is released whatever came of it.
    const std::unique_ptr<engine::HttpGet> request = std::move(m_Request);
    if (!i_Result.Succeeded()) {
        engine::Log::Warning("promo video: download failed: " + i_Result.Error);
        return;
    }
    const auto bytes = engine::Base64::Decode(i_Result.Body);
    if (!bytes) {
        engine::Log::Warning("promo video: the downloaded text is not base64");
        return;
    }
    const auto& folder = engine::Platform::PersistentDataPath();
    std::string error;
    if (!engine::VideoFile::Install(folder, k_FileName, *bytes, &error)) {
        engine::Log::Warning("promo video: " + error);
        return;
    }
    // Checked only after the install, so the file is stored even when there is no player.
    if (!VideoPlayer) return;
    VideoPlayer->SetUrl("file://" + (folder / k_FileName).string());
    VideoPlayer->Prepare();
}

void VideoAdPlayer::OnFrame() {
    // Runs every frame, so clearing PlayWhenReady holds back a prepared clip until it is set
    // again.
    if (!PlayWhenReady || !VideoPlayer || !VideoPlayer->IsPrepared() || VideoPlayer->IsPlaying()) return;
    if (Object().ChildCount() > 0) Object().Child(0).SetActive(true);
    VideoPlayer->Play();
}
