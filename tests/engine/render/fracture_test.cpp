// SpriteFracture on a real world with physics: the shards cover the sprite
// (area, texture coordinates, drawn place), the burst switches the object off
// and happens once, prepared shards cost nothing, shards fall, land, keep
// apart from each other's bodies and expire.
#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/fracture.h"
#include "engine/render/fracture_cut.h"
#include "engine/render/fracture_piece.h"
#include "engine/render/geometry.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/time/time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

/// A 64 x 32 page holding the sprite off its corner, so atlas coordinates differ from 0..1.
std::shared_ptr<Texture> Page() {
  // A plain white page is enough: the tests in this suite compare geometry, texture coordinates
  // and colour multipliers, never rendered pixels.
  std::vector<uint8_t> px(64 * 32 * 4, 255);
  return Texture::FromPixels(64, 32, px.data(), 64 * 4);
}

// Shared set-up for the plain and the parameterised tests: one world with physics and two sprites
// on one page. Nothing runs until a test calls Frames, so fields set on an object before that are
// in place when its components start.
class FractureTest : public ::testing::Test {
 protected:
  FractureTest() {
    Time::Reset();
    world.AddSystem(&physics);
    auto page = Page();
    // 32 x 20 pixels at 16 per unit: 2 x 1.25 units, pivot a quarter up.
    quad = Sprites::Define("fracture_test/quad", page, {8, 4, 32, 20}, {0.5f, 0.25f}, 16);
    // 16 pixels at 16 per unit make 1 x 1 unit, so its area (1) cannot be mistaken for that of the
    // quad (2.5).
    square = Sprites::Define("fracture_test/square", page, {40, 8, 16, 16}, {0.5f, 0.5f}, 16);
  }

  // Fixed steps of 1/60 s turn frame counts into time: 30 is half a second, 120 is two seconds.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(1.0 / 60.0);
  }

  /// An enemy-like object: sprite, own collider, kinematic body and the fracture.
  SpriteFracture* Burstable(Vec2 at, int pieces = 12) {
    Object* o = world.CreateObject("Burstable");
    o->SetPosition(at);
    o->AddComponent<SpriteRenderer>()->sprite = SpriteRef(quad);
    o->AddComponent<BoxCollider2D>()->size = {2, 1.25f};
    // Kinematic, so gravity does not carry the object off before the burst.
    o->AddComponent<Rigidbody2D>()->bodyType = BodyType::kKinematic;
    auto* f = o->AddComponent<SpriteFracture>();
    f->pieces = pieces;
    // A fixed seed gives the same cut on every run, so a failure can be repeated.
    f->seed = 5;
    return f;
  }

  // The box is 1 unit high and placed by its centre, hence the half unit: top = -3 puts the centre
  // at -3.5 and the surface at -3. It is 40 wide to catch shards that fly sideways.
  Object* Ground(float top) {
    Object* g = world.CreateObject("Ground");
    g->SetPosition({0, top - 0.5f});
    g->AddComponent<BoxCollider2D>()->size = {40, 1};
    return g;
  }

  // World positions of a shard's corners as its mesh draws them, in mesh order, so entry i belongs
  // to mesh.uv[i].
  static std::vector<Vec2> DrawnOutline(Object* piece) {
    std::vector<Vec2> out;
    for (Vec2 v : piece->GetComponent<MeshRenderer>()->mesh.vertices) out.push_back(piece->TransformPoint(v));
    return out;
  }

  World world;
  // Declared after the world because its initialiser takes a reference to it.
  PhysicsWorld physics{world};
  std::shared_ptr<const Sprite> quad, square;
};

// ---------------------------------------------------------------- coverage

struct CoverCase {
  const char* name;
  int pieces;
  bool flipX, flipY;
};

void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }

// The parameter interface is mixed in here rather than in FractureTest, which lets the TEST_F
// cases use the same fixture without a parameter.
class FractureCoverTest : public FractureTest, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(FractureCoverTest, PreparedPiecesCoverTheSpriteByAreaAndUv) {
  const CoverCase& c = GetParam();
  SpriteFracture* f = Burstable({3, 2}, c.pieces);
  auto* sr = f->object().GetComponent<SpriteRenderer>();
  sr->flipX = c.flipX;
  sr->flipY = c.flipY;
  Frames(1);  // Start prepares
  std::vector<Object*> pieces = f->Pieces();
  ASSERT_EQ(static_cast<int>(pieces.size()), c.pieces);

