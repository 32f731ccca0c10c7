// The window host under a private X server: the same scene gives the same
// pixels in a window as headless, and window events reach Input and
// Application (focus, close, keys, mouse and touch in output pixels).
// Xvfb is installed by scripts/install-deps; without it this test fails.
#include "engine/input/input.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/render/render_test_support.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdio>

namespace engine::test {
namespace {

/// A private X server for this process, stopped on destruction.
class Xvfb {
 public:
  Xvfb() {
    std::string bin;
    for (const char* d : {"/usr/bin", "/usr/local/bin", "/bin"})
      if (access((std::string(d) + "/Xvfb").c_str(), X_OK) == 0) bin = std::string(d) + "/Xvfb";
    if (bin.empty()) {
      error = "Xvfb is not installed (scripts/install-deps installs package xvfb)";
      return;
    }
    int fds[2];
    if (pipe(fds) != 0) {
      error = "pipe failed";
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      std::string fd = std::to_string(fds[1]);
      int devnull = open("/dev/null", O_WRONLY);
      dup2(devnull, 2);
      execl(bin.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    // Xvfb writes its display number once it accepts connections, then a newline in a second
    // write; closing the pipe before that newline arrives makes the server quit at once.
    std::string number;
    for (;;) {
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, 15000) <= 0) break;
      char buf[32];
      ssize_t n = read(fds[0], buf, sizeof(buf));
      if (n <= 0) break;
      number.append(buf, static_cast<size_t>(n));
      if (number.find('\n') != std::string::npos || number.size() > 16) break;
    }
    close(fds[0]);
    while (!number.empty() && (number.back() == '\n' || number.back() == ' ')) number.pop_back();
    if (number.empty()) {
      error = "Xvfb did not start";
      return;
    }
    display = ":" + number;
  }
  ~Xvfb() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
  }
  std::string display, error;

