/*
 * Saves a picture when the ordered list of shown screen names changes, and redraws it once that
 * list has lasted the settle count. Capture compares the names with those of its last picture,
 * renders the world and hands the pixels to Png. The remembered names, path and sequence number
 * change only after a new picture is written, so after a failed write the next Capture uses the
 * same number again.
 */
#include "engine/render/ScreenshotRecorder.h"

#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <system_error>

#include "engine/render/PixelBuffer.h"
#include "engine/render/Png.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiScreen.h"

namespace engine {

namespace {
// '+' is left out because FileName joins screens with it, so one inside a name cannot pass for a
// joint.
bool IsSafe(char i_Char) {
    return (i_Char >= 'a' && i_Char <= 'z') || (i_Char >= 'A' && i_Char <= 'Z') || (i_Char >= '0' && i_Char <= '9') ||
           i_Char == '_' || i_Char == '-' || i_Char == '.';
}
} // namespace

std::string ScreenshotRecorder::PrepareDirectory(const std::filesystem::path& i_Directory) {
    std::error_code error;
    std::filesystem::create_directories(i_Directory, error);
    if (error) return "cannot be created: " + error.message();
    if (!std::filesystem::is_directory(i_Directory, error)) return "is not a folder";
    // A picture written and removed again shows that the folder takes files.
    const std::filesystem::path probe = i_Directory / (".write-check-" + std::to_string(::getpid()) + ".png");
    try {
        Png::Write(PixelBuffer(1, 1), probe);
    } catch (const std::runtime_error& e) {
        return std::string("cannot be written: ") + e.what();
    }
    std::filesystem::remove(probe, error);
    return {};
}

ScreenshotRecorder::ScreenshotRecorder(std::filesystem::path i_Directory, SoftwareRenderer& i_Renderer,
                                       int i_SettleFrames)
    : m_Directory(std::move(i_Directory)), m_Renderer(i_Renderer), m_SettleFrames(i_SettleFrames) {
    std::error_code ignored;
    std::filesystem::create_directories(m_Directory, ignored);
}

std::string ScreenshotRecorder::FileName(int i_Sequence, const std::vector<std::string>& i_Screens) {
    char number[16];
    std::snprintf(number, sizeof number, "%04d", i_Sequence);
    std::string name = number;
    // Sequence 4 with "Main Menu" and "Shop" gives 0004_Main_Menu+Shop.png; no screens give
    // 0004.png.
    for (std::size_t i = 0; i < i_Screens.size(); ++i) {
        name += i == 0 ? '_' : '+';
        for (char c : i_Screens[i]) name += IsSafe(c) ? c : '_';
    }
    return name + ".png";
}

std::filesystem::path ScreenshotRecorder::Capture(const World& i_World) {
    std::vector<std::string> shown;
    for (const UiScreen* screen : UiLayout::DrawOrder(i_World)) shown.push_back(screen->Name());
    // m_Any is needed because a first capture with no screens would otherwise equal the initially
    // empty m_Last.
    if (m_Any && shown == m_Last) {
        // With a settle count of 3 the first capture writes, the next two return empty and the
        // fourth redraws. A count of 0 gives no second picture, as the counter is raised before
        // the test.
        if (++m_FramesShown != m_SettleFrames) return {};
        Png::Write(m_Renderer.Render(i_World), m_LastPath);
        return m_LastPath;
    }
    const std::filesystem::path path = m_Directory / FileName(m_Sequence + 1, shown);
    Png::Write(m_Renderer.Render(i_World), path);
    m_LastPath = path;
    ++m_Sequence;
    m_Any = true;
    m_FramesShown = 0;
    m_Last = std::move(shown);
    return m_LastPath;
}

} // namespace engine
