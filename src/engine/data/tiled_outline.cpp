#include "engine/data/tiled_outline.h"

// The union is built on an integer lattice so that shared edges cancel
// exactly: every edge is split where another polygon's vertex or edge meets
// it; a piece survives when the space just to its right (outside its own
// polygon) is inside no polygon; survivors are chained into loops, turning as
// far left as possible at each vertex so that solids touching at one corner
// keep separate loops.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <unordered_map>

namespace engine::tiled {

namespace {

constexpr double kScale = 4096;      // lattice points per world unit
constexpr double kLimit = 100000;    // world units; keeps every product within 64 bits
constexpr std::int64_t kCell = 4096; // spatial hash cell: one unit
constexpr int kEllipseSides = 16;

struct P {
  std::int64_t x = 0, y = 0;
  friend bool operator==(const P&, const P&) = default;
  friend auto operator<=>(const P&, const P&) = default;
};

P operator-(P a, P b) { return P{a.x - b.x, a.y - b.y}; }
P operator+(P a, P b) { return P{a.x + b.x, a.y + b.y}; }
std::int64_t Cross(P a, P b) { return a.x * b.y - a.y * b.x; }
std::int64_t Dot(P a, P b) { return a.x * b.x + a.y * b.y; }

struct Edge {
  P a, b;
  int poly = 0;
};

struct QPoly {
  std::vector<P> pts;
  P lo, hi;
};

std::int64_t FloorDiv(std::int64_t v, std::int64_t d) { return v >= 0 ? v / d : -((-v + d - 1) / d); }

struct CellKey {
  std::int64_t x, y;
  friend bool operator==(const CellKey&, const CellKey&) = default;
};
struct CellHash {
  std::size_t operator()(const CellKey& k) const {
    return std::hash<std::int64_t>()(k.x * 1000003 + k.y);
  }
};

// Buckets of items by the cells their bounding boxes cover. Items spanning
// many cells (only hostile files have them) go to one list seen everywhere.
class Grid {
 public:
  void Add(int item, P lo, P hi) {
    const std::int64_t x0 = FloorDiv(lo.x, kCell), x1 = FloorDiv(hi.x, kCell);
    const std::int64_t y0 = FloorDiv(lo.y, kCell), y1 = FloorDiv(hi.y, kCell);
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCellsPerItem) {
      big.push_back(item);
      return;
    }
    for (std::int64_t cx = x0; cx <= x1; ++cx) {
      for (std::int64_t cy = y0; cy <= y1; ++cy) cells[{cx, cy}].push_back(item);
    }
  }
  /// Calls f for every item that may contain p.
  template <typename F>
  void ForEachAt(P p, F&& f) const {
    if (auto it = cells.find({FloorDiv(p.x, kCell), FloorDiv(p.y, kCell)}); it != cells.end()) {
      for (int item : it->second) f(item);
    }
    for (int item : big) f(item);
  }
  /// Calls f(a, b) for every pair of items that may overlap (some twice).
  template <typename F>
  void ForEachPair(int itemCount, F&& f) const {
    for (const auto& [key, items] : cells) {
      for (std::size_t i = 0; i < items.size(); ++i) {
        for (std::size_t j = i + 1; j < items.size(); ++j) f(items[i], items[j]);
      }
    }
    for (int b : big) {
      for (int other = 0; other < itemCount; ++other) {
        if (other != b) f(b, other);
      }
    }
  }

