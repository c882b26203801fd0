// Records games in a window and plays them back headless through the real program.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

extern char** environ;

namespace {

struct Result {
    int Status = -1;
    std::string Out;
    std::string Err;
};

std::string ReadFile(const fs::path& i_File) {
    std::ifstream in(i_File, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& i_File, const std::string& i_Text) {
    std::ofstream(i_File, std::ios::binary) << i_Text;
}

// Runs the program with standard output and error kept apart; i_Environment goes before it.
Result RunProgram(const std::string& i_Args, const fs::path& i_Dir, const std::string& i_Environment = "env -u DISPLAY -u WAYLAND_DISPLAY") {
    const fs::path err = i_Dir / "stderr.txt";
    const std::string command = i_Environment + " " + RD_APP_PATH + " " + i_Args + " 2>" + err.string();
    Result result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) result.Out.append(buffer.data(), n);
    const int status = pclose(pipe);
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.Err = ReadFile(err);
    return result;
}

class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Dir = fs::temp_directory_path() / ("rd-replay-" + std::to_string(getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
    }
    void TearDown() override { fs::remove_all(m_Dir); }

    // A copy of the shipped data files with the bet duel's smallest bet changed.
    fs::path ChangedAssets() {
        const fs::path assets = m_Dir / "assets";
        fs::copy(RD_SOURCE_ASSETS_DIR, assets, fs::copy_options::recursive);
        std::string config = ReadFile(assets / "game_config.json");
        const std::string from = "\"MinimumBetAmount\": {\"Coins\": 100}";
        const auto at = config.find(from);
        EXPECT_NE(at, std::string::npos) << "the smallest bet is no longer where this test changes it";
        if (at != std::string::npos) config.replace(at, from.size(), "\"MinimumBetAmount\": {\"Coins\": 200}");
        WriteFile(assets / "game_config.json", config);
        return assets;
    }

    fs::path m_Dir;
};

// A name typed and confirmed, written by hand as a window records it (540 x 960, the confirm
// control's centre at reference 540, 520).
const char* const k_NameAndConfirm =
    "revolver-duel recording 1\n"
    "seed 11\n"
    "clock 2026-01-01 12:00:00\n"
    "ads -\n"
    "screen 540 960\n"
    "260 text An\n"
    "261 text n\n"
    "270 key backspace\n"
    "320 move 540 520\n"
    "320 down 540 520\n"
    "322 up 540 520\n"
    "end 500\n";

TEST_F(ReplayTest, ARecordingPlaysTheSameGameEveryTimeThroughThePointer) {
    WriteFile(m_Dir / "rec.txt", k_NameAndConfirm);
    const Result first = RunProgram("--replay " + (m_Dir / "rec.txt").string(), m_Dir);
    ASSERT_EQ(first.Status, 0) << first.Err;
    EXPECT_EQ(first.Err, ""); // the loading scene runs undisturbed by the transcript
    EXPECT_EQ(first.Out.rfind("seed 11\n", 0), 0u) << first.Out;
    EXPECT_NE(first.Out.find("screens NameSelectCanvas\n"), std::string::npos) << first.Out;
    // The tap on confirm reached the control: the start screen came.
    EXPECT_NE(first.Out.find("screens StartScreenCanvas"), std::string::npos) << first.Out;
    const Result second = RunProgram("--replay " + (m_Dir / "rec.txt").string(), m_Dir);
    EXPECT_EQ(second.Out, first.Out);

    // Against its own transcript it agrees; against one with a line changed it names that line.
    WriteFile(m_Dir / "same.txt", first.Out);
    const Result same = RunProgram("--replay " + (m_Dir / "rec.txt").string() + " --expect " + (m_Dir / "same.txt").string(), m_Dir);
    EXPECT_EQ(same.Status, 0) << same.Err;
    EXPECT_EQ(same.Out, first.Out);

    std::string changed = first.Out;
    const std::string start = "screens StartScreenCanvas";
    const auto at = changed.find(start);
    const int line = 1 + static_cast<int>(std::count(changed.begin(), changed.begin() + long(at), '\n'));
    changed.replace(at, start.size(), "screens BetCanvas");
    WriteFile(m_Dir / "changed.txt", changed);
    const Result differs =
        RunProgram("--replay " + (m_Dir / "rec.txt").string() + " --expect " + (m_Dir / "changed.txt").string(), m_Dir);
    EXPECT_EQ(differs.Status, 1);
    EXPECT_TRUE(std::regex_search(differs.Err, std::regex("at frame 3[2-9][0-9], line " + std::to_string(line) +
                                                          ": expected \"screens BetCanvas, .*\", got \"screens StartScreenCanvas, ")))
        << differs.Err;

    // A transcript cut short, or one with more lines than the replay gives, is told apart too.
    WriteFile(m_Dir / "short.txt", first.Out.substr(0, first.Out.find('\n') + 1));
    const Result shorter =
        RunProgram("--replay " + (m_Dir / "rec.txt").string() + " --expect " + (m_Dir / "short.txt").string(), m_Dir);
    EXPECT_EQ(shorter.Status, 1);
    EXPECT_NE(shorter.Err.find("line 2: expected the end of the transcript, got \"balance $1.0K\""), std::string::npos)
        << shorter.Err;
    WriteFile(m_Dir / "long.txt", first.Out + "balance $9.9K\n");
    const Result longer =
        RunProgram("--replay " + (m_Dir / "rec.txt").string() + " --expect " + (m_Dir / "long.txt").string(), m_Dir);
    EXPECT_EQ(longer.Status, 1);
    EXPECT_NE(longer.Err.find("at frame 500, line"), std::string::npos) << longer.Err;
    EXPECT_NE(longer.Err.find("expected \"balance $9.9K\", got the end of the replay"), std::string::npos) << longer.Err;
}

TEST_F(ReplayTest, AnUnusableRecordingIsRefusedWithStatusTwo) {
    struct Case {
        const char* Name;
        std::string Text;
        const char* Says;
    };
    const std::string header(k_NameAndConfirm, std::string(k_NameAndConfirm).find("60 text"));
    const Case cases[] = {
        {"not a recording", "{\"seed\": 1}\n", "line 1: not a recording"},
        {"bad event", header + "5 down 1\nend 10\n", "line 6: 'down' needs 2 value(s)"},
        {"unknown ad setting", "revolver-duel recording 1\nseed 1\nclock 2026-01-01 12:00:00\nads bogus=1\nscreen 540 960\nend 1\n",
         "bogus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(m_Dir / "bad.txt", c.Text);
        const Result result = RunProgram("--replay " + (m_Dir / "bad.txt").string(), m_Dir);
        EXPECT_EQ(result.Status, 2);
        EXPECT_EQ(result.Out, "");
        EXPECT_NE(result.Err.find("is not usable: "), std::string::npos) << result.Err;
        EXPECT_NE(result.Err.find(c.Says), std::string::npos) << result.Err;
    }
    const Result missing = RunProgram("--replay " + (m_Dir / "none.txt").string(), m_Dir);
    EXPECT_EQ(missing.Status, 2);
    EXPECT_NE(missing.Err.find("cannot read the recording"), std::string::npos) << missing.Err;
}

// A virtual display of the test's own, on a display number no one uses.
class VirtualDisplay {
public:
    VirtualDisplay() {
        for (int number = 140; number < 240 && m_Pid <= 0; ++number) {
            if (fs::exists("/tmp/.X" + std::to_string(number) + "-lock") ||
                fs::exists("/tmp/.X11-unix/X" + std::to_string(number)))
                continue;
            const std::string display = ":" + std::to_string(number);
            std::string program = "Xvfb";
            char* argv[] = {program.data(), const_cast<char*>(display.c_str()), const_cast<char*>("-screen"),
                            const_cast<char*>("0"), const_cast<char*>("1080x1920x24"), const_cast<char*>("-nolisten"),
                            const_cast<char*>("tcp"), nullptr};
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
            posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
            pid_t pid = 0;
            const int failed = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv, environ);
            posix_spawn_file_actions_destroy(&actions);
            if (failed) return;
            // Up once its socket is there; gone when it exits (the number was taken after all).
            for (int i = 0; i < 100; ++i) {
                if (fs::exists("/tmp/.X11-unix/X" + std::to_string(number))) {
                    m_Pid = pid;
                    m_Display = display;
                    return;
                }
                int status = 0;
                if (waitpid(pid, &status, WNOHANG) == pid) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            if (m_Pid <= 0) {
                kill(pid, SIGTERM);
                waitpid(pid, nullptr, 0);
            }
        }
    }
    ~VirtualDisplay() {
        if (m_Pid <= 0) return;
        kill(m_Pid, SIGTERM);
        waitpid(m_Pid, nullptr, 0);
    }
    bool Up() const { return m_Pid > 0; }
    const std::string& Display() const { return m_Display; }

private:
    pid_t m_Pid = -1;
    std::string m_Display;
};

bool Has(const char* i_Program) { return std::system(("command -v " + std::string(i_Program) + " >/dev/null 2>&1").c_str()) == 0; }

TEST_F(ReplayTest, AWindowGameReplaysByteForByteAndChangedDataFilesAreCaught) {
#if defined(__SANITIZE_ADDRESS__)
    // The window is driven in real time: under the sanitizers its frames come too slowly for the
    // timed taps to land on the screens they aim at. The optimised suite runs it.
    GTEST_SKIP() << "a window driven in real time is too slow under the sanitizers";
#endif
    if (!Has("Xvfb") || !Has("xdotool")) GTEST_SKIP() << "no virtual display: Xvfb or xdotool is not installed";
    VirtualDisplay display;
    if (!display.Up()) GTEST_SKIP() << "no virtual display: Xvfb could not be started";

    // The game in a window for 12 s of steps, driven by a person's mouse and keyboard.
    const fs::path recording = m_Dir / "rec.txt";
    const fs::path transcript = m_Dir / "window.txt";
    const std::string game = "env DISPLAY=" + display.Display() + " " + RD_APP_PATH + " --seed 5 --frames 900 --record " +
                             recording.string() + " --transcript " + transcript.string() + " --data-dir " +
                             (m_Dir / "data").string() + " >" + (m_Dir / "window-out.txt").string() + " 2>&1 &";
    ASSERT_EQ(std::system(game.c_str()), 0);
    const std::string xdo = "env DISPLAY=" + display.Display() + " xdotool ";
    ASSERT_EQ(std::system((xdo + "search --sync --name 'Revolver Duel' windowfocus --sync %1 >/dev/null 2>&1").c_str()), 0);
    const std::string window = "search --name 'Revolver Duel' ";
    const auto tap = [&](int i_X, int i_Y) {
        std::system((xdo + window + "mousemove --window %1 " + std::to_string(i_X) + " " + std::to_string(i_Y) +
                     " click 1 >/dev/null 2>&1").c_str());
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
    };
    // Past the splash and the loading bar, to the name screen.
    std::this_thread::sleep_for(std::chrono::milliseconds(3500));
    std::system((xdo + "type --delay 60 Ann >/dev/null 2>&1").c_str());
    std::system((xdo + "key BackSpace >/dev/null 2>&1").c_str());
    tap(465, 488); // the next country
    tap(270, 700); // confirm the name
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    tap(397, 346); // the bet duel
    // A drag across the bet screen.
    std::system((xdo + window + "mousemove --window %1 100 600 mousedown 1 mousemove --window %1 300 620 mouseup 1 >/dev/null 2>&1").c_str());

    // The game ends itself after its frames.
    for (int i = 0; i < 300 && ReadFile(recording).find("\nend ") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::string recorded = ReadFile(recording);
    ASSERT_NE(recorded.find("\nend 900\n"), std::string::npos) << recorded << ReadFile(m_Dir / "window-out.txt");
    const std::string shown = ReadFile(transcript);
    EXPECT_NE(recorded.find(" text "), std::string::npos) << recorded;
    EXPECT_NE(recorded.find(" key backspace"), std::string::npos) << recorded;
    EXPECT_NE(shown.find("screens StartScreenCanvas"), std::string::npos) << shown;
    EXPECT_NE(shown.find("screens BetCanvas"), std::string::npos) << shown;

    const Result replay = RunProgram("--replay " + recording.string() + " --expect " + transcript.string(), m_Dir);
    EXPECT_EQ(replay.Status, 0) << replay.Err;
    EXPECT_EQ(replay.Out, shown);

    // The same recording against data files with the smallest bet changed: the first bet line differs,
    // at the line and frame where the window wrote it.
    std::size_t betAt = shown.find("\nbet ");
    ASSERT_NE(betAt, std::string::npos) << shown;
    const std::string betLine = shown.substr(betAt + 1, shown.find('\n', betAt + 1) - betAt - 1);
    const int line = 2 + static_cast<int>(std::count(shown.begin(), shown.begin() + long(betAt), '\n'));
    const Result changed = RunProgram("--replay " + recording.string() + " --expect " + transcript.string() +
                                      " --assets " + ChangedAssets().string(), m_Dir);
    EXPECT_EQ(changed.Status, 1);
    EXPECT_NE(changed.Err.find(", line " + std::to_string(line) + ": expected \"" + betLine + "\", got \"bet $200, to win $600\""),
              std::string::npos)
        << changed.Err;
    EXPECT_TRUE(std::regex_search(changed.Err, std::regex("at frame [1-9][0-9]*, line"))) << changed.Err;
}

} // namespace
