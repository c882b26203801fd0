// Runs the real program as a user would and checks what it prints and leaves behind.
#include <gtest/gtest.h>

#include "engine/store/KeyValueStore.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <set>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Result {
    int Status = -1;
    std::string Output; // standard output and standard error together
};

// The development key of the shipped settings, which must never reach the output.
std::string GameSettingsKey() {
    std::ifstream file(fs::path(RD_SOURCE_ASSETS_DIR) / "game_settings.json");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string marker = "\"MediationSDKKey\": \"";
    const auto at = text.find(marker);
    if (at == std::string::npos) return {};
    const auto start = at + marker.size();
    return text.substr(start, text.find('"', start) - start);
}

// Runs the program with the arguments; i_Environment ("NAME=value ...") is set for it alone.
// Without one, the program runs with no display so it never opens a window.
Result RunProgram(const std::string& i_Args, const std::string& i_Environment = "") {
    const std::string environment = i_Environment.empty() ? "env -u DISPLAY -u WAYLAND_DISPLAY " : "env " + i_Environment + " ";
    const std::string command = environment + std::string(RD_APP_PATH) + " " + i_Args + " 2>&1";
    Result result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) result.Output.append(buffer.data(), n);
    const int status = pclose(pipe);
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Dir = fs::temp_directory_path() /
                ("rd-program-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
    }
    void TearDown() override { fs::remove_all(m_Dir); }
    std::string DataDir() const { return "--data-dir " + (m_Dir / "data").string(); }
    fs::path m_Dir;
};

TEST_F(ProgramTest, LaunchesAreCountedAndTheInstallDateIsKept) {
    ASSERT_EQ(RunProgram("--headless --frames 30 " + DataDir()).Status, 0);
    const Result first = RunProgram("--dump-store " + DataDir());
    ASSERT_EQ(first.Status, 0);
    EXPECT_NE(first.Output.find("GameLaunchCount\tint\t1\n"), std::string::npos) << first.Output;
    EXPECT_NE(first.Output.find("FlushDeviceConfig\ttext\t1\n"), std::string::npos) << first.Output;
    std::smatch installed;
    ASSERT_TRUE(std::regex_search(first.Output, installed,
                                  std::regex("DateInstalled\ttext\t(\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2})\n")))
        << first.Output;

    ASSERT_EQ(RunProgram("--headless --frames 5 " + DataDir()).Status, 0);
    const Result second = RunProgram("--dump-store " + DataDir());
    EXPECT_NE(second.Output.find("GameLaunchCount\tint\t2\n"), std::string::npos) << second.Output;
    EXPECT_NE(second.Output.find("DateInstalled\ttext\t" + installed[1].str() + "\n"), std::string::npos);

    // Sorted by key.
    std::vector<std::string> keys;
    std::istringstream lines(second.Output);
    for (std::string line; std::getline(lines, line);) keys.push_back(line.substr(0, line.find('\t')));
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
}

TEST_F(ProgramTest, BadOptionsExitWithStatusTwoAndTheUsage) {
    for (const char* args : {"--bogus", "--frames", "--frames -3", "--frames ten", "--data-dir"}) {
        const Result r = RunProgram(args);
        EXPECT_EQ(r.Status, 2) << args;
        EXPECT_NE(r.Output.find("usage: revolver-duel"), std::string::npos) << args;
    }
    const Result help = RunProgram("--help");
    EXPECT_EQ(help.Status, 0);
    EXPECT_NE(help.Output.find("--dump-store"), std::string::npos);
}

TEST_F(ProgramTest, DamagedConfigurationStopsStartUpNamingFileAndPath) {
    const fs::path assets = m_Dir / "assets";
    fs::copy(RD_SOURCE_ASSETS_DIR, assets, fs::copy_options::recursive);
    std::ofstream(assets / "game_config.json") << R"({"Input": {"SwipeThreshold": "high"}})";
    const Result r = RunProgram("--headless --frames 1 --assets " + assets.string() + " " + DataDir());
    EXPECT_EQ(r.Status, 2);
    EXPECT_NE(r.Output.find("game_config.json"), std::string::npos) << r.Output;
    EXPECT_NE(r.Output.find("/Input/SwipeThreshold"), std::string::npos) << r.Output;
    EXPECT_FALSE(fs::exists(m_Dir / "data" / "store.db")); // nothing ran

    fs::remove(assets / "game_config.json");
    const Result missing = RunProgram("--headless --frames 1 --assets " + assets.string() + " " + DataDir());
    EXPECT_EQ(missing.Status, 2);
    EXPECT_NE(missing.Output.find("game_config.json"), std::string::npos) << missing.Output;
}

