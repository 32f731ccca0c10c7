// Particle systems: emission by rate and bursts, lifetime, one-shot end with
// its stop action, and a rate changed while playing.
#include "engine/object/world.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/time/time.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

class ParticlesTest : public ::testing::Test {
 protected:
  // Time is static state shared by the tests, so each test starts it afresh.
  void SetUp() override {
    Time::Reset();
    world.AddSystem(&render);
  }
  // Clear comes first so components go while their system is still registered. The system must
  // then be removed, because render is declared after world and so is destroyed before it.
  void TearDown() override { world.Clear(); world.RemoveSystem(&render); }
  ParticleSystem* Make(float rate, float lifetime) {
    Object* o = world.CreateObject("fx");
    auto* p = o->AddComponent<ParticleSystem>();
    p->rateOverTime = rate;
    p->startLifetime = FloatRange(lifetime);
    return p;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(1.0 / 60);
  }
  World world;
  RenderSystem render{nullptr};  // no device: simulation and visibility only
};

TEST_F(ParticlesTest, RateEmitsPerSecondAndParticlesDieAfterTheirLifetime) {
  auto* p = Make(10, 0.5f);
  Frames(30);  // 0.5 s: 5 emitted; the first is just 0.5 s old
  // The tolerance of one allows for the particle that is just reaching its lifetime at this frame.
  EXPECT_NEAR(p->particleCount(), 5, 1);
  Frames(30);  // 1 s: 10 emitted in all, those older than 0.5 s gone
  EXPECT_NEAR(p->particleCount(), 5, 1);
  p->Stop();
  // 31 frames is about 0.517 s, so even a particle emitted right before Stop has outlived its 0.5
  // s.
  Frames(31);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_FALSE(p->isPlaying());
}

TEST_F(ParticlesTest, EmissionCountFollowsTheRateOverAWholeSecond) {
  for (float rate : {1.0f, 10.0f, 24.0f, 60.0f}) {
    SCOPED_TRACE(rate);
    // A lifetime of 100 s means none dies within the second, so the live count equals the number
    // emitted.
    auto* p = Make(rate, 100);
    p->maxParticles = 10000;
    Frames(60);
    EXPECT_EQ(p->particleCount(), static_cast<int>(rate));
    world.Destroy(p->gameObject());
    Frames(1);
  }
}

TEST_F(ParticlesTest, RateCanChangeWhilePlaying) {
  auto* p = Make(0, 100);
  Frames(30);
  EXPECT_EQ(p->particleCount(), 0);
  p->SetEmissionRate(20);
  Frames(30);
  // 20 per second over 0.5 s gives 10; the earlier half second at rate zero adds nothing.
  EXPECT_EQ(p->particleCount(), 10);
}

TEST_F(ParticlesTest, OneShotBurstEndsAndDestroysItsObject) {
  auto* p = Make(0, 0.25f);
  p->looping = false;
  p->duration = 0.5f;
  // Each burst is a time and a count. After 13 frames, about 0.217 s, the second has fired and the
  // first is still inside its 0.25 s lifetime: 12 + 3 = 15.
  p->bursts = {{0, 12}, {0.2f, 3}};
  p->stopAction = ParticleStopAction::kDestroy;
  // The handle can be tested after the object is gone, when p must no longer be used.
  Handle<Object> o(p->gameObject());
  Frames(1);
  EXPECT_EQ(p->particleCount(), 12);
  Frames(12);  // 0.2 s
  EXPECT_EQ(p->particleCount(), 15);
  Frames(60);
  EXPECT_FALSE(o) << "a finished one-shot with stop action destroy removes its object";
}

TEST_F(ParticlesTest, MaxParticlesCapsEmission) {
  auto* p = Make(1000, 10);
  p->maxParticles = 25;
  // Uncapped, 0.5 s at this rate would emit 500.
  Frames(30);
  EXPECT_EQ(p->particleCount(), 25);
}

TEST_F(ParticlesTest, PausedGameTimeFreezesParticlesUnlessUnscaled) {
  auto* scaled = Make(60, 10);
  auto* unscaled = Make(60, 10);
  unscaled->useUnscaledTime = true;
  Time::SetTimeScale(0);
  Frames(30);
  Time::SetTimeScale(1);
  EXPECT_EQ(scaled->particleCount(), 0);
  EXPECT_EQ(unscaled->particleCount(), 30);
}

}  // namespace
}  // namespace engine::test
