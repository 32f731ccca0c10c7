#pragma once
// An asset root for level tests: the game's assets seen through links, with
// test maps from tests/fixtures/levels put in as levels of the game, the test
// prefabs of tests/fixtures/levels/player_prefabs beside the game's prefabs,
// and a bare stand-in for every catalogued class that has no prefab (yet), so
// that a test of the importer or the player does not hang on level objects
// it does not look at.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace testsupport {

class LevelAssets {
 public:
  explicit LevelAssets(const std::string& tag) {
    namespace fs = std::filesystem;
    root_ = fs::temp_directory_path() / ("cd_levels_" + tag + "_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
    const fs::path assets = CD_ASSET_DIR;
    for (const auto& e : fs::directory_iterator(assets)) {
      std::string name = e.path().filename().string();
      if (name == "prefabs" || name == "levels") {
        fs::create_directories(root_ / name);
        for (const auto& f : fs::directory_iterator(e.path())) fs::create_symlink(f.path(), root_ / name / f.path().filename());
      } else {
        fs::create_symlink(e.path(), root_ / name);
      }
    }
    for (const auto& f : fs::directory_iterator(fixtures() / "player_prefabs"))
      fs::create_symlink(f.path(), root_ / "prefabs" / f.path().filename());
    std::ifstream in(assets / "levels" / "prefab_classes.json");
    nlohmann::json catalog = nlohmann::json::parse(in);
    for (const auto& c : catalog["classes"]) {
      std::string cls = c["name"].get<std::string>();
      fs::path file = root_ / "prefabs" / (cls + ".json");
      if (!fs::exists(file)) std::ofstream(file) << nlohmann::json{{"name", cls}, {"layer", 9}}.dump() << "\n";
    }
  }
  ~LevelAssets() { std::filesystem::remove_all(root_); }
  LevelAssets(const LevelAssets&) = delete;
  LevelAssets& operator=(const LevelAssets&) = delete;

  /// Puts tests/fixtures/levels/<fixture> in as levels/<as> (e.g. "Level_1.tmj").
  void UseMap(const std::string& fixture, const std::string& as) {
    namespace fs = std::filesystem;
    fs::path to = root_ / "levels" / as;
    fs::remove(to);
    fs::create_symlink(fixtures() / fixture, to);
  }

  /// Takes levels/<file> out of this root (the game's own file stays).
  void RemoveMap(const std::string& file) { std::filesystem::remove(root_ / "levels" / file); }

  std::string root() const { return root_.string(); }
  std::string Level(const std::string& file) const { return (root_ / "levels" / file).string(); }
  static std::filesystem::path fixtures() { return std::filesystem::path(CD_TEST_DIR) / "fixtures" / "levels"; }

 private:
  std::filesystem::path root_;
};

}  // namespace testsupport
