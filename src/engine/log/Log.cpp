/*
 * Funnels every level through Write, which filters, then hands the line to the installed sink or
 * to standard error. The switches are atomics read before the lock, so a dropped info line takes
 * no mutex; the mutex guards the sink and keeps lines from different threads from interleaving.
 */
#include "engine/log/Log.h"

#include <atomic>
#include <iostream>
#include <mutex>

namespace engine {

namespace {
std::atomic<bool> g_Enabled{true};
std::atomic<bool> g_Verbose{true};
std::mutex g_Mutex;
Log::Sink g_Sink;

const char* LevelName(Log::Level i_Level) {
    switch (i_Level) {
    case Log::Level::Info: return "info";
    case Log::Level::Warning: return "warning";
    case Log::Level::Error: return "error";
    }
    return "info";
}
} // namespace

void Log::SetEnabled(bool i_Enabled) { g_Enabled.store(i_Enabled); }
bool Log::IsEnabled() { return g_Enabled.load(); }
void Log::SetVerbose(bool i_Verbose) { g_Verbose.store(i_Verbose); }
bool Log::IsVerbose() { return g_Verbose.load(); }

void Log::SetSink(Sink i_Sink) {
    std::lock_guard lock(g_Mutex);
    g_Sink = std::move(i_Sink);
}

void Log::Info(std::string_view i_Message) { Write(Level::Info, i_Message); }
void Log::Warning(std::string_view i_Message) { Write(Level::Warning, i_Message); }
void Log::Error(std::string_view i_Message) { Write(Level::Error, i_Message); }

void Log::Write(Level i_Level, std::string_view i_Message) {
    if (i_Level == Level::Info && (!g_Enabled.load() || !g_Verbose.load())) return;
    std::lock_guard lock(g_Mutex);
    // The sink runs with the mutex held, so it must not call SetSink or log a warning or error
    // itself: std::mutex is not recursive.
    if (g_Sink) {
        g_Sink(i_Level, i_Message);
        return;
    }
    std::cerr << "[" << LevelName(i_Level) << "] " << i_Message << '\n';
}

} // namespace engine
