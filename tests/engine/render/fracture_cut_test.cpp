// The shard cut tiles its rectangle exactly: as many convex pieces as asked,
// areas that add up, every point of the rectangle in exactly one piece.
#include "engine/render/fracture_cut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct CutCase {
  const char* name;
  Rect rect;
  int count;
  uint64_t seed;
};

void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class FractureCutTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(FractureCutTest, ShardsTileTheRectangle) {
  const CutCase& c = GetParam();
  auto shards = CutRect(c.rect, c.count, c.seed);
  ASSERT_EQ(static_cast<int>(shards.size()), c.count);

  const float rectArea = c.rect.w * c.rect.h;
  const float scale = std::max(c.rect.w, c.rect.h);
  const float tol = 1e-4f * scale;
  double sum = 0;
  float smallest = rectArea;
  for (const auto& s : shards) {
    ASSERT_GE(s.size(), 3u);
    float a = PolygonArea(s);
    EXPECT_GT(a, 0) << "clockwise or empty shard";
    sum += a;
    smallest = std::min(smallest, a);
    // Convex and counter-clockwise: every turn goes left.
    for (size_t i = 0; i < s.size(); ++i) {
      Vec2 p = s[i], q = s[(i + 1) % s.size()], r = s[(i + 2) % s.size()];
      EXPECT_GE(Vec2::Cross(q - p, r - q), -1e-6f * scale * scale) << "reflex corner";
    }
    for (Vec2 p : s)
      EXPECT_TRUE(p.x >= c.rect.x - tol && p.x <= c.rect.xMax() + tol && p.y >= c.rect.y - tol &&
                  p.y <= c.rect.yMax() + tol)
          << "corner outside the rectangle";
  }
  EXPECT_NEAR(sum, rectArea, 1e-4 * rectArea);
  // Chunky shards: none far below the average share.
  EXPECT_GT(smallest, rectArea / static_cast<float>(c.count) / 10);

  // No gaps and no overlaps: each sample point in at least one shard (edges
  // counted) and strictly inside at most one.
  const int kSamples = 41;
  for (int i = 0; i < kSamples; ++i)
    for (int j = 0; j < kSamples; ++j) {
      Vec2 p{c.rect.x + c.rect.w * (i + 0.37f) / kSamples, c.rect.y + c.rect.h * (j + 0.61f) / kSamples};
      int touching = 0, inside = 0;
      for (const auto& s : shards) {
        touching += ConvexContains(s, p, tol);
        inside += ConvexContains(s, p, -tol);
      }
      ASSERT_GE(touching, 1) << "gap at " << p.x << ", " << p.y;
      ASSERT_LE(inside, 1) << "overlap at " << p.x << ", " << p.y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, FractureCutTest,
    ::testing::Values(CutCase{"Whole", {0, 0, 1, 1}, 1, 1}, CutCase{"Two", {0, 0, 1, 1}, 2, 2},
                      CutCase{"SixSquare", {0, 0, 1, 1}, 6, 3},
                      CutCase{"EnemySprite", {-0.375f, -0.03f, 0.75f, 0.625f}, 12, 7},
                      CutCase{"WidePlank", {-1.5f, -0.1f, 3, 0.2f}, 24, 11},
                      CutCase{"TallPost", {10, 20, 0.3f, 2.5f}, 7, 12345},
                      CutCase{"ManySmall", {0, 0, 0.2f, 0.2f}, 64, 99}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FractureCut, SameSeedSameShardsOtherSeedOthers) {
  Rect r{0, 0, 2, 1};
  auto a = CutRect(r, 10, 42), b = CutRect(r, 10, 42), c = CutRect(r, 10, 43);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]);
  EXPECT_NE(a, c);
}

TEST(FractureCut, EmptyRectangleIsNotCut) {
  EXPECT_EQ(CutRect({0, 0, 0, 1}, 8, 1).size(), 1u);
  EXPECT_EQ(CutRect({0, 0, 1, 1}, 0, 1).size(), 1u);
}

}  // namespace
}  // namespace engine