TEST_F(ProgramTest, GarbageStoreIsMovedAsideAndTheGameStartsAfresh) {
    ASSERT_EQ(RunProgram("--headless --frames 1 " + DataDir()).Status, 0);
    // A garbage store is moved aside and the game starts afresh.
    const fs::path store = m_Dir / "data" / "store.db";
    fs::remove(store.string() + "-wal");
    fs::remove(store.string() + "-shm");
    std::ofstream(store, std::ios::trunc) << "this is not a database";
    const Result r = RunProgram("--headless --frames 1 " + DataDir());
    EXPECT_EQ(r.Status, 0) << r.Output;
    const Result dump = RunProgram("--dump-store " + DataDir());
    EXPECT_NE(dump.Output.find("GameLaunchCount\tint\t1\n"), std::string::npos) << dump.Output;
}

TEST_F(ProgramTest, HandWrittenRemoteValuesFollowTheFlushMarker) {
    const fs::path store = m_Dir / "data" / "store.db";
    struct Case { const char* Marker; bool Kept; };
    for (Case c : {Case{"2", false}, Case{"1", true}}) {
        fs::remove_all(m_Dir / "data");
        {
            auto kv = engine::KeyValueStore::OpenFile(store);
            kv->SetInt("IsBannerEnabled", 1);
            kv->SetString("FlushDeviceConfig", c.Marker);
        }
        ASSERT_EQ(RunProgram("--headless --frames 1 " + DataDir()).Status, 0);
        const Result dump = RunProgram("--dump-store " + DataDir());
        EXPECT_NE(dump.Output.find("FlushDeviceConfig\ttext\t1\n"), std::string::npos) << dump.Output;
        EXPECT_EQ(dump.Output.find("IsBannerEnabled\tint\t1\n") != std::string::npos, c.Kept) << c.Marker;
    }
}

TEST_F(ProgramTest, AdNetworkStartsAfterTheTimeoutAndAnEmptyNetworkBreaksNothing) {
    const Result early = RunProgram("--headless --frames 200 --ads fill=1 " + DataDir());
    EXPECT_EQ(early.Output.find("ad network: initialised"), std::string::npos) << early.Output;
    const Result filled = RunProgram("--headless --frames 600 --ads fill=1,latency=0.2 " + DataDir());
    EXPECT_EQ(filled.Status, 0);
    EXPECT_NE(filled.Output.find("ad network: initialised"), std::string::npos) << filled.Output;
    EXPECT_NE(filled.Output.find("loaded"), std::string::npos) << filled.Output;

    const Result empty = RunProgram("--autoplay all --games 6 --seed 4 --ads fill=0 " + DataDir());
    EXPECT_EQ(empty.Status, 0) << empty.Output;
    EXPECT_EQ(empty.Output.find("watched: reward granted"), std::string::npos);
    EXPECT_EQ(empty.Output.find("loaded"), std::string::npos);
    EXPECT_NE(empty.Output.find("game 6 ends"), std::string::npos) << empty.Output;

    const std::string key = GameSettingsKey();
    ASSERT_EQ(key.size(), 86u);
    for (const Result* r : {&early, &filled, &empty}) EXPECT_EQ(r->Output.find(key.substr(0, 8)), std::string::npos);

    const Result bad = RunProgram("--ads fill=2 " + DataDir());
    EXPECT_EQ(bad.Status, 2);
    EXPECT_NE(bad.Output.find("fill"), std::string::npos) << bad.Output;
}

