/*
 * Awake builds a surface strip if a size is given and the mesh is empty. The first Update copies
 * the vertices as the rest shape, and each Update computes the displaced vertices from that copy,
 * so the ripple never accumulates into drift.
 */
#include "game/level/wave_gen.h"

#include "engine/object/registry.h"
#include "engine/render/mesh_renderer.h"
#include "engine/time/time.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Vec2;

void WaveGen::BuildSurface(engine::MeshRenderer& mr, float width, float top) {
  engine::Mesh& m = mr.mesh;
  m.Clear();
  float left = -width / 2;
  float y0 = top - kBelowLine, y1 = top + kAboveLine;
  float step = kTileWidth / kColumnsPerTile;
  // One run of columns per picture repeat; a seam repeats its column so each
  // repeat can map the picture 0..1 (seams move as one: same rest position).
  for (float tileX = 0; tileX < width - 1e-4f; tileX += kTileWidth) {
    int first = static_cast<int>(m.vertices.size());
    int cols = 0;
    for (int c = 0; c <= kColumnsPerTile; ++c) {
      // The last repeat is cut, not squeezed: at width 3 the second one stops at local 1, where u
      // is 0.5.
      float local = std::min(static_cast<float>(c) * step, width - tileX);
      float u = local / kTileWidth;
      m.vertices.push_back({left + tileX + local, y0});
      m.uv.push_back({u, 0});
      m.vertices.push_back({left + tileX + local, y1});
      m.uv.push_back({u, 1});
      ++cols;
      if (tileX + local >= width - 1e-4f) break;
    }
    for (int c = 0; c + 1 < cols; ++c) {
      // Vertices alternate bottom and top, so a column starts every 2 entries; the first quad is
      // 0, 2, 1 and 1, 2, 3. Counting within one repeat leaves no quad across a seam.
      int a = first + 2 * c;
      m.triangles.insert(m.triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
  }
}

void WaveGen::Awake() {
  if (size.x <= 0) return;
  // The rectangle is centred on the object, so a height of 4 puts the water line at y = 2.
  if (auto* mr = GetComponent<engine::MeshRenderer>(); mr && mr->mesh.vertices.empty())
    BuildSurface(*mr, size.x, size.y / 2);
}

void WaveGen::Update() {
  auto* mr = GetComponent<engine::MeshRenderer>();
  if (!mr) return;
  std::vector<Vec2>& vertices = mr->mesh.vertices;
  // Captured here rather than in Awake, after the strip has been built. Vertices added later lie
  // beyond the copy and stay still.
  if (!captured_) {
    baseHeight_ = vertices;
    captured_ = true;
  }
  double t = engine::Time::time();
  size_t n = std::min(vertices.size(), baseHeight_.size());
  for (size_t i = 0; i < n; ++i) {
    Vec2 v = baseHeight_[i];
    // At speed 10 a full swing takes about 0.63 seconds, and the pattern repeats about every 6.28
    // units along x.
    float s = static_cast<float>(std::sin(t * speed_ + v.x + v.y));
    vertices[i] = {v.x + s * scaleX, v.y + s * scaleZ};
  }
}

CD_REGISTER_COMPONENT(WaveGen, "WaveGen") {
  r.Field("scaleX", &WaveGen::scaleX);
  r.Field("scaleZ", &WaveGen::scaleZ);
  r.Field("size", &WaveGen::size);
}

}  // namespace game
