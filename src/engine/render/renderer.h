#pragma once
// Renderer: the base of everything drawn in the world (sprites, lines, meshes,
// particles, world text). The render system culls each one against every
// camera that sees its object's layer, sorts by sorting layer, order in layer
// and depth (z), and batches by texture.
#include "engine/object/component.h"
#include "engine/render/draw_list.h"
#include "engine/render/rect.h"
#include "engine/render/sorting_layer.h"

#include <vector>

namespace engine {

struct CameraView;

class Renderer : public Component {
 public:
  SortingLayer sortingLayer;
  /// Order within the sorting layer: higher draws on top.
  int sortingOrder = 0;

  /// World-space bounds, for culling and visibility; EmptyBounds() (w < 0) when nothing is drawn.
  virtual Rect bounds() const = 0;
  /// Adds this renderer's geometry for one camera. Called from Render only: no state changes.
  virtual void Draw(DrawList& list, const CameraView& view) = 0;

  /// Seen by some camera in the last rendered frame.
  bool isVisible() const { return visible_; }
  /// Depth for sorting: the sum of local z up the hierarchy (larger is farther).
  float WorldZ() const;
  /// Starts an item of this renderer on `list` with its layer, order and depth.
  void BeginItem(DrawList& list, Texture* texture) const;

  /// Every enabled renderer on an active object of the current world, in enable order.
  static const std::vector<Renderer*>& All();

  void OnEnable() final;
  void OnDisable() final;

 protected:
  /// After the renderer joined (true) or left (false) the drawn set.
  virtual void EnabledChanged(bool enabled) { (void)enabled; }

 private:
  friend class RenderSystem;
  bool visible_ = false;     // this renderer, last frame
  bool objectSeen_ = false;  // the object's visibility as last reported (kept on its first renderer)
  static constexpr size_t kUnlisted = static_cast<size_t>(-1);
  size_t listIndex_ = kUnlisted;  // place in All(), which may hold holes until next asked for
  template <class List> static const std::vector<Renderer*>& Compacted(List& l);
};

}  // namespace engine
