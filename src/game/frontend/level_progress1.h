#pragma once
// The 60-spot level map of "MissionManager_1". After a level is won or skipped
// (canSelectLevel cleared) the marker walks from the previous spot to the new
// one and the level opens by itself; otherwise the map scrolls and a tap on an
// unlocked spot opens it.
#include "engine/audio/audio_clip.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"

#include <vector>

namespace engine {
class AudioSource;
class ScrollRect;
}  // namespace engine

namespace game {

class LevelProgress1 : public engine::Component {
 public:
  std::vector<engine::Handle<engine::Object>> rwTitleBgs;
  /// Lock of each spot, index = level - 1; a lock sits on its spot.
  std::vector<engine::Handle<engine::Object>> locks;
  engine::Handle<engine::Object> content;
  engine::Handle<engine::Object> player;
  int selectedLevel = 1;
  bool testLevel = false;
  int maxLevelCompleted = 1;
  engine::Handle<engine::Object> _scrollview;
  engine::AudioClipRef _buttonSound;
  engine::Handle<engine::AudioSource> _audioSource;

  void Start() override;
  void checkScroll();
  /// Bound to each spot's button with its level number.
  void PlayLevelNumber(int lvlNum);
  /// End of the marker's walk: the level opens 0.6 s later.
  void LoadLevel();
  void LoadScene();

  engine::ScrollRect* scrollRect() const { return _rect; }

 private:
  /// Where the marker stands on the spot of `level` (world space).
  engine::Vec2 MarkerPointAt(int level) const;
  engine::Object* Lock(int level) const;
  /// The highest level the home screen's world lists open (their stored highest levels).
  static int OpenInTheWorldLists();
  engine::ScrollRect* _rect = nullptr;
};

/// A spot of a level map: its number and the stars its level has earned.
class LevelSpot : public engine::Component {
 public:
  /// The game's level number (1..60).
  int level = 1;
  engine::Handle<engine::Object> Star1, Star2, Star3;
  void Start() override;
};

}  // namespace game
