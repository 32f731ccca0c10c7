#pragma once
// The engine's two logs: plain lines and error lines. Both go to stderr and
// into the run's event list (report "events", kinds "log" and "error").
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// Writes one plain diagnostic line. Safe from the main thread only.
void Log(std::string_view line);
/// Writes one error line. Safe from the main thread only.
void LogError(std::string_view line);

/// Where log lines go besides stderr; the run loop installs the event recorder.
using LogSink = std::function<void(bool isError, std::string_view line)>;
void SetLogSink(LogSink sink);
/// Silences stderr (tests that expect errors); the sink still receives lines.
void SetLogQuiet(bool quiet);

}  // namespace engine
