#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The engine log. Errors and warnings are always written; the switch turns the debug and info
// lines on or off. The sink can be replaced so tests and tools can capture what is written. Safe
// to call from any thread.
class Log {
public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    static void SetEnabled(bool i_Enabled);
    static bool IsEnabled();

    // Replaces where lines go; an empty sink restores standard error.
    static void SetSink(Sink i_Sink);

    static void Info(std::string_view i_Message);
    static void Warning(std::string_view i_Message);
    static void Error(std::string_view i_Message);

private:
    static void Write(Level i_Level, std::string_view i_Message);
};

} // namespace engine