 private:
  static constexpr std::int64_t kMaxCellsPerItem = 256;
  std::unordered_map<CellKey, std::vector<int>, CellHash> cells;
  std::vector<int> big;
};

bool WithinBox(P q, P a, P b) {
  return std::min(a.x, b.x) <= q.x && q.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= q.y &&
         q.y <= std::max(a.y, b.y);
}

// q lies on segment a-b (collinearity known) strictly between its ends.
bool InsideSegment(P q, P a, P b) { return q != a && q != b && WithinBox(q, a, b); }

void Intersect(const Edge& e, const Edge& f, std::vector<P>& splitE, std::vector<P>& splitF) {
  const P r = e.b - e.a, s = f.b - f.a;
  const std::int64_t d1 = Cross(r, f.a - e.a), d2 = Cross(r, f.b - e.a);
  const std::int64_t d3 = Cross(s, e.a - f.a), d4 = Cross(s, e.b - f.a);
  if (d1 == 0 && InsideSegment(f.a, e.a, e.b)) splitE.push_back(f.a);
  if (d2 == 0 && InsideSegment(f.b, e.a, e.b)) splitE.push_back(f.b);
  if (d3 == 0 && InsideSegment(e.a, f.a, f.b)) splitF.push_back(e.a);
  if (d4 == 0 && InsideSegment(e.b, f.a, f.b)) splitF.push_back(e.b);
  const bool crossE = (d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0);
  const bool crossF = (d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0);
  if (crossE && crossF) {
    const long double t = static_cast<long double>(d3) / static_cast<long double>(d3 - d4);
    const P x{static_cast<std::int64_t>(std::llround(e.a.x + r.x * t)),
              static_cast<std::int64_t>(std::llround(e.a.y + r.y * t))};
    if (x != e.a && x != e.b) splitE.push_back(x);
    if (x != f.a && x != f.b) splitF.push_back(x);
  }
}

// Whether the space just to the right of a piece with doubled midpoint m2 and
// direction d lies inside polygon q.
bool RightSideInside(const QPoly& q, P m2, P d) {
  const std::size_t n = q.pts.size();
  for (std::size_t i = 0; i < n; ++i) {
    const P u{q.pts[i].x * 2, q.pts[i].y * 2};
    const P v{q.pts[(i + 1) % n].x * 2, q.pts[(i + 1) % n].y * 2};
    if (Cross(v - u, m2 - u) == 0 && WithinBox(m2, u, v)) {
      if (Cross(d, v - u) == 0) return Dot(d, v - u) < 0;  // along q's edge: q is on the right when they run opposite
      // Only a rounded crossing lands here; decide a hair to the right.
      const double len = std::hypot(static_cast<double>(d.x), static_cast<double>(d.y));
      const double px = m2.x / 2.0 + d.y / len * 0.25, py = m2.y / 2.0 - d.x / len * 0.25;
      bool in = false;
      for (std::size_t k = 0, j = n - 1; k < n; j = k++) {
        const P& a = q.pts[k];
        const P& b = q.pts[j];
        if ((a.y > py) != (b.y > py) &&
            px < static_cast<double>(b.x - a.x) * (py - a.y) / static_cast<double>(b.y - a.y) + a.x) {
          in = !in;
        }
      }
      return in;
    }
  }
  // Off q's boundary: an exact crossing test.
  bool in = false;
  for (std::size_t k = 0, j = n - 1; k < n; j = k++) {
    const P a{q.pts[k].x * 2, q.pts[k].y * 2};
    const P b{q.pts[j].x * 2, q.pts[j].y * 2};
    if ((a.y > m2.y) != (b.y > m2.y)) {
      // m2.x < x where edge a-b meets the line y = m2.y
      const std::int64_t lhs = (m2.x - a.x) * (b.y - a.y);
      const std::int64_t rhs = (m2.y - a.y) * (b.x - a.x);
      if (b.y > a.y ? lhs < rhs : lhs > rhs) in = !in;
    }
  }
  return in;
}

double TurnAngle(P in, P out) {
  if (Cross(in, out) == 0 && Dot(in, out) < 0) return -4;  // a U-turn comes last
  return std::atan2(static_cast<double>(Cross(in, out)), static_cast<double>(Dot(in, out)));
}

bool Collinear(P a, P b, P c) { return Cross(b - a, c - b) == 0; }

std::vector<P> DropCollinear(const std::vector<P>& loop) {
  std::vector<P> out;
  for (const P& p : loop) {
    while (out.size() >= 2 && Collinear(out[out.size() - 2], out.back(), p)) out.pop_back();
    out.push_back(p);
  }
  bool changed = true;
  while (changed && out.size() >= 3) {
    changed = false;
    if (Collinear(out[out.size() - 2], out.back(), out.front())) {
      out.pop_back();
      changed = true;
    } else if (Collinear(out.back(), out[0], out[1])) {
      out.erase(out.begin());
      changed = true;
    }
  }
  return out;
}

}  // namespace

