// Headless frames of small scenes: colours at known pixels, cameras and
// culling masks, sorting, tiling across the whole view, 9-slices, lines,
// meshes and the placeholder for unknown sprites.
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_test_support.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/warm_on_approach.h"

namespace engine::test {
namespace {

const Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};
const Color32 kSky{51, 102, 153, 255};

class FrameTest : public RenderFixture {
 protected:
  void SetUp() override {
    SortingLayer::SetNames({"Background", "Default", "Foreground", "Player", "FX"}, "Default");
    StartRender(160, 90);
    // 10 pixels per unit; world (0, 0) at pixel (80, 45).
    cam = world->CreateObject("Main Camera")->AddComponent<Camera>();
    cam->orthographicSize = 4.5f;
    cam->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
  }
  SpriteRenderer* AddSprite(const std::string& sprite, Vec2 at, const char* layer = "Default", int order = 0) {
    Object* o = world->CreateObject(sprite);
    o->SetPosition(at);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = SpriteRef(sprite);
    r->sortingLayer = SortingLayer::Named(layer);
    r->sortingOrder = order;
    return r;
  }
  // A one-colour page of its own in the art folder, with a sprite `name` covering it.
  std::shared_ptr<Texture> SolidPage(const std::string& name, int side, Color32 c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, 255));
    const auto file = dir.path / "art" / (name + ".png");
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    auto page = Texture::FromFile(file.string());
    Sprites::Define(name, page, {0, 0, side, side}, {0.5f, 0.5f}, static_cast<float>(side));
    return page;
  }
  Camera* cam = nullptr;
};

TEST_F(FrameTest, SpritesLandWhereTheCameraPutsThem) {
  AddSprite("red", {0, 0});
  AddSprite("green", {-5, 2});
  auto* big = AddSprite("blue", {4, -2});
  big->object().SetLocalScale({2, 1});
  Frames();
  Capture();
  EXPECT_PRED2(Near, Pixel(80, 45), kRed);
  EXPECT_PRED2(Near, Pixel(76, 41), kRed);
  EXPECT_PRED2(Near, Pixel(86, 45), kSky);
  EXPECT_PRED2(Near, Pixel(30, 25), kGreen);  // (-5, 2) -> (30, 25)
  EXPECT_PRED2(Near, Pixel(111, 65), kBlue);  // scaled 2 x 1 around (120, 65)
  EXPECT_PRED2(Near, Pixel(129, 65), kBlue);
  EXPECT_PRED2(Near, Pixel(120, 71), kSky);
  EXPECT_PRED2(Near, Pixel(2, 2), kSky);
}

struct SortCase {
  const char* name;
  const char* layerA;
  int orderA;
  float zA;
  const char* layerB;
  int orderB;
  float zB;
  bool bOnTop;
};

TEST_F(FrameTest, FlippedAndRotatedSpritesDrawMirrored) {
  // Left half green, right half blue: a 2 x 1 unit picture made of two sprites on one object each.
  auto* a = AddSprite("green", {-0.5f, 0});
  auto* b = AddSprite("blue", {0.5f, 0});
  Object* parent = world->CreateObject("pair");
  a->object().SetParent(parent, true);
  b->object().SetParent(parent, true);
  Frames();
  Capture();
  EXPECT_PRED2(Near, Pixel(77, 45), kGreen);
  EXPECT_PRED2(Near, Pixel(83, 45), kBlue);
  parent->SetLocalScale({-1, 1});  // mirrored through a negative scale
  Capture();
  EXPECT_PRED2(Near, Pixel(77, 45), kBlue);
  EXPECT_PRED2(Near, Pixel(83, 45), kGreen);
  parent->SetLocalScale({1, 1});
  parent->SetLocalRotation(90);  // green goes below, blue above
  Capture();
  EXPECT_PRED2(Near, Pixel(80, 48), kGreen);
  EXPECT_PRED2(Near, Pixel(80, 42), kBlue);
  // flipX on a renderer mirrors its own picture: a sprite half off screen, flipped, still draws.
  parent->SetLocalRotation(0);
  auto* edge = AddSprite("frame", {-8, 0});
  edge->flipX = true;
  edge->flipY = true;
  Capture();
  EXPECT_PRED2(Near, Pixel(0, 45), (Color32{0, 0, 0, 255}));   // the frame's black centre at the edge
  EXPECT_PRED2(Near, Pixel(6, 38), (Color32{255, 255, 0, 255}));  // its yellow border
}

