#pragma once
// UiSystem: lays out every canvas (root fitted to the screen, rect transforms
// synced parents first), keeps the frame's list of raycast targets in draw
// order, and draws the canvases after the world cameras, lowest sorting order
// first. Drawing walks each canvas in hierarchy order, applying canvas-group
// alpha, RectMask2D clipping and Shadow/Outline effects.
#include "engine/object/system.h"
#include "engine/render/rect.h"
#include "engine/render/render_system.h"

#include <cstdint>
#include <vector>

namespace engine {

class Button;
class Canvas;
class Graphic;
class Object;
class RectTransform;
class World;

class UiSystem : public System, public RenderOverlay {
 public:
  /// Registers itself as an overlay of the current render system, if any.
  UiSystem();
  ~UiSystem() override;

  /// The current world's UI system, or nullptr.
  static UiSystem* Current();
  /// The world's UI (and event) systems, made and added when it has none (tests, tools).
  static UiSystem& Ensure(World& w);

  int Order() const override { return 90; }
  void FrameStart() override;
  void Render() override;
  void DrawOverlay(RenderDevice& device, DrawList& list) override;
  void RenderSystemGone() override { attached_ = nullptr; }

  /// Fits canvases to the screen and syncs every rect transform.
  void Layout();
  /// An element of the layout walk: its rect transform (or none) and where its parent's rect is
  /// (an earlier element, the rect above the canvas, or none).
  struct LayoutNode {
    static constexpr int kNone = -1, kAbove = -2;
    RectTransform* rt;
    int parent;
  };
  /// A graphic that can take pointer events, in draw order (later is on top).
  struct Target {
    Graphic* graphic;
    Affine pixelToLocal;  // window pixels to the graphic's local space
    Rect hitRect;         // local, padded by a button's hit padding
    PixelRect clip;       // window pixels; w < 0: none
  };
  /// Rebuilds the target list from the current layout.
  void BuildTargets();
  const std::vector<Target>& targets() const { return targets_; }
  /// The topmost target's object under a window-pixel point, or nullptr.
  Object* Raycast(Vec2 windowPixel) const;
  /// Window pixels to a rect transform's local space; false when it is on no canvas.
  static bool WindowToLocal(const RectTransform& rt, Vec2 windowPixel, Vec2& local);
  /// The window-pixel centre of a rect transform on a canvas.
  static bool WindowCenter(const RectTransform& rt, Vec2& windowPixel);

 private:
  void Walk(Object* o, const Affine& canvasToPixel, float alpha, bool blocks, PixelRect clip, bool drawing,
            DrawList* list, int clipIndex, float density);
  std::vector<Target> targets_;
  // The layout walk of each canvas root, valid while its world's structure stays as it was.
  struct Listed {
    Object* root;
    uint64_t version;
    std::vector<LayoutNode> nodes;
    bool seen = true;  // laid out by the latest layout; the others' canvases are gone
  };
  std::vector<Listed> listed_;
  std::vector<Rect> rects_;
  // What the last layout saw, so the next frame's may be skipped when nothing has changed.
  bool laidOut_ = false, lastClean_ = false;
  uint64_t lastMoves_ = 0, lastVersion_ = 0, lastOutsideWork_ = 0;
  Vec2 lastScreen_{};
  DrawList::Hidden hidden_;  // what solid UI parts hide, per canvas
  RenderSystem* attached_ = nullptr;
};

}  // namespace engine
