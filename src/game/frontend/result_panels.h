#pragma once
// The labels of the result panels, filled when a panel is first shown. The
// level-complete panel also fills in the stars the run earned, one by one,
// and counts the coins up to the level's total.
#include "engine/audio/audio_clip.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/time/coroutine.h"

namespace engine {
class Text;
}

namespace game {

class Menu_Complete : public engine::Component {
 public:
  engine::Handle<engine::Object> Menu, Restart, Next;
  engine::Handle<engine::Object> Star1, Star2, Star3;
  engine::Handle<engine::Text> LevelLabel, CoinsLabel;
  engine::AudioClipRef starSound, coinSound;
  /// Seconds between two stars, and for the whole coin count-up.
  float starDelay = 0.45f;
  float countSeconds = 1.2f;

  void Awake() override;
  void Start() override;
  /// Stars, then coins; then the panel's other buttons appear.
  engine::Co Reveal();

  /// The stars a score earns with the level's thresholds (0..3).
  static int StarsFor(int score, int star1, int star2, int star3);
};

class Menu_GameOver : public engine::Component {
 public:
  engine::Handle<engine::Text> CoinsLabel;
  void Start() override;
};

}  // namespace game