std::vector<Polygon> SolidPolygons(const Tile& tile) {
  std::vector<Polygon> out;
  for (const Object& o : tile.collision) {
    Polygon poly;
    switch (o.shape) {
      case Shape::Rectangle:
        if (o.width <= 0 || o.height <= 0) continue;
        poly = {ToWorld(o, {0, -o.height}), ToWorld(o, {o.width, -o.height}), ToWorld(o, {o.width, 0}),
                ToWorld(o, {0, 0})};
        break;
      case Shape::Tile:
        if (o.width <= 0 || o.height <= 0) continue;
        poly = {ToWorld(o, {0, 0}), ToWorld(o, {o.width, 0}), ToWorld(o, {o.width, o.height}),
                ToWorld(o, {0, o.height})};
        break;
      case Shape::Ellipse:
        if (o.width <= 0 || o.height <= 0) continue;
        for (int i = 0; i < kEllipseSides; ++i) {
          const double a = 2 * 3.14159265358979323846 * i / kEllipseSides;
          poly.push_back(ToWorld(o, {static_cast<float>(o.width / 2 * (1 + std::cos(a))),
                                     static_cast<float>(-o.height / 2 * (1 - std::sin(a)))}));
        }
        break;
      case Shape::Polygon:
        for (const Vec2& p : o.points) poly.push_back(ToWorld(o, p));
        break;
      default: continue;
    }
    out.push_back(std::move(poly));
  }
  return out;
}

std::vector<Polygon> MergeOutlines(const std::vector<Polygon>& polygons) {
  // Snap to the lattice, drop degenerate polygons, make every one counter-clockwise.
  std::vector<QPoly> polys;
  for (const Polygon& poly : polygons) {
    QPoly q;
    for (const Vec2& v : poly) {
      if (!std::isfinite(v.x) || !std::isfinite(v.y) || std::fabs(v.x) > kLimit || std::fabs(v.y) > kLimit) {
        throw std::out_of_range("outline point beyond 100000 units");
      }
      P p{std::llround(v.x * kScale), std::llround(v.y * kScale)};
      if (q.pts.empty() || q.pts.back() != p) q.pts.push_back(p);
    }
    while (q.pts.size() > 1 && q.pts.front() == q.pts.back()) q.pts.pop_back();
    if (q.pts.size() < 3) continue;
    std::int64_t area2 = 0;
    for (std::size_t i = 0; i < q.pts.size(); ++i) area2 += Cross(q.pts[i], q.pts[(i + 1) % q.pts.size()]);
    if (area2 == 0) continue;
    if (area2 < 0) std::reverse(q.pts.begin(), q.pts.end());
    q.lo = q.hi = q.pts[0];
    for (const P& p : q.pts) {
      q.lo = P{std::min(q.lo.x, p.x), std::min(q.lo.y, p.y)};
      q.hi = P{std::max(q.hi.x, p.x), std::max(q.hi.y, p.y)};
    }
    polys.push_back(std::move(q));
  }

  std::vector<Edge> edges;
  for (std::size_t i = 0; i < polys.size(); ++i) {
    const auto& pts = polys[i].pts;
    for (std::size_t k = 0; k < pts.size(); ++k) edges.push_back(Edge{pts[k], pts[(k + 1) % pts.size()], static_cast<int>(i)});
  }

  // Split every edge where another polygon touches or crosses it.
  std::vector<std::vector<P>> splits(edges.size());
  {
    Grid grid;
    for (std::size_t i = 0; i < edges.size(); ++i) {
      const Edge& e = edges[i];
      grid.Add(static_cast<int>(i), P{std::min(e.a.x, e.b.x), std::min(e.a.y, e.b.y)},
               P{std::max(e.a.x, e.b.x), std::max(e.a.y, e.b.y)});
    }
    grid.ForEachPair(static_cast<int>(edges.size()), [&](int a, int b) {
      if (edges[a].poly != edges[b].poly) Intersect(edges[a], edges[b], splits[a], splits[b]);
    });
  }

  Grid polyGrid;  // in doubled coordinates, for the midpoint tests
  for (std::size_t i = 0; i < polys.size(); ++i) {
    polyGrid.Add(static_cast<int>(i), P{polys[i].lo.x * 2, polys[i].lo.y * 2}, P{polys[i].hi.x * 2, polys[i].hi.y * 2});
  }

  std::vector<std::pair<P, P>> kept;
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const Edge& e = edges[i];
    const P d = e.b - e.a;
    std::vector<P>& cuts = splits[i];
    cuts.push_back(e.a);
    cuts.push_back(e.b);
    std::sort(cuts.begin(), cuts.end(), [&](P p, P q) { return Dot(p - e.a, d) < Dot(q - e.a, d); });
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
      const P a = cuts[k], b = cuts[k + 1];
      const P m2 = a + b;
      bool covered = false;
      polyGrid.ForEachAt(m2, [&](int pi) {
        const QPoly& q = polys[pi];
        if (covered || m2.x < q.lo.x * 2 || m2.x > q.hi.x * 2 || m2.y < q.lo.y * 2 || m2.y > q.hi.y * 2) return;
        covered = RightSideInside(q, m2, b - a);
      });
      if (!covered) kept.emplace_back(a, b);
    }
  }
  std::sort(kept.begin(), kept.end());
  kept.erase(std::unique(kept.begin(), kept.end()), kept.end());

  // Chain the pieces: kept is sorted by start point, so a vertex's outgoing
  // pieces are one run.
  std::vector<bool> used(kept.size(), false);
  auto outgoing = [&](P v) {
    auto lo = std::lower_bound(kept.begin(), kept.end(), v, [](const auto& e, P p) { return e.first < p; });
    auto hi = lo;
    while (hi != kept.end() && hi->first == v) ++hi;
    return std::pair{static_cast<std::size_t>(lo - kept.begin()), static_cast<std::size_t>(hi - kept.begin())};
  };
  std::vector<std::vector<P>> loops;
  for (std::size_t start = 0; start < kept.size(); ++start) {
    if (used[start]) continue;
    std::vector<P> loop;
    std::size_t cur = start;
    while (true) {
      used[cur] = true;
      loop.push_back(kept[cur].first);
      const P in = kept[cur].second - kept[cur].first;
      auto [lo, hi] = outgoing(kept[cur].second);
      std::size_t next = kept.size();
      double best = -10;
      for (std::size_t k = lo; k < hi; ++k) {
        const double turn = TurnAngle(in, kept[k].second - kept[k].first);
        if (turn > best) {
          best = turn;
          next = k;
        }
      }
      if (next == kept.size() || next == start || used[next]) break;
      cur = next;
    }
    loop = DropCollinear(loop);
    if (loop.size() >= 3) {
      std::rotate(loop.begin(), std::min_element(loop.begin(), loop.end()), loop.end());
      loops.push_back(std::move(loop));
    }
  }
  std::sort(loops.begin(), loops.end());

  std::vector<Polygon> out;
  out.reserve(loops.size());
  for (const auto& loop : loops) {
    Polygon poly;
    poly.reserve(loop.size());
    for (const P& p : loop) poly.push_back(Vec2{static_cast<float>(p.x / kScale), static_cast<float>(p.y / kScale)});
    out.push_back(std::move(poly));
  }
  return out;
}

