// Runs the real program as a user would and checks what it prints and leaves behind.
#include <gtest/gtest.h>

#include "engine/store/FolderLock.h"
#include "engine/store/KeyValueStore.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <set>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <sstream>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Status keeps -1 when the pipe could not be opened or the shell did not exit normally, so it can
// never be mistaken for a real exit code, which is 0 to 255. RunIsolated adds -2 for a machine
// that cannot run its script.
struct Result {
    int Status = -1;
    std::string Output; // standard output and standard error together
};

// The development key of the shipped settings, which must never reach the output.
std::string GameSettingsKey() {
    // The value is cut out by plain text search, not by a JSON parser, so the marker must match
    // the file's spacing exactly. The value runs from just after the marker to the next quote; if
    // the marker is absent the result is empty, and the caller's check of the length stops the
    // test.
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
    // The prefix becomes part of a shell command, so the shell expands variables in it, such as
    // ${LSAN_OPTIONS} in k_WindowWithoutSound. A caller that passes an environment must choose the
    // display itself, as nothing is unset then.
    const std::string environment = i_Environment.empty() ? "env -u DISPLAY -u WAYLAND_DISPLAY " : "env " + i_Environment + " ";
    // The arguments are not quoted: the shell splits them at spaces, which lets one string carry
    // many options but means that paths passed here must hold no spaces or shell characters.
    const std::string command = environment + std::string(RD_APP_PATH) + " " + i_Args + " 2>&1";
    Result result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer{};
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) result.Output.append(buffer.data(), n);
    // The output is read to its end before pclose waits for the exit. In the other order a program
    // with more output than the pipe holds would block on writing and never exit.
    const int status = pclose(pipe);
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Gives each test a folder of its own, named after the process and the test, so that tests run in
// parallel processes do not share a save. Runs within one test that pass DataDir() do share it,
// which is how a later run or dump sees what an earlier one stored.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Dir = fs::temp_directory_path() /
                ("rd-program-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an aborted process with the same number would otherwise lend its save
        // to this test.
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
    }
    void TearDown() override { fs::remove_all(m_Dir); }
    // SetUp creates the parent folder but not "data" itself, so the first run of a test finds no
    // save at all.
    std::string DataDir() const { return "--data-dir " + (m_Dir / "data").string(); }
    fs::path m_Dir;
};

TEST_F(ProgramTest, LaunchesAreCountedAndTheInstallDateIsKept) {
    ASSERT_EQ(RunProgram("--headless --frames 30 " + DataDir()).Status, 0);
    const Result first = RunProgram("--dump-store " + DataDir());
    ASSERT_EQ(first.Status, 0);
    // The tab before and the line break after the number pin the whole value: "\t1\n" matches
    // neither 10 nor 11.
    EXPECT_NE(first.Output.find("GameLaunchCount\tint\t1\n"), std::string::npos) << first.Output;
    EXPECT_NE(first.Output.find("FlushDeviceConfig\ttext\t1\n"), std::string::npos) << first.Output;
    std::smatch installed;
    // This must be an assertion that stops the test, because the captured date is used again
    // below. The match points into first.Output, so that string has to stay alive and unchanged
    // until then.
    ASSERT_TRUE(std::regex_search(first.Output, installed,
                                  std::regex("DateInstalled\ttext\t(\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2})\n")))
        << first.Output;

    ASSERT_EQ(RunProgram("--headless --frames 5 " + DataDir()).Status, 0);
    const Result second = RunProgram("--dump-store " + DataDir());
    EXPECT_NE(second.Output.find("GameLaunchCount\tint\t2\n"), std::string::npos) << second.Output;
    // The date of the first launch is looked up word for word in the second dump; a second launch
    // that wrote its own time would fail here once the clock had moved on by a second.
    EXPECT_NE(second.Output.find("DateInstalled\ttext\t" + installed[1].str() + "\n"), std::string::npos);

    // Sorted by key.
    std::vector<std::string> keys;
    std::istringstream lines(second.Output);
    // The key is what stands before the first tab. A line without a tab would be taken whole, and
    // so would still take part in the order check.
    for (std::string line; std::getline(lines, line);) keys.push_back(line.substr(0, line.find('\t')));
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
}

