// What the game hands the engine before any scene loads: its draw layers and
// the keys behind its intents.
#include "engine/input/input.h"
#include "engine/render/sorting_layer.h"
#include "game/core/intents.h"

namespace game {
namespace {

[[maybe_unused]] const bool installed = [] {
  // "Penguin" sits just above Default: creatures leaping out of the water.
  engine::SortingLayer::SetNames({"Background", "Far", "Default", "Penguin", "Foreground", "Player", "FX", "UI-world"},
                                 "Default", {{"UIWorld", "UI-world"}, {"UI", "UI-world"}});
  engine::Input::SetButtons(Intents::Bindings());
  return true;
}();

}  // namespace
}  // namespace game
