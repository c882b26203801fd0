/*
 * Turns the program's arguments into one CommandLine value, or throws UsageError. Parse starts
 * from the defaults, checks the encoding of the whole list, reads the options from left to right,
 * and last tests the options that exclude or need each other. The small parsers in the anonymous
 * namespace refuse anything left over after the digits. A value option given twice keeps the later
 * value.
 */
#include "app/CommandLine.h"

#include "engine/core/Utf8Text.h"
#include "frame/DateTimeText.h"
#include "sdk/ads/AdNetworkSettings.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace {
// from_chars skips no spaces and takes no plus sign, and the ptr test refuses leftovers: "12"
// gives 12, while "12x" stops at the x and throws. "-3" parses and is caught by the sign test; an
// empty text or one too large for int sets ec. Zero passes, so options that need 1 or more test
// that themselves.
int ParseCount(const std::string& i_Option, const std::string& i_Value) {
    int value = 0;
    const auto* end = i_Value.data() + i_Value.size();
    auto [ptr, ec] = std::from_chars(i_Value.data(), end, value);
    if (ec != std::errc() || ptr != end || value < 0)
        throw UsageError(i_Option + " needs a whole number of 0 or more, not " + engine::Utf8Text::Quote(i_Value));
    return value;
}
// "WxH", each side from 1 to 8192 pixels.
void ParseSize(const std::string& i_Value, int& o_Width, int& o_Height) {
    const auto fail = [&] { return UsageError("--screenshot-size needs WIDTHxHEIGHT in pixels, not " + engine::Utf8Text::Quote(i_Value)); };
    // The first 'x' splits the text: "540x960" has it at 3, so the sides are 0 to 3 and 4 to 7. In
    // "1x2x3" the second side is "2x3", where parsing stops early and throws.
    const std::size_t x = i_Value.find('x');
    if (x == std::string::npos) throw fail();
    const auto side = [&](std::size_t i_From, std::size_t i_To) {
        int value = 0;
        const char* begin = i_Value.data() + i_From;
        const char* end = i_Value.data() + i_To;
        auto [ptr, ec] = std::from_chars(begin, end, value);
        if (begin == end || ec != std::errc() || ptr != end || value < 1 || value > 8192) throw fail();
        return value;
    };
    o_Width = side(0, x);
    o_Height = side(x + 1, i_Value.size());
}
// The whole 64-bit range is open, up to 18446744073709551615; one more sets ec. No sign test is
// needed because from_chars takes no minus for an unsigned type.
uint64_t ParseSeed(const std::string& i_Value) {
    uint64_t value = 0;
    const auto* end = i_Value.data() + i_Value.size();
    auto [ptr, ec] = std::from_chars(i_Value.data(), end, value);
    if (ec != std::errc() || ptr != end || i_Value.empty())
        throw UsageError("--seed needs a whole number of 0 or more, not " + engine::Utf8Text::Quote(i_Value));
    return value;
}
} // namespace

