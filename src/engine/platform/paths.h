#pragma once
// Where the game finds its data: source assets and assets baked at build time.
#include <string>

namespace engine {

class Paths {
 public:
  /// A file under assets/ (scenes, prefabs, levels, config, i18n).
  static std::string Asset(const std::string& rel);
  /// A file baked into the build tree (atlases, sounds).
  static std::string Gen(const std::string& rel);
  static void SetAssetRoot(std::string dir);
  static void SetGenRoot(std::string dir);
  static const std::string& AssetRoot();
  static const std::string& GenRoot();
};

}  // namespace engine
