// Cameras and renderers belong to their world: with two worlds alive, the
// current one draws only its own, and a world gone takes its lists along.
#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine::test {
namespace {

TEST(WorldLists, CamerasAndRenderersAreListedPerWorld) {
  World older;
  Object* oldCam = older.CreateObject("cam");
  oldCam->SetTag("MainCamera");
  oldCam->AddComponent<Camera>();
  older.CreateObject("old sprite")->AddComponent<SpriteRenderer>();
  {
    World current;  // the newest live world is the current one
    Camera* cam = current.CreateObject("cam")->AddComponent<Camera>();
    auto* sprite = current.CreateObject("sprite")->AddComponent<SpriteRenderer>();
    EXPECT_EQ(Camera::main(), cam) << "the older world's main camera is not this world's";
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{cam});
    EXPECT_EQ(Renderer::All(), std::vector<Renderer*>{sprite});
  }
  // No world is current now: nothing is listed, and nothing left dangles.
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_TRUE(Renderer::All().empty());
}

}  // namespace
}  // namespace engine::test
