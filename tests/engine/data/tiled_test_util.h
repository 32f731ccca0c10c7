#pragma once
// Shared by the Tiled tests: where the levels and fixtures are, a scratch
// directory, and comparisons with a tolerance for float conversions.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/data/tiled.h"

namespace engine::tiled::test {

inline std::filesystem::path LevelDir() { return std::filesystem::path(CD_ASSET_DIR) / "levels"; }
inline std::filesystem::path FixtureDir() { return std::filesystem::path(CD_TEST_DIR) / "fixtures" / "levels"; }

/// Every file with extension `ext` directly in `dir`, sorted.
inline std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& dir, const std::string& ext) {
  std::vector<std::filesystem::path> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.is_regular_file() && e.path().extension() == ext) out.push_back(e.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cd-tiled-XXXXXX").string();
    path = mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
  }
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  std::filesystem::path Write(const std::string& name, const std::string& text) const {
    std::ofstream(path / name, std::ios::binary) << text;
    return path / name;
  }

  std::filesystem::path path;
};

inline bool Near(Vec2 a, Vec2 b, float eps = 1e-4f) { return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps; }

inline ::testing::AssertionResult SamePoints(const std::vector<Vec2>& got, const std::vector<Vec2>& want) {
  auto show = [](const std::vector<Vec2>& v) {
    std::string s;
    for (const Vec2& p : v) s += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
    return s;
  };
  bool same = got.size() == want.size();
  for (std::size_t i = 0; same && i < got.size(); ++i) same = Near(got[i], want[i]);
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << show(got) << "\nwant " << show(want);
}

}  // namespace engine::tiled::test
