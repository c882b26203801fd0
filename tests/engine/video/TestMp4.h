/*
 * Builds a small clip with FFmpeg so that tests can decode a file whose frames they know in
 * advance. The function sets up the muxer, the encoder and one reusable frame and packet, then
 * paints a colour, sends the frame and writes out whatever packets are ready. One flag, ok,
 * carries a failure forward, so later steps are skipped while the cleanup at the end still runs.
 */
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
}

#include <array>
#include <cstdint>
#include <functional>
#include <string>

// Writes a small MP4 for tests: i_Frames frames of one flat colour each (given by frame index),
// encoded as MPEG-4 part 2 in an MP4 container. Returns false when it could not.
inline bool WriteTestMp4(const std::string& i_Path, int i_Width, int i_Height, int i_Frames, int i_Fps,
                         const std::function<std::array<uint8_t, 3>(int)>& i_Colour) {
    AVFormatContext* format = nullptr;
    if (avformat_alloc_output_context2(&format, nullptr, "mp4", i_Path.c_str()) < 0) return false;
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    AVStream* stream = codec ? avformat_new_stream(format, nullptr) : nullptr;
    AVCodecContext* encoder = codec ? avcodec_alloc_context3(codec) : nullptr;
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    bool ok = stream && encoder && frame && packet;
    if (ok) {
        encoder->width = i_Width;
        encoder->height = i_Height;
        encoder->pix_fmt = AV_PIX_FMT_YUV420P;
        encoder->time_base = {1, i_Fps};
        encoder->framerate = {i_Fps, 1};
        encoder->gop_size = 4;
        encoder->max_b_frames = 0;
        encoder->bit_rate = 400000;
        // This flag has to be set before avcodec_open2, because the encoder decides while opening
        // whether its header goes into extradata, which the next step copies to the stream.
        if (format->oformat->flags & AVFMT_GLOBALHEADER) encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        ok = avcodec_open2(encoder, codec, nullptr) >= 0 &&
             avcodec_parameters_from_context(stream->codecpar, encoder) >= 0;
        stream->time_base = encoder->time_base;
        stream->avg_frame_rate = {i_Fps, 1};
    }
    ok = ok && avio_open(&format->pb, i_Path.c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(format, nullptr) >= 0;
    const auto drain = [&] {
        while (avcodec_receive_packet(encoder, packet) == 0) {
            // Writing the file header may replace the stream's time base, so timestamps counted in
            // 1/i_Fps units are converted before the packet is written.
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            av_interleaved_write_frame(format, packet);
        }
    };
    if (ok) {
        frame->format = AV_PIX_FMT_YUV420P;
        frame->width = i_Width;
        frame->height = i_Height;
        ok = av_frame_get_buffer(frame, 0) >= 0;
        for (int i = 0; ok && i < i_Frames; ++i) {
            // The encoder may still hold a reference to the buffer from the previous send;
            // painting over it without this call could change a frame already handed over.
            ok = av_frame_make_writable(frame) >= 0;
            const auto rgb = i_Colour(i);
            // Full-range-ish BT.601 conversion of the flat colour.
            const double r = rgb[0], g = rgb[1], b = rgb[2];
            // Colour (220, 30, 30) gives Y 90, U 99 and V 211 after the casts cut the fractions.
            // White gives Y 235 and black 16, so the results fit a byte.
            const auto y = static_cast<uint8_t>(16 + 0.257 * r + 0.504 * g + 0.098 * b);
            const auto u = static_cast<uint8_t>(128 - 0.148 * r - 0.291 * g + 0.439 * b);
            const auto v = static_cast<uint8_t>(128 + 0.439 * r - 0.368 * g - 0.071 * b);
            for (int row = 0; row < i_Height; ++row)
                for (int col = 0; col < i_Width; ++col) frame->data[0][row * frame->linesize[0] + col] = y;
            for (int row = 0; row < i_Height / 2; ++row)
                for (int col = 0; col < i_Width / 2; ++col) {
                    frame->data[1][row * frame->linesize[1] + col] = u;
                    frame->data[2][row * frame->linesize[2] + col] = v;
                }
            frame->pts = i;
            ok = ok && avcodec_send_frame(encoder, frame) >= 0;
            drain();
        }
        // A null frame tells the encoder that no more input follows, so the last drain collects
        // what it still held back.
        avcodec_send_frame(encoder, nullptr);
        drain();
        // The trailer call stands left of && so that it runs even after a failed frame.
        ok = av_write_trailer(format) >= 0 && ok;
    }
    if (format && format->pb) avio_closep(&format->pb);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&encoder);
    avformat_free_context(format);
    return ok;
}
