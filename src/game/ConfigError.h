#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

// A data file that cannot be used as it stands. The message names the file, the JSON pointer of
// the offending value where there is one, and what is wrong, so a person can fix the file.
class ConfigError : public std::runtime_error {
public:
    // "<file>: <what>", for faults of the file as a whole (missing, unreadable, not JSON).
    ConfigError(const std::filesystem::path& i_File, std::string_view i_What)
        : std::runtime_error(i_File.string() + ": " + std::string(i_What)) {}

    // A whole message made elsewhere (one of the forms above, edited).
    explicit ConfigError(const std::string& i_Message) : std::runtime_error(i_Message) {}

    // "<file>: <path>: <what>"; i_Path is a JSON pointer such as "/Input/SwipeThreshold", and the
    // empty pointer (the whole document) is shown as "/".
    ConfigError(const std::filesystem::path& i_File, std::string_view i_Path, std::string_view i_What)
        : std::runtime_error(i_File.string() + ": " + (i_Path.empty() ? std::string("/") : std::string(i_Path)) +
                             ": " + std::string(i_What)) {}
};