TEST_F(ProgramTest, BadOptionsExitWithStatusTwoAndTheUsage) {
    // The cases are an unknown option, an option whose value is missing (with and without a number
    // expected), a negative count and a word in place of a number.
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
    // The test damages a copy, so the source assets stay intact for the other tests.
    fs::copy(RD_SOURCE_ASSETS_DIR, assets, fs::copy_options::recursive);
    // The whole file is replaced by one setting of the wrong type, text where a number belongs.
    // The message must then give the place inside the JSON as a path, here /Input/SwipeThreshold.
    std::ofstream(assets / "game_config.json") << R"({"Input": {"SwipeThreshold": "high"}})";
    const Result r = RunProgram("--headless --frames 1 --assets " + assets.string() + " " + DataDir());
    EXPECT_EQ(r.Status, 2);
    EXPECT_NE(r.Output.find("game_config.json"), std::string::npos) << r.Output;
    EXPECT_NE(r.Output.find("/Input/SwipeThreshold"), std::string::npos) << r.Output;
    EXPECT_FALSE(fs::exists(m_Dir / "data" / "store.db")); // nothing ran

    // With the file gone there is no place inside it to report, so only the status and the file
    // name are checked.
    fs::remove(assets / "game_config.json");
    const Result missing = RunProgram("--headless --frames 1 --assets " + assets.string() + " " + DataDir());
    EXPECT_EQ(missing.Status, 2);
    EXPECT_NE(missing.Output.find("game_config.json"), std::string::npos) << missing.Output;
}

TEST_F(ProgramTest, GarbageStoreIsMovedAsideAndTheGameStartsAfresh) {
    // A real save is made first, with a launch count of 1. If any of it survived the damage, the
    // final count would be 2 rather than 1.
    ASSERT_EQ(RunProgram("--headless --frames 1 " + DataDir()).Status, 0);
    // A garbage store is moved aside and the game starts afresh.
    const fs::path store = m_Dir / "data" / "store.db";
    // SQLite keeps recent changes in these side files. They are removed so that the garbage stands
    // alone, without a journal beside it that belongs to the real store. Removing a file that is
    // not there is no error.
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
    // With marker "2" the value written by hand must be gone after one run; with marker "1" it
    // must still be there. The folder is wiped between the cases so that neither sees the other's
    // store.
    for (Case c : {Case{"2", false}, Case{"1", true}}) {
        fs::remove_all(m_Dir / "data");
        {
            // The inner block ends the store's life before the program starts, so the program is
            // not reading a file this process still has open.
            auto kv = engine::KeyValueStore::OpenFile(store);
            kv->SetInt("IsBannerEnabled", 1);
            kv->SetString("FlushDeviceConfig", c.Marker);
        }
        ASSERT_EQ(RunProgram("--headless --frames 1 " + DataDir()).Status, 0);
        const Result dump = RunProgram("--dump-store " + DataDir());
        EXPECT_NE(dump.Output.find("FlushDeviceConfig\ttext\t1\n"), std::string::npos) << dump.Output;
        // Both sides are booleans: whether the line was found must equal what the case expects, so
        // one check covers the kept and the dropped value.
        EXPECT_EQ(dump.Output.find("IsBannerEnabled\tint\t1\n") != std::string::npos, c.Kept) << c.Marker;
    }
}