  // Used below as the unflipped rectangle around the pivot: 2 x 1.25 units with the pivot at (0.5,
  // 0.25) span x -1..1 and y -0.3125..0.9375.
  const Rect rect = sr->LocalRect();
  const UvRect atlas = UvRect::Of(*quad);
  double area = 0;
  std::vector<std::vector<Vec2>> uvs;
  for (Object* p : pieces) {
    EXPECT_EQ(p->parent(), &f->object());
    EXPECT_FALSE(p->activeSelf());
    const Mesh& m = p->GetComponent<MeshRenderer>()->mesh;
    ASSERT_EQ(m.vertices.size(), m.uv.size());
    // A convex polygon of n corners splits into n - 2 triangles, so a five-cornered shard needs 9
    // indices.
    ASSERT_EQ(m.triangles.size(), 3 * (m.vertices.size() - 2));
    std::vector<Vec2> local;
    for (size_t i = 0; i < m.vertices.size(); ++i) {
      // Mesh coordinates run 0..1 over the sprite, not over the atlas page; the mapping to the
      // page is done separately below.
      Vec2 t = m.uv[i];
      // Inside the sprite, and so inside its rectangle of the atlas page.
      ASSERT_GE(t.x, -1e-6f);
      ASSERT_LE(t.x, 1 + 1e-6f);
      ASSERT_GE(t.y, -1e-6f);
      ASSERT_LE(t.y, 1 + 1e-6f);
      // v is taken from v1 towards v0 because t.y grows upwards while page rows grow downwards:
      // t.y = 0 is the bottom edge of the region.
      float au = atlas.u0 + (atlas.u1 - atlas.u0) * t.x, av = atlas.v1 - (atlas.v1 - atlas.v0) * t.y;
      EXPECT_TRUE(au >= atlas.u0 - 1e-6f && au <= atlas.u1 + 1e-6f && av >= atlas.v0 - 1e-6f && av <= atlas.v1 + 1e-6f);
      // Each corner shows the picture that the sprite draws at that spot.
      Vec2 at = p->localPosition() + m.vertices[i];
      Vec2 want{rect.x + t.x * rect.w, rect.y + t.y * rect.h};
      // A flip mirrors about the pivot, not about the middle of the rectangle. With flipY the
      // bottom edge at -0.3125 is expected at +0.3125, which a mirror about the middle would miss.
      if (c.flipX) want.x = -want.x;
      if (c.flipY) want.y = -want.y;
      EXPECT_NEAR(at.x, want.x, 1e-4f);
      EXPECT_NEAR(at.y, want.y, 1e-4f);
      local.push_back(at);
    }
    // Flipping a single axis reverses the winding and so the sign of the area; without fabs the
    // flipped cases could not be compared with the rectangle's area.
    area += std::fabs(PolygonArea(local));
    // Outlines are collected in texture space, where flips play no part, so the coverage check
    // below is the same for each case.
    uvs.push_back(p->GetComponent<FracturePiece>()->outline);
    EXPECT_EQ(uvs.back(), m.uv);
  }
  EXPECT_NEAR(area, rect.w * rect.h, 1e-4);

