#include "engine/render/fracture.h"

#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/polygon_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/platform/random.h"
#include "engine/render/fracture_cut.h"
#include "engine/render/fracture_piece.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <string>

namespace engine {

CD_REGISTER_COMPONENT(SpriteFracture, "SpriteFracture") {
  r.Field("pieces", &SpriteFracture::pieces);
  r.Field("seed", &SpriteFracture::seed);
  r.Field("prepareOnStart", &SpriteFracture::prepareOnStart);
  r.Field("fractureAtRuntime", &SpriteFracture::fractureAtRuntime);
  r.Field("piecePhysics", &SpriteFracture::piecePhysics);
  r.Field("pieceLayer", &SpriteFracture::pieceLayer);
  r.Field("force", &SpriteFracture::force);
  r.Field("spin", &SpriteFracture::spin);
  r.Field("pieceMass", &SpriteFracture::pieceMass);
  r.Field("gravityScale", &SpriteFracture::gravityScale);
  r.Field("bounciness", &SpriteFracture::bounciness);
  r.Field("friction", &SpriteFracture::friction);
  r.Field("lifetime", &SpriteFracture::lifetime);
  r.Field("fadeTime", &SpriteFracture::fadeTime);
  r.Method("Prepare", &SpriteFracture::Prepare);
  r.Method("Explode", static_cast<std::vector<Object*> (SpriteFracture::*)()>(&SpriteFracture::Explode));
}

/// What the sprite renderer shows now, as the shards must copy it.
struct SpriteFracture::Look {
  SpriteRef sprite;
  Rect rect;  // the drawn rectangle in the object's space, before flips
  bool flipX = false, flipY = false;
  /// The object's mirroring moved into the shards (see Explode).
  bool unmirror = false;
  Color color = Color::White();
  SortingLayer sortingLayer;
  int sortingOrder = 0;
};

namespace {

int ClampLayer(int l) { return std::clamp(l, 0, 31); }

}  // namespace

void SpriteFracture::Start() {
  if (prepareOnStart) Prepare();
}

uint64_t SpriteFracture::Seed() {
  if (seed != 0) return static_cast<uint64_t>(static_cast<int64_t>(seed));
  if (seed_ == 0) seed_ = Random::Next() | 1;
  return seed_;
}

std::vector<Object*> SpriteFracture::Pieces() const {
  std::vector<Object*> out;
  for (Object* ch : object().children())
    if (!ch->IsDestroying() && ch->GetComponent<FracturePiece>()) out.push_back(ch);
  return out;
}

bool SpriteFracture::CurrentLook(Look& look) const {
  const SpriteRenderer* sr = GetComponent<SpriteRenderer>();
  if (!sr || !sr->sprite) return false;
  look.sprite = sr->sprite;
  look.rect = sr->LocalRect();
  look.flipX = sr->flipX;
  look.flipY = sr->flipY;
  look.color = sr->color;
  look.sortingLayer = sr->sortingLayer;
  look.sortingOrder = sr->sortingOrder;
  return look.rect.w > 0 && look.rect.h > 0;
}

void SpriteFracture::Shape(Object& piece, const Look& look) const {
  auto* fp = piece.GetComponent<FracturePiece>();
  if (!fp || fp->outline.size() < 3) return;
  const float sx = (look.flipX != look.unmirror) ? -1.0f : 1.0f;
  const float sy = look.flipY ? -1.0f : 1.0f;
  std::vector<Vec2> pts;
  pts.reserve(fp->outline.size());
  for (Vec2 t : fp->outline)
    pts.push_back({sx * (look.rect.x + t.x * look.rect.w), sy * (look.rect.y + t.y * look.rect.h)});
  const Vec2 c = PolygonCentroid(pts);
  for (Vec2& p : pts) p -= c;
  piece.SetLocalPosition(c);
  piece.SetLocalRotation(0);
  piece.SetLocalScale({1, 1});
  if (auto* mr = piece.GetComponent<MeshRenderer>()) {
    mr->mesh.Clear();
    mr->mesh.vertices = pts;
    mr->mesh.uv = fp->outline;
    for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i) mr->mesh.triangles.insert(mr->mesh.triangles.end(), {0, i, i + 1});
    mr->sprite = look.sprite;
    mr->color = look.color;
    mr->sortingLayer = look.sortingLayer;
    mr->sortingOrder = look.sortingOrder;
  }
  // Corners a neighbour's cut left on an edge would only split the body into more shapes.
  if (auto* pc = piece.GetComponent<PolygonCollider2D>())
    pc->points = DropCollinear(pts, 1e-4f * std::max(look.rect.w, look.rect.h));
}

