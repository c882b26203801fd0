/*
 * Decodes video in step with the game clock and offers the current frame to the painter through
 * the shared picture book. Prepare opens the file and decodes the first frame. OnFrame then adds
 * each clock delta to m_Elapsed, and CatchUp decodes until m_FrameIndex reaches the frame due at
 * that time. Decoded pictures land in m_Picture, with m_Shown as their content id.
 */
#include "engine/video/VideoPlayer.h"

#include <atomic>
#include <utility>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/render/UiPainter.h"
#include "engine/render/UiPictureBook.h"
#include "engine/time/Clock.h"
#include "engine/video/VideoDecoder.h"

namespace engine {

namespace {

// A player that falls this far behind (a long pause of the clock) skips ahead rather than decoding
// every frame it missed in one go.
constexpr int k_MaxFramesDecodedAFrame = 8;

std::string LocalPath(const std::string& i_Url) {
    constexpr std::string_view k_Scheme = "file://";
    if (i_Url.rfind(k_Scheme, 0) == 0) return i_Url.substr(k_Scheme.size());
    return i_Url;
}

} // namespace

VideoPlayer::VideoPlayer() {
    static std::atomic<uint64_t> s_Players{0};
    m_PictureName = "video#" + std::to_string(++s_Players);
    // The callback holds this, so the entry must be removed before the player is gone.
    UiPictureBook::Shared().Add(m_PictureName, [this](UiPainter& io_Painter) {
        if (m_Picture.empty()) return;
        io_Painter.Image(m_Picture.data(), m_Width, m_Height, m_Shown);
    });
}

VideoPlayer::~VideoPlayer() { UiPictureBook::Shared().Remove(m_PictureName); }

void VideoPlayer::OnDestroy() { UiPictureBook::Shared().Remove(m_PictureName); }

void VideoPlayer::SetUrl(std::string i_Url) {
    if (i_Url == m_Url) return;
    m_Url = std::move(i_Url);
    m_Decoder.reset();
    m_Picture.clear();
    m_Prepared = m_Playing = false;
    m_Width = m_Height = 0;
    m_Elapsed = 0;
    m_FrameIndex = 0;
}

void VideoPlayer::Prepare() {
    if (m_Prepared) return;
    auto decoder = std::make_unique<VideoDecoder>();
    // A file that opens but yields no frame fails too; m_Prepared stays false, so a later Play
    // tries again.
    if (!decoder->Open(LocalPath(m_Url)) || !decoder->NextFrame(m_Picture)) {
        const std::string error = decoder->Error().empty() ? "no frame in " + m_Url : decoder->Error();
        Log::Warning("video: " + error);
        m_Picture.clear();
        ErrorReceived.Raise(error);
        return;
    }
    m_Width = decoder->Width();
    m_Height = decoder->Height();
    // Kept only once a frame was decoded: m_Prepared therefore implies a decoder, which Stop and
    // CatchUp rely on.
    m_Decoder = std::move(decoder);
    m_Elapsed = 0;
    m_FrameIndex = 0;
    ++m_Shown;
    // Set before the event, so a handler that calls Play does not prepare again.
    m_Prepared = true;
    Prepared.Raise();
}

void VideoPlayer::Play() {
    if (!m_Prepared) Prepare();
    if (m_Prepared) m_Playing = true;
}

void VideoPlayer::Stop() {
    m_Playing = false;
    if (!m_Prepared) return;
    m_Decoder->Rewind();
    if (m_Decoder->NextFrame(m_Picture)) ++m_Shown;
    m_Elapsed = 0;
    m_FrameIndex = 0;
}

bool VideoPlayer::ReadFrame() {
    if (!m_Decoder->NextFrame(m_Next)) return false;
    // Decoding into m_Next leaves the shown picture intact when the stream ends; swapping reuses
    // both buffers.
    m_Picture.swap(m_Next);
    ++m_FrameIndex;
    ++m_Shown;
    return true;
}

bool VideoPlayer::CatchUp() {
    // Truncates: 0.5 s at 25 frames a second is 12.5, so frame 12 is due.
    const auto due = static_cast<int64_t>(m_Elapsed * m_Decoder->FrameRate());
    int decoded = 0;
    while (m_FrameIndex < due) {
        // The backlog is dropped from the clock: stopping at frame 18 of a 30 fps video sets
        // m_Elapsed to 0.6 s.
        if (decoded == k_MaxFramesDecodedAFrame) {
            // Too far behind: carry on from here next frame instead of stalling this one.
            m_Elapsed = static_cast<double>(m_FrameIndex) / m_Decoder->FrameRate();
            return true;
        }
        if (!ReadFrame()) return false;
        ++decoded;
    }
    return true;
}

void VideoPlayer::OnFrame() {
    if (!m_Playing || !m_Prepared) return;
    m_Elapsed += GetWorld().Time().FrameDelta();
    if (CatchUp()) return;
    // The last frame has been on show for its time: the loop point.
    LoopPointReached.Raise();
    if (!m_Looping) {
        m_Playing = false;
        return;
    }
    // The index counts from zero, hence the + 1: last index 99 at 25 fps gives 4 s, and an elapsed
    // 4.03 s carries 0.03 s into the next loop.
    const double length = static_cast<double>(m_FrameIndex + 1) / m_Decoder->FrameRate();
    m_Elapsed = m_Elapsed > length ? m_Elapsed - length : 0.0;
    m_FrameIndex = 0;
    if (!m_Decoder->Rewind() || !m_Decoder->NextFrame(m_Picture)) {
        m_Playing = false;
        return;
    }
    ++m_Shown;
    CatchUp();
}

} // namespace engine
