#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/event/Event.h"

namespace engine {

class VideoDecoder;

// Plays a local MP4 file on a scene object. Frames advance with the game clock, so a run stepped
// with a fixed frame length shows the same frame at the same frame every time. The current frame is
// a picture in the shared picture book under PictureName(): an image whose sprite names it shows
// the video, in the window and in screenshots alike.
class VideoPlayer : public Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    // The file to play, as "file://" and a path or a plain path. Setting another one stops playing
    // and drops what was prepared.
    void SetUrl(std::string i_Url);
    const std::string& Url() const { return m_Url; }

    // Opens the file and decodes its first frame; raises Prepared when that worked and ErrorReceived
    // when it did not.
    void Prepare();
    bool IsPrepared() const { return m_Prepared; }
    // Plays from where it stands, preparing first when needed.
    void Play();
    void Pause() { m_Playing = false; }
    // Stops and goes back to the first frame.
    void Stop();
    bool IsPlaying() const { return m_Playing; }
    bool IsLooping() const { return m_Looping; }
    void SetLooping(bool i_Looping) { m_Looping = i_Looping; }

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    // The frame on show (Width() * Height() RGBA pixels), empty before Prepare.
    const std::vector<uint8_t>& Picture() const { return m_Picture; }
    // Index of the frame on show since the start of the current loop.
    int64_t FrameIndex() const { return m_FrameIndex; }
    const std::string& PictureName() const { return m_PictureName; }

    Event<> Prepared;
    // Raised each time the last frame has been shown (before a loop starts again).
    Event<> LoopPointReached;
    Event<const std::string&> ErrorReceived;

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    // Moves to the frame due at m_Elapsed; false when the stream ended first.
    bool CatchUp();
    bool ReadFrame();

    std::string m_Url;
    std::unique_ptr<VideoDecoder> m_Decoder;
    std::vector<uint8_t> m_Picture;
    std::vector<uint8_t> m_Next;
    std::string m_PictureName;
    double m_Elapsed = 0;
    int64_t m_FrameIndex = 0;
    uint64_t m_Shown = 0; // counts every frame put on show, for the picture's content id
    int m_Width = 0;
    int m_Height = 0;
    bool m_Prepared = false;
    bool m_Playing = false;
    bool m_Looping = true;
};

} // namespace engine