TEST_F(ProgramTest, AdNetworkStartsAfterTheTimeoutAndAnEmptyNetworkBreaksNothing) {
    // The two runs bracket the start of the ad network: after 200 frames it must not have started,
    // after 600 it must have, and an ad must have loaded as well.
    const Result early = RunProgram("--headless --verbose --frames 200 --ads fill=1 " + DataDir());
    EXPECT_EQ(early.Output.find("ad network: initialised"), std::string::npos) << early.Output;
    const Result filled = RunProgram("--headless --verbose --frames 600 --ads fill=1,latency=0.2 " + DataDir());
    EXPECT_EQ(filled.Status, 0);
    EXPECT_NE(filled.Output.find("ad network: initialised"), std::string::npos) << filled.Output;
    EXPECT_NE(filled.Output.find("loaded"), std::string::npos) << filled.Output;

    // With a fill of 0 no ad may load and no reward may be granted, yet all six games must be
    // played to the end, so the game cannot be waiting for an ad that never comes.
    const Result empty = RunProgram("--autoplay all --verbose --games 6 --seed 4 --ads fill=0 " + DataDir());
    EXPECT_EQ(empty.Status, 0) << empty.Output;
    EXPECT_EQ(empty.Output.find("watched: reward granted"), std::string::npos);
    EXPECT_EQ(empty.Output.find("loaded"), std::string::npos);
    EXPECT_NE(empty.Output.find("game 6 ends"), std::string::npos) << empty.Output;

    const std::string key = GameSettingsKey();
    // Guards the search below: if the key were not found in the settings, or were cut at the wrong
    // quote, looking for its beginning would prove nothing.
    ASSERT_EQ(key.size(), 86u);
    // The first eight characters are enough to search for, and they also catch a key that is
    // printed shortened.
    for (const Result* r : {&early, &filled, &empty}) EXPECT_EQ(r->Output.find(key.substr(0, 8)), std::string::npos);

    const Result bad = RunProgram("--ads fill=2 " + DataDir());
    EXPECT_EQ(bad.Status, 2);
    EXPECT_NE(bad.Output.find("fill"), std::string::npos) << bad.Output;
}

TEST_F(ProgramTest, ScriptedPlayReplaysByteForByteFromItsSeed) {
    Result first = RunProgram("--autoplay all --games 4 --seed 11");
    Result second = RunProgram("--autoplay all --games 4 --seed 11");
    ASSERT_EQ(first.Status, 0) << first.Output;
    // rfind with position 0 can match only at the very start, so this reads as "begins with" and
    // does not scan the rest of the output.
    EXPECT_EQ(first.Output.rfind("seed 11\n", 0), 0u) << first.Output.substr(0, 200);
    // The run ends with one summary line whose wall time differs from run to run; the rest is the same.
    const std::regex summary("(^|\n)4 games, (\\d+) frames, (\\d+m)?\\d+s of play in \\d+\\.\\d\\d s: [0-9.]+x real time\n");
    std::smatch firstSummary;
    std::smatch secondSummary;
    ASSERT_TRUE(std::regex_search(first.Output, firstSummary, summary)) << first.Output.substr(first.Output.size() - 300);
    ASSERT_TRUE(std::regex_search(second.Output, secondSummary, summary));
    // Group 2 of the pattern is the frame count. It is compared here because the replacement below
    // removes it along with the summary line.
    EXPECT_EQ(firstSummary[2], secondSummary[2]) << "the same frames";
    // The pattern also takes in the line break before the summary, and $1 puts it back: "game 4
    // ends\n4 games, ...\n" becomes "game 4 ends\n". Without it the preceding line would lose its
    // end.
    first.Output = std::regex_replace(first.Output, summary, "$1");
    second.Output = std::regex_replace(second.Output, summary, "$1");
    EXPECT_EQ(first.Output, second.Output);
    for (const char* expected : {"screens StartScreenCanvas", "spin ", "round 1 ", "balance $", "game 4 ends"})
        EXPECT_NE(first.Output.find(expected), std::string::npos) << expected;
    // A run given no seed must still print the one it used as its first line, since that is what
    // allows the run to be repeated.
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
        // The country is remembered from the line that names the tournament, because the line that
        // reports the win does not supply it here. The later win is thus credited to the country
        // named last.
        if (const auto at = line.find(marker); at != std::string::npos) country = line.substr(at + marker.size());
        if (line.find("ends: tournament won") != std::string::npos) won.push_back(country);
    }
    // With no win the loop below would check nothing, so a change in play that makes this seed
    // lose must be noticed here.
    ASSERT_FALSE(won.empty()) << "this seed is expected to win at least one tournament";
    const Result dump = RunProgram("--dump-store " + DataDir());
    // The country's name is itself the key in the store, with the value 1 for a won tournament.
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
        // Takes the first name after the eight characters of "screens ". For "screens BetCanvas,
        // ..." the comma is at 17, so 17 - 8 = 9 characters give "BetCanvas"; with no comma the
        // rest of the line is taken.
        const std::string first = line.substr(8, line.find(',') == std::string::npos ? std::string::npos : line.find(',') - 8);
        EXPECT_TRUE(std::any_of(files.begin(), files.end(), [&](const std::string& f) { return f.find(first) != std::string::npos; }))
            << first;
    }
    for (const std::string& file : files) {
        SDL_Surface* image = IMG_Load((shots / file).string().c_str());
        ASSERT_NE(image, nullptr) << file;
        // The loaded picture may have any pixel layout. Converting it to 32 bits per pixel lets
        // one uint32_t stand for one pixel, so that the set below counts distinct colours.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0);
        const auto* pixels = static_cast<const uint32_t*>(rgba->pixels);
        const std::size_t count = static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h);
        std::set<uint32_t> colours(pixels, pixels + count);
        EXPECT_GT(colours.size(), 8u) << file << " looks blank";
        // The conversion returns a new surface and leaves the loaded one alone, so both have to be
        // freed.
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(image);
    }
}

