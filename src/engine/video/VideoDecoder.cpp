/*
 * Decodes one video stream with FFmpeg: the demuxer yields packets, the codec turns them into
 * frames, and the scaler converts each frame to RGBA. Open must succeed before frames can be read,
 * and it fixes the picture size and frame rate. NextFrame and IsComplete both advance the same
 * demuxer position, so Rewind has to run between a completeness check and decoding. IsPlayableMp4
 * chains these steps on a decoder of its own.
 */
#include "engine/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cstring>
#include <mutex>
#include <string_view>

namespace engine {

struct VideoDecoder::Impl {
    AVFormatContext* Format = nullptr;
    AVCodecContext* Codec = nullptr;
    SwsContext* Scaler = nullptr;
    AVPacket* Packet = nullptr;
    AVFrame* Frame = nullptr;
    int Stream = -1;
    // Set once the end of input has been signalled to the codec; from then on it only hands out
    // frames it still holds.
    bool Draining = false;

    // Also runs for a partly built Impl when Open returns early; each of these calls accepts a
    // pointer that is still null.
    ~Impl() {
        sws_freeContext(Scaler);
        av_frame_free(&Frame);
        av_packet_free(&Packet);
        avcodec_free_context(&Codec);
        avformat_close_input(&Format);
    }
};

namespace {

std::string AvError(int i_Code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(i_Code, text, sizeof text);
    return text;
}

} // namespace

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::IsOpen() const { return m_Impl != nullptr; }

void VideoDecoder::Close() {
    m_Impl.reset();
    m_Width = m_Height = 0;
}

// Closing first means a failed Open leaves no size or stream behind. The false result lets callers
// return this call directly.
bool VideoDecoder::Fail(std::string i_Error) {
    Close();
    m_Error = std::move(i_Error);
    return false;
}

bool VideoDecoder::Open(const std::string& i_Path) {
    Close();
    m_Error.clear();
    // The libraries' own log would write to standard error; what matters is said in m_Error.
    static std::once_flag s_Quiet;
    std::call_once(s_Quiet, [] { av_log_set_level(AV_LOG_QUIET); });
    // Held locally and moved into m_Impl only at the end, so an early return frees whatever was
    // opened so far and IsOpen stays false.
    auto impl = std::make_unique<Impl>();
    // Only the MP4 family's demuxer is tried, so a file of any other kind is refused rather than
    // guessed at.
    const AVInputFormat* mp4 = av_find_input_format("mp4");
    if (!mp4) return Fail("this build reads no MP4 files");
    if (const int code = avformat_open_input(&impl->Format, i_Path.c_str(), mp4, nullptr); code < 0)
        return Fail("cannot open " + i_Path + " as MP4: " + AvError(code));
    if (const int code = avformat_find_stream_info(impl->Format, nullptr); code < 0)
        return Fail("cannot read the streams of " + i_Path + ": " + AvError(code));
    const AVCodec* codec = nullptr;
    impl->Stream = av_find_best_stream(impl->Format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (impl->Stream < 0 || !codec) return Fail(i_Path + " has no video stream");
    AVStream* stream = impl->Format->streams[impl->Stream];
    impl->Codec = avcodec_alloc_context3(codec);
    if (!impl->Codec || avcodec_parameters_to_context(impl->Codec, stream->codecpar) < 0)
        return Fail("cannot set up the decoder of " + i_Path);
    if (const int code = avcodec_open2(impl->Codec, codec, nullptr); code < 0)
        return Fail("cannot open the decoder of " + i_Path + ": " + AvError(code));
    // The upper bound also limits the RGBA picture, at most 8192 x 8192 x 4 bytes, which is 256
    // MiB.
    if (impl->Codec->width <= 0 || impl->Codec->height <= 0 || impl->Codec->width > 8192 ||
        impl->Codec->height > 8192)
        return Fail(i_Path + " has a video stream of no usable size");
    impl->Packet = av_packet_alloc();
    impl->Frame = av_frame_alloc();
    if (!impl->Packet || !impl->Frame) return Fail("out of memory");

    // The average rate is preferred, then r_frame_rate. 30000/1001 gives about 29.97, while a rate
    // such as 1000/1 falls outside the accepted range and becomes 25.
    const AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    m_FrameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 25.0;
    if (!(m_FrameRate > 0.5 && m_FrameRate < 240.0)) m_FrameRate = 25.0;
    m_Width = impl->Codec->width;
    m_Height = impl->Codec->height;
    m_Impl = std::move(impl);
    return true;
}

bool VideoDecoder::NextFrame(std::vector<uint8_t>& o_Rgba) {
    if (!m_Impl) return false;
    Impl& d = *m_Impl;
    // Asks for a frame before feeding more input, since one packet may yield none or several. Only
    // EAGAIN leads on to reading another packet.
    for (;;) {
        const int received = avcodec_receive_frame(d.Codec, d.Frame);
        if (received == 0) break;
        if (received == AVERROR_EOF) return false;
        if (received != AVERROR(EAGAIN)) return false;
        if (d.Draining) return false;
        // The decoder wants more input: the next packet of our stream, or the end.
        const int read = av_read_frame(d.Format, d.Packet);
        if (read < 0) {
            d.Draining = true;
            // A null packet marks the end of input, so the codec releases the frames it held back
            // for reordering before it reports AVERROR_EOF.
            avcodec_send_packet(d.Codec, nullptr);
            continue;
        }
        if (d.Packet->stream_index == d.Stream) {
            const int sent = avcodec_send_packet(d.Codec, d.Packet);
            av_packet_unref(d.Packet);
            if (sent < 0 && sent != AVERROR(EAGAIN)) return false;
        } else {
            av_packet_unref(d.Packet);
        }
    }
    AVFrame& frame = *d.Frame;
    // The picture size was fixed by Open, so a frame of another size fails the call instead of
    // being rescaled.
    if (frame.width != m_Width || frame.height != m_Height) {
        av_frame_unref(&frame);
        return false;
    }
    // The context is reused while its parameters stay the same and rebuilt when the pixel format
    // changes.
    d.Scaler = sws_getCachedContext(d.Scaler, frame.width, frame.height, static_cast<AVPixelFormat>(frame.format),
                                    m_Width, m_Height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!d.Scaler) {
        av_frame_unref(&frame);
        return false;
    }
    o_Rgba.resize(static_cast<std::size_t>(m_Width) * static_cast<std::size_t>(m_Height) * 4);
    uint8_t* planes[4] = {o_Rgba.data(), nullptr, nullptr, nullptr};
    // Four bytes a pixel without padding: a 1920 x 1080 picture has a pitch of 7680 and fills
    // 8294400 bytes.
    int pitches[4] = {m_Width * 4, 0, 0, 0};
    sws_scale(d.Scaler, frame.data, frame.linesize, 0, frame.height, planes, pitches);
    av_frame_unref(&frame);
    return true;
}

bool VideoDecoder::Rewind() {
    if (!m_Impl) return false;
    Impl& d = *m_Impl;
    if (av_seek_frame(d.Format, d.Stream, 0, AVSEEK_FLAG_BACKWARD) < 0) return false;
    // Drops the frames buffered before the seek and lets the codec take input again after
    // draining. Draining must be cleared along with it, or the next EAGAIN would be taken for the
    // end.
    avcodec_flush_buffers(d.Codec);
    d.Draining = false;
    return true;
}

// Needs an open decoder, as m_Impl is used unchecked. It reads packets without decoding them and
// leaves the demuxer at the end, hence the Rewind on success.
bool VideoDecoder::IsComplete() {
    Impl& d = *m_Impl;
    AVStream* stream = d.Format->streams[d.Stream];
    // Every sample the container's index lists must be there, whole: a file cut short (a broken
    // download) still opens when its index comes first, but its last samples are missing.
    int64_t samples = 0;
    bool whole = true;
    while (av_read_frame(d.Format, d.Packet) >= 0) {
        if (d.Packet->stream_index == d.Stream) {
            ++samples;
            if (d.Packet->flags & AV_PKT_FLAG_CORRUPT) whole = false;
        }
        av_packet_unref(d.Packet);
    }
    // nb_frames is 0 when the count is unknown, and then only an empty stream or a corrupt packet
    // fails. With 300 listed, reading 280 fails.
    if (samples == 0 || (stream->nb_frames > 0 && samples != stream->nb_frames)) whole = false;
    if (!whole) m_Error = "the video's samples are incomplete";
    return whole && Rewind();
}

bool VideoDecoder::IsPlayableMp4(const std::string& i_Path, std::string* o_Error) {
    VideoDecoder decoder;
    std::vector<uint8_t> picture;
    bool ok = decoder.Open(i_Path) && decoder.IsComplete();
    if (ok && !decoder.NextFrame(picture)) {
        ok = false;
        decoder.m_Error = i_Path + " has no frame that decodes";
    }
    if (!ok && o_Error) *o_Error = decoder.Error();
    return ok;
}

} // namespace engine