 private:
  pid_t pid_ = -1;
};

class WindowTest : public RenderFixture {
 protected:
  void SetUp() override {
    StartRender(160, 90);
    ui = &UiSystem::Ensure(*world);
    render->AddOverlay(ui);
    auto* cam = world->CreateObject("cam")->AddComponent<Camera>();
    cam->orthographicSize = 4.5f;
    cam->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
    Object* red = world->CreateObject("red");
    red->AddComponent<SpriteRenderer>()->sprite = SpriteRef("red");
    Object* blue = world->CreateObject("blue");
    blue->SetPosition({-5, 2});
    blue->SetLocalScale({2, 2});
    blue->AddComponent<SpriteRenderer>()->sprite = SpriteRef("blue");
    Object* canvas = world->CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    Object* panel = world->CreateObject("Panel", canvas);
    auto* rt = panel->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {1, 0};
    rt->SetAnchoredPosition({-10, 10});
    rt->SetSizeDelta({30, 20});
    panel->AddComponent<Image>()->color = {1, 1, 0, 1};
  }
  void TearDown() override {
    xvfb.reset();
    RenderFixture::TearDown();
  }
  /// The colours at the scene's known places.
  void ExpectScene(const char* where) {
    SCOPED_TRACE(where);
    EXPECT_PRED2(Near, Pixel(80, 45), (Color32{255, 0, 0, 255}));  // red sprite, centre
    EXPECT_PRED2(Near, Pixel(30, 25), (Color32{0, 0, 255, 255}));  // blue, 2 x 2 units
    EXPECT_PRED2(Near, Pixel(37, 28), (Color32{0, 0, 255, 255}));
    EXPECT_PRED2(Near, Pixel(135, 70), (Color32{255, 255, 0, 255}));  // UI panel, bottom-right
    EXPECT_PRED2(Near, Pixel(2, 88), (Color32{51, 102, 153, 255}));  // clear colour
    EXPECT_PRED2(Near, Pixel(100, 20), (Color32{51, 102, 153, 255}));
  }
  UiSystem* ui = nullptr;
  std::unique_ptr<Xvfb> xvfb;
};

/// What the window child process saw, sent back through a pipe.
struct WindowReport {
  int w = 0, h = 0;
  char driver[32] = {};
  bool sized = false, keyDown = false, jump = false, mouse = false, touch = false, twoHeld = false;
  bool released = false, noneHeld = false, focusOrder = false, closed = false;
  bool restored = false;
};

bool ReadAll(int fd, void* dst, size_t n) {
  auto* p = static_cast<char*>(dst);
  while (n > 0) {
    pollfd pf{fd, POLLIN, 0};
    if (poll(&pf, 1, 30000) <= 0) return false;
    ssize_t got = read(fd, p, n);
    if (got <= 0) return false;
    p += got;
    n -= static_cast<size_t>(got);
  }
  return true;
}

TEST_F(WindowTest, WindowShowsTheSamePixelsAsHeadlessAndFeedsEvents) {
  Frames(2);
  Capture();
  ExpectScene("headless");
  std::vector<uint8_t> headless = pixels;

  xvfb = std::make_unique<Xvfb>();
  ASSERT_TRUE(xvfb->error.empty()) << xvfb->error;
  // The window lives in a child process: X, GL drivers and D-Bus keep process-wide
  // state (and leak checkers see it); the child reports and leaves with _exit.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    WindowReport r;
    std::vector<uint8_t> px;
    setenv("DISPLAY", xvfb->display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    try {
      HostOptions o;
      o.width = 160;
      o.height = 90;
      o.vsync = false;
      SdlHost win(o);
      win.SetRenderSystem(render.get());
      render->SetDevice(&win.device());
      win.PollEvents();
      r.sized = Input::windowSize() == Vec2{160, 90};
      Frames(2);
      win.Present();
      std::string err;
      win.Capture(px, r.w, r.h, err);
      std::snprintf(r.driver, sizeof(r.driver), "%s", win.device().driverName());

      std::vector<bool> focus;
      Application::AddFocusHandler(&r, [&](bool has) { focus.push_back(has); });
      Input::SetButtons({{"Jump", {"Space"}}});
      Input::BeginFrame();
      SDL_Event e{};
      e.type = SDL_KEYDOWN;
      e.key.keysym.sym = SDLK_SPACE;
      SDL_PushEvent(&e);
      e = {};
      e.type = SDL_MOUSEBUTTONDOWN;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = 40;
      e.button.y = 30;
      SDL_PushEvent(&e);
      e = {};
      e.type = SDL_FINGERDOWN;
      e.tfinger.fingerId = 77;
      e.tfinger.x = 0.5f;
      e.tfinger.y = 0.25f;
      SDL_PushEvent(&e);
      win.PollEvents();
      r.keyDown = Input::GetKeyDown("Space");
      r.jump = Input::GetButton("Jump");
      for (const PointerEvent& p : Input::PointerEvents()) {
        r.mouse |= p.id == 0 && p.phase == PointerPhase::kDown && p.position == Vec2{40, 30};
        r.touch |= p.id == 1 && p.phase == PointerPhase::kDown && p.position == Vec2{80, 22.5f};
      }
      r.twoHeld = Input::touchCount() == 2;
      Input::BeginFrame();
      e = {};
      e.type = SDL_WINDOWEVENT;
      e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
      SDL_PushEvent(&e);
      win.PollEvents();
      r.released = !Input::GetKey("Space");
      r.noneHeld = Input::touchCount() == 0;
      e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
      SDL_PushEvent(&e);
      win.PollEvents();
      r.focusOrder = focus.size() >= 2 && !focus[focus.size() - 2] && focus.back();
      // No window manager here: fullscreen is asked for and not granted; F11 again must bring
      // the layout back to the window's own size.
      win.ToggleFullscreen();
      win.PollEvents();
      win.ToggleFullscreen();
      win.PollEvents();
      r.restored = Input::windowSize() == Vec2{160, 90};
      e = {};
      e.type = SDL_QUIT;
      SDL_PushEvent(&e);
      r.closed = !win.PollEvents();
    } catch (const std::exception& ex) {
      std::snprintf(r.driver, sizeof(r.driver), "error: %s", ex.what());
    }
    px.resize(static_cast<size_t>(r.w) * r.h * 4);
    if (write(fds[1], &r, sizeof(r)) < 0 || write(fds[1], px.data(), px.size()) < 0) _exit(2);
    _exit(0);
  }
  close(fds[1]);
  WindowReport r;
  bool got = ReadAll(fds[0], &r, sizeof(r));
  if (got) {
    pixels.resize(static_cast<size_t>(r.w) * r.h * 4);
    got = ReadAll(fds[0], pixels.data(), pixels.size());
  }
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(got) << "the window process sent no report";
  ASSERT_EQ(r.w, 160) << r.driver;
  ASSERT_EQ(r.h, 90) << r.driver;
  pw = r.w;
  ph = r.h;
  EXPECT_TRUE(r.sized);
  ExpectScene(r.driver);
  // Beyond the known places, the two frames agree everywhere but at picture edges (filtering).
  int differ = 0;
  for (size_t i = 0; i < pixels.size(); i += 4)
    if (std::abs(pixels[i] - headless[i]) > 24 || std::abs(pixels[i + 1] - headless[i + 1]) > 24 ||
        std::abs(pixels[i + 2] - headless[i + 2]) > 24)
      ++differ;
  EXPECT_LT(differ, 160 * 90 / 50);
  EXPECT_TRUE(r.keyDown);
  EXPECT_TRUE(r.jump);
  EXPECT_TRUE(r.mouse) << "mouse in output pixels";
  EXPECT_TRUE(r.touch) << "touch scaled to output pixels";
  EXPECT_TRUE(r.twoHeld);
  EXPECT_TRUE(r.released) << "focus loss releases held keys";
  EXPECT_TRUE(r.noneHeld);
  EXPECT_TRUE(r.focusOrder) << "focus lost, then gained";
  EXPECT_TRUE(r.closed) << "closing the window ends the run";
  EXPECT_TRUE(r.restored) << "F11 twice without a window manager gives the window its own size back";
}

}  // namespace
}  // namespace engine::test
