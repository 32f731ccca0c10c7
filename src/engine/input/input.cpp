/*
 * Holds the state that game code polls: sets of held keys and pointers, plus the changes seen
 * since the last BeginFrame. Backends write it through KeyDown, KeyUp and Pointer, and the queries
 * are plain set lookups. Virtual buttons keep no state of their own, as each query resolves the
 * name to its keys and tests those.
 */
#include "engine/input/input.h"

namespace engine {
namespace {
using Buttons = std::vector<std::pair<std::string, std::vector<std::string>>>;
// Made on first use: the game installs its buttons from a static initialiser.
Buttons& AllButtons() {
  static Buttons buttons;
  return buttons;
}
// When two entries share a name the first one wins. An unknown name yields the static empty list,
// so the returned reference stays valid and AnyOf finds nothing.
const std::vector<std::string>& KeysOf(const std::string& button) {
  static const std::vector<std::string> none;
  for (auto& [name, keys] : AllButtons())
    if (name == button) return keys;
  return none;
}
}  // namespace

void Input::SetButtons(std::vector<std::pair<std::string, std::vector<std::string>>> buttons) {
  AllButtons() = std::move(buttons);
}

bool Input::GetKey(const std::string& key) { return keys_.count(key) != 0; }
bool Input::GetKeyDown(const std::string& key) { return down_.count(key) != 0; }
bool Input::GetKeyUp(const std::string& key) { return up_.count(key) != 0; }

// One matching key is enough. With two keys on a button, releasing one makes GetButtonUp true
// while the other still keeps GetButton true.
bool Input::AnyOf(const std::string& button, bool (*test)(const std::string&)) {
  for (auto& k : KeysOf(button))
    if (test(k)) return true;
  return false;
}
bool Input::GetButton(const std::string& b) { return AnyOf(b, &GetKey); }
bool Input::GetButtonDown(const std::string& b) { return AnyOf(b, &GetKeyDown); }
bool Input::GetButtonUp(const std::string& b) { return AnyOf(b, &GetKeyUp); }

void Input::BeginFrame() {
  down_.clear();
  up_.clear();
  pointerEvents_.clear();
  anyDown_ = false;
}

void Input::KeyDown(const std::string& key) {
  // Only a key that was not yet held counts as a press, so repeated calls leave down_ alone. A key
  // pressed and released within one frame is in both down_ and up_ but no longer in keys_.
  if (keys_.insert(key).second) {
    down_.insert(key);
    anyDown_ = true;
  }
}

void Input::KeyUp(const std::string& key) {
  if (keys_.erase(key)) up_.insert(key);
}

void Input::Pointer(const PointerEvent& e) {
  pointerEvents_.push_back(e);
  if (e.phase == PointerPhase::kDown) {
    held_.insert(e.id);
    anyDown_ = true;
  } else if (e.phase == PointerPhase::kUp || e.phase == PointerPhase::kCancel) {
    held_.erase(e.id);
  }
}

void Input::ReleaseAll() {
  for (auto& k : keys_) up_.insert(k);
  keys_.clear();
  // Pushed directly rather than through Pointer(), which would erase from held_ while this loop
  // walks it.
  for (int id : held_) pointerEvents_.push_back({id, {}, PointerPhase::kCancel});
  held_.clear();
}

}  // namespace engine
