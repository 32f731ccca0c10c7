/*
 * Runs the home scene by switching panel objects on and off, with the stored highest world
 * deciding which worlds open. Button methods show panels, open links or load scenes, and Update
 * lets the back key undo one layer at a time. Menu_WorldChoose reads the same stored value to lock
 * its buttons. World_1 works apart from both: Next and Pre set a target, and its Update slides the
 * row there over several frames.
 */
#include "game/frontend/home_screen.h"

#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/platform/application.h"
#include "engine/platform/config.h"
#include "engine/store/prefs.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/core/global_value.h"
#include "game/core/intents.h"
#include "game/core/store_keys.h"
#include "game/frontend/shop_manager.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// An unset or destroyed object is skipped, so a scene may leave out panels.
void Show(const engine::Handle<engine::Object>& o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

// ------------------------------------------------------------------ home screen

void Menu_HomeScreen::Awake() {
  instance = this;
  Show(MainMenu, true);
  // The links are the publisher's settings; the scene's values stand when none is set.
  faceBookLink = engine::Config::GetString("/links/facebook", faceBookLink);
  twitterLink = engine::Config::GetString("/links/twitter", twitterLink);
  moreGameLink = engine::Config::GetString("/links/moreGames", moreGameLink);
}

// Without a stored value only world 1 is open.
void Menu_HomeScreen::Start() { WorldReached = engine::Prefs::GetInt(keys::kWorldReached, 1); }

void Menu_HomeScreen::Update() {
  // With the shop open, Escape closes the shop (it handles the key itself) instead of quitting.
  if (ShopManager::TakesKeys()) return;
  if (!Intents::Pressed(Intent::Back)) return;
  // Walks the list from its end, so of two open pop-ups the later entry closes first. Each step
  // returns after one change, so a single press can't close a pop-up and also leave the screen
  // behind it.
  for (auto it = popups.rbegin(); it != popups.rend(); ++it)
    if (*it && (*it)->activeSelf()) {
      (*it)->SetActive(false);
      return;
    }
  // Below the home screen the key steps back like the screen's back button; only home quits.
  for (auto* w : {&World3, &World2, &World1})
    if (*w && (*w)->activeSelf()) {
      Show(*w, false);
      return;
    }
  // Reached with no pop-up or world panel open. A hidden main panel means the player is past Play,
  // so the key brings it back; with the panel showing, or none set, the game quits.
  if (MainMenu && !MainMenu->activeSelf()) {
    Menu();
    return;
  }
  engine::Application::Quit();
}

void Menu_HomeScreen::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Menu_HomeScreen::Play() { Show(MainMenu, false); }
void Menu_HomeScreen::Menu() { Show(MainMenu, true); }
void Menu_HomeScreen::Facebook() { engine::Application::OpenURL(faceBookLink); }
void Menu_HomeScreen::Twitter() { engine::Application::OpenURL(twitterLink); }
void Menu_HomeScreen::MoreGame() { engine::Application::OpenURL(moreGameLink); }

void Menu_HomeScreen::ShowWorld1() {
  GlobalValue::worldPlaying = 1;
  Show(World1, true);
}

void Menu_HomeScreen::ShowWorld2() {
  // Checked here as well as on the locked button, since this method can be called by other routes.
  // A WorldReached of 1 stops here, 2 goes on.
  if (WorldReached <= 1) return;
  GlobalValue::worldPlaying = 2;
  Show(World2, true);
}

void Menu_HomeScreen::ShowWorld3() {
  if (WorldReached <= 2) return;
  GlobalValue::worldPlaying = 3;
  Show(World3, true);
}

void Menu_HomeScreen::LoadLevel(const std::string& name) {
  // The overlay is switched on before the load is requested, so it covers the change of scene.
  Show(Loading, true);
  object().world().LoadScene(name);
}

void Menu_HomeScreen::OpenMap(const std::string& name) {
  // Set before the load so that the map scene finds it when it starts.
  GlobalValue::canSelectLevel = true;
  LoadLevel(name);
}

// ------------------------------------------------------------------ world choice

void Menu_WorldChoose::Start() {
  WorldReached = engine::Prefs::GetInt(keys::kWorldReached, 1);
  // The two worlds are tested separately: with 2 reached, Lock2 is hidden while World3 stays
  // disabled. This runs once, so a value stored later shows only when the component starts anew.
  if (WorldReached < 2) {
    if (World2) World2->SetInteractable(false);
  } else {
    Show(Lock2, false);
  }
  if (WorldReached < 3) {
    if (World3) World3->SetInteractable(false);
  } else {
    Show(Lock3, false);
  }
}

// ------------------------------------------------------------------ paging

void World_1::SlideTo(float x) {
  // Taps during a slide are dropped, so one tap moves the row by one block at most.
  if (sliding) return;
  // The row moves left, so targets run from 0 down to minus the last block's offset: 3 blocks of
  // 720 give -1440 to 0, and Next at -1440 asks for -2160 but stays. howManyBlocks must be at
  // least 1, as std::clamp needs its low bound no higher than its high one.
  newPosX = std::clamp(x, -(step * static_cast<float>(howManyBlocks - 1)), 0.0f);
  sliding = true;
}

void World_1::Next() { SlideTo(newPosX - step); }
void World_1::Pre() { SlideTo(newPosX + step); }

void World_1::Update() {
  if (!sliding || !BlockLevel) return;
  engine::Vec2 p = BlockLevel->anchoredPosition();
  // Covers a share of the remaining distance each frame, fast at first and then slower: with
  // smooth 10 and a frame of 0.02 s, a fifth, so 0 towards -720 goes to -144.
  p.x = engine::Lerp(p.x, newPosX, smooth * engine::Time::deltaTime());
  // The shrinking steps might never land exactly, so the last 10 units are jumped. This also
  // clears `sliding`, without which the next tap would be ignored.
  if (std::abs(p.x - newPosX) < 10) {
    p.x = newPosX;
    sliding = false;
  }
  BlockLevel->SetAnchoredPosition(p);
}

CD_REGISTER_COMPONENT(Menu_HomeScreen, "Menu_HomeScreen") {
  r.Field("MainMenu", &Menu_HomeScreen::MainMenu);
  r.Field("WorldChoose", &Menu_HomeScreen::WorldChoose);
  r.Field("World1", &Menu_HomeScreen::World1);
  r.Field("World2", &Menu_HomeScreen::World2);
  r.Field("World3", &Menu_HomeScreen::World3);
  r.Field("Loading", &Menu_HomeScreen::Loading);
  r.Field("faceBookLink", &Menu_HomeScreen::faceBookLink);
  r.Field("twitterLink", &Menu_HomeScreen::twitterLink);
  r.Field("moreGameLink", &Menu_HomeScreen::moreGameLink);
  r.Field("popups", &Menu_HomeScreen::popups);
  r.Method("Play", &Menu_HomeScreen::Play);
  r.Method("Menu", &Menu_HomeScreen::Menu);
  r.Method("Facebook", &Menu_HomeScreen::Facebook);
  r.Method("Twitter", &Menu_HomeScreen::Twitter);
  r.Method("MoreGame", &Menu_HomeScreen::MoreGame);
  r.Method("ShowWorld1", &Menu_HomeScreen::ShowWorld1);
  r.Method("ShowWorld2", &Menu_HomeScreen::ShowWorld2);
  r.Method("ShowWorld3", &Menu_HomeScreen::ShowWorld3);
  r.Method("LoadLevel", &Menu_HomeScreen::LoadLevel);
  r.Method("OpenMap", &Menu_HomeScreen::OpenMap);
}

CD_REGISTER_COMPONENT(Menu_WorldChoose, "Menu_WorldChoose") {
  r.Field("Lock2", &Menu_WorldChoose::Lock2);
  r.Field("Lock3", &Menu_WorldChoose::Lock3);
  r.Field("World2", &Menu_WorldChoose::World2);
  r.Field("World3", &Menu_WorldChoose::World3);
}

CD_REGISTER_COMPONENT(World_1, "World_1") {
  r.Field("BlockLevel", &World_1::BlockLevel);
  r.Field("howManyBlocks", &World_1::howManyBlocks);
  r.Field("step", &World_1::step);
  r.Field("smooth", &World_1::smooth);
  r.Method("Next", &World_1::Next);
  r.Method("Pre", &World_1::Pre);
}

}  // namespace game