int SpriteFracture::Prepare() {
  if (std::vector<Object*> have = Pieces(); !have.empty()) return static_cast<int>(have.size());
  Look look;
  if (!CurrentLook(look)) return 0;
  // Cut in the drawn rectangle, so shards are chunky in the sprite's real proportions.
  std::vector<std::vector<Vec2>> shards = CutRect(look.rect, std::max(1, pieces), Seed());
  World& w = object().world();
  const int layer = piecePhysics ? ClampLayer(pieceLayer) : object().layer();
  for (size_t i = 0; i < shards.size(); ++i) {
    Object* p = w.CreateObject("Piece" + std::to_string(i), &object());
    // Inactive before any component arrives: nothing is enabled, built or drawn until the burst.
    p->SetActive(false);
    p->SetLayer(layer);
    auto* fp = p->AddComponent<FracturePiece>();
    fp->lifetime = lifetime;
    fp->fadeTime = fadeTime;
    for (Vec2 v : shards[i]) fp->outline.push_back({(v.x - look.rect.x) / look.rect.w, (v.y - look.rect.y) / look.rect.h});
    p->AddComponent<MeshRenderer>();
    if (piecePhysics) {
      auto* pc = p->AddComponent<PolygonCollider2D>();
      pc->friction = friction;
      pc->bounciness = bounciness;
      auto* rb = p->AddComponent<Rigidbody2D>();
      rb->bodyType = BodyType::kDynamic;
      rb->mass = pieceMass > 0 ? pieceMass : 0.05f;
      rb->gravityScale = gravityScale;
      rb->angularDrag = 1;  // shards tumble, then settle instead of rolling off
      rb->canSleep = true;  // resting shards drop out of the solver
    }
    Shape(*p, look);
  }
  return static_cast<int>(shards.size());
}

std::vector<Object*> SpriteFracture::Explode() {
  Vec2 origin = object().position() - Vec2{0, 0.1f};
  Look look;
  if (CurrentLook(look)) {
    Vec2 c = look.rect.center();
    if (look.flipX) c.x = -c.x;
    if (look.flipY) c.y = -c.y;
    float h = look.rect.h * std::fabs(object().lossyScale().y);
    origin = object().TransformPoint(c) - Vec2{0, 0.25f * h};
  }
  return Explode(origin, force);
}

std::vector<Object*> SpriteFracture::Explode(Vec2 impulseOrigin, float burstSpeed) {
  if (exploded_) return {};
  exploded_ = true;
  Look look;
  const bool hasLook = CurrentLook(look);

  for (Collider* c : object().GetComponents<Collider>()) c->SetEnabled(false);
  // A body left running would drag its children's bodies along with its transform.
  for (Rigidbody2D* rb : object().GetComponents<Rigidbody2D>()) rb->SetEnabled(false);
  if (auto* sr = GetComponent<SpriteRenderer>()) sr->SetEnabled(false);

  if (Pieces().empty() && fractureAtRuntime && hasLook) Prepare();
  std::vector<Object*> out = Pieces();
  if (out.empty()) return out;

  // Physics turns bodies by their world rotation, which knows nothing of a mirrored
  // parent: under one, a shard would spin one way and be drawn spinning the other.
  // Moving the mirror out of the object and into the shards' outlines draws the
  // same picture with a plain parent.
  if (piecePhysics && hasLook) {
    Affine m = object().WorldMatrix();
    if (m.a * m.d - m.b * m.c < 0) {
      Vec2 s = object().localScale();
      object().SetLocalScale({-s.x, s.y});
      look.unmirror = true;
    }
  }

  if (piecePhysics) {
    int layer = ClampLayer(pieceLayer);
    if (!Physics2D::GetIgnoreLayerCollision(layer, layer)) Physics2D::IgnoreLayerCollision(layer, layer, true);
  }
  FractureRandom rng(Seed() * 0x2545F4914F6CDD1Dull + 1);
  for (Object* p : out) {
    if (hasLook) Shape(*p, look);
    p->SetActive(true);
    if (auto* rb = p->GetComponent<Rigidbody2D>(); rb && rb->IsActiveAndEnabled()) {
      Vec2 d = (p->position() - impulseOrigin).Normalized();
      if (d.LengthSquared() == 0) {
        float a = rng.Range(0, 2 * kPi);
        d = {std::cos(a), std::sin(a)};
      }
      rb->SetVelocity(d * (burstSpeed * rng.Range(0.6f, 1.0f)));
      rb->SetAngularVelocity(rng.Range(-spin, spin));
    }
  }
  return out;
}

}  // namespace engine
