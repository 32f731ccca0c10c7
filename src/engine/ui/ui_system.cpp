/*
 * Lays out the canvases, draws them as an overlay and finds the object under a pointer. Layout
 * passes parent rects down a cached walk of each canvas tree. Walk then serves two ends in one
 * traversal order: it emits graphics for DrawOverlay or records targets for BuildTargets, so
 * Raycast can read the targets backwards to find the topmost. Raycast sees the state of the last
 * BuildTargets, so that must run after a layout and before a query.
 */
#include "engine/ui/ui_system.h"

#include "engine/object/object.h"
#include "engine/object/world.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/render/geometry.h"
#include "engine/render/render_device.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/shadow.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The walk in hierarchy order (parents first), each element with where its parent's rect is.
void ListTree(Object* o, int parentRect, std::vector<UiSystem::LayoutNode>& out) {
  // An object without a RectTransform still gets an entry, and its children get kNone as parent,
  // so they do not inherit a rect from further up.
  RectTransform* rt = o->GetComponent<RectTransform>();
  out.push_back({rt, parentRect});
  const int mine = rt ? static_cast<int>(out.size() - 1) : UiSystem::LayoutNode::kNone;
  for (Object* c : o->children()) ListTree(c, mine, out);
}

// Rounds outwards so partly covered pixels are kept: an extent from 10.3 to 20.2 becomes 10 to 21,
// width 11.
PixelRect PixelBounds(const Affine& toPixel, const Rect& r) {
  Rect b = TransformBounds(toPixel, r);
  int x0 = static_cast<int>(std::floor(b.x)), y0 = static_cast<int>(std::floor(b.y));
  int x1 = static_cast<int>(std::ceil(b.xMax())), y1 = static_cast<int>(std::ceil(b.yMax()));
  return {x0, y0, x1 - x0, y1 - y0};
}

// A negative width means no clip, so the other rect is returned unchanged.
PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  if (a.w < 0) return b;
  if (b.w < 0) return a;
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // Rects that do not meet must give size 0, not a negative one that would read as no clip: 0..10
  // and 20..30 give 10 - 20 = -10, raised to 0.
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}
}  // namespace

UiSystem::UiSystem() {
  targets_.reserve(256);
  attached_ = RenderSystem::Current();
  if (attached_) attached_->AddOverlay(this);
}

UiSystem::~UiSystem() {
  if (attached_) attached_->RemoveOverlay(this);
}

UiSystem* UiSystem::Current() { return World::HasCurrent() ? World::Current().GetSystem<UiSystem>() : nullptr; }

// Adds whichever of the two systems the world lacks; the event system is built on the UI system,
// so that one comes first.
UiSystem& UiSystem::Ensure(World& w) {
  UiSystem* ui = w.GetSystem<UiSystem>();
  if (!ui) ui = w.Own(std::make_unique<UiSystem>());
  if (!w.GetSystem<EventSystem>()) w.Own(std::make_unique<EventSystem>(*ui));
  return *ui;
}

void UiSystem::FrameStart() {
  // Headless, nothing comes between frames (no window events, focus changes or resizes): when
  // the last layout found nothing moved from outside, and no object, game code or screen size
  // has changed since, laying out again would change nothing.
  if (Application::isHeadless() && laidOut_ && World::HasCurrent()) {
    const World& w = World::Current();
    if (lastClean_ && RectTransform::ExternalMoves() == lastMoves_ && w.structureVersion() == lastVersion_ &&
        w.outsideWork() == lastOutsideWork_ && Screen::size() == lastScreen_)
      return;
  }
  Layout();
}

void UiSystem::Render() {
  // Follow the render system when one is made after the UI (tests, tools).
  if (RenderSystem* r = RenderSystem::Current(); r != attached_) {
    if (attached_) attached_->RemoveOverlay(this);
    attached_ = r;
    if (r) r->AddOverlay(this);
  }
  Layout();
}

