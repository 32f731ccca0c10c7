/*
 * Turns button events into Jump and Fire intents, marked as touch input, and passes slides
 * straight to the player. Presses are checked against the pause state and the game manager's
 * stopControl, while releases are not, so nothing stays held after a lock begins. Attack sets
 * shootFlag, Update repeats Attack while it is 1, and ShootOff clears it. Start finds the player
 * and swaps in localised jump pictures when a holder offers them.
 */
#include "game/player/ui_controller.h"

#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/core/game_manager.h"
#include "game/core/intents.h"
#include "game/frontend/menu_manager.h"
#include "game/player/player_controller.h"
#include "game/services/haptics.h"

namespace game {

namespace {

constexpr float kShotRepeat = 0.25f;

GameManager* GM() { return GameManager::instance; }
// With no GameManager the controls count as unlocked.
int StopControl() { return GM() ? GM()->stopControl : 0; }
bool Paused() { return GameManager::IsPaused(); }

// The language picture holder is reached by its registered name, so the
// controls work whether or not a holder is in the scene.
engine::Component* LanguagePictures() {
  engine::Component* out = nullptr;
  engine::World::Current().ForEachComponent([&](engine::Component& c) {
    // The search does not stop at the first match: each later one overwrites out, so the last
    // visited wins.
    if (c.type().name == "LanguageImageHolder" && !c.IsDestroying() && c.gameObject()->activeInHierarchy()) out = &c;
  });
  return out;  // the latest one made, as its `instance` would be
}

// Reads a picture name from the holder by field name. On a missing field or an empty name it
// returns false and leaves the sprite in into unchanged, so the scene's own picture remains.
bool TakePicture(const engine::Component& holder, const char* field, engine::SpriteRef& into) {
  const engine::FieldInfo* f = holder.type().FindField(field);
  if (!f) return false;
  std::string name = f->get(holder).AsString();
  if (name.empty()) return false;
  into = engine::SpriteRef(name);
  return true;
}

void ShowShootPicture(bool pressed) {
  MenuManager* m = MenuManager::instance;
  if (m && m->shootButton) m->shootButton->SetSprite(pressed ? m->shootPressed : m->shootRelease);
}

}  // namespace

void UI_Controller::Awake() { instance = this; }

void UI_Controller::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void UI_Controller::Start() {
  PlayerController* p = object().world().FindObjectOfType<PlayerController>();
  // The search covers this object's world first; the static agent is only the fallback.
  player_ = p ? p : PlayerController::agent;
  if (engine::Component* holder = LanguagePictures()) {
    bool pressed = TakePicture(*holder, "MS_JumpPressed_Button", jumpPressed);
    bool released = TakePicture(*holder, "MS_JumpButton", jumpReleased);
    // Either localised picture hides the icon, but the button is redrawn only for a new released
    // look, as that is the one shown at rest.
    if ((pressed || released) && jumpIcon) jumpIcon->SetActive(false);
    if (released && jumpButton) jumpButton->SetSprite(jumpReleased);
  }
}

void UI_Controller::Update() {
  // See-through while the character runs, so the ground under the buttons shows.
  if (auto* group = GetComponent<engine::CanvasGroup>()) {
    float alpha = GameManager::CurrentState() == GameState::Playing ? playAlpha : 1.0f;
    if (group->alpha != alpha) group->alpha = alpha;
  }
  if (shootFlag != 1) return;
  _time += engine::Time::deltaTime();
  // The test is strict and the remainder is dropped: with 0.1 s frames the sum goes 0.1, 0.2, 0.3
  // and the shot comes at 0.3.
  if (_time > kShotRepeat) {
    _time = 0;
    // Goes through the same checks as a press. A refused shot leaves shootFlag at 1, so the next
    // interval tries again.
    Attack();
  }
}

void UI_Controller::JumpOn() {
  // Any nonzero stopControl blocks a jump, while Attack is blocked only by 2; at 1 the player can
  // shoot but not jump.
  if (StopControl() != 0 || Paused()) return;
  Intents::Press(Intent::Jump, IntentSource::Touch);
  JumpButtonPressed();
}

void UI_Controller::JumpOff() {
  // A release always reaches the player, locked or not, so no jump stays held.
  Intents::Release(Intent::Jump, IntentSource::Touch);
  JumpButtonReleased();
  Haptics::Light();
}

void UI_Controller::Attack() {
  if (StopControl() == 2 || Paused()) return;
  // The first shot is already the run's, as from the keyboard.
  Intents::Press(Intent::Fire, IntentSource::Touch);
  ShowShootPicture(true);
  Haptics::Light();
  shootFlag = 1;
}

void UI_Controller::ShootOff() {
  ShowShootPicture(false);
  shootFlag = 0;
}

void UI_Controller::SlideOn() {
  if (PlayerController* p = player_.Get()) p->Slide(true);
}

void UI_Controller::SlideOff() {
  if (PlayerController* p = player_.Get()) p->Slide(false);
}

void UI_Controller::JumpButtonPressed() {
  if (jumpButton) jumpButton->SetSprite(jumpPressed);
}

void UI_Controller::JumpButtonReleased() {
  if (jumpButton) jumpButton->SetSprite(jumpReleased);
}

CD_REGISTER_COMPONENT(UI_Controller, "UI_Controller") {
  r.Field("jumpButton", &UI_Controller::jumpButton);
  r.Field("jumpReleased", &UI_Controller::jumpReleased);
  r.Field("jumpPressed", &UI_Controller::jumpPressed);
  r.Field("jumpIcon", &UI_Controller::jumpIcon);
  r.Field("shootFlag", &UI_Controller::shootFlag);
  r.Field("playAlpha", &UI_Controller::playAlpha);
  r.Method("JumpOn", &UI_Controller::JumpOn);
  r.Method("JumpOff", &UI_Controller::JumpOff);
  r.Method("Attack", &UI_Controller::Attack);
  r.Method("ShootOff", &UI_Controller::ShootOff);
  r.Method("SlideOn", &UI_Controller::SlideOn);
  r.Method("SlideOff", &UI_Controller::SlideOff);
  r.Method("JumpButtonPressed", &UI_Controller::JumpButtonPressed);
  r.Method("JumpButtonReleased", &UI_Controller::JumpButtonReleased);
}

}  // namespace game
