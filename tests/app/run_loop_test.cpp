// Whatever a component throws ends the run with exit status 2 and a message,
// after the modules have stopped and the world was cleared; nothing escapes Run.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/cli_support.h"
#include "app/run.h"
#include "engine/object/registry.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/paths.h"

namespace {

namespace fs = std::filesystem;

// Throws from the phase named in `when`, and does nothing for any other value. The two phases use
// unrelated standard exception types, so a handler for just one of them would not pass.
class Throws : public engine::Component {
 public:
  std::string when;
  void Awake() override {
    if (when == "awake") throw std::runtime_error("thrown in Awake");
  }
  void Update() override {
    if (when == "update") throw std::logic_error("thrown in Update");
  }
};
// Makes the type and its field available to scene files, which is how the test plants it.
CD_REGISTER_COMPONENT(Throws, "runtest.Throws") { r.Field("when", &Throws::when); }

// Calls the app inside the test process, where the throwing component is registered. The asset
// root is therefore switched through Paths and must be put back for later tests.
class RunLoop : public cdtest::Cli {
 protected:
  void SetUp() override {
    Cli::SetUp();
    saved = engine::Paths::AssetRoot();
    cdtest::LinkAssets(dir / "assets");
    engine::Paths::SetAssetRoot((dir / "assets").string());
  }
  void TearDown() override {
    engine::Paths::SetAssetRoot(saved);
    Cli::TearDown();
  }
  std::string saved;
};

TEST_F(RunLoop, AnExceptionFromAComponentEndsTheRunCleanly) {
  struct Case {
    const char* when;
    const char* message;
    bool storeKept;  // only a run that played keeps a store it made
  } cases[] = {{"awake", "thrown in Awake", false}, {"update", "thrown in Update", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    // Starts without a store, so the check at the end tells what this run alone left behind.
    fs::remove_all(dir / "data");
    cdtest::ReplaceAsset(dir / "assets", "scenes/sandbox_render.json",
                         std::string(R"({"objects": [{"name": "Bomb", "components": [{"type": "runtest.Throws", "when": ")") +
                             c.when + R"("}]}]})");
    app::Options opt;
    opt.headless = true;
    // Ends the run even if nothing throws, which the status check then reports.
    opt.seconds = 1;
    opt.scene = "sandbox_render";
    opt.dataDir = (dir / "data").string();
    // A value Run is not expected to return, so an escaped exception fails the status check as
    // well.
    int status = -1;
    ::testing::internal::CaptureStderr();
    EXPECT_NO_THROW(status = app::Run(opt));
    // Also ends the capture, which has to happen before the next case can start its own.
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2);
    EXPECT_NE(err.find("scene 'sandbox_render': " + std::string(c.message)), std::string::npos) << err;
    EXPECT_EQ(engine::PhysicsWorld::Current(), nullptr) << "the physics module stopped";
    EXPECT_EQ(fs::exists(dir / "data" / "settings.db"), c.storeKept);
  }
}

}  // namespace