TEST_F(ProgramTest, ScriptedPlayReplaysByteForByteFromItsSeed) {
    Result first = RunProgram("--autoplay all --games 4 --seed 11");
    Result second = RunProgram("--autoplay all --games 4 --seed 11");
    ASSERT_EQ(first.Status, 0) << first.Output;
    EXPECT_EQ(first.Output.rfind("seed 11\n", 0), 0u) << first.Output.substr(0, 200);
    // The run ends with one summary line whose wall time differs from run to run; the rest is the same.
    const std::regex summary("(^|\n)4 games, (\\d+) frames, (\\d+m)?\\d+s of play in \\d+\\.\\d\\d s: [0-9.]+x real time\n");
    std::smatch firstSummary;
    std::smatch secondSummary;
    ASSERT_TRUE(std::regex_search(first.Output, firstSummary, summary)) << first.Output.substr(first.Output.size() - 300);
    ASSERT_TRUE(std::regex_search(second.Output, secondSummary, summary));
    EXPECT_EQ(firstSummary[2], secondSummary[2]) << "the same frames";
    first.Output = std::regex_replace(first.Output, summary, "$1");
    second.Output = std::regex_replace(second.Output, summary, "$1");
    EXPECT_EQ(first.Output, second.Output);
    for (const char* expected : {"screens StartScreenCanvas", "spin ", "round 1 ", "balance $", "game 4 ends"})
        EXPECT_NE(first.Output.find(expected), std::string::npos) << expected;
    const Result unseeded = RunProgram("--autoplay tournament --games 1");
    EXPECT_EQ(unseeded.Output.rfind("seed ", 0), 0u);
}

TEST_F(ProgramTest, WonTournamentMarksItsCountryAndCountsProgress) {
    const Result play = RunProgram("--autoplay tournament --games 6 --seed 2 " + DataDir());
    ASSERT_EQ(play.Status, 0) << play.Output;
    // Which countries the scripted player won, as its transcript tells.
    std::vector<std::string> won;
    std::string country;
    std::istringstream lines(play.Output);
    for (std::string line; std::getline(lines, line);) {
        const std::string marker = " tournament in ";
        if (const auto at = line.find(marker); at != std::string::npos) country = line.substr(at + marker.size());
        if (line.find("ends: tournament won") != std::string::npos) won.push_back(country);
    }
    ASSERT_FALSE(won.empty()) << "this seed is expected to win at least one tournament";
    const Result dump = RunProgram("--dump-store " + DataDir());
    for (const std::string& name : won) EXPECT_NE(dump.Output.find(name + "\tint\t1\n"), std::string::npos) << name;
    EXPECT_NE(dump.Output.find("TournamentProgress\tint\t" + std::to_string(won.size()) + "\n"), std::string::npos)
        << dump.Output;
}

TEST_F(ProgramTest, ScreenshotsShowEveryScreenTheScriptedPlayerPasses) {
    const fs::path shots = m_Dir / "shots";
    const Result play = RunProgram("--autoplay all --games 2 --seed 2 --screenshot-dir " + shots.string());
    ASSERT_EQ(play.Status, 0) << play.Output;
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(shots)) files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    // Every screen the transcript names has a picture, and every picture has something drawn.
    std::istringstream lines(play.Output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("screens ", 0) != 0) continue;
        const std::string first = line.substr(8, line.find(',') == std::string::npos ? std::string::npos : line.find(',') - 8);
        EXPECT_TRUE(std::any_of(files.begin(), files.end(), [&](const std::string& f) { return f.find(first) != std::string::npos; }))
            << first;
    }
    for (const std::string& file : files) {
        SDL_Surface* image = IMG_Load((shots / file).string().c_str());
        ASSERT_NE(image, nullptr) << file;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
        const auto* pixels = static_cast<const uint32_t*>(rgba->pixels);
        const std::size_t count = static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h);
        std::set<uint32_t> colours(pixels, pixels + count);
        EXPECT_GT(colours.size(), 8u) << file << " looks blank";
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(image);
    }
}

TEST_F(ProgramTest, WindowRunsItsFramesAndSavesOnClose) {
    // The video system's offscreen driver stands in for a display.
    const Result run = RunProgram("--frames 90 " + DataDir(), "SDL_VIDEODRIVER=dummy DISPLAY=:99");
    ASSERT_EQ(run.Status, 0) << run.Output;
    const Result dump = RunProgram("--dump-store " + DataDir());
    EXPECT_NE(dump.Output.find("GameLaunchCount\tint\t1\n"), std::string::npos) << dump.Output;
}

} // namespace
