// DrawList::Cull: each screen pixel painted about once. Upright textured quads
// are cut into bands along the texture's coverage blocks: empty parts are
// dropped, and solid bands (walked front to back) hide what lies below them.
// What is hidden is kept as a per-column skyline: the top of the solid run
// that reaches the bottom of the view, which is the shape of layered scenery.
// Only texels that are fully transparent, or pixels covered by fully solid
// texels, are skipped, so the picture is the same.
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kEps = 1e-3f;

// An upright quad: screen x/y span and the linear map from screen to texture coordinates.
struct Upright {
  float x0, y0, x1, y1;  // x0 < x1, y0 < y1
  float au, bu, av, bv;  // u = au + bu * x, v = av + bv * y
  Color32 color;
};

bool AsUpright(const Vertex* q, Upright& r) {
  float xs[2] = {q[0].x, q[0].x}, ys[2] = {q[0].y, q[0].y};
  for (int i = 1; i < 4; ++i) {
    xs[0] = std::min(xs[0], q[i].x), xs[1] = std::max(xs[1], q[i].x);
    ys[0] = std::min(ys[0], q[i].y), ys[1] = std::max(ys[1], q[i].y);
    if (!(q[i].color == q[0].color)) return false;
  }
  if (xs[1] - xs[0] < kEps || ys[1] - ys[0] < kEps) return false;
  const Vertex *lo = nullptr, *hi = nullptr, *top = nullptr, *bottom = nullptr;
  for (int i = 0; i < 4; ++i) {
    const bool l = std::abs(q[i].x - xs[0]) < kEps, h = std::abs(q[i].x - xs[1]) < kEps;
    const bool t = std::abs(q[i].y - ys[0]) < kEps, b = std::abs(q[i].y - ys[1]) < kEps;
    if (!(l || h) || !(t || b)) return false;
    if (l) lo = &q[i];
    if (h) hi = &q[i];
    if (t) top = &q[i];
    if (b) bottom = &q[i];
  }
  if (!lo || !hi || !top || !bottom) return false;
  r = {xs[0], ys[0], xs[1], ys[1], 0, 0, 0, 0, q[0].color};
  r.bu = (hi->u - lo->u) / (xs[1] - xs[0]);
  r.au = lo->u - r.bu * xs[0];
  r.bv = (bottom->v - top->v) / (ys[1] - ys[0]);
  r.av = top->v - r.bv * ys[0];
  for (int i = 0; i < 4; ++i)  // u must follow x alone, v y alone
    if (std::abs(r.au + r.bu * q[i].x - q[i].u) > 1e-5f || std::abs(r.av + r.bv * q[i].y - q[i].v) > 1e-5f)
      return false;
  return true;
}

}  // namespace

