#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <optional>
#include <string>
#include <vector>

// The program's options, parsed from argv. Parse throws UsageError for an unknown option or a bad value.
struct CommandLine {
    bool Help = false;
    bool Headless = false;
    // A headless run shows the splash and the loading scene first, as a window always does.
    bool Splash = false;
    bool LoadingOnly = false;
    std::optional<int> Frames;
    std::filesystem::path DataDir;
    bool DataDirGiven = false;
    bool DumpStore = false;
    std::filesystem::path AnalyticsReportDir; // non-empty: print the analytics report of that data folder
    std::filesystem::path AssetsDir; // empty: found next to the executable or in the source tree
    std::optional<std::string> AutoplayMode; // "tournament", "bet" or "all"
    int Games = 1;
    std::optional<uint64_t> Seed;
    std::filesystem::path ScreenshotDir; // empty: no screenshots
    int ScreenshotWidth = 540;
    int ScreenshotHeight = 960;
    std::string AdsSettings; // "KEY=VALUE,..." over the settings file's ad network section
    // Start of the simulated clock of headless runs, "yyyy-MM-dd HH:mm:ss"; empty: the fixed default.
    std::string ClockStart;
    // The balance simulator: games to play, worker threads (0: every core), games per simulated
    // player, output format and an optional plot.
    std::optional<long> Simulate;
    int Threads = 0;
    int Career = 10;
    std::string Format = "table";
    std::string Plays = "all";
    std::filesystem::path Plot;
    // Replays: a window run's recording and transcript files, a recording to play back headless,
    // and the transcript it must give.
    std::filesystem::path Record;
    std::filesystem::path Transcript;
    std::filesystem::path Replay;
    std::filesystem::path Expect;
    bool Verbose = false;    // the log's debug lines too, not only its warnings and errors

    static CommandLine Parse(const std::vector<std::string>& i_Args);
    // True when nothing but the defaults was asked for.
    bool NoOptions = true;
    static std::string Usage();
    // $XDG_DATA_HOME/revolver-duel, else ~/.local/share/revolver-duel.
    static std::filesystem::path DefaultDataDir();
};

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