TEST_F(FrameTest, LaterLayerOrderAndNearerDepthDrawOnTop) {
  const SortCase cases[] = {
      {"same everything: later made on top", "Default", 0, 0, "Default", 0, 0, true},
      {"higher order", "Default", 5, 0, "Default", 1, 0, false},
      {"later layer beats order", "Foreground", 100, 0, "Player", 0, 0, true},
      {"earlier layer", "FX", 0, 0, "Background", 9, 0, false},
      {"nearer z at equal order", "Default", 0, -1, "Default", 0, 2, false},
      {"farther z first", "Default", 0, 3, "Default", 0, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* a = AddSprite("red", {0, 0}, c.layerA, c.orderA);
    a->object().SetLocalZ(c.zA);
    auto* b = AddSprite("green", {0.3f, 0}, c.layerB, c.orderB);
    b->object().SetLocalZ(c.zB);
    Frames();
    Capture();
    EXPECT_PRED2(Near, Pixel(82, 45), c.bOnTop ? kGreen : kRed);
    world->Destroy(&a->object());
    world->Destroy(&b->object());
    Frames();
  }
}

TEST_F(FrameTest, CamerasDrawInDepthOrderAndOnlyTheirLayers) {
  // The background camera clears and draws layer 9; the main one draws over it without clearing.
  auto* bg = world->CreateObject("BackgroundCamera")->AddComponent<Camera>();
  bg->orthographicSize = 4.5f;
  bg->depth = -1;
  bg->cullingMask = 1 << 9;
  bg->backgroundColor = {0, 0, 0, 1};
  cam->clearFlags = CameraClear::kNothing;
  cam->cullingMask = ~(1 << 9);
  auto* far = AddSprite("blue", {0, 0}, "Background");
  far->object().SetLayer(9);
  far->object().SetLocalScale({4, 4});
  AddSprite("red", {1, 0});  // layer 0: main camera only, on top
  Frames();
  Capture();
  EXPECT_PRED2(Near, Pixel(70, 45), kBlue);
  EXPECT_PRED2(Near, Pixel(90, 45), kRed);
  EXPECT_PRED2(Near, Pixel(5, 5), (Color32{0, 0, 0, 255}));
  // A viewport covers only its part of the output.
  cam->rect = {0.5f, 0, 0.5f, 1};
  cam->clearFlags = CameraClear::kSolidColor;
  Frames();
  Capture();
  EXPECT_PRED2(Near, Pixel(150, 45), kSky);
  EXPECT_PRED2(Near, Pixel(70, 45), kBlue);
}

TEST_F(FrameTest, TiledStripCoversTheWholeViewAndSlicesKeepTheirBorders) {
  auto* strip = AddSprite("green", {0, -3});
  strip->drawMode = SpriteDrawMode::kTiled;
  strip->size = {60, 1};  // far wider than the view: cut at both edges
  auto* frame = AddSprite("frame", {0, 1});
  frame->drawMode = SpriteDrawMode::kSliced;
  frame->size = {6, 3};  // 60 x 30 px; borders stay 5 px (8 px at 16 ppu = 0.5 units)
  Frames();
  Capture();
  for (int x : {0, 1, 40, 80, 120, 158, 159}) EXPECT_PRED2(Near, Pixel(x, 75), kGreen) << "x " << x;
  EXPECT_PRED2(Near, Pixel(80, 69), kSky);
  const Color32 yellow{255, 255, 0, 255}, black{0, 0, 0, 255};
  EXPECT_PRED2(Near, Pixel(52, 22), yellow);  // frame spans x 50..110, y 20..50
  EXPECT_PRED2(Near, Pixel(107, 47), yellow);
  EXPECT_PRED2(Near, Pixel(80, 35), black);
  EXPECT_PRED2(Near, Pixel(57, 35), black);  // just inside the 5 px border
}

TEST_F(FrameTest, UnknownSpriteDrawsMagentaAndLogsOncePerName) {
  int errors = 0;
  SetLogQuiet(true);
  SetLogSink([&](bool isError, std::string_view line) {
    if (isError && line.find("no_such") != std::string_view::npos) ++errors;
  });
  AddSprite("no_such", {0, 0});
  AddSprite("no_such", {3, 0});
  Frames(3);
  Capture();
  SetLogSink(nullptr);
  SetLogQuiet(false);
  EXPECT_EQ(errors, 1);
  EXPECT_PRED2(Near, Pixel(80, 45), (Color32{255, 0, 255, 255}));
  EXPECT_PRED2(Near, Pixel(110, 45), (Color32{255, 0, 255, 255}));
}

TEST_F(FrameTest, LinesAndMeshesDrawTheirGeometry) {
  auto* line = world->CreateObject("Line")->AddComponent<LineRenderer>();
  line->positions = {{-6, 3}, {6, 3}};
  line->SetWidth(0.6f);
  line->SetColor({1, 1, 0, 1});
  // A mesh triangle in local space, rewritten after the first frame as a water surface would be.
  Object* mo = world->CreateObject("Mesh");
  mo->SetPosition({0, -2});
  auto* mesh = mo->AddComponent<MeshRenderer>();
  mesh->color = {0, 1, 1, 1};
  mesh->mesh.vertices = {{-2, -1}, {2, -1}, {0, 1}};
  mesh->mesh.triangles = {0, 1, 2};
  Frames();
  Capture();
  EXPECT_PRED2(Near, Pixel(80, 15), (Color32{255, 255, 0, 255}));
  EXPECT_PRED2(Near, Pixel(80, 11), kSky);
  EXPECT_PRED2(Near, Pixel(80, 60), (Color32{0, 255, 255, 255}));
  EXPECT_PRED2(Near, Pixel(62, 56), kSky);  // outside the triangle's slanted edge
  mesh->mesh.vertices[2] = {0, -3};  // flip the apex downwards
  Frames();
  Capture();
  EXPECT_PRED2(Near, Pixel(80, 60), kSky);
  EXPECT_PRED2(Near, Pixel(80, 80), (Color32{0, 255, 255, 255}));
}

TEST_F(FrameTest, TexturesComeBackAfterADeviceReset) {
  AddSprite("red", {0, 0});
  Frames();
  Capture();
  ASSERT_PRED2(Near, Pixel(80, 45), kRed);
  host->device().ResetTextures();
  Capture();
  EXPECT_PRED2(Near, Pixel(80, 45), kRed);
}

// A scene's first frame keeps on the GPU only the pages it draws; the pages of the scene left
// behind come back from their files when it opens again, and a restart keeps everything.
TEST_F(FrameTest, OnlyThePagesOfTheSceneInUseStayOnTheGpu) {
  auto other = SolidPage("other", 16, kBlue);
  Texture* atlas = Sprites::Get("red")->texture.get();
  int builds = 0;
  world->SetSceneBuilder([&](World& w, const SceneInfo& info) {
    auto* c = w.CreateObject("cam")->AddComponent<Camera>();
    c->orthographicSize = 4.5f;
    AddSprite(info.name == "A" ? "red" : "other", {0, 0});
    if (builds++ == 0) AddSprite("other", {3, 0});
  });
  const RenderDevice& d = host->device();
  struct Step {
    const char* scene;
    Color32 centre;
    bool atlasResident, otherResident;
  };
  const Step steps[] = {
      {"A", kRed, true, true},    // draws both pages
      {"A", kRed, true, true},    // a restart keeps the page it no longer draws
      {"B", kBlue, false, true},  // another scene: the atlas goes
      {"A", kRed, true, false},   // back again: read from its file
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.scene);
    world->LoadSceneNow(st.scene);
    Capture();
    EXPECT_PRED2(Near, Pixel(80, 45), st.centre);
    EXPECT_EQ(atlas->Resident(d), st.atlasResident);
    EXPECT_EQ(other->Resident(d), st.otherResident);
  }
}

