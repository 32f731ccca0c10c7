// Frame animations keep time: on a 60 Hz clock an interval of 0.1 s (or 0,
// which means 0.1) shows exactly ten frames a second and 0.08 s exactly 12.5.
#include "engine/object/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"
#include "game/player/sprite_animator.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(SpriteAnimatorTiming, FramesChangeOnAnExactBeat) {
  struct Case {
    float interval;
    int changesIn10s;
  };
  for (Case c : {Case{0, 100}, Case{0.1f, 100}, Case{0.08f, 125}, Case{0.05f, 200}, Case{0.25f, 40}}) {
    SCOPED_TRACE(c.interval);
    engine::Time::Reset();
    engine::World world;
    engine::Object* o = world.CreateObject("Coin");
    auto* picture = o->AddComponent<engine::SpriteRenderer>();
    auto* a = o->AddComponent<SpriteAnimator>();
    a->interval = c.interval;
    a->currentFrames = {engine::SpriteRef("a"), engine::SpriteRef("b")};
    int changes = 0;
    std::string shown = picture->sprite.name();
    for (int i = 0; i < 600; ++i) {
      world.Frame(1.0 / 60);
      if (picture->sprite.name() != shown) ++changes;
      shown = picture->sprite.name();
    }
    EXPECT_EQ(changes, c.changesIn10s);
  }
}

}  // namespace
}  // namespace game
