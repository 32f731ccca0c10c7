// Every button the game ships answers the finger: each object of every scene and
// prefab that has a Button (or is a touch button) also has a ButtonEffect, its own or its
// prefab's, and the big round buttons sink rather than shrink.
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kAssets = CD_ASSET_DIR;

json Read(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

struct Found {
  std::string where;
  std::set<std::string> types;
  std::string sprite, effect;
};

// The components an entry ends up with: its prefab's root ones and its own.
void Collect(const json& entry, Found& f, int depth = 0) {
  if (entry.contains("prefab") && depth < 8) {
    fs::path file = kAssets / "prefabs" / (entry["prefab"].get<std::string>() + ".json");
    if (fs::exists(file)) Collect(Read(file), f, depth + 1);
  }
  for (const auto& c : entry.value("components", json::array())) {
    const std::string type = c.value("type", "");
    f.types.insert(type);
    if (type == "Image" && c.contains("sprite") && c["sprite"].is_string()) f.sprite = c["sprite"];
    if (type == "ButtonEffect") f.effect = c.value("effectType", "zoomOut");
  }
}

void Walk(const json& entry, const std::string& path, std::vector<Found>& out) {
  Found f;
  f.where = path + "/" + entry.value("name", entry.value("prefab", "?"));
  Collect(entry, f);
  // Touch controls are pictures of buttons driven by event triggers: they answer too.
  const bool touchButton = f.types.count("EventTrigger") && f.sprite.rfind("ui/button_", 0) == 0;
  if (f.types.count("Button") || touchButton) out.push_back(f);
  for (const auto& c : entry.value("children", json::array())) Walk(c, f.where, out);
}

TEST(ButtonFeedbackData, EveryButtonOfEverySceneAndPrefabHasItsEffect) {
  std::vector<Found> buttons;
  for (const char* dir : {"scenes", "prefabs"})
    for (const auto& e : fs::recursive_directory_iterator(kAssets / dir)) {
      if (e.path().extension() != ".json" || e.path().filename() == "build.json") continue;
      json doc = Read(e.path());
      const std::string file = fs::relative(e.path(), kAssets).string();
      if (!doc.contains("objects")) {
        Walk(doc, file, buttons);
        continue;
      }
      for (const auto& o : doc["objects"]) Walk(o, file, buttons);
    }
  ASSERT_FALSE(buttons.empty());
  for (const Found& b : buttons) {
    EXPECT_TRUE(b.types.count("ButtonEffect")) << b.where << " is a button without a ButtonEffect";
    const bool round = b.sprite.rfind("ui/button_round", 0) == 0 || b.sprite.rfind("ui/button_close", 0) == 0;
    if (round) {
      EXPECT_EQ(b.effect, "moveDown") << b.where << " is a big round button";
    }
  }
}

}  // namespace