// Pages decoded in the background arrive whole: one a frame wants meanwhile is waited for or
// decoded on the spot (never twice, never lost), and the rest are handed over for upload.
TEST_F(FrameTest, PagesDecodedInTheBackgroundReachTheGpuWithTheirPixels) {
  const Color32 colours[] = {kRed, kGreen, kBlue};
  std::vector<std::shared_ptr<Texture>> pages;
  for (int i = 0; i < 3; ++i) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, colours[i].r, colours[i].g, colours[i].b, 255));
    const auto file = dir.path / "art" / ("later_" + std::to_string(i) + ".png");
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    pages.push_back(Texture::FromFile(file.string()));
    Sprites::Define("later" + std::to_string(i), pages.back(), {0, 0, 64, 64}, {0.5f, 0.5f}, 64);
  }
  RenderDevice& d = host->device();
  Texture::Prefetch({pages[0].get(), pages[1].get(), pages[2].get()});
  // Wanted at once: whether queued, under way or arrived, it comes in this call.
  Texture::DecodeAll({pages[1].get()}, [&d](Texture& t) { t.Gpu(d); });
  EXPECT_TRUE(pages[1]->Resident(d));
  for (int spins = 0; Texture::PrefetchPending() > 0 && spins < 5000; ++spins) {
    Texture::TakePrefetched(1, [&d](Texture& t) { t.Gpu(d); });
    SDL_Delay(1);
  }
  for (const auto& p : pages) EXPECT_TRUE(p->Resident(d)) << p->path();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    Object* o = world->CreateObject("page");
    o->AddComponent<SpriteRenderer>()->sprite = SpriteRef("later" + std::to_string(i));
    Capture();
    EXPECT_PRED2(Near, Pixel(80, 45), colours[i]);
    o->SetActive(false);
  }
}

