/*
 * Loads, emits, moves and draws particles. Simulate is the heart: it ages and moves live
 * particles, emits new ones for the elapsed time, runs the stop action once the system is empty,
 * then recomputes the bounds. Play, Stop and Emit just change the state that Simulate works from,
 * and Draw reads the particles without changing them. Local particles pass through the object's
 * matrix when drawn, while world particles are converted once at birth and no longer follow the
 * object.
 */
#include "engine/render/particle_system.h"

#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/render/geometry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// A world's enabled particle systems.
struct ParticleList : WorldState {
  // Not owned. EnabledChanged adds and removes the entries, so enabling or disabling a system
  // while walking All() changes the list being walked.
  std::vector<ParticleSystem*> v;
};
// Effects draw their own random numbers so they never shift the game's seeded sequence.
uint64_t gSeedCounter = 0x9E3779B97F4A7C15ull;
}  // namespace

void FieldCodec<FloatRange>::Load(FloatRange& v, const nlohmann::json& j, LoadContext& c) {
  if (j.is_number()) {
    v = FloatRange(codec::Float(j, c));
  } else if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
    v = FloatRange(codec::Float(j[0], c), codec::Float(j[1], c));
  } else {
    c.Fail("expected a number or [min, max]");
  }
}

// A single colour fills both ends, so every pick gives that colour. Save always writes the min/max
// form, which this also reads.
void FieldCodec<ColorRange>::Load(ColorRange& v, const nlohmann::json& j, LoadContext& c) {
  if (j.is_object()) {
    if (!j.contains("min") || !j.contains("max")) c.Fail("expected {\"min\": colour, \"max\": colour}");
    FieldCodec<Color>::Load(v.min, j["min"], c);
    FieldCodec<Color>::Load(v.max, j["max"], c);
  } else {
    FieldCodec<Color>::Load(v.min, j, c);
    v.max = v.min;
  }
}

nlohmann::json FieldCodec<ColorRange>::Save(const ColorRange& v) {
  return {{"min", FieldCodec<Color>::Save(v.min)}, {"max", FieldCodec<Color>::Save(v.max)}};
}

// `count` is required, while a missing `time` means the start of the cycle.
void FieldCodec<ParticleBurst>::Load(ParticleBurst& v, const nlohmann::json& j, LoadContext& c) {
  if (!j.is_object() || !j.contains("count") || !j["count"].is_number_integer())
    c.Fail("expected {\"time\": seconds, \"count\": n}");
  v.count = j["count"].get<int>();
  v.time = j.value("time", 0.0f);
}

CD_REGISTER_COMPONENT(ParticleSystem, "ParticleSystem") {
  r.Base<Renderer>();
  r.Field("duration", &ParticleSystem::duration);
  r.Field("looping", &ParticleSystem::looping);
  r.Field("playOnAwake", &ParticleSystem::playOnAwake);
  r.Field("startLifetime", &ParticleSystem::startLifetime);
  r.Field("startSpeed", &ParticleSystem::startSpeed);
  r.Field("startSize", &ParticleSystem::startSize);
  r.Field("startRotation", &ParticleSystem::startRotation);
  r.Field("startColor", &ParticleSystem::startColor);
  r.Field("gravityModifier", &ParticleSystem::gravityModifier);
  r.Field("simulationSpace", &ParticleSystem::simulationSpace);
  r.Field("maxParticles", &ParticleSystem::maxParticles);
  r.Field("useUnscaledTime", &ParticleSystem::useUnscaledTime);
  r.Field("stopAction", &ParticleSystem::stopAction);
  r.Field("rateOverTime", &ParticleSystem::rateOverTime);
  r.Field("bursts", &ParticleSystem::bursts);
  r.Field("shape", &ParticleSystem::shape);
  r.Field("shapeAngle", &ParticleSystem::shapeAngle);
  r.Field("shapeRadius", &ParticleSystem::shapeRadius);
  r.Field("shapeBox", &ParticleSystem::shapeBox);
  r.Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
  r.Field("colorOverLifetimeStart", &ParticleSystem::colorOverLifetimeStart);
  r.Field("colorOverLifetimeEnd", &ParticleSystem::colorOverLifetimeEnd);
  r.Field("sprite", &ParticleSystem::sprite);
  r.Method("Play", &ParticleSystem::Play);
  r.Method("Stop", &ParticleSystem::Stop);
  r.Method("Clear", &ParticleSystem::Clear);
  r.Method("Emit", &ParticleSystem::Emit);
}