// Every line of the output is a warning or an error of the log.
void ExpectOnlyWarningsAndErrors(const std::string& i_Output) {
    // Empty output passes, as there is no line to check, while a blank line fails because it
    // carries neither prefix.
    std::istringstream lines(i_Output);
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(line.rfind("[warning] ", 0) == 0 || line.rfind("[error] ", 0) == 0) << line;
}

// A window on the video system's offscreen driver, with a sound device that does not exist, so the
// sound library complains as on a machine without sound. Under the leak checker its summary of
// suppressed reports is left out, being no output of the program's.
constexpr const char* k_WindowWithoutSound =
    "SDL_VIDEODRIVER=dummy DISPLAY=:99 SDL_AUDIODRIVER=alsa AUDIODEV=rd-no-such-device "
    "LSAN_OPTIONS=${LSAN_OPTIONS}:print_suppressions=0";

TEST_F(ProgramTest, WindowRunsItsFramesAndSavesOnClose) {
    // A window starts with the splash and the loading bar, which hands over after about two seconds.
    const Result run = RunProgram("--frames 240 " + DataDir(), k_WindowWithoutSound);
    ASSERT_EQ(run.Status, 0) << run.Output;
    ExpectOnlyWarningsAndErrors(run.Output);
    // The dump is a separate process, so it can see the launch count only if the window run really
    // wrote it to disk.
    const Result dump = RunProgram("--dump-store " + DataDir());
    EXPECT_NE(dump.Output.find("GameLaunchCount\tint\t1\n"), std::string::npos) << dump.Output;
}

