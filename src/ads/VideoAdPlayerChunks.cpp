/*
 * Decodes the clip held in base64video, installs it as a file and plays it, all without a
 * download. OnStart does the work up to Prepare, and OnFrame starts playback once preparation is
 * done.
 */
#include "ads/VideoAdPlayerChunks.h"

#include "ads/BuiltInPromoClip.h"
#include "engine/core/Base64.h"
#include "engine/core/Platform.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/video/VideoFile.h"
#include "engine/video/VideoPlayer.h"

VideoAdPlayerChunks::VideoAdPlayerChunks() : base64video(BuiltInPromoClip::Base64()) {}

void VideoAdPlayerChunks::OnStart() {
    if (!VideoPlayer) VideoPlayer = Object().GetComponentInChildren<engine::VideoPlayer>(true);
    const auto bytes = engine::Base64::Decode(base64video);
    if (!bytes) {
        engine::Log::Warning("promo video: the built-in clip is not base64");
        return;
    }
    const auto& folder = engine::Platform::PersistentDataPath();
    std::string error;
    if (!engine::VideoFile::Install(folder, k_FileName, *bytes, &error)) {
        engine::Log::Warning("promo video: " + error);
        return;
    }
    // The clip is already on disk here; without a player it is just not shown.
    if (!VideoPlayer) return;
    VideoPlayer->SetUrl("file://" + (folder / k_FileName).string());
    VideoPlayer->Prepare();
}

void VideoAdPlayerChunks::OnFrame() {
    // A clip that has stopped but is still prepared is started again on the next frame.
    if (VideoPlayer && VideoPlayer->IsPrepared() && !VideoPlayer->IsPlaying()) VideoPlayer->Play();
}
