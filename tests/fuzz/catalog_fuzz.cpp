// The class catalogue (levels/prefab_classes.json): any text is a catalogue
// or a tiled::Error.
#include <filesystem>

#include "engine/data/tiled_check.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchDir dir("catalog");
  const std::filesystem::path file = dir.path / "prefab_classes.json";
  fuzz::WriteFile(file, fuzz::Text(data, size));
  try {
    (void)engine::tiled::LoadClassCatalog(file);
  } catch (const engine::tiled::Error& e) {
    fuzz::Refused(e);
  }
  return 0;
}
