#pragma once
// DrawList: the frame's geometry in pixel space, as items (one picture each)
// that are sorted by sorting layer, order in layer and depth, then sent to the
// device in batches of consecutive items sharing a texture and clip.
// Buffers keep their capacity between frames, so a steady frame allocates nothing.
#include "engine/render/rect.h"
#include "engine/render/vertex.h"

#include <cstdint>
#include <vector>

namespace engine {

class RenderDevice;
class Texture;

class DrawList {
 public:
  void Clear();
  /// Starts an item drawn with `texture` (nullptr: solid colour). Higher layer
  /// and order draw later; at equal ones the larger depth (farther) draws first.
  void Begin(Texture* texture, int layer = 0, int order = 0, float depth = 0, int clip = -1);
  /// Adds a vertex (pixels, y down) to the current item; returns its index.
  int AddVertex(float x, float y, Color32 c, float u, float v) {
    vertices_.push_back({x, y, c, u, v});
    return static_cast<int>(vertices_.size() - 1);
  }
  void AddTriangle(int a, int b, int c);
  /// A quad of four corners in winding order, with their texture coordinates.
  void AddQuad(const Vec2 p[4], const Vec2 uv[4], Color32 c);
  /// Registers a clip rectangle for Begin's `clip`.
  int AddClip(const PixelRect& r);
  /// Orders items for drawing (stable).
  void Sort();
  /// What solid parts drawn later hide, per column of a view: rows [top, bottom).
  struct Hidden {
    PixelRect view;
    std::vector<int> top, bottom;
    std::vector<int> stripTop, stripBottom;  // the same over strips of columns (the rows all hide)
    void Reset(const PixelRect& v);
  };
  /// After Sort: drops what cannot show inside `hidden.view` (fully transparent parts of
  /// pictures, and what solid parts in front hide, `hidden` included); the picture stays the
  /// same. `hidden` gains this list's solid parts, for lists drawn before it. Submit then
  /// draws what is left. (The world cameras' lists are culled; the UI's are drawn whole.)
  void Cull(Hidden& hidden);
  /// Draws every item; `baseClip` bounds all of them (a camera's viewport).
  void Submit(RenderDevice& device, const PixelRect* baseClip);
  /// While `sink` is set, Submit draws nothing and adds the pictures it would draw to it.
  static void CollectTextures(std::vector<Texture*>* sink);

  size_t itemCount() const { return items_.size(); }
  size_t vertexCount() const { return vertices_.size(); }
  const std::vector<Vertex>& vertices() const { return vertices_; }

 private:
  struct Item {
    Texture* texture;
    int layer, order;
    float depth;
    uint32_t seq;
    uint32_t firstIndex, indexCount;
    int clip;
    uint32_t firstVertex, vertexEnd;
    // The last this many of the item's indices paint only opaque texels: drawn without blending.
    uint32_t opaqueCount = 0;
    // And after those, this many draw flat-shaded, untextured strips of vertical gradients.
    uint32_t flatCount = 0;
  };
  /// Marks where the last item's vertices end (items own contiguous vertex runs).
  void CloseLast();
  void Flush(RenderDevice& device, Texture* texture, bool blend);
  /// Software renderer: adds `count` of the item's indices from `first`, cut to `clip`, into the batch.
  void AddClipped(uint32_t first, uint32_t count, const PixelRect& clip);
  /// Software renderer: one triangle with its own vertices, split while it is large.
  void EmitSoftware(const Vertex& a, const Vertex& b, const Vertex& c, int depth);

  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Item> items_;
  std::vector<PixelRect> clips_;
  std::vector<int> batch_;
  // Each batch's own vertices: cut to the target for the software renderer, plain
  // copies otherwise (so no call hands SDL the whole frame's vertex array).
  std::vector<Vertex> batchVertices_;
  std::vector<Texture*> decode_;
  bool culled_ = false;
  // Cull: a band of texture block rows [lo, hi] and columns [first, last], all solid or not.
  struct Run {
    int lo, hi, first, last;
    bool solid;
  };
  std::vector<Run> open_, row_;  // Cull: bands growing, and the spans of one block row
  std::vector<int> opaque_;      // Cull: the current item's opaque triangles
  std::vector<int> flat_;        // Cull: and its untextured gradient strips
  struct FlatStop { float t; float rgb[3]; };
  std::vector<FlatStop> stops_;  // Cull: a band's gradient, texel row -> colour, linear between
  std::vector<FlatStop> gradientRows_;  // Cull: the same at every texel row
  bool software_ = false;
};

}  // namespace engine