std::vector<Polygon> TileLayerOutlines(const Map& map, const TileLayer& layer) {
  std::map<const Tile*, std::vector<Polygon>> shapes;
  std::vector<Polygon> placed;
  for (int row = 0; row < layer.height; ++row) {
    for (int col = 0; col < layer.width; ++col) {
      const TileRef ref = layer.At(col, row);
      if (ref.Empty()) continue;
      const Tile* tile = map.FindTile(ref.gid);
      if (!tile) continue;
      auto it = shapes.find(tile);
      if (it == shapes.end()) it = shapes.emplace(tile, SolidPolygons(*tile)).first;
      if (it->second.empty()) continue;
      const Tileset& ts = *map.FindTileset(ref.gid);
      const float tw = static_cast<float>(ts.tileWidth) / map.pixelsPerUnit;
      const float th = static_cast<float>(ts.tileHeight) / map.pixelsPerUnit;
      Vec2 origin = map.CellOrigin(layer, col, row);
      origin = Vec2{origin.x + ts.tileOffset.x, origin.y + ts.tileOffset.y};
      for (const Polygon& shape : it->second) {
        Polygon poly;
        poly.reserve(shape.size());
        for (Vec2 p : shape) {
          // Tiled flips in its y-down frame: the diagonal (a swap of x and
          // y) first, then horizontally, then vertically.
          float u = p.x, v = th - p.y, w = tw, h = th;
          if (ref.flipD) {
            std::swap(u, v);
            std::swap(w, h);
          }
          if (ref.flipH) u = w - u;
          if (ref.flipV) v = h - v;
          poly.push_back(Vec2{origin.x + u, origin.y + (h - v)});
        }
        placed.push_back(std::move(poly));
      }
    }
  }
  try {
    return MergeOutlines(placed);
  } catch (const std::out_of_range&) {
    throw Error(map.file, 0, map.file + ": layer '" + layer.name + "': tiles beyond 100000 units from the origin");
  }
}

}  // namespace engine::tiled
