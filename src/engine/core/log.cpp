/*
 * Formats each line for stderr and passes it unprefixed to the sink, if one is set.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {
namespace {
LogSink gSink;
bool gQuiet = false;

void Write(bool isError, std::string_view line) {
  if (!gQuiet) {
    // The explicit length is needed because a string_view may lack a terminating zero.
    std::fprintf(stderr, "%s%.*s\n", isError ? "error: " : "", static_cast<int>(line.size()), line.data());
  }
  if (gSink) gSink(isError, line);
}
}  // namespace

void Log(std::string_view line) { Write(false, line); }
void LogError(std::string_view line) { Write(true, line); }
void SetLogSink(LogSink sink) { gSink = std::move(sink); }
void SetLogQuiet(bool quiet) { gQuiet = quiet; }

}  // namespace engine
