// The GIF decoder: frames and delays as the file says, and every kind of
// hostile file refused with a reason instead of a crash or a huge allocation.
#include "engine/render/gif_decode.h"

#include <gtest/gtest.h>

#include "support/gif_fixture.h"

namespace engine {
namespace {

using testsupport::GifSpec;
using testsupport::MakeGif;
using testsupport::Spec;

TEST(GifDecode, FramesComeWholeWithTheirColoursAndDelays) {
  struct Case {
    const char* name;
    GifSpec spec;
    std::vector<double> delays;
  };
  const std::vector<Case> cases = {
      {"two frames", Spec(4, 3, {{0, 10}, {1, 20}}), {0.1, 0.2}},
      // Browsers play delays under two hundredths at a tenth of a second.
      {"tiny delays", Spec(2, 2, {{2, 0}, {3, 1}, {0, 2}}), {0.1, 0.1, 0.02}},
      {"interlaced", Spec(3, 9, {{1, 50}}, true), {0.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GifAnimation a = DecodeGif(MakeGif(c.spec));
    ASSERT_TRUE(a.ok()) << a.error;
    EXPECT_EQ(a.width, c.spec.width);
    EXPECT_EQ(a.height, c.spec.height);
    ASSERT_EQ(a.frames.size(), c.delays.size());
    static const uint8_t rgb[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    for (size_t f = 0; f < a.frames.size(); ++f) {
      EXPECT_DOUBLE_EQ(a.frames[f].delay, c.delays[f]);
      const auto& px = a.frames[f].rgba;
      ASSERT_EQ(px.size(), static_cast<size_t>(c.spec.width * c.spec.height * 4));
      const int want = c.spec.frames[f].first;
      for (size_t i = 0; i < px.size(); i += 4)
        ASSERT_EQ((std::vector<uint8_t>{px[i], px[i + 1], px[i + 2], px[i + 3]}),
                  (std::vector<uint8_t>{rgb[want][0], rgb[want][1], rgb[want][2], 255}))
            << "frame " << f << " pixel " << i / 4;
    }
  }
}

TEST(GifDecode, HostileFilesAreRefusedWithAReason) {
  const std::string good = MakeGif(Spec(8, 8, {{0, 10}, {1, 10}, {2, 10}}));
  GifLimits small;
  small.maxWidth = 4;
  GifLimits fewFrames;
  fewFrames.maxFrames = 2;
  GifLimits littleMemory;
  littleMemory.maxTotalBytes = 8 * 8 * 4 * 2;
  std::atomic<bool> cancelled{true};
  struct Case {
    const char* name;
    std::string bytes;
    GifLimits limits;
    const std::atomic<bool>* cancel;
  };
  const Case cases[] = {
      {"not a GIF", "hello, this is not a picture", {}, nullptr},
      {"empty", "", {}, nullptr},
      {"header only", good.substr(0, 13), {}, nullptr},
      {"cut inside the first frame", good.substr(0, good.size() / 3), {}, nullptr},
      {"wider than allowed", good, small, nullptr},
      {"more frames than allowed", good, fewFrames, nullptr},
      {"frames too large together", good, littleMemory, nullptr},
      {"cancelled", good, {}, &cancelled},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GifAnimation a = DecodeGif(c.bytes, c.limits, c.cancel);
    EXPECT_FALSE(a.ok());
    EXPECT_FALSE(a.error.empty());
    EXPECT_TRUE(a.frames.empty());
  }
  // A picture whose size field claims 65535 x 65535 is refused before anything that size exists.
  std::string huge = good;
  huge[6] = huge[7] = huge[8] = huge[9] = '\xff';
  EXPECT_NE(DecodeGif(huge).error.find("too large"), std::string::npos);
}

TEST(GifDecode, AFileCutAfterAWholeFrameShowsWhatItHas) {
  const std::string good = MakeGif(Spec(4, 4, {{0, 10}, {1, 10}}));
  // Without its trailer byte the file still holds both frames.
  GifAnimation a = DecodeGif(good.substr(0, good.size() - 1));
  ASSERT_TRUE(a.ok()) << a.error;
  EXPECT_EQ(a.frames.size(), 2u);
}

}  // namespace
}  // namespace engine
