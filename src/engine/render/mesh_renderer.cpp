/*
 * Draws a mesh as one batch of vertices followed by its triangles, in the pixel space of the
 * camera. Vertices are transformed and coloured here on each Draw, so changes to the mesh need no
 * notification. Indices in the mesh count from its own first vertex and are shifted to where the
 * draw list put it.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "engine/render/camera.h"
#include "engine/render/geometry.h"

namespace engine {

CD_REGISTER_COMPONENT(MeshRenderer, "MeshRenderer") {
  r.Base<Renderer>();
  r.Field("mesh", &MeshRenderer::mesh);
  r.Field("sprite", &MeshRenderer::sprite);
  r.Field("color", &MeshRenderer::color);
}

Rect MeshRenderer::bounds() const {
  Rect b = EmptyBounds();
  Affine m = object().WorldMatrix();
  for (Vec2 v : mesh.vertices) Encapsulate(b, m.Apply(v));
  if (b.w < 0) return b;  // no geometry
  return b;
}

void MeshRenderer::Draw(DrawList& list, const CameraView& view) {
  const size_t n = mesh.vertices.size();
  if (n == 0 || mesh.triangles.size() < 3) return;
  const Sprite* s = sprite.get();
  UvRect uv = s ? UvRect::Of(*s) : UvRect{};
  Affine m = view.worldToPixel * object().WorldMatrix();
  BeginItem(list, s ? s->texture.get() : nullptr);
  int base = -1;
  // Vertex colours count only when there is exactly one per vertex; otherwise the whole list is
  // ignored and the plain tint is used.
  bool perVertex = mesh.colors.size() == n;
  Color32 tint = Color32::From(color);
  for (size_t i = 0; i < n; ++i) {
    Vec2 p = m.Apply(mesh.vertices[i]);
    Vec2 t = i < mesh.uv.size() ? mesh.uv[i] : Vec2{};
    Color32 c = perVertex ? Color32::From(Tint(mesh.colors[i], color)) : tint;
    // Mesh v runs upwards, so it is flipped: t.y = 0 gives uv.v1 and t.y = 1 gives uv.v0.
    int k = list.AddVertex(p.x, p.y, c, uv.u0 + (uv.u1 - uv.u0) * t.x, uv.v1 - (uv.v1 - uv.v0) * t.y);
    if (base < 0) base = k;
  }
  // Leftover indices that make no full triangle are ignored: 7 indices draw two triangles.
  for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
    int a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= static_cast<int>(n) || b >= static_cast<int>(n) || c >= static_cast<int>(n))
      continue;
    list.AddTriangle(base + a, base + b, base + c);
  }
}

}  // namespace engine
