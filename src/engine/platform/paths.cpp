/*
 * Joins relative names to two root folders, each read from an environment variable on first use,
 * with a build-time default, and replaceable later.
 */
#include "engine/platform/paths.h"

#include <cstdlib>

namespace engine {
namespace {
std::string& AssetDir() {
  static std::string d = [] {
    const char* e = std::getenv("CASTLEDASH_ASSETS");
    // A variable set to an empty string counts as unset.
    return std::string(e && *e ? e : CD_ASSET_DIR);
  }();
  return d;
}
std::string& GenDir() {
  static std::string d = [] {
    const char* e = std::getenv("CASTLEDASH_GEN");
    return std::string(e && *e ? e : CD_GEN_DIR);
  }();
  return d;
}
}  // namespace

std::string Paths::Asset(const std::string& rel) { return AssetDir() + "/" + rel; }
std::string Paths::Gen(const std::string& rel) { return GenDir() + "/" + rel; }
// Affects later Asset calls only; paths already built keep the old root.
void Paths::SetAssetRoot(std::string dir) { AssetDir() = std::move(dir); }
void Paths::SetGenRoot(std::string dir) { GenDir() = std::move(dir); }
const std::string& Paths::AssetRoot() { return AssetDir(); }
const std::string& Paths::GenRoot() { return GenDir(); }

}  // namespace engine
