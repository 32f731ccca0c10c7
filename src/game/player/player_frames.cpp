/*
 * Picks the sprites for one character and one gun and keeps them as the current set. Start settles
 * the character number from the level type or the stored choice, then the update copies the
 * matching entries and tells the animator. Character and gun numbers start at 1, so the lists are
 * read at number - 1. The selected numbers are static and outlive any one instance.
 */
#include "game/player/player_frames.h"

#include "engine/object/registry.h"
#include "engine/store/prefs.h"
#include "game/core/first_scene.h"
#include "game/core/store_keys.h"
#include "game/player/player_animator.h"

#include <algorithm>

namespace game {

void PlayerFrames::Awake() { agent = this; }

void PlayerFrames::OnDestroy() {
  // A later instance may already have replaced this one in Awake; its pointer must survive.
  if (agent == this) agent = nullptr;
}

void PlayerFrames::Start() {
  handsArrayLength_ = static_cast<int>(hands.size());
  // The last two entries of hands belong to the swimmer and the ship: with 12 hands they are
  // numbers 11 and 12, read at indices 10 and 11.
  if (FirstScene::isWaterLevel) selectedCharacter_ = handsArrayLength_ - 1;
  else if (FirstScene::isShipLevel) selectedCharacter_ = handsArrayLength_;
  else selectedCharacter_ = engine::Prefs::GetInt(keys::kSelectedCharacter, 1);
  UpdateCurrentPlayerFrames();
}

const std::vector<engine::SpriteRef>* PlayerFrames::FramesOf(int c) const {
  const PlayerFrames* a = agent ? agent : this;
  const std::vector<engine::SpriteRef>* sets[] = {&a->playerframes1, &a->playerframes2, &a->playerframes3,
                                                  &a->playerframes4, &a->playerframes5, &a->playerframes6,
                                                  &a->playerframes7, &a->playerframes8, &a->playerframes9,
                                                  &a->playerframes10};
  // Numbers 1 to 10 win over the length tests below, so the swimmer and ship sets are reached only
  // when their numbers lie outside that range.
  if (c >= 1 && c <= 10) return sets[c - 1];
  const std::vector<engine::SpriteRef>* out = nullptr;
  int len = static_cast<int>(hands.size());
  if (c + 1 == len) out = &a->playerframesSwim;
  if (c == len) out = &a->playerframesShip;
  return out;
}

void PlayerFrames::UpdateCurrentPlayerFrames() { UpdateCurrentPlayerFrames(selectedCharacter_); }

// Shows character c without changing selectedCharacter_, so the overload without a parameter
// returns to the pick made in Start.
void PlayerFrames::UpdateCurrentPlayerFrames(int c) {
  // A number without a set leaves the previous run frames in place, whereas the pictures below
  // become empty when their index is out of range.
  if (auto* f = FramesOf(c)) currentPlayerFrames = *f;
  auto at = [](const std::vector<engine::SpriteRef>& v, int i) {
    return (i >= 0 && i < static_cast<int>(v.size())) ? v[static_cast<size_t>(i)] : engine::SpriteRef();
  };
  int g = engine::Prefs::GetInt(keys::kSelectedGun, 1);
  currentHand = at(hands, c - 1);
  currentRoll = at(rolls, c - 1);
  currentDead = at(deads, c - 1);
  currentGun = at(guns, g - 1);
  auto set = [](const std::vector<std::vector<engine::SpriteRef>>& v, int i) {
    return (i >= 0 && i < static_cast<int>(v.size())) ? v[static_cast<size_t>(i)] : std::vector<engine::SpriteRef>();
  };
  currentJetpack = set(jetpacks, c - 1);
  currentFlash = set(flashes, g - 1);
  selectedGun_ = g;
  selectedChacter_ = c;
  // Comes last, so the animator is called when the current sprites and selected numbers are all in
  // place.
  if (PlayerAnimator::agent) PlayerAnimator::agent->UpdateCharacter();
}

// Changes only the stored and selected number; currentGun and currentFlash follow at the next
// UpdateCurrentPlayerFrames.
void PlayerFrames::SetBullet(int gun) {
  if (gun == selectedGun_) return;
  engine::Prefs::SetInt(keys::kSelectedGun, gun);
  selectedGun_ = gun;
}

bool PlayerFrames::DoesNotRoll(int character) const {
  return std::find(playerNumNotRoll.begin(), playerNumNotRoll.end(), character) != playerNumNotRoll.end();
}

CD_REGISTER_COMPONENT(PlayerFrames, "PlayerFrames") {
  r.Field("playerframes1", &PlayerFrames::playerframes1);
  r.Field("playerframes2", &PlayerFrames::playerframes2);
  r.Field("playerframes3", &PlayerFrames::playerframes3);
  r.Field("playerframes4", &PlayerFrames::playerframes4);
  r.Field("playerframes5", &PlayerFrames::playerframes5);
  r.Field("playerframes6", &PlayerFrames::playerframes6);
  r.Field("playerframes7", &PlayerFrames::playerframes7);
  r.Field("playerframes8", &PlayerFrames::playerframes8);
  r.Field("playerframes9", &PlayerFrames::playerframes9);
  r.Field("playerframes10", &PlayerFrames::playerframes10);
  r.Field("playerframesSwim", &PlayerFrames::playerframesSwim);
  r.Field("playerframesShip", &PlayerFrames::playerframesShip);
  r.Field("guns", &PlayerFrames::guns);
  r.Field("hands", &PlayerFrames::hands);
  r.Field("rolls", &PlayerFrames::rolls);
  r.Field("deads", &PlayerFrames::deads);
  r.Field("heads", &PlayerFrames::heads);
  r.Field("playerNumNotRoll", &PlayerFrames::playerNumNotRoll);
  r.Field("spawnPointPos", &PlayerFrames::spawnPointPos);
  r.Field("gunPoisition", &PlayerFrames::gunPoisition);
  r.Field("handPosition", &PlayerFrames::handPosition);
  r.Field("Bullet", &PlayerFrames::Bullet);
  r.Field("splBullets", &PlayerFrames::splBullets);
  r.Field("jetpacks", &PlayerFrames::jetpacks);
  r.Field("flashes", &PlayerFrames::flashes);
  // The cast selects the overload without a parameter; the bare name would be ambiguous.
  r.Method("UpdateCurrentPlayerFrames", static_cast<void (PlayerFrames::*)()>(&PlayerFrames::UpdateCurrentPlayerFrames));
}

}  // namespace game
