// A scene change fades: the old scene's last picture darkens to black, then
// the new scene comes up, on real time (a frozen game does not hold it).
// Additive loads do not fade.
#include "engine/render/camera.h"
#include "engine/render/scene_fade.h"
#include "render_test_support.h"

#include <algorithm>
#include <cstdlib>

namespace engine::test {
namespace {

class SceneFadeTest : public RenderFixture {
 protected:
  void SetUp() override {
    StartRender();
    world->SetBuildScenes({"Red", "Blue", "Extra"});
    world->SetSceneBuilder([](World& w, const SceneInfo& s) {
      if (s.name == "Extra") return;
      auto* cam = w.CreateObject("Main Camera")->AddComponent<Camera>();
      cam->object().SetTag("MainCamera");
      cam->clearFlags = CameraClear::kSolidColor;
      cam->backgroundColor = s.name == "Red" ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1};
    });
    world->LoadSceneNow("Red");
    fade = std::make_unique<SceneFade>(*world, *render);
    world->AddSystem(fade.get());
    Frames(2);
  }
  void TearDown() override {
    world->RemoveSystem(fade.get());
    fade.reset();
    Time::SetTimeScale(1);
    RenderFixture::TearDown();
  }
  Color32 Middle() {
    Capture();
    return Pixel(80, 45);
  }
  std::unique_ptr<SceneFade> fade;
};

TEST_F(SceneFadeTest, TheOldPictureDarkensThenTheNewSceneComesUp) {
  EXPECT_PRED2(Near, Middle(), (Color32{255, 0, 0, 255}));
  world->LoadScene("Blue");
  Frames(1);  // the load happens at the end of this frame
  Time::SetTimeScale(0);  // the fade runs on real time
  Frames(1);
  EXPECT_TRUE(fade->showsOldPicture());
  Color32 early = Middle();
  EXPECT_GT(early.r, 180) << "still the old scene, a little darker";
  EXPECT_EQ(early.b, 0);
  // Frame by frame: down to black, never a cut, then up to the new scene.
  int darkest = 255, blackAt = -1, frames = static_cast<int>((SceneFade::kOut + SceneFade::kIn) * 60) + 2;
  Color32 last = early;
  for (int i = 0; i < frames; ++i) {
    Frames(1);
    Color32 c = Middle();
    int level = std::max({c.r, c.g, c.b});
    EXPECT_LE(std::abs(level - std::max({last.r, last.g, last.b})), 60) << "frame " << i << ": a cut";
    if (level < darkest) {
      darkest = level;
      blackAt = i;
    }
    if (i > blackAt && blackAt >= 0) {
      EXPECT_EQ(c.r, 0) << "frame " << i << ": only the new scene after the black";
    }
    last = c;
  }
  EXPECT_LT(darkest, 12) << "black between the two";
  EXPECT_PRED2(Near, Middle(), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(fade->darkness(), 0);
}

TEST_F(SceneFadeTest, AnAdditiveLoadDoesNotFade) {
  world->LoadScene("Extra", LoadMode::kAdditive);
  Frames(3);
  EXPECT_EQ(fade->darkness(), 0);
  EXPECT_PRED2(Near, Middle(), (Color32{255, 0, 0, 255}));
}

}  // namespace
}  // namespace engine::test