  // Texture space is covered once: every sample in one piece, none in two.
  const int kSamples = 37;
  // The offsets keep the samples strictly inside 0..1: along x they run from 0.41 / 37 = 0.011 to
  // 36.41 / 37 = 0.984.
  for (int i = 0; i < kSamples; ++i)
    for (int j = 0; j < kSamples; ++j) {
      Vec2 t{(i + 0.41f) / kSamples, (j + 0.53f) / kSamples};
      int touching = 0, inside = 0;
      for (auto& u : uvs) {
        // The tolerance widens the shard here and shrinks it on the next line. A sample on a
        // shared edge therefore touches both neighbours and is inside neither, which passes both
        // checks.
        touching += ConvexContains(u, t, 1e-5f);
        inside += ConvexContains(u, t, -1e-5f);
      }
      ASSERT_GE(touching, 1) << "uv gap at " << t.x << ", " << t.y;
      ASSERT_LE(inside, 1) << "uv overlap at " << t.x << ", " << t.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Sprites, FractureCoverTest,
                         ::testing::Values(CoverCase{"Six", 6, false, false}, CoverCase{"Twelve", 12, false, false},
                                           CoverCase{"TwentyFourFlippedX", 24, true, false},
                                           CoverCase{"NineFlippedBoth", 9, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the burst

TEST_F(FractureTest, ExplodeSwitchesTheObjectOffAndHandsOverActivePiecesOnce) {
  SpriteFracture* f = Burstable({0, 0}, 10);
  Object& o = f->object();
  Frames(1);
  std::vector<Object*> got = f->Explode();
  ASSERT_EQ(got.size(), 10u);
  EXPECT_TRUE(f->exploded());
  EXPECT_FALSE(o.GetComponent<SpriteRenderer>()->enabled());
  EXPECT_FALSE(o.GetComponent<BoxCollider2D>()->enabled());
  EXPECT_FALSE(o.GetComponent<Rigidbody2D>()->enabled());
  for (Object* p : got) {
    EXPECT_EQ(p->parent(), &o);
    EXPECT_TRUE(p->activeInHierarchy());
    EXPECT_EQ(p->layer(), f->pieceLayer);
    EXPECT_EQ(p->tag(), "Untagged");  // shards never pass for the enemy itself
    auto* rb = p->GetComponent<Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->bodyType, BodyType::kDynamic);
    EXPECT_TRUE(p->GetComponent<PolygonCollider2D>()->IsActiveAndEnabled());
    EXPECT_TRUE(p->GetComponent<MeshRenderer>()->IsActiveAndEnabled());
  }
  // The shards share one layer, and that layer ignoring itself is what keeps them from pushing
  // each other.
  EXPECT_TRUE(physics.GetIgnoreLayerCollision(f->pieceLayer, f->pieceLayer));

  Frames(2);
  std::vector<Vec2> at;
  for (Object* p : got) at.push_back(p->position());
  EXPECT_TRUE(f->Explode().empty());
  // The overload with a point and a force must honour the same once-only rule as the plain one.
  EXPECT_TRUE(f->Explode({0, 0}, 50).empty());
  EXPECT_EQ(o.children().size(), 10u);
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i]->position(), at[i]);  // no second push
}

TEST_F(FractureTest, SendMessageExplodesAndRuntimeCutMakesThePiecesThen) {
  SpriteFracture* f = Burstable({0, 0}, 7);
  f->prepareOnStart = false;
  Frames(3);
  EXPECT_TRUE(f->Pieces().empty());
  // Called by name, as a caller that does not know the component type would; the result tells that
  // a receiver was found.
  EXPECT_TRUE(f->object().SendMessage("Explode"));
  EXPECT_TRUE(f->exploded());
  ASSERT_EQ(f->Pieces().size(), 7u);
  for (Object* p : f->Pieces()) EXPECT_TRUE(p->activeInHierarchy());
}

TEST_F(FractureTest, WithoutPiecesOrRuntimeCutTheObjectStillSwitchesOff) {
  SpriteFracture* f = Burstable({0, 0});
  f->prepareOnStart = false;
  // With preparation and the runtime cut both off there is no source of shards, yet the renderer
  // and collider must still go.
  f->fractureAtRuntime = false;
  Frames(1);
  EXPECT_TRUE(f->Explode().empty());
  EXPECT_TRUE(f->object().children().empty());
  EXPECT_FALSE(f->object().GetComponent<SpriteRenderer>()->enabled());
  EXPECT_FALSE(f->object().GetComponent<BoxCollider2D>()->enabled());
}

TEST_F(FractureTest, PreparedPiecesCostNothingUntilTheBurst) {
  Ground(-3);
  SpriteFracture* f = Burstable({0, 0}, 16);
  Frames(1);
  // This baseline is taken when the shards already exist as inactive children. Had they bodies or
  // renderers by now, they would be counted here and the burst could not add 16 more below.
  const size_t bodies = physics.BodyCount(), renderers = Renderer::All().size();
  ASSERT_EQ(f->Pieces().size(), 16u);
  Frames(30);
  EXPECT_EQ(physics.BodyCount(), bodies);
  EXPECT_EQ(Renderer::All().size(), renderers);
  for (Object* p : f->Pieces()) {
    EXPECT_FALSE(p->activeInHierarchy());
    EXPECT_TRUE(p->GetComponent<PolygonCollider2D>()->fixtures().empty());
    EXPECT_EQ(p->GetComponent<Rigidbody2D>()->body(), nullptr);
    EXPECT_EQ(p->GetComponent<FracturePiece>()->age(), 0);  // never updated
  }
  f->Explode();
  Frames(1);
  EXPECT_EQ(physics.BodyCount(), bodies - 1 + 16);  // the object's own body is gone
  // The object's own renderer left the drawn set, the shards joined it.
  EXPECT_EQ(Renderer::All().size(), renderers - 1 + 16);
}

TEST_F(FractureTest, PiecesFallLandOnGroundFadeAndExpire) {
  Ground(-3);
  SpriteFracture* f = Burstable({0, 0}, 12);
  f->lifetime = 3;
  // Fading takes the last half second of the lifetime, from 2.5 s to 3 s; the frame counts below
  // are chosen around these two times.
  f->fadeTime = 0.5f;
  Frames(1);
  // Handles, because the shards are destroyed during the test: Get() then yields null where a raw
  // pointer would dangle.
  std::vector<Handle<Object>> pieces;
  for (Object* p : f->Explode()) pieces.emplace_back(p);
  Frames(120);  // 2 s: fallen 3 m and settled
  for (auto& h : pieces) {
    ASSERT_TRUE(h.Get());
    Vec2 at = h->position();
    EXPECT_LT(at.y, -2.5f) << "still in the air";
    EXPECT_GT(at.y, -3.0f) << "through the ground";
    EXPECT_LT(h->GetComponent<Rigidbody2D>()->velocity().Length(), 0.5f);
    EXPECT_FLOAT_EQ(h->GetComponent<MeshRenderer>()->color.a, 1);
  }
  // 165 frames in all, halfway through the fade, so alpha should be near 0.5; the bounds leave
  // room for a few frames either way.
  Frames(45);  // 2.75 s: fading
  for (auto& h : pieces) {
    float a = h->GetComponent<MeshRenderer>()->color.a;
    EXPECT_GT(a, 0.2f);
    EXPECT_LT(a, 0.8f);
  }
  Frames(20);  // past 3 s: gone
  for (auto& h : pieces) EXPECT_FALSE(h.Get());
  EXPECT_TRUE(f->object().children().empty());
}

TEST_F(FractureTest, PiecesDoNotCollideWithEachOther) {
  // Shards start edge to edge; bodies that met would push each other apart.
  SpriteFracture* f = Burstable({0, 0}, 16);
  // Without gravity, spin or burst force, contact between shards is the only thing left that could
  // move them.
  f->gravityScale = 0;
  f->spin = 0;
  Frames(1);
  std::vector<Object*> got = f->Explode({0, 0}, 0);
  std::vector<Vec2> at;
  for (Object* p : got) at.push_back(p->position());
  Frames(30);
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i]->position().x, at[i].x, 1e-4f);
    EXPECT_NEAR(got[i]->position().y, at[i].y, 1e-4f);
    EXPECT_NEAR(got[i]->rotation(), 0, 1e-3f);
  }
}

