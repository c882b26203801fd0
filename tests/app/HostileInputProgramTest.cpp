// Runs the program with hostile options and folders, as a user or a script could.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Result {
    int Status = -1; // -1 when the program did not exit by itself (a crash, an abort)
    std::string Output;
};

// i_Command runs in the shell with no display; "$RD" is the program.
Result RunShell(const std::string& i_Command) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY RD='" + std::string(RD_APP_PATH) + "' sh -c '" +
                                i_Command + "' 2>&1";
    Result result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) result.Output.append(buffer.data(), n);
    const int status = pclose(pipe);
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class HostileInputProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Dir = fs::temp_directory_path() /
                ("rd-hostile-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
    }
    void TearDown() override { fs::remove_all(m_Dir); }
    fs::path m_Dir;
};

TEST_F(HostileInputProgramTest, OptionValuesThatAreNotUtf8GetStatusTwo) {
    // printf writes the bytes; the shell passes them on as they are.
    for (const char* option : {"--ads", "--autoplay", "--data-dir", "--screenshot-dir"}) {
        const Result r = RunShell("exec \"$RD\" --headless " + std::string(option) + " \"$(printf \"fill=\\377\\376\")\"");
        EXPECT_EQ(r.Status, 2) << option << ": " << r.Output;
        EXPECT_NE(r.Output.find("is not valid UTF-8: \"fill=\\xFF\\xFE\""), std::string::npos) << option << ": " << r.Output;
    }
}

TEST_F(HostileInputProgramTest, AScreenshotFolderThatCannotBeMadeOrWrittenStopsStartUp) {
    std::ofstream(m_Dir / "file") << "not a folder";
    const struct {
        fs::path Dir;
        const char* Problem;
    } cases[] = {
        {m_Dir / "file" / "shots", "cannot be created"},
        {m_Dir / "file", "cannot be created"},
        {"/proc", "cannot be written"}, // a file system that takes no files, even from root
    };
    for (const auto& c : cases) {
        const Result r = RunShell("exec \"$RD\" --autoplay bet --seed 1 --screenshot-dir " + c.Dir.string());
        EXPECT_EQ(r.Status, 2) << c.Dir << ": " << r.Output;
        EXPECT_NE(r.Output.find("--screenshot-dir " + c.Dir.string() + ": " + c.Problem), std::string::npos) << r.Output;
        EXPECT_EQ(r.Output.find("seed 1"), std::string::npos) << "the game ran: " << r.Output;
    }
}

TEST_F(HostileInputProgramTest, AScreenshotThatCannotBeWrittenEndsTheRunWithAnError) {
    // A file size limit of 512 bytes: the folder check's tiny picture fits, a screen's does not,
    // as on a disk that fills up. The limit's signal is ignored so the write fails instead.
    const fs::path shots = m_Dir / "shots";
    const Result r =
        RunShell("trap \"\" XFSZ; ulimit -f 1; exec \"$RD\" --autoplay bet --seed 1 --screenshot-dir " + shots.string());
    EXPECT_EQ(r.Status, 1) << r.Output;
    EXPECT_NE(r.Output.find("cannot write the picture " + (shots / "0001_").string()), std::string::npos) << r.Output;
    EXPECT_NE(r.Output.find("File too large"), std::string::npos) << r.Output;
    // Nothing half-written is left: every picture there is whole.
    for (const auto& entry : fs::directory_iterator(shots)) {
        EXPECT_EQ(entry.path().extension(), ".png") << entry.path();
        SDL_Surface* image = IMG_Load(entry.path().string().c_str());
        EXPECT_NE(image, nullptr) << entry.path() << " is not a whole picture";
        if (image) SDL_FreeSurface(image);
    }
}

} // namespace
