#pragma once
// Small menu helpers: a tutorial hint that goes at the first press, and the
// progress tools (reload, erase all progress, open every world).
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace game {

/// Hides `tutorial` at the first key, button or touch.
class Menu_UI : public engine::Component {
 public:
  engine::Handle<engine::Object> tutorial;
  void Update() override;
};

/// The R key reloads the scene.
class Reset : public engine::Component {
 public:
  void Update() override;
};

class ResetData : public engine::Component {
 public:
  /// Erases every stored key, then reloads the scene.
  void Reset();
  /// Opens every world and every level of the world menus, then reloads the scene.
  void OpenAllWorlds();
};

}  // namespace game
