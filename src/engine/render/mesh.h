#pragma once
// Mesh: triangles in an object's local space that a component may rewrite
// every frame (a rippling water surface). UVs are 0..1 of the renderer's
// sprite (v = 0 at the bottom); colours are optional, one per vertex.
#include "engine/core/math.h"
#include "engine/object/field_codec.h"

#include <vector>

namespace engine {

struct Mesh {
  std::vector<Vec2> vertices;
  std::vector<Vec2> uv;
  std::vector<Color> colors;
  /// Three vertex indices per triangle.
  std::vector<int> triangles;

  void Clear() {
    vertices.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
  }
};

/// Scene data: {"vertices": [[x, y], ...], "uv": [[u, v], ...], "colors": [...], "triangles": [0, 1, 2, ...]}.
template <>
struct FieldCodec<Mesh> : codec::Plain<Mesh> {
  static void Load(Mesh& v, const nlohmann::json& j, LoadContext& c) {
    if (!j.is_object()) c.Fail("expected {\"vertices\", \"uv\", \"triangles\"}");
    v.Clear();
    if (j.contains("vertices")) FieldCodec<std::vector<Vec2>>::Load(v.vertices, j["vertices"], c);
    if (j.contains("uv")) FieldCodec<std::vector<Vec2>>::Load(v.uv, j["uv"], c);
    if (j.contains("colors")) FieldCodec<std::vector<Color>>::Load(v.colors, j["colors"], c);
    if (j.contains("triangles")) FieldCodec<std::vector<int>>::Load(v.triangles, j["triangles"], c);
  }
  static nlohmann::json Save(const Mesh& v) {
    return {{"vertices", FieldCodec<std::vector<Vec2>>::Save(v.vertices)},
            {"uv", FieldCodec<std::vector<Vec2>>::Save(v.uv)},
            {"colors", FieldCodec<std::vector<Color>>::Save(v.colors)},
            {"triangles", FieldCodec<std::vector<int>>::Save(v.triangles)}};
  }
  static Variant Get(const Mesh& v) { return Variant(static_cast<int>(v.vertices.size())); }
  static bool Set(Mesh&, const Variant&) { return false; }
};

}  // namespace engine