const std::vector<ParticleSystem*>& ParticleSystem::All() { return World::CurrentState<ParticleList>().v; }

void ParticleSystem::EnabledChanged(bool enabled) {
  auto& v = object().world().State<ParticleList>().v;
  if (enabled) {
    // The search keeps a system from being listed twice if it is enabled again.
    if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
  } else {
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
}

void ParticleSystem::Awake() {
  gSeedCounter += 0x9E3779B97F4A7C15ull;
  rng_ = gSeedCounter;
  // The clamp keeps a negative maxParticles from becoming a huge size_t. It limits just the memory
  // set aside up front; the cap on live particles is in EmitOne.
  particles_.reserve(static_cast<size_t>(std::clamp(maxParticles, 0, 100000)));
  if (playOnAwake) Play();
}

float ParticleSystem::Rand01() {
  // splitmix64
  uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and 1 is never
  // returned.
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::Play() {
  // Does nothing while emission is under way. After Stop, or once a one-shot cycle has ended, the
  // clock and the emission debt start from zero, the stop action is armed again, and particles
  // still alive are kept.
  if (playing_ && emitting_) return;
  playing_ = emitting_ = true;
  stopHandled_ = false;
  time_ = 0;
  emitDebt_ = 0;
}

// isPlaying() turns false at once, but Simulate goes on ageing the live particles and runs the
// stop action when the last one is gone.
void ParticleSystem::Stop() {
  playing_ = false;
  emitting_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
  // Arms the stop action again, so particles emitted by hand on a stopped system also trigger it
  // when they die.
  if (count > 0) stopHandled_ = false;
}

void ParticleSystem::EmitOne() {
  // At the cap the particle is dropped, not postponed: Simulate has already taken it off the debt.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Vec2 pos, dir{0, 1};
  switch (shape) {
    case ParticleShape::kCone: {
      float a = (Rand01() * 2 - 1) * shapeAngle * kDegToRad;
      float along = (Rand01() * 2 - 1) * shapeRadius;
      pos = {along, 0};
      // Points off the axis lean outwards, as from a cone's wider base.
      float lean = shapeRadius > 1e-6f ? along / shapeRadius * shapeAngle * kDegToRad : 0.0f;
      float ang = std::clamp(a * 0.5f + lean * 0.5f, -kPi, kPi);
      dir = {-std::sin(ang), std::cos(ang)};
      break;
    }
    case ParticleShape::kCircle: {
      // The square root spreads particles evenly over the disc: a quarter of the draws land within
      // half the radius, which holds a quarter of the area. Without it they would crowd the
      // centre.
      float t = Rand01() * 2 * kPi, r = shapeRadius * std::sqrt(Rand01());
      dir = {std::cos(t), std::sin(t)};
      pos = dir * r;
      break;
    }
    case ParticleShape::kBox:
      // The box is centred on the object and keeps the default direction, +y.
      pos = {(Rand01() - 0.5f) * shapeBox.x, (Rand01() - 0.5f) * shapeBox.y};
      break;
  }
  Particle p;
  // The minimum keeps Draw's age / lifetime from dividing by zero.
  p.lifetime = std::max(1e-3f, Pick(startLifetime));
  p.age = 0;
  p.size = Pick(startSize);
  p.rotation = Pick(startRotation);
  p.color = Color::Lerp(startColor.min, startColor.max, Rand01());
  Vec2 vel = dir * Pick(startSpeed);
  if (simulationSpace == SimulationSpace::kWorld) {
    Affine m = object().WorldMatrix();
    pos = m.Apply(pos);
    float r = object().rotation() * kDegToRad;
    // Velocity is rotated but not scaled, so startSpeed stays in world units per second whatever
    // the object's scale.
    vel = {vel.x * std::cos(r) - vel.y * std::sin(r), vel.x * std::sin(r) + vel.y * std::cos(r)};
  }
  p.position = pos;
  p.velocity = vel;
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0) dt = 0;
  // Age and move what is alive.
  const float g = -9.81f * gravityModifier;
  // Ageing comes before emission, so new particles start at age 0 and first move in the next call.
  // A dead particle is overwritten by the last one, and `i` stays put so that the moved one is
  // processed too; the order of particles is therefore not stable.
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity.y += g * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  // Emit for this stretch of the cycle, cycle by cycle when a frame crosses its end.
  const float cycle = std::max(duration, 0.01f);
  float remaining = dt;
  while (emitting_ && remaining > 0) {
    // Steps stop at the cycle's end. With a looping duration of 1, time_ 0.9 and dt 0.3, the first
    // step covers 0.9 to 1.0 and the second 0 to 0.2.
    float step = std::min(remaining, std::max(cycle - time_, 0.0f));
    float from = time_, to = time_ + step;
    // The range includes `from` but not `to`, so a burst on the border between two steps fires
    // once, in the later one.
    for (const ParticleBurst& burst : bursts)
      if (burst.time >= from && burst.time < to) Emit(burst.count);
    // Fractions carry over between frames: at rate 10 and 0.016 s a frame adds 0.16, so the
    // seventh reaches 1.12, emits one and keeps 0.12. The small epsilon catches sums that rounding
    // left just under a whole number.
    emitDebt_ += static_cast<double>(rateOverTime) * step;
    int n = static_cast<int>(std::floor(emitDebt_ + 1e-6));
    if (n > 0) {
      emitDebt_ -= n;
      Emit(n);
    }
    time_ = to;
    remaining -= step;
    if (time_ >= cycle - 1e-6f) {
      if (looping) time_ = 0;
      else emitting_ = false;
    }
  }
  if (!emitting_ && particles_.empty()) {
    playing_ = false;
    // The flag makes the action run once per Play or Emit, and as it starts out true, a system
    // that never emitted does not trigger it. Code below still uses object(), so it must outlive
    // the Destroy call.
    if (!stopHandled_) {
      stopHandled_ = true;
      if (stopAction == ParticleStopAction::kDestroy) object().world().Destroy(&object());
      else if (stopAction == ParticleStopAction::kDisable) object().SetActive(false);
    }
  }
  // Bounds for culling.
  Rect b = EmptyBounds();
  float maxSize = 0;
  Affine m = simulationSpace == SimulationSpace::kLocal ? object().WorldMatrix() : Affine{};
  for (const Particle& p : particles_) {
    Encapsulate(b, m.Apply(p.position));
    maxSize = std::max(maxSize, p.size * std::max(sizeOverLifetime.x, sizeOverLifetime.y));
  }
  if (b.w < 0) {
    bounds_ = EmptyBounds();  // no particles: nothing to see
  } else {
    // Local particles are scaled by the object when drawn, so the padding is scaled by its larger
    // axis.
    float pad = maxSize * 0.5f * (simulationSpace == SimulationSpace::kLocal
                                      ? std::max(std::abs(object().lossyScale().x), std::abs(object().lossyScale().y))
                                      : 1.0f);
    bounds_ = {b.x - pad, b.y - pad, b.w + 2 * pad, b.h + 2 * pad};
  }
}

// Holds what the last Simulate computed, so a Clear or Emit shows up here after the next one.
Rect ParticleSystem::bounds() const { return bounds_; }

void ParticleSystem::Draw(DrawList& list, const CameraView& view) {
  if (particles_.empty()) return;
  const Sprite* s = sprite.get();
  UvRect uv = s ? UvRect::Of(*s) : UvRect{};
  Affine m = simulationSpace == SimulationSpace::kLocal ? view.worldToPixel * object().WorldMatrix() : view.worldToPixel;
  BeginItem(list, s ? s->texture.get() : nullptr);
  for (const Particle& p : particles_) {
    float t = p.age / p.lifetime;
    // Size 2 with sizeOverLifetime (1, 0) is drawn at 1 halfway through life.
    float size = p.size * Lerp(sizeOverLifetime.x, sizeOverLifetime.y, t);
    Color c = Tint(p.color, Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, t));
    if (size <= 0 || c.a <= 0) continue;
    float h = size * 0.5f;
    Affine local = m * Affine::TRS(p.position, p.rotation, {1, 1});
    // The quad is centred on the origin of `local`, so the particle spins about its own middle.
    AddQuad(list, local, {-h, -h, size, size}, uv, Color32::From(c));
  }
}

}  // namespace engine
