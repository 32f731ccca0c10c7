// The GIF player: frames shown with their own delays on real time (a paused
// game still animates), a damaged file refused without touching the picture,
// and a newer artwork replacing one still decoding.
#include "game/promo/gif_player.h"

#include "engine/render/texture.h"
#include "game/promo/promo_test_support.h"

namespace game {
namespace {

using promotest::PromoTest;
using testsupport::MakeGif;
using testsupport::Spec;

class GifPlayerTest : public PromoTest {
 protected:
  GifPlayer* MakePlayer() {
    engine::Object* o = world.CreateObject("Picture");
    o->AddComponent<engine::RectTransform>();
    image = o->AddComponent<engine::RawImage>();
    auto* p = o->AddComponent<GifPlayer>();
    p->onReady = [this] { ++readyCalls; };
    return p;
  }
  engine::RawImage* image = nullptr;
  int readyCalls = 0;
};

TEST_F(GifPlayerTest, FramesFollowTheirDelaysInRealTimeEvenWhenTheGameIsPaused) {
  GifPlayer* p = MakePlayer();
  p->InitializeFromBytes(MakeGif(Spec(2, 2, {{0, 10}, {1, 30}, {2, 20}})));
  ASSERT_TRUE(RunUntil([&] { return p->HasDecodedFrame(); }));
  EXPECT_EQ(readyCalls, 1);
  EXPECT_EQ(image->dynamicTexture(), p->texture());
  EXPECT_EQ(p->frameCount(), 3);
  engine::Time::SetTimeScale(0);
  // 0.1 s on frame 0, 0.3 s on frame 1, 0.2 s on frame 2, then round again.
  const std::pair<int, int> timeline[] = {{4, 0}, {8, 1}, {22, 1}, {26, 2}, {34, 2}, {38, 0}, {40, 0}, {44, 1}};
  int frames = 0;
  for (auto [at, expected] : timeline) {
    while (frames < at) {
      world.Frame(1.0 / 60);
      ++frames;
    }
    EXPECT_EQ(p->currentFrame(), expected) << "after " << at << " frames";
  }
  engine::Time::SetTimeScale(1);
}

TEST_F(GifPlayerTest, ADamagedFileLeavesThePictureAsItWasAndANewerArtworkWins) {
  GifPlayer* p = MakePlayer();
  p->InitializeFromBytes("GIF89a\x02\x00\x02\x00 this is no picture");
  for (int i = 0; i < 30; ++i) world.Frame(1.0 / 60);
  EXPECT_FALSE(p->HasDecodedFrame());
  EXPECT_EQ(image->dynamicTexture(), nullptr);
  EXPECT_EQ(readyCalls, 0);

  // A big decode asked for and at once replaced: only the newer one shows.
  p->InitializeFromBytes(MakeGif(Spec(512, 512, {{0, 10}, {1, 10}, {2, 10}, {3, 10}})));
  p->InitializeFromBytes(MakeGif(Spec(3, 2, {{1, 10}})));
  ASSERT_TRUE(RunUntil([&] { return p->HasDecodedFrame(); }));
  for (int i = 0; i < 10; ++i) world.Frame(1.0 / 60);
  EXPECT_EQ(p->frameCount(), 1);
  EXPECT_EQ(p->texture()->width(), 3);
  EXPECT_EQ(readyCalls, 1);
}

}  // namespace
}  // namespace game