// What a scene names but its first frame does not draw (a hidden panel) is decoded in the
// background after that frame, or, with a WarmOnApproach in the scene, once a pointer comes to it.
TEST_F(FrameTest, HiddenPanelsPagesWarmAfterTheFirstFrameOrWhenThePointerComesNear) {
  auto page = SolidPage("panel", 32, kGreen);
  render->SetDrawEveryFrame(true);
  const RenderDevice& d = host->device();
  auto settle = [&] {
    for (int spins = 0; (spins < 3 || Texture::PrefetchPending() > 0) && spins < 5000; ++spins) {
      Frames(1);
      SDL_Delay(1);
    }
  };
  for (bool held : {false, true}) {
    SCOPED_TRACE(held ? "held back" : "warmed at once");
    WarmOnApproach* warm = nullptr;
    world->SetSceneBuilder([&](World& w, const SceneInfo&) {
      w.CreateObject("cam")->AddComponent<Camera>()->orthographicSize = 4.5f;
      Object* panel = w.CreateObject("panel");
      LoadContext c;
      FieldCodec<SpriteRef>::Load(panel->AddComponent<SpriteRenderer>()->sprite, "panel", c);  // as scene data names it
      panel->SetActive(false);
      if (held) warm = w.CreateObject("button")->AddComponent<WarmOnApproach>();
    });
    world->LoadSceneNow(held ? "Held" : "Plain");
    settle();
    EXPECT_EQ(page->Resident(d), !held);
    if (!held) {
      page->ReleaseGpu();
      continue;
    }
    PointerEventData e;
    warm->OnPointerEnter(e);
    settle();
    EXPECT_TRUE(page->Resident(d)) << "the pointer came near";
  }
}

class BigFrameTest : public RenderFixture {};

TEST_F(BigFrameTest, LargeSpritesFromLargePagesSampleTheirOwnRegion) {
  // A background layer: the bottom-right quarter (green) of a 2048 x 2048 page, drawn 1200 px wide.
  StartRender(1280, 1280);
  std::vector<uint8_t> px(2048 * 2048 * 4);
  for (int y = 0; y < 2048; ++y)
    for (int x = 0; x < 2048; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * 2048 + x) * 4];
      bool mine = x >= 1024 && y >= 1024;
      p[0] = mine ? 0 : 255;
      p[1] = mine ? 255 : 0;
      p[2] = 0;
      p[3] = 255;
    }
  auto page = Texture::FromPixels(2048, 2048, px.data(), 2048 * 4);
  Sprites::Define("big", page, {1024, 1024, 1024, 1024}, {0.5f, 0.5f}, 100);
  auto* cam = world->CreateObject("cam")->AddComponent<Camera>();
  cam->orthographicSize = 5.4613f;  // 117.2 px per unit: the 10.24-unit sprite is 1200 px
  Object* o = world->CreateObject("layer");
  o->AddComponent<SpriteRenderer>()->sprite = SpriteRef("big");
  Frames();
  Capture();
  int wrong = 0;
  for (int y = 60; y < 1220; y += 9)
    for (int x = 60; x < 1220; x += 9)
      if (!Near(Pixel(x, y), kGreen)) ++wrong;
  EXPECT_EQ(wrong, 0);
}

TEST(CameraTest, WorldToScreenRoundTripsAndPutsTheCentreMidScreen) {
  World w;
  Input::SetWindowSize({1280, 720});
  Object* o = w.CreateObject("cam");
  o->SetPosition({10, -3});
  auto* cam = o->AddComponent<Camera>();
  cam->orthographicSize = 6;
  Vec2 mid = cam->WorldToScreenPoint({10, -3});
  EXPECT_NEAR(mid.x, 640, 1e-3);
  EXPECT_NEAR(mid.y, 360, 1e-3);
  // y up: one unit up is 60 pixels up on screen, and down in window pixels.
  EXPECT_NEAR(cam->WorldToScreenPoint({10, -2}).y, 420, 1e-3);
  EXPECT_NEAR(cam->WorldToWindowPoint({10, -2}).y, 300, 1e-3);
  for (float rot : {0.0f, 30.0f}) {
    o->SetRotation(rot);
    for (Vec2 p : {Vec2{0, 0}, Vec2{12.5f, 1}, Vec2{-4, 7.25f}}) {
      Vec2 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
      EXPECT_NEAR(back.x, p.x, 1e-3);
      EXPECT_NEAR(back.y, p.y, 1e-3);
    }
  }
  o->SetRotation(0);
  Vec2 corner = cam->ViewportToWorldPoint({1, 1});
  EXPECT_NEAR(corner.x, 10 + 6 * 1280.0f / 720.0f, 1e-3);
  EXPECT_NEAR(corner.y, 3, 1e-3);
  EXPECT_NEAR(cam->aspect(), 1280.0f / 720.0f, 1e-4);
}

}  // namespace
}  // namespace engine::test