void UiSystem::Layout() {
  // Taken before the pass and compared after it: if the count moves meanwhile, lastClean_ is false
  // and the next FrameStart lays out again.
  const uint64_t moves = RectTransform::ExternalMoves();
  for (Listed& l : listed_) l.seen = false;
  for (Canvas* c : Canvas::All()) {
    c->FitToScreen();
    Object* root = c->gameObject();
    const RectTransform* above = root->parent() ? root->parent()->GetComponent<RectTransform>() : nullptr;
    Rect pr = above ? above->rect() : Rect{};
    // Each element gets its parent's rect, so none walks up the tree again; the walk itself
    // is kept while no object or component comes or goes (two layouts a frame, ~250 elements).
    const uint64_t version = root->world().structureVersion();
    auto it = std::find_if(listed_.begin(), listed_.end(), [&](const Listed& l) { return l.root == root; });
    // The version of a new entry is the largest 64-bit value, so it differs from the world's and
    // the walk is built below.
    if (it == listed_.end()) it = listed_.insert(listed_.end(), Listed{root, ~uint64_t{0}, {}});
    it->seen = true;
    if (it->version != version) {
      it->version = version;
      it->nodes.clear();
      ListTree(root, above ? LayoutNode::kAbove : LayoutNode::kNone, it->nodes);
    }
    const std::vector<LayoutNode>& nodes = it->nodes;
    rects_.resize(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
      const LayoutNode& n = nodes[i];
      // This slot of rects_ keeps an old value, but no node reads it, since ListTree names only
      // nodes with a RectTransform as parents.
      if (!n.rt) continue;
      // Parents come earlier in the list, so their rects are already filled in during this pass.
      const Rect* parent = n.parent >= 0 ? &rects_[static_cast<size_t>(n.parent)]
                           : n.parent == LayoutNode::kAbove ? &pr : nullptr;
      n.rt->SyncFrom(parent);
      rects_[i] = n.rt->RectFrom(parent);
    }
  }
  // A scene change leaves its canvases' walks behind; kept, they would pile up restart by restart.
  std::erase_if(listed_, [](const Listed& l) { return !l.seen; });
  laidOut_ = true;
  lastMoves_ = RectTransform::ExternalMoves();
  lastClean_ = lastMoves_ == moves;
  lastVersion_ = World::HasCurrent() ? World::Current().structureVersion() : 0;
  lastOutsideWork_ = World::HasCurrent() ? World::Current().outsideWork() : 0;
  lastScreen_ = Screen::size();
}

void UiSystem::BuildTargets() {
  targets_.clear();
  for (Canvas* c : Canvas::All()) {
    // A world-space canvas without its own or a main camera has no way to pixels and is skipped,
    // here as in DrawOverlay, so what is not drawn cannot be hit.
    if (c->renderMode == CanvasRenderMode::kWorldSpace && !c->worldCamera.Get() && !Camera::main()) continue;
    Walk(c->gameObject(), c->WorldToPixel(), 1, true, {0, 0, -1, -1}, false, nullptr, -1, 1);
  }
}

void UiSystem::DrawOverlay(RenderDevice& device, DrawList& list) {
  Layout();
  for (Canvas* c : Canvas::All()) {
    if (c->renderMode == CanvasRenderMode::kWorldSpace && !c->worldCamera.Get() && !Camera::main()) continue;
    // The list is refilled and submitted canvas by canvas, so later canvases are drawn over
    // earlier ones.
    list.Clear();
    Walk(c->gameObject(), c->WorldToPixel(), 1, true, {0, 0, -1, -1}, true, &list, -1, c->pixelsPerUnit());
    if (!device.software()) {
      hidden_.Reset({0, 0, device.width(), device.height()});
      list.Cull(hidden_);
    }
    list.Submit(device, nullptr);
  }
}

