/*
 * Keeps each world's enabled cameras in a list and works out how each maps the world to pixels.
 * Cameras join and leave the list as they are enabled and disabled, and it is sorted by depth when
 * read. View builds the whole mapping afresh on each call, and the point conversions all go
 * through it, so they follow changes to the object or the screen at once.
 */
#include "engine/render/camera.h"

#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/render/screen.h"

#include <algorithm>

namespace engine {
namespace {
// A world's enabled cameras.
struct CameraList : WorldState {
  // Not owned: OnDisable has to take a camera out before it is destroyed.
  std::vector<Camera*> v;
};
}  // namespace

CD_REGISTER_COMPONENT(Camera, "Camera") {
  r.Field("orthographicSize", &Camera::orthographicSize);
  r.Field("depth", &Camera::depth);
  r.Field("clearFlags", &Camera::clearFlags);
  r.Field("backgroundColor", &Camera::backgroundColor);
  r.Field("cullingMask", &Camera::cullingMask);
  r.Field("rect", &Camera::rect);
}

void Camera::OnEnable() {
  auto& v = object().world().State<CameraList>().v;
  if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
}

void Camera::OnDisable() {
  auto& v = object().world().State<CameraList>().v;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

const std::vector<Camera*>& Camera::allCameras() {
  // This is the live list, sorted here because depth may change at any time. Enabling or disabling
  // a camera while walking it can invalidate iterators.
  auto& v = World::CurrentState<CameraList>().v;
  // Insertion sort: stable, in place, no allocation; there are only a few cameras.
  for (size_t i = 1; i < v.size(); ++i)
    for (size_t j = i; j > 0 && v[j]->depth < v[j - 1]->depth; --j) std::swap(v[j], v[j - 1]);
  return v;
}

Camera* Camera::main() {
  const auto& all = allCameras();
  for (Camera* c : all)
    if (c->object().CompareTag("MainCamera")) return c;
  // The list is in ascending depth, so the last camera is the highest.
  return all.empty() ? nullptr : all.back();
}

PixelRect Camera::pixelRect() const {
  return View().viewport;
}

float Camera::aspect() const {
  PixelRect r = pixelRect();
  return r.h > 0 ? static_cast<float>(r.w) / static_cast<float>(r.h) : 1.0f;
}

CameraView Camera::View(int outputW, int outputH) const {
  if (outputW <= 0 || outputH <= 0) {
    outputW = Screen::width();
    outputH = Screen::height();
  }
  CameraView v;
  float W = static_cast<float>(outputW), H = static_cast<float>(outputH);
  float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  float x1 = std::clamp(rect.x + rect.w, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.h, 0.0f, 1.0f);
  // rect counts y from the bottom and pixels from the top, hence 1 - y1. On 800x600, a rect of {0,
  // 0.5, 1, 0.5} gives the top half: y 0, height 300.
  v.viewport = {static_cast<int>(x0 * W + 0.5f), static_cast<int>((1 - y1) * H + 0.5f),
                static_cast<int>((x1 - x0) * W + 0.5f), static_cast<int>((y1 - y0) * H + 0.5f)};
  float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  // At least one pixel, so the scale stays above zero and the matrix can be inverted even for an
  // empty viewport.
  float vpw = std::max(1.0f, static_cast<float>(v.viewport.w)), vph = std::max(1.0f, static_cast<float>(v.viewport.h));
  float ppu = vph / (2 * size);
  v.pixelsPerUnit = ppu;
  v.cullingMask = cullingMask;
  Vec2 c = object().position();
  float th = object().rotation() * kDegToRad, cs = std::cos(th), sn = std::sin(th);
  float cx = v.viewport.x + vpw * 0.5f, cy = v.viewport.y + vph * 0.5f;
  // pixel = centre + S(ppu, -ppu) * R(-theta) * (p - c)
  Affine m;
  // With size 5 on 800x600, ppu is 60; an unrotated camera at the origin sends (1, 1) to (460,
  // 240).
  m.a = ppu * cs;
  m.c = ppu * sn;
  m.b = ppu * sn;
  m.d = -ppu * cs;
  m.tx = cx - (m.a * c.x + m.c * c.y);
  m.ty = cy - (m.b * c.x + m.d * c.y);
  v.worldToPixel = m;
  v.pixelToWorld = m.Inverse();
  float hw = vpw * 0.5f / ppu, hh = size;
  // An upright box around the four rotated corners, so a turned camera's bounds cover more than it
  // shows.
  Rect b = EmptyBounds();
  for (Vec2 k : {Vec2{-hw, -hh}, Vec2{hw, -hh}, Vec2{hw, hh}, Vec2{-hw, hh}})
    Encapsulate(b, c + Vec2{k.x * cs - k.y * sn, k.x * sn + k.y * cs});
  v.worldBounds = b;
  return v;
}

Vec2 Camera::WorldToWindowPoint(Vec2 world) const { return View().worldToPixel.Apply(world); }

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
  Vec2 p = WorldToWindowPoint(world);
  return {p.x, static_cast<float>(Screen::height()) - p.y};
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
  // Screen points have y up, while the matrix expects y down.
  return View().pixelToWorld.Apply({screen.x, static_cast<float>(Screen::height()) - screen.y});
}

Vec2 Camera::WorldToViewportPoint(Vec2 world) const {
  CameraView v = View();
  Vec2 p = v.worldToPixel.Apply(world);
  return {(p.x - v.viewport.x) / std::max(1, v.viewport.w), 1.0f - (p.y - v.viewport.y) / std::max(1, v.viewport.h)};
}

Vec2 Camera::ViewportToWorldPoint(Vec2 vp) const {
  CameraView v = View();
  Vec2 p{v.viewport.x + vp.x * v.viewport.w, v.viewport.y + (1.0f - vp.y) * v.viewport.h};
  return v.pixelToWorld.Apply(p);
}

}  // namespace engine
