#pragma once
// SpriteFracture: bursts its object's sprite into shards. Each shard is a
// child object with a FracturePiece, a MeshRenderer showing its part of the
// sprite's picture and, with `piecePhysics`, a PolygonCollider2D and a dynamic
// Rigidbody2D, so shards fly off, spin, land on ground and fade away.
//
//   {"type": "SpriteFracture", "pieces": 12, "seed": 7, "prepareOnStart": true}
//   fracture->Explode(hitPoint, 4);      // or SendMessage("Explode")
//
// Shards are cut before the first frame (`prepareOnStart`: inactive children
// that cost nothing until they burst) or, failing that, at the burst itself
// (`fractureAtRuntime`). The cut covers the sprite's rectangle exactly; the
// transparent margins of the picture become invisible parts of the shards.
//
// Shards sit on `pieceLayer`, whose objects never collide with each other
// (Explode switches that pair off in the physics); what else the layer meets
// is the collision matrix's business. Without `piecePhysics` shards only draw
// and fade, keep the object's layer, and whoever receives them from Explode
// moves them.
//
// Shards are shaped at the burst from the frame the sprite shows then (its
// size, pivot and flips), so prepared shards suit animated sprites. An object
// mirrored by a negative scale has that mirror moved into its physical shards
// at the burst (its own scale turns positive, the picture stays the same), as
// bodies would otherwise spin against their drawing. Sliced and tiled sprites
// are cut as one stretched picture.
#include "engine/core/math.h"
#include "engine/object/component.h"

#include <vector>

namespace engine {

class Object;

class SpriteFracture : public Component {
 public:
  /// How many shards to cut (at least 1).
  int pieces = 12;
  /// Seed of the cut and of the burst; 0 draws one from the game's random numbers.
  int seed = 0;
  /// Cut into inactive child shards before the first frame.
  bool prepareOnStart = true;
  /// Cut at the burst when no shards were prepared.
  bool fractureAtRuntime = true;
  /// Shards get a collider and a dynamic body; off, they only draw and fade.
  bool piecePhysics = true;
  /// Layer of physical shards, 0..31 (shards on it do not collide with each other).
  int pieceLayer = 15;
  /// Burst speed in m/s of the no-argument Explode; each shard gets 60..100 % of it.
  float force = 4;
  /// Largest spin of a shard, degrees per second, either way.
  float spin = 540;
  /// Mass of each shard, kilograms.
  float pieceMass = 0.05f;
  /// Gravity multiplier of the shards' bodies.
  float gravityScale = 1;
  /// Bounciness 0..1 and friction of the shards' colliders.
  float bounciness = 0.2f;
  float friction = 0.6f;
  /// Seconds a shard lives after the burst (0 or less: forever), the last `fadeTime` fading.
  float lifetime = 2.5f;
  float fadeTime = 0.6f;

  /// Prepares the shards when `prepareOnStart` is set.
  void Start() override;

  /// Cuts the sprite into inactive child shards now, unless shards exist already.
  /// Returns how many shards the object has. Needs a SpriteRenderer with a sprite.
  int Prepare();
  /// Bursts: disables the object's own colliders, body and sprite renderer, and
  /// activates the shards (cutting them now if needed), each sent away from
  /// `impulseOrigin` (world metres) at up to `burstSpeed` m/s with a random spin.
  /// Returns the shards, children of this object (valid until destroyed). Only
  /// the first call acts; later calls return nothing.
  std::vector<Object*> Explode(Vec2 impulseOrigin, float burstSpeed);
  /// As above, from a quarter of the sprite's height below its centre at `force`, so
  /// shards pop up and out. Registered, so SendMessage("Explode") bursts the object.
  std::vector<Object*> Explode();
  /// True once Explode has acted.
  bool exploded() const { return exploded_; }
  /// The shard objects under this object (inactive ones included), in child order.
  std::vector<Object*> Pieces() const;

 private:
  struct Look;
  bool CurrentLook(Look& look) const;
  void Shape(Object& piece, const Look& look) const;
  uint64_t Seed();

  bool exploded_ = false;
  uint64_t seed_ = 0;  // the seed in use once drawn
};

}  // namespace engine