void DrawList::Cull(const PixelRect& view) {
  if (view.w <= 0 || view.h <= 0 || items_.empty()) return;
  const int vx0 = view.x, vy0 = view.y, vx1 = view.x + view.w, vy1 = view.y + view.h;
  skyline_.assign(static_cast<size_t>(view.w), vy1);
  auto column = [&](int x) -> int& { return skyline_[static_cast<size_t>(x - vx0)]; };

  // Emits the screen rectangle [x0,x1) x [y0,y1) of `q` after the skyline; a solid one joins it.
  auto emit = [&](const Upright& q, float x0, float x1, float y0, float y1, bool solid, int clip) {
    // Pixels belong to a rectangle by their centres.
    auto px = [](float v) { return static_cast<int>(std::ceil(v - 0.5f)); };
    const int cx0 = std::max(vx0, px(x0)), cx1 = std::min(vx1, px(x1));
    if (cx1 <= cx0 || px(y1) <= vy0 || px(y0) >= vy1) return;
    int deepest = vy0;
    for (int x = cx0; x < cx1; ++x) deepest = std::max(deepest, column(x));
    if (px(y0) >= deepest) return;  // hidden
    y1 = std::min(y1, static_cast<float>(deepest));
    const int base = static_cast<int>(vertices_.size());
    const float u0 = q.au + q.bu * x0, u1 = q.au + q.bu * x1, v0 = q.av + q.bv * y0, v1 = q.av + q.bv * y1;
    vertices_.push_back({x0, y0, q.color, u0, v0});
    vertices_.push_back({x1, y0, q.color, u1, v0});
    vertices_.push_back({x1, y1, q.color, u1, v1});
    vertices_.push_back({x0, y1, q.color, u0, v1});
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
    if (!solid || q.color.a != 255 || clip >= 0) return;
    const int sy0 = std::max(vy0, px(y0)), sy1 = std::min(vy1, px(y1));
    if (sy1 <= sy0) return;
    for (int x = cx0; x < cx1; ++x) {
      int& top = column(x);
      if (sy1 >= top) top = std::min(top, sy0);
    }
  };

  for (size_t n = items_.size(); n-- > 0;) {
    Item& it = items_[n];
    const uint32_t nv = it.vertexEnd - it.firstVertex;
    if (it.indexCount == 0 || nv % 4 != 0 || it.indexCount != nv / 4 * 6) continue;
    bool quads = true;
    for (uint32_t q = 0; q < nv / 4 && quads; ++q) {
      const int b = static_cast<int>(it.firstVertex + 4 * q);
      const int* ix = &indices_[it.firstIndex + 6 * q];
      quads = ix[0] == b && ix[1] == b + 1 && ix[2] == b + 2 && ix[3] == b && ix[4] == b + 2 && ix[5] == b + 3;
    }
    if (!quads) continue;
    const Texture::Coverage* cov = it.texture ? it.texture->coverage() : nullptr;
    const float tw = it.texture ? static_cast<float>(std::max(1, it.texture->width())) : 1;
    const float th = it.texture ? static_cast<float>(std::max(1, it.texture->height())) : 1;
    const uint32_t firstVertex = static_cast<uint32_t>(vertices_.size());
    const uint32_t firstIndex = static_cast<uint32_t>(indices_.size());
    for (uint32_t q = 0; q < nv / 4; ++q) {
      Vertex corner[4];
      std::copy_n(vertices_.begin() + it.firstVertex + 4 * q, 4, corner);
      Upright r;
      if (!AsUpright(corner, r)) {
        // Kept whole; it hides nothing.
        const int base = static_cast<int>(vertices_.size());
        vertices_.insert(vertices_.end(), corner, corner + 4);
        for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
        continue;
      }
      if (!it.texture) {
        emit(r, r.x0, r.x1, r.y0, r.y1, true, it.clip);
        continue;
      }
      if (!cov || r.bu == 0 || r.bv == 0) {
        emit(r, r.x0, r.x1, r.y0, r.y1, false, it.clip);
        continue;
      }
      // Texel span of the quad, and back from texels to the screen.
      const float ua = r.au + r.bu * r.x0, ub = r.au + r.bu * r.x1;
      const float va = r.av + r.bv * r.y0, vb = r.av + r.bv * r.y1;
      const float tx0 = std::min(ua, ub) * tw, tx1 = std::max(ua, ub) * tw;
      const float ty0 = std::min(va, vb) * th, ty1 = std::max(va, vb) * th;
      auto sx = [&](float tx) { return (tx / tw - r.au) / r.bu; };
      auto sy = [&](float ty) { return (ty / th - r.av) / r.bv; };
      constexpr int B = Texture::Coverage::kBlock;
      const int bx0 = std::clamp(static_cast<int>(std::floor(tx0 / B)), 0, cov->cols - 1);
      const int bx1 = std::clamp(static_cast<int>(std::ceil(tx1 / B)) - 1, 0, cov->cols - 1);
      const int by0 = std::clamp(static_cast<int>(std::floor(ty0 / B)), 0, cov->rows - 1);
      const int by1 = std::clamp(static_cast<int>(std::ceil(ty1 / B)) - 1, 0, cov->rows - 1);
      // Runs of block rows with the same trimmed span and solidity become one band. Rows go
      // from the screen's bottom up, so a solid band reaching down joins the skyline first.
      struct Run { int lo = -1, hi = -1, first = 0, last = 0; bool solid = false; } run;
      auto flush = [&] {
        if (run.lo < 0) return;
        const float ta = std::max(tx0, static_cast<float>(run.first * B));
        const float tb = std::min(tx1, static_cast<float>((run.last + 1) * B));
        const float tc = std::max(ty0, static_cast<float>(run.lo * B));
        const float td = std::min(ty1, static_cast<float>((run.hi + 1) * B));
        run.lo = -1;
        if (tb <= ta || td <= tc) return;
        float xa = sx(ta), xb = sx(tb), ya = sy(tc), yb = sy(td);
        // Spans reaching the quad's own edges keep them exactly.
        if (ta <= tx0) (r.bu > 0 ? xa : xb) = r.bu > 0 ? r.x0 : r.x1;
        if (tb >= tx1) (r.bu > 0 ? xb : xa) = r.bu > 0 ? r.x1 : r.x0;
        if (tc <= ty0) (r.bv > 0 ? ya : yb) = r.bv > 0 ? r.y0 : r.y1;
        if (td >= ty1) (r.bv > 0 ? yb : ya) = r.bv > 0 ? r.y1 : r.y0;
        if (xa > xb) std::swap(xa, xb);
        if (ya > yb) std::swap(ya, yb);
        emit(r, xa, xb, ya, yb, run.solid, it.clip);
      };
      const bool down = r.bv > 0;  // texture rows grow down the screen
      for (int k = 0; k <= by1 - by0; ++k) {
        const int by = down ? by1 - k : by0 + k;
        int first = -1, last = -1;
        for (int bx = bx0; bx <= bx1; ++bx) {
          if (cov->At(bx, by) == Texture::Coverage::kEmpty) continue;
          if (first < 0) first = bx;
          last = bx;
        }
        if (first < 0) {
          flush();
          continue;
        }
        bool solid = true;
        for (int bx = first; bx <= last; ++bx) solid &= cov->At(bx, by) == Texture::Coverage::kSolid;
        if (run.lo >= 0 && first == run.first && last == run.last && solid == run.solid) {
          run.lo = std::min(run.lo, by);
          run.hi = std::max(run.hi, by);
          continue;
        }
        flush();
        run = {by, by, first, last, solid};
      }
      flush();
    }
    it.firstVertex = firstVertex;
    it.vertexEnd = static_cast<uint32_t>(vertices_.size());
    it.firstIndex = firstIndex;
    it.indexCount = static_cast<uint32_t>(indices_.size()) - firstIndex;
  }
}

}  // namespace engine