// Visits an object, then its children, so children lie above their parent and later siblings above
// earlier ones. Alpha, blocks, clip and clipIndex are passed by value: a change made here reaches
// the descendants but not the siblings.
void UiSystem::Walk(Object* o, const Affine& canvasToPixel, float alpha, bool blocks, PixelRect clip, bool drawing,
                    DrawList* list, int clipIndex, float density) {
  if (!o->activeInHierarchy()) return;
  Affine toPixel = canvasToPixel * o->WorldMatrix();
  Button* button = nullptr;
  // Groups and the button are gathered before any graphic is handled, so component order does not
  // matter. Group alphas multiply: 0.5 inside 0.5 gives 0.25, or 0.5 when the inner group ignores
  // its parents.
  for (auto& comp : o->components()) {
    if (auto* g = ComponentAs<CanvasGroup>(comp.get()); g && g->enabled()) {
      alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
      blocks = g->ignoreParentGroups ? g->blocksRaycasts : blocks && g->blocksRaycasts;
    }
    if (!button) button = ComponentAs<Button>(comp.get());
  }
  for (size_t i = 0; i < o->components().size(); ++i) {
    auto* g = ComponentAs<Graphic>(o->components()[i].get());
    if (!g || !g->enabled()) continue;
    if (drawing) {
      UiDrawContext ctx{*list, clipIndex, alpha, density};
      if (alpha > 0) {
        // Effects are emitted before the graphic, which puts them behind it. The offset is applied
        // in local space, so it turns and scales with the element.
        for (auto& comp : o->components()) {
          auto* s = ComponentAs<Shadow>(comp.get());
          if (!s || !s->enabled()) continue;
          Vec2 offs[4];
          int n = s->Copies(offs);
          Color ec = s->effectColor;
          // An effect alpha of 0.5 on a graphic drawn at 0.8 gives 0.4, so the shadow fades along
          // with it.
          if (s->useGraphicAlpha) ec.a *= g->DrawColor(alpha).a;
          for (int k = 0; k < n; ++k) g->Emit(ctx, toPixel * Affine::TRS(offs[k], 0, {1, 1}), &ec);
        }
        g->Emit(ctx, toPixel, nullptr);
      }
    } else if (g->raycastTarget && blocks) {
      Rect hit = g->rect();
      // Padding widens the pointer area on both sides without changing what is drawn: 100 x 40
      // with padding 10, 5 takes hits over 120 x 50.
      if (button && button->enabled()) {
        hit = {hit.x - button->hitPadding.x, hit.y - button->hitPadding.y, hit.w + 2 * button->hitPadding.x,
               hit.h + 2 * button->hitPadding.y};
      }
      targets_.push_back({g, toPixel.Inverse(), hit, clip});
    }
  }
  // Handled after the object's own graphics, so the mask clips the children but not the object
  // itself. A rotated mask clips to its bounding box in pixels.
  if (auto* mask = o->GetComponent<RectMask2D>(); mask && mask->enabled()) {
    if (const RectTransform* rt = o->GetComponent<RectTransform>()) {
      clip = Intersect(clip, PixelBounds(toPixel, rt->rect()));
      if (drawing) clipIndex = list->AddClip(clip);
    }
  }
  for (size_t i = 0; i < o->children().size(); ++i)
    Walk(o->children()[i], canvasToPixel, alpha, blocks, clip, drawing, list, clipIndex, density);
}

// Goes from the last target to the first, so the graphic drawn on top wins. The clip is tested in
// pixels, the hit rect in the graphic's local space.
Object* UiSystem::Raycast(Vec2 p) const {
  for (size_t i = targets_.size(); i-- > 0;) {
    const Target& t = targets_[i];
    if (t.clip.w >= 0 && !(p.x >= t.clip.x && p.x <= t.clip.x + t.clip.w && p.y >= t.clip.y && p.y <= t.clip.y + t.clip.h))
      continue;
    // A graphic may have been switched off since the targets were built.
    if (!t.graphic->gameObject() || !t.graphic->IsActiveAndEnabled()) continue;
    if (t.hitRect.Contains(t.pixelToLocal.Apply(p))) return t.graphic->gameObject();
  }
  return nullptr;
}

// Inverts the same canvas and world transform that Walk draws with. Without a root canvas it
// returns false and leaves local untouched.
bool UiSystem::WindowToLocal(const RectTransform& rt, Vec2 p, Vec2& local) {
  Canvas* c = Canvas::RootOf(rt.object());
  if (!c) return false;
  Affine toPixel = c->WorldToPixel() * rt.object().WorldMatrix();
  local = toPixel.Inverse().Apply(p);
  return true;
}

bool UiSystem::WindowCenter(const RectTransform& rt, Vec2& p) {
  Canvas* c = Canvas::RootOf(rt.object());
  if (!c) return false;
  // The centre is already in world space, so only the canvas transform is applied.
  p = c->WorldToPixel().Apply(rt.WorldCenter());
  return true;
}

}  // namespace engine
