#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

// Log lines go to one sink at a time; tests and the runner capture it. Safe to call
// from any thread: SDK callbacks log where they arrive.
namespace Log {
using Sink = std::function<void(LogLevel, std::string_view)>;

void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

// Replaces the sink and returns the previous one. An empty sink restores the default,
// which writes warnings and errors to standard error and drops info lines unless verbose.
Sink SetSink(Sink sink);
void SetVerbose(bool verbose);
}  // namespace Log

}  // namespace engine
