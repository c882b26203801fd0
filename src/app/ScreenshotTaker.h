#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>

namespace engine {
class ScreenshotRecorder;
class SoftwareRenderer;
class World;
} // namespace engine

// Writes a PNG of the frame each time the set of shown screens changes (--screenshot-dir), drawn
// by the software path, so every screen can be looked at without a display.
class ScreenshotTaker {
public:
    static constexpr int k_Width = 540;
    static constexpr int k_Height = 960;
    // Frames after a change when the picture is drawn again, once entry motions have ended.
    static constexpr int k_SettleFrames = 40;

    // A picture that could not be written; the run cannot keep its promise of a picture per screen.
    struct WriteFailed : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    explicit ScreenshotTaker(std::filesystem::path i_Directory, int i_Width = k_Width, int i_Height = k_Height);
    ~ScreenshotTaker();

    // Throws WriteFailed when a picture cannot be written.
    void AfterFrame(const engine::World& i_World);

private:
    std::unique_ptr<engine::SoftwareRenderer> m_Renderer;
    std::unique_ptr<engine::ScreenshotRecorder> m_Recorder;
};