// ----------------------------------------------- drawn where the sprite was

struct PlaceCase {
  const char* name;
  Vec2 scale;
  float rotation;
  bool flipX;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class FracturePlaceTest : public FractureTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(FracturePlaceTest, BurstStartsWhereTheSpriteWasDrawnAndBodiesMatchTheDrawing) {
  const PlaceCase& c = GetParam();
  SpriteFracture* f = Burstable({1, 2}, 10);
  Object& o = f->object();
  o.SetLocalScale(c.scale);
  o.SetLocalRotation(c.rotation);
  o.GetComponent<SpriteRenderer>()->flipX = c.flipX;
  f->gravityScale = 0;
  f->spin = 0;
  Frames(1);
  // Where the sprite draws each texture point now.
  const Rect rect = o.GetComponent<SpriteRenderer>()->LocalRect();
  // The flip is applied first, in the sprite's own space, and the object's matrix after it. In the
  // case with scale -1.5 and flipX the two mirrors cancel: x = 1 becomes -1, then 1.5, before the
  // turn by 30 degrees.
  const Affine drawn = o.WorldMatrix() * Affine::TRS({}, 0, {c.flipX ? -1.0f : 1.0f, 1});
  // Zero force, and no frame before the comparison, so the corners are read exactly where the
  // burst placed them.
  std::vector<Object*> got = f->Explode({0, 0}, 0);
  ASSERT_EQ(got.size(), 10u);
  for (Object* p : got) {
    const Mesh& m = p->GetComponent<MeshRenderer>()->mesh;
    std::vector<Vec2> outline = DrawnOutline(p);
    for (size_t i = 0; i < m.uv.size(); ++i) {
      Vec2 want = drawn.Apply({rect.x + m.uv[i].x * rect.w, rect.y + m.uv[i].y * rect.h});
      EXPECT_NEAR(outline[i].x, want.x, 1e-4f);
      EXPECT_NEAR(outline[i].y, want.y, 1e-4f);
    }
    p->GetComponent<Rigidbody2D>()->SetAngularVelocity(240);
  }
  // Spinning (a third of a turn): each collider still fills the shard as drawn.
  Frames(30);
  for (Object* p : got) {
    // Half a second at 240 degrees per second is about 120. The check makes sure the shards really
    // turned, since a collider mirrored the wrong way shows up best once they have.
    EXPECT_GT(std::fabs(p->rotation()), 60);
    std::vector<Vec2> outline = DrawnOutline(p);
    Vec2 centre = PolygonCentroid(outline);
    auto* pc = p->GetComponent<PolygonCollider2D>();
    // Corners are drawn in to 80% of their distance from the centroid, which keeps them inside a
    // convex shard and away from edges where rounding would decide.
    for (Vec2 v : outline) EXPECT_TRUE(pc->OverlapPoint(centre + (v - centre) * 0.8f)) << p->name();
  }
}

INSTANTIATE_TEST_SUITE_P(Placements, FracturePlaceTest,
                         ::testing::Values(PlaceCase{"Plain", {1, 1}, 0, false},
                                           PlaceCase{"FlippedX", {1, 1}, 0, true},
                                           PlaceCase{"MirroredByScale", {-1, 1}, 0, false},
                                           PlaceCase{"MirroredTurnedAndFlipped", {-1.5f, 0.8f}, 30, true},
                                           PlaceCase{"UpsideDown", {-1, -1}, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- prepared

TEST_F(FractureTest, PreparedPiecesFollowTheFrameShownAtTheBurst) {
  SpriteFracture* f = Burstable({0, 0}, 8);
  Frames(1);
  auto* sr = f->object().GetComponent<SpriteRenderer>();
  // No frame runs between this change and the burst, so Explode itself has to refit the prepared
  // shards to the new sprite and colour.
  sr->sprite = SpriteRef(square);  // an animation moved on to a 1 x 1 frame
  sr->color = {1, 0.5f, 0.5f, 0.9f};
  double area = 0;
  for (Object* p : f->Explode()) {
    auto* mr = p->GetComponent<MeshRenderer>();
    EXPECT_EQ(mr->sprite.get(), square.get());
    EXPECT_EQ(mr->color, sr->color);
    std::vector<Vec2> local;
    for (Vec2 v : mr->mesh.vertices) local.push_back(p->localPosition() + v);
    area += std::fabs(PolygonArea(local));
  }
  // Shards still shaped for the quad would add up to 2.5 here.
  EXPECT_NEAR(area, 1.0, 1e-4);
}

TEST_F(FractureTest, AClonedPreparedObjectBurstsOnItsOwn) {
  SpriteFracture* f = Burstable({0, 0}, 6);
  Frames(1);
  // The original already has its six shards as children when it is cloned, so the copy must end up
  // with six of its own, neither cutting a second set nor pointing at the original's.
  Object* copy = world.Instantiate(f->object(), Vec2{5, 0}, 0);
  Frames(1);
  auto* g = copy->GetComponent<SpriteFracture>();
  ASSERT_EQ(g->Pieces().size(), 6u);
  ASSERT_EQ(g->Explode().size(), 6u);
  for (Object* p : g->Pieces()) EXPECT_TRUE(p->activeInHierarchy());
  EXPECT_FALSE(f->exploded());
  // The copy's burst must leave the original's shards asleep and their number unchanged.
  for (Object* p : f->Pieces()) EXPECT_FALSE(p->activeInHierarchy());
  EXPECT_EQ(f->object().children().size(), 6u);
}

}  // namespace
}  // namespace engine
