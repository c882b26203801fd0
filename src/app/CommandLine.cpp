#include "app/CommandLine.h"

#include <charconv>
#include <cstdlib>

namespace {
int ParseCount(const std::string& i_Option, const std::string& i_Value) {
    int value = 0;
    const auto* end = i_Value.data() + i_Value.size();
    auto [ptr, ec] = std::from_chars(i_Value.data(), end, value);
    if (ec != std::errc() || ptr != end || value < 0)
        throw UsageError(i_Option + " needs a whole number of 0 or more, not \"" + i_Value + "\"");
    return value;
}
} // namespace

CommandLine CommandLine::Parse(const std::vector<std::string>& i_Args) {
    CommandLine cl;
    cl.DataDir = DefaultDataDir();
    for (std::size_t i = 0; i < i_Args.size(); ++i) {
        const std::string& arg = i_Args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= i_Args.size()) throw UsageError(arg + " needs a value");
            return i_Args[++i];
        };
        if (arg == "--help" || arg == "-h") cl.Help = true;
        else if (arg == "--headless") cl.Headless = true;
        else if (arg == "--frames") cl.Frames = ParseCount(arg, value());
        else if (arg == "--data-dir") {
            const std::string& dir = value();
            if (dir.empty()) throw UsageError("--data-dir needs a folder");
            cl.DataDir = dir;
        } else if (arg == "--assets") {
            const std::string& dir = value();
            if (dir.empty()) throw UsageError("--assets needs a folder");
            cl.AssetsDir = dir;
        } else if (arg == "--dump-store") cl.DumpStore = true;
        else throw UsageError("unknown option \"" + arg + "\"");
    }
    return cl;
}

std::string CommandLine::Usage() {
    return "usage: revolver-duel [options]\n"
           "  --headless        run without a window\n"
           "  --frames N        run N frames with a fixed step, then exit\n"
           "  --data-dir DIR    where the saved game lives (default: $XDG_DATA_HOME/revolver-duel\n"
           "                    or ~/.local/share/revolver-duel)\n"
           "  --assets DIR      folder of the game's data files (default: assets/ next to the\n"
           "                    program, else the project's assets/)\n"
           "  --dump-store      print every stored key as key, kind and value, then exit\n"
           "  --help            show this text\n";
}

std::filesystem::path CommandLine::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "revolver-duel";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "revolver-duel";
    return std::filesystem::current_path() / "revolver-duel-data";
}
