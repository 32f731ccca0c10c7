#pragma once
// ParticleSystem: emits sprites over time (rate) and in bursts, moves them with
// a start speed along the emission shape and gravity, and fades and scales them
// over their lifetime. Simulated by the render system after the frame's updates
// (game time, or real time with useUnscaledTime). A one-shot system with
// stopAction "destroy" destroys its object once its last particle has died.
#include "engine/render/named_enum.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

#include <cstdint>
#include <vector>

namespace engine {

/// A value picked uniformly between min and max. Scene data: a number or [min, max].
struct FloatRange {
  float min = 0, max = 0;
  FloatRange() = default;
  FloatRange(float v) : min(v), max(v) {}  // NOLINT: a constant
  FloatRange(float a, float b) : min(a), max(b) {}
};
/// A colour picked between two. Scene data: a colour, or {"min": colour, "max": colour}.
struct ColorRange {
  Color min = Color::White(), max = Color::White();
};
struct ParticleBurst {
  /// Seconds into each cycle.
  float time = 0;
  int count = 10;
};

enum class ParticleShape { kCone, kCircle, kBox };
CD_NAMED_ENUM_CODEC(ParticleShape, "cone", "circle", "box");
enum class SimulationSpace { kLocal, kWorld };
CD_NAMED_ENUM_CODEC(SimulationSpace, "local", "world");
enum class ParticleStopAction { kNone, kDisable, kDestroy };
CD_NAMED_ENUM_CODEC(ParticleStopAction, "none", "disable", "destroy");

template <>
struct FieldCodec<FloatRange> : codec::Plain<FloatRange> {
  static void Load(FloatRange& v, const nlohmann::json& j, LoadContext& c);
  static nlohmann::json Save(const FloatRange& v) { return {v.min, v.max}; }
  static Variant Get(const FloatRange& v) { return Variant(v.max); }
  static bool Set(FloatRange& v, const Variant& x) { v = FloatRange(x.AsFloat()); return true; }
};
template <>
struct FieldCodec<ColorRange> : codec::Plain<ColorRange> {
  static void Load(ColorRange& v, const nlohmann::json& j, LoadContext& c);
  static nlohmann::json Save(const ColorRange& v);
  static Variant Get(const ColorRange&) { return {}; }
  static bool Set(ColorRange&, const Variant&) { return false; }
};
template <>
struct FieldCodec<ParticleBurst> : codec::Plain<ParticleBurst> {
  static void Load(ParticleBurst& v, const nlohmann::json& j, LoadContext& c);
  static nlohmann::json Save(const ParticleBurst& v) { return {{"time", v.time}, {"count", v.count}}; }
  static Variant Get(const ParticleBurst& v) { return Variant(v.count); }
  static bool Set(ParticleBurst&, const Variant&) { return false; }
};

class ParticleSystem : public Renderer {
 public:
  // ---- main ----
  /// Seconds of one emission cycle.
  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  FloatRange startLifetime{5};
  /// World units per second along the emission direction.
  FloatRange startSpeed{5};
  /// World units across.
  FloatRange startSize{1};
  /// Degrees.
  FloatRange startRotation{0};
  ColorRange startColor;
  /// Multiplies world gravity (-9.81 units/s^2 along y).
  float gravityModifier = 0;
  SimulationSpace simulationSpace = SimulationSpace::kLocal;
  int maxParticles = 1000;
  bool useUnscaledTime = false;
  ParticleStopAction stopAction = ParticleStopAction::kNone;
  // ---- emission ----
  /// Particles per second; may change while playing.
  float rateOverTime = 10;
  std::vector<ParticleBurst> bursts;
  // ---- shape (around the object's +y axis) ----
  ParticleShape shape = ParticleShape::kCone;
  /// Cone half-angle, degrees.
  float shapeAngle = 25;
  /// Cone base and circle radius.
  float shapeRadius = 1;
  Vec2 shapeBox{1, 1};
  // ---- over lifetime ----
  /// Size multiplier at birth and at death (linear between).
  Vec2 sizeOverLifetime{1, 1};
  /// Colour multiplier at birth and at death.
  Color colorOverLifetimeStart = Color::White(), colorOverLifetimeEnd = Color::White();
  // ---- look ----
  /// The particle's picture; none draws plain squares.
  SpriteRef sprite;

  /// Starts (or restarts after Stop) emitting from the start of a cycle.
  void Play();
  /// Stops emitting; live particles run out.
  void Stop();
  /// Stops emitting and removes every particle at once.
  void StopAndClear() { Stop(); Clear(); }
  /// Removes every live particle.
  void Clear();
  /// Emits `count` particles now.
  void Emit(int count);
  void SetEmissionRate(float perSecond) { rateOverTime = perSecond; }

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Seconds into the current cycle.
  float time() const { return time_; }

  /// Advances the system by `dt` seconds (the render system calls it every frame).
  void Simulate(float dt);
  /// Every enabled particle system of the current world.
  static const std::vector<ParticleSystem*>& All();

  void Awake() override;
  Rect bounds() const override;
  void Draw(DrawList& list, const CameraView& view) override;

 protected:
  void EnabledChanged(bool enabled) override;

 private:
  struct Particle {
    Vec2 position, velocity;
    float age, lifetime, size, rotation;
    Color color;
  };
  float Rand01();
  float Pick(const FloatRange& r) { return r.min + (r.max - r.min) * Rand01(); }
  void EmitOne();

  std::vector<Particle> particles_;
  bool playing_ = false, emitting_ = false, stopHandled_ = true;
  float time_ = 0;
  double emitDebt_ = 0;
  uint64_t rng_ = 0;
  Rect bounds_ = EmptyBounds();
};

}  // namespace engine
