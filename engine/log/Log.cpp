/*
 * Sends each log line to the installed sink or, without one, to standard error. Write does the
 * work for every level, and one mutex guards both the sink and the verbose flag, so threads take
 * turns in the sink and SetSink waits for a call running on another thread.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

namespace {
// Recursive so that a sink may itself log on the same thread without deadlock.
std::recursive_mutex& sinkMutex() {
    static std::recursive_mutex m;
    return m;
}
Log::Sink& currentSink() {
    static Log::Sink sink;
    return sink;
}
bool g_verbose = false;
}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(sinkMutex());
    if (auto& sink = currentSink()) {
        sink(level, text);
        return;
    }
    // The verbose flag matters only here; a sink gets info lines regardless.
    if (level == LogLevel::Info && !g_verbose) return;
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
}

void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

Sink SetSink(Sink sink) {
    std::lock_guard lock(sinkMutex());
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

void SetVerbose(bool verbose) {
    std::lock_guard lock(sinkMutex());
    g_verbose = verbose;
}

}  // namespace Log
}  // namespace engine
