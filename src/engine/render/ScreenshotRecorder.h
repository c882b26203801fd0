#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class SoftwareRenderer;
class World;

// Keeps a picture of every change of what is shown: each time the set of shown screens differs
// from the last picture's, it draws the frame and writes "<seq>_<screen>+<screen>....png" into its
// directory, the sequence number counting from 0001 in four digits and the screens in drawing order.
// Screens often slide, pop or fade in, so with a settle count the picture of a set of screens that
// is still shown that many captures later is drawn again over the same file, showing them at rest.
class ScreenshotRecorder {
public:
    // Makes the directory ready for pictures: creates it when missing and checks that a file can
    // be written in it. Returns what is wrong, or an empty text when it is ready.
    static std::string PrepareDirectory(const std::filesystem::path& i_Directory);

    // The directory is created when missing; one that cannot be is reported by the first Capture.
    ScreenshotRecorder(std::filesystem::path i_Directory, SoftwareRenderer& i_Renderer, int i_SettleFrames = 0);

    // The file written (or written again, once settled), or an empty path when nothing was written.
    // Throws std::runtime_error when the file cannot be written; the picture is then not counted,
    // and a file of that name from before is left as it was.
    std::filesystem::path Capture(const World& i_World);

    // The file name for a picture: characters a file name should not hold become '_'.
    static std::string FileName(int i_Sequence, const std::vector<std::string>& i_Screens);

    int Count() const { return m_Sequence; }

private:
    std::filesystem::path m_Directory;
    SoftwareRenderer& m_Renderer;
    std::vector<std::string> m_Last;
    std::filesystem::path m_LastPath;
    int m_SettleFrames;
    int m_FramesShown = 0;
    bool m_Any = false;
    int m_Sequence = 0;
};

} // namespace engine
