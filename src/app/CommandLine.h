#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The program's options, parsed from argv. Parse throws UsageError for an unknown option or a bad value.
struct CommandLine {
    bool Help = false;
    bool Headless = false;
    std::optional<int> Frames;
    std::filesystem::path DataDir;
    bool DumpStore = false;
    std::filesystem::path AssetsDir; // empty: found next to the executable or in the source tree

    static CommandLine Parse(const std::vector<std::string>& i_Args);
    static std::string Usage();
    // $XDG_DATA_HOME/revolver-duel, else ~/.local/share/revolver-duel.
    static std::filesystem::path DefaultDataDir();
};

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
