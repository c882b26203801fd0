#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The engine log. Errors and warnings are always written. The debug and info lines need both
// switches: the settings' one, and the verbose one a normal run leaves off, so a normal run shows
// only warnings and errors. The sink can be replaced so tests and tools can capture what is written. Safe
// to call from any thread.
class Log {
public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    static void SetEnabled(bool i_Enabled);
    static bool IsEnabled();
    // Info lines are written only while this is on (the default); warnings and errors always are.
    static void SetVerbose(bool i_Verbose);
    static bool IsVerbose();

    // Replaces where lines go; an empty sink restores standard error.
    static void SetSink(Sink i_Sink);

    static void Info(std::string_view i_Message);
    static void Warning(std::string_view i_Message);
    static void Error(std::string_view i_Message);

private:
    static void Write(Level i_Level, std::string_view i_Message);
};

} // namespace engine
