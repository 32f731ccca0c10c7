#pragma once
// What the fuzz targets share: quiet logs, bytes as text, and the errors that
// count as a proper answer to bad input. Anything else thrown escapes the
// target, and libFuzzer reports it like a crash: the player would have seen
// a library's message instead of one naming the file.
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// Once per process: logs stay out of the fuzzer's output.
inline void Quiet() {
  static const bool once = [] {
    engine::SetLogQuiet(true);
    return true;
  }();
  (void)once;
}

/// An input refused the proper way. CD_FUZZ_VERBOSE=1 prints why (replays).
inline void Refused(const std::exception& e) {
  static const bool verbose = std::getenv("CD_FUZZ_VERBOSE") != nullptr;
  if (verbose) std::fprintf(stderr, "refused: %s\n", e.what());
}

/// A directory of this process's own, removed at exit.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& name)
      : path(std::filesystem::temp_directory_path() / ("cd_fuzz_" + name + "_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path path;
};

inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace fuzz
