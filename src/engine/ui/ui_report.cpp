/*
 * Connects the run report to the UI and the renderer through ReportHooks: screen names, details of
 * an object, the point to touch and what covers that point. The hooks look up canvases, cameras
 * and components when called, not when installed.
 */
#include "engine/ui/ui_report.h"

#include "engine/object/object.h"
#include "engine/platform/report_hooks.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine {

// An element under a canvas gives its own centre. Otherwise the bounds of the object's renderers
// are merged and their centre is projected; without bounds, or without a camera that sees its
// layer, the result is empty.
std::optional<std::pair<float, float>> ElementWindowPoint(const Object& o) {
  if (const auto* rt = o.GetComponent<RectTransform>()) {
    Vec2 p;
    if (UiSystem::WindowCenter(*rt, p)) return std::make_pair(p.x, p.y);
  }
  Rect b = EmptyBounds();
  for (const auto* r : o.GetComponentsInChildren<Renderer>(true)) {
    Rect rb = r->bounds();
    // A negative width marks empty bounds, which must not stretch the union.
    if (rb.w < 0) continue;
    Encapsulate(b, rb.min());
    Encapsulate(b, rb.max());
  }
  if (b.w < 0) return std::nullopt;
  // The last camera drawing the object's layer is the one on top.
  const Camera* cam = nullptr;
  for (const Camera* c : Camera::allCameras())
    if (c->Sees(o.layer())) cam = c;
  if (!cam) return std::nullopt;
  Vec2 p = cam->WorldToWindowPoint(b.center());
  return std::make_pair(p.x, p.y);
}

void InstallUiReportHooks() {
  // describers is a list, so a second install would add the same describer again.
  static bool done = false;
  if (done) return;
  done = true;
  ReportHooks::ui = [] {
    nlohmann::json names = nlohmann::json::array();
    std::vector<Canvas*> canvases = Canvas::All();
    for (Canvas* c : canvases) {
      if (c->renderMode != CanvasRenderMode::kScreenSpaceOverlay || !c->IsActiveAndEnabled()) continue;
      // Screens are the active direct children of a canvas; deeper objects are not listed.
      for (Object* child : c->object().children())
        if (child->activeInHierarchy()) names.push_back(child->name());
    }
    return names;
  };
  ReportHooks::describers.push_back([](const Object& o, nlohmann::json& j) {
    if (const auto* t = o.GetComponent<Text>()) j["text"] = t->text;
    else if (const auto* tm = o.GetComponent<TextMesh>()) j["text"] = tm->text;
    if (const auto* img = o.GetComponent<Image>()) {
      const Sprite* s = img->activeSprite();
      j["sprite"] = s ? s->name : std::string();
    } else if (const auto* sr = o.GetComponent<SpriteRenderer>()) {
      j["sprite"] = sr->sprite.name();
    } else if (const auto* raw = o.GetComponent<RawImage>()) {
      j["sprite"] = raw->textureName();
    }
    if (const auto* b = o.GetComponent<Button>()) j["interactable"] = b->IsInteractable();
  });
  ReportHooks::elementPoint = [](const Object& o) { return ElementWindowPoint(o); };
  // Returns the object that takes the pointer at this window point in place of o, or null when
  // nothing is hit or the hit is o, its descendant or its ancestor. A popup in another branch
  // lying over o is returned.
  ReportHooks::elementCover = [](const Object& o, float x, float y) -> const Object* {
    UiSystem* ui = UiSystem::Current();
    if (!ui) return nullptr;
    // Raycast reads the target list, and BuildTargets records current places, so the three calls
    // must run in this order.
    ui->Layout();
    ui->BuildTargets();
    const Object* hit = ui->Raycast({x, y});
    // A hit inside the element, or on a parent that takes its pointer (a button behind its label), reaches it.
    auto within = [](const Object* a, const Object* b) {
      for (; a; a = a->parent())
        if (a == b) return true;
      return false;
    };
    return !hit || within(hit, &o) || within(&o, hit) ? nullptr : hit;
  };
}

}  // namespace engine
