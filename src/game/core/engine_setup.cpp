// What the game hands the engine before any scene loads: its draw layers and
// the keys behind its virtual buttons.
#include "engine/input/input.h"
#include "engine/render/sorting_layer.h"

namespace game {
namespace {

[[maybe_unused]] const bool installed = [] {
  // "Penguin" sits just above Default: creatures leaping out of the water.
  engine::SortingLayer::SetNames({"Background", "Far", "Default", "Penguin", "Foreground", "Player", "FX", "UI-world"},
                                 "Default", {{"UIWorld", "UI-world"}, {"UI", "UI-world"}});
  engine::Input::SetButtons({{"Jump", {"Space", "Pad A"}},
                             {"Fire", {"Pad X", "Pad RightTrigger"}},
                             {"Pause", {"Pad Start"}},
                             {"Cancel", {"Escape", "Pad Back", "AC Back"}}});
  return true;
}();

}  // namespace
}  // namespace game
