#pragma once
// What the run report asks of the modules: the game's and player's state, the
// UI's active screens, and per-object details of watched objects.
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Object;
struct Vec2;

class ReportHooks {
 public:
  /// Report "game" and "player" (null when they return null or are unset).
  static inline std::function<nlohmann::json()> game;
  static inline std::function<nlohmann::json()> player;
  /// Report "ui": names of the active children of every screen-space canvas.
  static inline std::function<nlohmann::json()> ui;
  /// Adds "text", "sprite", "interactable" (as known) for a watched object.
  static inline std::vector<std::function<void(const Object&, nlohmann::json&)>> describers;
  /// Window-pixel point of a UI element for scripted pointer commands.
  static inline std::function<std::optional<std::pair<float, float>>(const Object&)> elementPoint;
  /// What a pointer at that window point would reach instead of the element (another element
  /// drawn over it), or nullptr when it reaches the element, one of its parts or nothing.
  static inline std::function<const Object*(const Object&, float x, float y)> elementCover;
};

}  // namespace engine
