#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Reads the first video stream of a local MP4 file and turns its frames into RGBA pictures (8 bits
// a channel, rows from the top, no padding between rows).
class VideoDecoder {
public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Opens the file: it must be an MP4 container with a video stream whose codec can be opened.
    // On failure the decoder stays closed and Error() says why.
    bool Open(const std::string& i_Path);
    void Close();
    bool IsOpen() const;
    const std::string& Error() const { return m_Error; }

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    // Frames a second the stream declares (25 when it declares none).
    double FrameRate() const { return m_FrameRate; }

    // Decodes the next frame into o_Rgba (Width() * Height() * 4 bytes); false at the end of the
    // stream or on a broken frame.
    bool NextFrame(std::vector<uint8_t>& o_Rgba);
    // Goes back to the first frame.
    bool Rewind();

    // Whether the file is an MP4 with a video stream whose samples are all present and from which a
    // first frame decodes.
    static bool IsPlayableMp4(const std::string& i_Path, std::string* o_Error = nullptr);

private:
    struct Impl;
    bool Fail(std::string i_Error);
    // Reads through the stream's samples and back: whether all the index lists are there.
    bool IsComplete();

    std::unique_ptr<Impl> m_Impl;
    std::string m_Error;
    int m_Width = 0;
    int m_Height = 0;
    double m_FrameRate = 25.0;
};

} // namespace engine