// Every file in the folder, by name, with its bytes; SQLite's shared-memory index beside a journal
// is listed but not compared, as any reader may update it.
std::map<std::string, std::string> Snapshot(const fs::path& i_Folder) {
    std::map<std::string, std::string> files;
    // A missing folder counts as an empty one; the directory iterator would throw on it.
    if (!fs::exists(i_Folder)) return files;
    for (const auto& item : fs::recursive_directory_iterator(i_Folder)) {
        const std::string name = fs::relative(item.path(), i_Folder).string();
        // Folders and "-shm" files keep this placeholder as their content, so they appear in a
        // comparison when they come or go but not when their bytes change.
        std::string bytes = "<folder>";
        if (item.is_regular_file() && !name.ends_with("-shm")) {
            std::ifstream in(item.path(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        files[name] = bytes;
    }
    return files;
}

TEST_F(ProgramTest, DumpStoreChangesNothingAndSaysWhatIsWrong) {
    // Each case starts from a real save, which Make then alters. Message is looked for only when
    // Status is not 0, so the successful cases leave it empty.
    struct Case {
        const char* Name;
        std::function<void(const fs::path&)> Make; // given the store file
        int Status;
        const char* Message;
    };
    const Case cases[] = {
        {"saved game", [](const fs::path&) {}, 0, ""},
        {"journal left by a crash",
         [](const fs::path& i_File) {
             // A writer that ends without closing leaves its last commit in the journal only.
             const pid_t child = ::fork();
             // The writer has to be another process: leaving by _exit runs no destructors, so the
             // store is never closed and its commit is not folded into the main file. The parent
             // waits for it before going on.
             if (child == 0) {
                 auto store = engine::KeyValueStore::OpenFile(i_File);
                 store->SetString("InJournal", "yes");
                 store->Commit();
                 ::_exit(0);
             }
             ::waitpid(child, nullptr, 0);
         },
         0, ""},
        {"garbage", [](const fs::path& i_File) { std::ofstream(i_File, std::ios::trunc) << "not a database"; }, 1,
         "is damaged"},
        {"folder in its place",
         [](const fs::path& i_File) {
             // The file must go first, since a folder cannot be created where a file stands.
             fs::remove(i_File);
             fs::create_directories(i_File / "inside");
         },
         1, "cannot read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(m_Dir / "data");
        ASSERT_EQ(RunProgram("--headless --frames 2 " + DataDir()).Status, 0);
        const fs::path store = m_Dir / "data" / "store.db";
        c.Make(store);
        // Taken after Make and before the dump, so a difference afterwards can come only from the
        // dump, be it a repair, a moved file or a new side file.
        const auto before = Snapshot(m_Dir / "data");
        const Result dump = RunProgram("--dump-store " + DataDir());
        EXPECT_EQ(dump.Status, c.Status) << dump.Output;
        EXPECT_EQ(Snapshot(m_Dir / "data"), before);
        if (c.Status == 0) {
            EXPECT_NE(dump.Output.find("GameLaunchCount\tint\t1\n"), std::string::npos) << dump.Output;
        } else {
            EXPECT_NE(dump.Output.find(c.Message), std::string::npos) << dump.Output;
            EXPECT_NE(dump.Output.find(store.string()), std::string::npos) << dump.Output;
            // A failed dump must not print part of the save before its error.
            EXPECT_EQ(dump.Output.find("GameLaunchCount"), std::string::npos) << dump.Output;
        }
    }
    // In the loop the launch count may come from the main file, so it does not show that the
    // journal was read. Here the store is made by the child alone, and its value must appear in
    // the dump. The case is picked by position, so the order of the table matters.
    const Result journal = [&] {
        fs::remove_all(m_Dir / "data");
        cases[1].Make(m_Dir / "data" / "store.db");
        return RunProgram("--dump-store " + DataDir());
    }();
    EXPECT_NE(journal.Output.find("InJournal\ttext\tyes\n"), std::string::npos) << journal.Output;
}

TEST_F(ProgramTest, DumpStorePrintsEachKeyOnOneLine) {
    {
        auto store = engine::KeyValueStore::OpenFile(m_Dir / "data" / "store.db");
        store->SetString("tab\there", "two\nlines\\ \r\x01\x7f end");
        // The length is given because the text holds a zero byte: "nul", the zero and "key" make
        // 7. Without it the string would end at the zero and the key would be just "nul".
        store->SetString(std::string("nul\0key", 7), "ünï");
        store->SetInt("plain", 3);
    }
    const Result dump = RunProgram("--dump-store " + DataDir());
    ASSERT_EQ(dump.Status, 0) << dump.Output;
    // The entire output is compared, which also fixes the order by key and rules out further
    // lines. Control characters and backslashes come out as escapes, while the UTF-8 letters pass
    // unchanged.
    EXPECT_EQ(dump.Output, "nul\\x00key\ttext\tünï\n"
                           "plain\tint\t3\n"
                           "tab\\there\ttext\ttwo\\nlines\\\\ \\r\\x01\\x7f end\n");
}

TEST_F(ProgramTest, SecondGameOnOneDataFolderSaysItIsInUseAndExitsTwo) {
    ASSERT_EQ(RunProgram("--headless --frames 2 " + DataDir()).Status, 0);
    const auto saved = Snapshot(m_Dir / "data");
    {
        // The lock is held by this process until the block ends, standing in for a first game that
        // is still running.
        const engine::FolderLock first = engine::FolderLock::Acquire(m_Dir / "data");
        ASSERT_EQ(first.Result(), engine::FolderLock::Outcome::Held);
        for (const char* args : {"--headless --frames 2 ", "--autoplay bet --seed 1 "}) {
            const Result second = RunProgram(args + DataDir());
            EXPECT_EQ(second.Status, 2) << args;
            EXPECT_NE(second.Output.find("is in use"), std::string::npos) << second.Output;
            EXPECT_NE(second.Output.find((m_Dir / "data").string()), std::string::npos) << second.Output;
        }
        // The snapshot covers names as well as bytes, so a refused game may neither change the
        // save nor leave a new file behind.
        EXPECT_EQ(Snapshot(m_Dir / "data"), saved);
        // Reading the save needs no lock.
        EXPECT_EQ(RunProgram("--dump-store " + DataDir()).Status, 0);
    }
    // The lock file stays behind; with no one holding it, the next game starts.
    ASSERT_TRUE(fs::exists(m_Dir / "data" / engine::FolderLock::k_FileName));
    const Result next = RunProgram("--headless --frames 2 " + DataDir());
    EXPECT_EQ(next.Status, 0) << next.Output;
    // The count is 2, not 4: the two refused runs were not counted as launches.
    EXPECT_NE(RunProgram("--dump-store " + DataDir()).Output.find("GameLaunchCount\tint\t2\n"), std::string::npos);
}

// Runs the shell script in a mount namespace of its own (so what it mounts vanishes with it), with
// $PROGRAM naming the game; empty output and status -2 when this machine does not allow it.
Result RunIsolated(const std::string& i_Script) {
    // A trial run tells whether this machine allows mount namespaces at all. Private propagation
    // keeps mounts made inside from spreading back to the rest of the system.
    if (std::system("unshare -m --propagation private true >/dev/null 2>&1") != 0) return {-2, ""};
    const fs::path script = fs::temp_directory_path() / ("rd-isolated-" + std::to_string(::getpid()) + ".sh");
    // The stream is a temporary that closes at the end of the statement, so the script is fully
    // written before the shell reads it.
    std::ofstream(script) << "PROGRAM='" << RD_APP_PATH << "'\n" << i_Script << '\n';
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY unshare -m --propagation private sh " +
                                script.string() + " 2>&1";
    Result result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe) {
        std::array<char, 4096> buffer{};
        while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) result.Output.append(buffer.data(), n);
        const int status = pclose(pipe);
        result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::remove(script);
    return result;
}

TEST_F(ProgramTest, UnwritableDataFolderIsReportedEvenWithDebugLogsOffAndTheRunFails) {
    // The settings switch off debug output: errors must show regardless.
    const fs::path assets = m_Dir / "assets";
    fs::copy(RD_SOURCE_ASSETS_DIR, assets, fs::copy_options::recursive);
    {
        std::ifstream in(assets / "game_settings.json");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string on = "\"IsDebugEnabled\": true";
        // Stops the test if the settings no longer hold this text, since replacing at a position
        // that was not found would throw.
        ASSERT_NE(text.find(on), std::string::npos);
        text.replace(text.find(on), on.size(), "\"IsDebugEnabled\": false");
        std::ofstream(assets / "game_settings.json", std::ios::trunc) << text;
    }
    const std::string data = (m_Dir / "data").string();
    // $PROGRAM is left for the shell to expand; RunIsolated sets it in the first line of the
    // script.
    const std::string run = "\"$PROGRAM\" --headless --frames 5 --assets '" + assets.string() + "' --data-dir '" + data + "'";
    struct Case {
        const char* Name;
        std::string Script;
    };
    // Each script exits with 99 if its mounts cannot be set up, which the loop takes as a reason
    // to skip. The second keeps the game's status in a variable, as the cp that follows would
    // replace it. That copy goes to the ".full" folder, outside the mounted file system, because
    // what is inside it is lost when the namespace ends.
    const Case cases[] = {
        {"read-only folder", "mount --bind '" + data + "' '" + data + "' && mount -o remount,bind,ro '" + data + "' '" +
                                 data + "' || exit 99\n" + run},
        // The save is copied onto a small file system that is then filled up.
        {"full disk", "mkdir -p '" + data + ".full' && cp -a '" + data + "/.' '" + data + ".full/' && mount -t tmpfs -o size=256k tmpfs '" + data +
                          "' && cp -a '" + data + ".full/.' '" + data + "/' || exit 99\n"
                          "dd if=/dev/zero of='" + data + "/filler' bs=4k >/dev/null 2>&1\n" +
                          run + "\nstatus=$?\ncp '" + data + "/store.db' '" + data + ".full/after.db'\nexit $status"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(m_Dir / "data");
        // The presence of after.db in this folder decides below how the save is checked, so a copy
        // from an earlier case must not remain.
        fs::remove_all(data + ".full");
        ASSERT_EQ(RunProgram("--headless --frames 2 " + DataDir()).Status, 0);
        const auto saved = Snapshot(m_Dir / "data");
        const std::string savedStore = saved.at("store.db");

        const Result r = RunIsolated(c.Script);
        // GTEST_SKIP leaves the whole test, not just this case, so the remaining cases are not
        // tried either.
        if (r.Status == -2 || r.Status == 99) GTEST_SKIP() << "mounting is not allowed here: " << r.Output;
        EXPECT_NE(r.Status, 0) << r.Output;
        EXPECT_NE(r.Output.find("cannot write"), std::string::npos) << r.Output;
        EXPECT_NE(r.Output.find("could not be saved"), std::string::npos) << r.Output;
        // The older save is untouched, and still the one the next run reads.
        if (fs::exists(data + ".full/after.db")) {
            // On the full disk the game worked on a mounted copy, and the real folder would look
            // unchanged whatever happened. The store copied out of the mount is therefore the one
            // to compare.
            std::ifstream in(data + ".full/after.db", std::ios::binary);
            EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), savedStore);
        } else {
            EXPECT_EQ(Snapshot(m_Dir / "data"), saved);
        }
        // The count of 1 comes from the run before the script; a 2 would mean that the failed run
        // had been saved after all.
        EXPECT_NE(RunProgram("--dump-store " + DataDir()).Output.find("GameLaunchCount\tint\t1\n"), std::string::npos);
    }
}

TEST_F(ProgramTest, DebugLinesComeOnlyWithVerbose) {
    const Result quiet = RunProgram("--headless --frames 30 " + DataDir());
    ASSERT_EQ(quiet.Status, 0) << quiet.Output;
    // RunProgram joins both output streams, so this demands silence on standard error too.
    EXPECT_EQ(quiet.Output, "");
    const Result verbose = RunProgram("--headless --verbose --frames 30 " + DataDir());
    ASSERT_EQ(verbose.Status, 0) << verbose.Output;
    EXPECT_NE(verbose.Output.find("[info] "), std::string::npos) << verbose.Output;
    EXPECT_NE(verbose.Output.find("IsAdsEnabled = true"), std::string::npos) << verbose.Output;
    // The sound library's messages become debug lines.
    const Result window = RunProgram("--verbose --frames 30 " + DataDir(), k_WindowWithoutSound);
    ASSERT_EQ(window.Status, 0) << window.Output;
    EXPECT_NE(window.Output.find("[info] audio: ALSA "), std::string::npos) << window.Output;
    EXPECT_NE(RunProgram("--help").Output.find("--verbose"), std::string::npos);
}

} // namespace