// Each element is matched as an option, so the list must not hold the program's own name.
// NoOptions is worked out from the raw list and is true for an empty one too, as all_of holds over
// nothing.
CommandLine CommandLine::Parse(const std::vector<std::string>& i_Args) {
    CommandLine cl;
    cl.DataDir = DefaultDataDir();
    // --verbose changes what is printed, not what runs.
    cl.NoOptions = std::all_of(i_Args.begin(), i_Args.end(), [](const std::string& a) { return a == "--verbose"; });
    // Values are printed, passed to the ad network's settings and used as file names; text that
    // is not UTF-8 is refused here rather than failing somewhere deeper.
    for (std::size_t i = 0; i < i_Args.size(); ++i) {
        // This pass covers the whole list before options are read, so bad bytes in argument 3 are
        // reported ahead of an unknown option in argument 1. The position counts from 1.
        if (!engine::Utf8Text::IsValid(i_Args[i]))
            throw UsageError("argument " + std::to_string(i + 1) + " is not valid UTF-8: " + engine::Utf8Text::Quote(i_Args[i]));
    }
    // An index loop, because value() moves i past the word it hands out: for --frames 60
    // --headless, i goes from 0 to 1 inside the branch and the loop's step then reaches --headless
    // at 2.
    for (std::size_t i = 0; i < i_Args.size(); ++i) {
        const std::string& arg = i_Args[i];
        // Takes the next argument whatever it looks like, even one starting with dashes. A second
        // call would move on again, so a branch calls it once. arg still refers to the option
        // after the move, which keeps the messages right.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= i_Args.size()) throw UsageError(arg + " needs a value");
            return i_Args[++i];
        };
        if (arg == "--help" || arg == "-h") cl.Help = true;
        else if (arg == "--headless") cl.Headless = true;
        else if (arg == "--splash") cl.Splash = true;
        else if (arg == "--loading") cl.Splash = cl.LoadingOnly = true;
        else if (arg == "--frames") cl.Frames = ParseCount(arg, value());
        else if (arg == "--data-dir") {
            const std::string& dir = value();
            if (dir.empty()) throw UsageError("--data-dir needs a folder");
            cl.DataDir = dir;
            cl.DataDirGiven = true;
        } else if (arg == "--assets") {
            const std::string& dir = value();
            // An empty AssetsDir stands for the default search, so an empty value is refused
            // instead of passing as no option at all.
            if (dir.empty()) throw UsageError("--assets needs a folder");
            cl.AssetsDir = dir;
        } else if (arg == "--autoplay") {
            const std::string& mode = value();
            if (mode != "tournament" && mode != "bet" && mode != "all")
                throw UsageError("--autoplay needs tournament, bet or all, not " + engine::Utf8Text::Quote(mode));
            cl.AutoplayMode = mode;
        } else if (arg == "--games") {
            cl.Games = ParseCount(arg, value());
            if (cl.Games < 1) throw UsageError("--games needs 1 or more");
        } else if (arg == "--seed") cl.Seed = ParseSeed(value());
        else if (arg == "--screenshot-dir") {
            const std::string& dir = value();
            if (dir.empty()) throw UsageError("--screenshot-dir needs a folder");
            cl.ScreenshotDir = dir;
        } else if (arg == "--screenshot-size") {
            ParseSize(value(), cl.ScreenshotWidth, cl.ScreenshotHeight);
        } else if (arg == "--ads") {
            // The text itself is kept; it is parsed here only for the check, and the result is
            // dropped. An invalid_argument becomes a UsageError that names the option, so callers
            // have one type to catch for bad options.
            cl.AdsSettings = value();
            try {
                (void)sdk::ads::AdNetworkSettings::FromText(cl.AdsSettings);
            } catch (const std::invalid_argument& e) {
                throw UsageError(std::string("--ads: ") + e.what());
            }
        }
        else if (arg == "--clock-start") {
            const std::string& start = value();
            // Only the zero-padded 24-hour form, so what is typed is what the clock shows.
            const auto time = ZorvikSDKSlim::DateTimeText::Parse(start);
            // The parsed time is written back and must equal the input, so a spelling the parser
            // might accept but the formatter would not produce, such as a one-digit month, is
            // refused. The empty test comes first because *time needs a value.
            if (!time || ZorvikSDKSlim::DateTimeText::FormatSortable(*time) != start)
                throw UsageError("--clock-start needs \"yyyy-MM-dd HH:mm:ss\", not \"" + start + "\"");
            cl.ClockStart = start;
        }
        else if (arg == "--simulate") {
            cl.Simulate = ParseCount(arg, value());
            if (*cl.Simulate < 1) throw UsageError("--simulate needs 1 or more games");
        } else if (arg == "--threads") {
            cl.Threads = ParseCount(arg, value());
            // A typed 0 is refused; the default of 0, meaning every core, is reached by leaving
            // the option out.
            if (cl.Threads < 1) throw UsageError("--threads needs 1 or more");
        } else if (arg == "--career") {
            cl.Career = ParseCount(arg, value());
            if (cl.Career < 1) throw UsageError("--career needs 1 or more games");
        } else if (arg == "--format") {
            cl.Format = value();
            if (cl.Format != "table" && cl.Format != "csv" && cl.Format != "json")
                throw UsageError("--format needs table, csv or json, not \"" + cl.Format + "\"");
        } else if (arg == "--plays") {
            cl.Plays = value();
            if (cl.Plays != "tournament" && cl.Plays != "bet" && cl.Plays != "all")
                throw UsageError("--plays needs tournament, bet or all, not \"" + cl.Plays + "\"");
        } else if (arg == "--plot") {
            const std::string& file = value();
            if (file.empty()) throw UsageError("--plot needs a file");
            cl.Plot = file;
        }
        else if (arg == "--record" || arg == "--transcript" || arg == "--replay" || arg == "--expect") {
            const std::string file = value();
            // The checks after the loop read an empty path as not given, so an empty name must not
            // get that far.
            if (file.empty()) throw UsageError(arg + " needs a file");
            (arg == "--record" ? cl.Record : arg == "--transcript" ? cl.Transcript : arg == "--replay" ? cl.Replay : cl.Expect) = file;
        }
        else if (arg == "--dump-store") cl.DumpStore = true;
        else if (arg == "--analytics-report") {
            const std::string& dir = value();
            if (dir.empty()) throw UsageError("--analytics-report needs a folder");
            cl.AnalyticsReportDir = dir;
        }
        else if (arg == "--verbose") cl.Verbose = true;
        else throw UsageError("unknown option " + engine::Utf8Text::Quote(arg));
    }
    // Rules between options wait until all are read, so --expect may stand before or after its
    // --replay.
    if (!cl.Expect.empty() && cl.Replay.empty()) throw UsageError("--expect goes with --replay");
    // --record and --transcript may be used together, but not with an option that runs without a
    // window. AutoplayMode and Simulate are optionals, so this tests whether they were given.
    if ((!cl.Record.empty() || !cl.Transcript.empty()) && (cl.Headless || cl.AutoplayMode || !cl.Replay.empty() || cl.Simulate))
        throw UsageError("--record and --transcript are for a game played in a window");
    if (!cl.Replay.empty() && (cl.AutoplayMode || cl.Simulate))
        throw UsageError("--replay plays a recording; it does not go with --autoplay or --simulate");
    return cl;
}

