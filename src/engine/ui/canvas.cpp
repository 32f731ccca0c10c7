/*
 * Keeps a list of enabled canvases per world and answers which are roots, how they scale and how
 * they map to pixels. OnEnable and OnDisable maintain the list, and All filters and sorts it on
 * request. FitToScreen combines the screen size with the scaler's factor to set an overlay root's
 * rect and transform.
 */
#include "engine/ui/canvas.h"

#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// A world's enabled canvases, and the root ones among them as last asked for.
struct CanvasLists : WorldState {
  std::vector<Canvas*> enabled;
  std::vector<Canvas*> roots;
};
}  // namespace

CD_REGISTER_COMPONENT(Canvas, "Canvas") {
  r.Field("renderMode", &Canvas::renderMode);
  r.Field("sortingOrder", &Canvas::sortingOrder);
  r.Field("worldCamera", &Canvas::worldCamera);
}

void Canvas::Awake() {
  // FitToScreen returns early without a RectTransform, so it has to exist first.
  if (!GetComponent<RectTransform>()) object().AddComponent<RectTransform>();
  FitToScreen();
}

void Canvas::OnEnable() {
  auto& v = object().world().State<CanvasLists>().enabled;
  if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
}

void Canvas::OnDisable() {
  auto& v = object().world().State<CanvasLists>().enabled;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

// Only enabled canvases above count, so disabling an outer canvas turns a nested one into a root.
bool Canvas::isRootCanvas() const {
  for (const Object* o = object().parent(); o; o = o->parent())
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

Canvas* Canvas::RootOf(const Object& start) {
  Canvas* found = nullptr;
  for (const Object* o = &start; o; o = o->parent())
    if (Canvas* c = o->GetComponent<Canvas>(); c && c->enabled()) found = c;
  return found;
}

// Refills one list per world and returns a reference to it, so a result held across another call
// changes with it. Canvases of equal sortingOrder keep the order in which they were enabled.
const std::vector<Canvas*>& Canvas::All() {
  CanvasLists& lists = World::CurrentState<CanvasLists>();
  auto& out = lists.roots;
  out.clear();
  for (Canvas* c : lists.enabled)
    if (c->isRootCanvas()) out.push_back(c);
  // Insertion sort: stable and allocation-free.
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j) std::swap(out[j], out[j - 1]);
  return out;
}

float Canvas::scaleFactor() const {
  if (renderMode == CanvasRenderMode::kWorldSpace) return 1;
  const CanvasScaler* s = GetComponent<CanvasScaler>();
  return s ? s->ScaleFor(Screen::size()) : 1.0f;
}

float Canvas::pixelsPerUnit() const {
  if (renderMode == CanvasRenderMode::kScreenSpaceOverlay) return scaleFactor();
  const Camera* cam = worldCamera.Get() ? worldCamera.Get() : Camera::main();
  // With no camera the density falls back to 100; at a world scale of 0.01 that gives 1 pixel per
  // canvas unit.
  float ppu = cam ? cam->View().pixelsPerUnit : 100.0f;
  return ppu * std::abs(object().lossyScale().y);
}

Affine Canvas::WorldToPixel() const {
  if (renderMode == CanvasRenderMode::kScreenSpaceOverlay) {
    Affine m;
    // Turns y up into y down: on a screen 1080 high, y = 1080 maps to row 0 and y = 0 to 1080.
    m.d = -1;
    m.ty = static_cast<float>(Screen::height());
    return m;
  }
  const Camera* cam = worldCamera.Get() ? worldCamera.Get() : Camera::main();
  return cam ? cam->View().worldToPixel : Affine{};
}

void Canvas::FitToScreen() {
  if (renderMode != CanvasRenderMode::kScreenSpaceOverlay || !isRootCanvas()) return;
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return;
  Vec2 screen = Screen::size();
  float s = scaleFactor();
  // With both anchors at one point, sizeDelta is the size itself. A 1920x1080 screen at factor 2
  // gives a 960x540 rect, scaled by 2 and centred at (960, 540).
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = {0.5f, 0.5f};
  if (rt->sizeDelta() != screen / s) rt->SetSizeDelta(screen / s);
  object().SetLocalScale({s, s});
  object().SetLocalRotation(0);
  object().SetPosition(screen * 0.5f);
  rt->Sync();
}

}  // namespace engine
