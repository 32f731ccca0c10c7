// OnBecameVisible / OnBecameInvisible: sent once per change, per object (any
// of its renderers seen by any camera), and invisible only after visible.
#include "engine/input/input.h"
#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::test {
namespace {

struct Watcher : Component {
  std::vector<std::string>* log = nullptr;
  void OnBecameVisible() override { log->push_back(object().name() + " visible"); }
  void OnBecameInvisible() override { log->push_back(object().name() + " invisible"); }
};

class VisibilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Time::Reset();
    Input::SetWindowSize({160, 90});
    world.AddSystem(&render);
    auto* cam = world.CreateObject("cam")->AddComponent<Camera>();
    cam->orthographicSize = 4.5f;  // sees x -8..8, y -4.5..4.5
  }
  void TearDown() override { world.Clear(); world.RemoveSystem(&render); }
  Object* Thing(const std::string& name, Vec2 at) {
    Object* o = world.CreateObject(name);
    o->SetPosition(at);
    o->AddComponent<SpriteRenderer>()->sprite = Sprites::FromTexture(nullptr);
    o->GetComponent<SpriteRenderer>()->drawMode = SpriteDrawMode::kSliced;
    o->GetComponent<SpriteRenderer>()->size = {1, 1};
    o->AddComponent<Watcher>()->log = &log;
    return o;
  }
  World world;
  RenderSystem render{nullptr};
  std::vector<std::string> log;
};

TEST_F(VisibilityTest, EnterAndLeaveTheViewOnceEach) {
  Object* a = Thing("a", {20, 0});  // starts outside: nothing until first seen
  world.Frame(1.0 / 60);
  EXPECT_TRUE(log.empty());
  a->SetPosition({7, 0});
  world.Frame(1.0 / 60);
  world.Frame(1.0 / 60);
  a->SetPosition({-30, 0});
  world.Frame(1.0 / 60);
  world.Frame(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"a visible", "a invisible"}));
}

TEST_F(VisibilityTest, AnObjectStaysVisibleWhileAnyOfItsRenderersIsSeen) {
  Object* o = Thing("pair", {0, 0});
  auto* second = o->AddComponent<SpriteRenderer>();
  second->sprite = Sprites::FromTexture(nullptr);
  second->drawMode = SpriteDrawMode::kSliced;
  second->size = {40, 1};  // reaches back into view from far away
  world.Frame(1.0 / 60);
  o->SetPosition({15, 0});
  world.Frame(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"pair visible"}));
  o->SetPosition({100, 0});
  world.Frame(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"pair visible", "pair invisible"}));
}

// Frames in which nothing listens skip the walk; what was seen before must still be forgotten.
TEST_F(VisibilityTest, AWatcherThatStopsListeningHearsTheObjectAgainWhenItListensAgain) {
  Object* o = Thing("a", {0, 0});
  world.Frame(1.0 / 60);
  o->GetComponent<Watcher>()->SetEnabled(false);
  for (int i = 0; i < 3; ++i) world.Frame(1.0 / 60);
  o->GetComponent<Watcher>()->SetEnabled(true);
  world.Frame(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"a visible", "a visible"}));
}

TEST_F(VisibilityTest, CullingMaskHidesOtherLayers) {
  world.FindObjectOfType<Camera>()->cullingMask = 1;  // layer 0 only
  Object* o = Thing("b", {0, 0});
  o->SetLayer(5);
  world.Frame(1.0 / 60);
  EXPECT_TRUE(log.empty());
  o->SetLayer(0);
  world.Frame(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"b visible"}));
}

// The callbacks have their own phase: after every system's AfterUpdate (tweens, animation have
// moved things) and before any system draws, so drawing never runs game code.
TEST_F(VisibilityTest, CallbacksRunBetweenTheUpdatesAndTheDrawing) {
  struct Phases : System {
    std::vector<std::string>* log = nullptr;
    int order;
    explicit Phases(int o) : order(o) {}
    int Order() const override { return order; }
    void AfterUpdate(float) override { log->push_back("after update " + std::to_string(order)); }
    void Render() override { log->push_back("render " + std::to_string(order)); }
  } early(50), late(150);
  early.log = late.log = &log;
  world.AddSystem(&early);
  world.AddSystem(&late);
  Thing("c", {0, 0});
  world.Frame(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"after update 50", "after update 150", "c visible", "render 50",
                                           "render 150"}));
  world.RemoveSystem(&early);
  world.RemoveSystem(&late);
}

}  // namespace
}  // namespace engine::test