// The text is written by hand and shares nothing with Parse or the field defaults: a new option or
// a changed default, such as the 540x960 picture size, must be edited here too.
std::string CommandLine::Usage() {
    return "usage: revolver-duel [options]\n"
           "  --headless        run without a window\n"
           "  --splash          start headless as a window does: the splash, then the loading bar\n"
           "  --loading         start headless through the loading bar alone, without the splash\n"
           "  --frames N        run N frames with a fixed step, then exit\n"
           "  --data-dir DIR    where the saved game lives (default: $XDG_DATA_HOME/revolver-duel\n"
           "                    or ~/.local/share/revolver-duel)\n"
           "  --assets DIR      folder of the game's data files (default: assets/ next to the\n"
           "                    program, else the project's assets/)\n"
           "  --autoplay MODE   play headless with a scripted player: tournament, bet or all\n"
           "  --games N         games the scripted player plays (default 1)\n"
           "  --seed S          seed of the game's random draws (default: drawn and printed)\n"
           "  --ads K=V,...     ad network behaviour: fill, latency, init_latency, load_latency,\n"
           "                    show_latency, network_error, display_failure, length, banner\n"
           "  --screenshot-dir DIR  write a PNG of the frame each time the shown screens change\n"
           "  --screenshot-size WxH  size of those pictures in pixels (default 540x960)\n"
           "  --clock-start \"yyyy-MM-dd HH:mm:ss\"  where the simulated clock of a headless run\n"
           "                    starts (default 2026-01-01 12:00:00); a window uses local time\n"
           "  --simulate N      balance simulator: play N games by the rules alone and print\n"
           "                    win rates, fire rates and money flow with 95% intervals\n"
           "  --threads T       simulator threads (default: every core); the figures do not depend on it\n"
           "  --career G        games each simulated player plays (default 10)\n"
           "  --plays KIND      what the simulated players play: tournament, bet or all (default)\n"
           "  --format F        simulator output: table (default), csv or json\n"
           "  --plot FILE.png   draw the win rate by level and the balance over games\n"
           "  --record FILE     in a window: write the seed, the options and every input event to\n"
           "                    FILE (the game starts from a fresh save and keeps nothing)\n"
           "  --transcript FILE in a window: write the transcript a headless run prints to FILE\n"
           "  --replay FILE     play a recording back headless and print its transcript\n"
           "  --expect FILE     with --replay: compare with the transcript the window wrote and\n"
           "                    say at which frame and line the replay first differs\n"
           "  --dump-store      print every stored key as key, kind and value, then exit\n"
           "  --analytics-report DIR  print, from the analytics records of the data folder DIR,\n"
           "                    the levels started, completed, failed and continued, the adverts\n"
           "                    shown and failed by placement and the rate-us answers, then exit;\n"
           "                    status 1 when a record is damaged, 2 when DIR holds no records\n"
           "  --verbose         print the debug log lines too, not only warnings and errors\n"
           "  --help            show this text\n";
}

std::filesystem::path CommandLine::DefaultDataDir() {
    // A variable that is set but empty counts as unset; without the *xdg test the folder would be
    // a relative "revolver-duel" in the current directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "revolver-duel";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "revolver-duel";
    return std::filesystem::current_path() / "revolver-duel-data";
}
