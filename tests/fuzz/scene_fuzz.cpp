// Scene and prefab loading, then a few frames of what was built. The input is
// a scene file, loaded as Level_1 (so "levels/{scene}.tmj" imports that level); a "prefabs" object in it becomes prefab files of those names
// beside the game's own, so prefabs that contain themselves or each other can
// be tried. A scene that does not load ends in a DataError.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/json_text.h"
#include "engine/data/scene_loader.h"
#include "engine/object/world.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/paths.h"
#include "engine/time/time.h"
#include "fuzz/fuzz_support.h"

namespace {

namespace fs = std::filesystem;

// The game's assets as links, with prefabs/ and scenes/ of our own.
const fs::path& Assets() {
  static const fuzz::ScratchDir dir("scene");
  static const bool linked = [] {
    const fs::path real = CD_ASSET_DIR;
    for (const auto& entry : fs::directory_iterator(real)) {
      const std::string name = entry.path().filename().string();
      if (name != "prefabs" && name != "scenes") fs::create_symlink(entry.path(), dir.path / name);
    }
    fs::create_directory(dir.path / "scenes");
    fs::create_directory(dir.path / "prefabs");
    for (const auto& entry : fs::directory_iterator(real / "prefabs"))
      fs::create_symlink(entry.path(), dir.path / "prefabs" / entry.path().filename());
    engine::Paths::SetAssetRoot(dir.path.string());
    return true;
  }();
  (void)linked;
  return dir.path;
}

bool UsableName(const std::string& name) {
  if (name.empty() || name.size() > 40) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  const fs::path& assets = Assets();
  const std::string_view text = fuzz::Text(data, size);
  std::vector<fs::path> written;
  engine::JsonTextError error;
  std::optional<nlohmann::json> doc = engine::ParseJsonText(text, error);
  if (doc && doc->is_object() && doc->contains("prefabs") && (*doc)["prefabs"].is_object()) {
    for (auto& [name, entry] : (*doc)["prefabs"].items()) {
      const fs::path file = assets / "prefabs" / (name + ".json");
      if (!UsableName(name) || fs::exists(fs::symlink_status(file))) continue;
      fuzz::WriteFile(file, entry.dump());
      written.push_back(file);
    }
    doc->erase("prefabs");
    fuzz::WriteFile(assets / "scenes" / "Level_1.json", doc->dump());
  } else {
    fuzz::WriteFile(assets / "scenes" / "Level_1.json", text);
  }

  engine::Time::Reset();
  engine::Prefabs::Forget();
  {
    engine::World world;
    engine::PhysicsWorld physics(world);
    world.AddSystem(&physics);
    world.SetBuildScenes({"Level_1"});
    engine::SceneLoader::Install(world);
    try {
      world.LoadSceneNow("Level_1");
      for (int i = 0; i < 3; ++i) world.Frame(1.0 / 60);
    } catch (const engine::DataError& e) {
    fuzz::Refused(e);
    }
    world.Clear();
  }
  engine::Prefabs::Forget();
  for (const fs::path& file : written) fs::remove(file);
  return 0;
}
