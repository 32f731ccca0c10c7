// DrawList::Cull: each screen pixel painted about once. Upright textured quads
// are cut into bands along the texture's coverage blocks: empty parts are
// dropped, and solid bands (walked front to back) hide what lies behind them.
// What is hidden is kept per view column as one run of rows, which is the
// shape of layered scenery. Only texels that are fully transparent (with the
// ones filtering reaches), or pixels whose filtered samples are all opaque
// texels, are skipped, so the picture stays the same.
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

constexpr float kEps = 1e-3f;
constexpr int B = Texture::Coverage::kBlock;
// Columns are tested in strips of this many: a one-pixel seam must not keep a whole band.
constexpr int kStrip = 32;
// Pixels: an item's opaque part smaller than this is drawn with its blended part.
constexpr float kMinOpaqueArea = 32 * 32;
// Pixels: a gradient smaller than this keeps its texture (its strips would cost a batch).
constexpr float kMinFlatArea = 48 * 48;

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

// Pixels belong to a rectangle by their centres.
int Px(float v) { return static_cast<int>(std::ceil(v - 0.5f)); }

}  // namespace

void DrawList::Hidden::Reset(const PixelRect& v) {
  view = v;
  const size_t n = static_cast<size_t>(std::max(0, v.w));
  top.assign(n, v.y + v.h);
  bottom.assign(n, v.y + v.h);
  const size_t strips = (n + kStrip - 1) / kStrip;
  stripTop.assign(strips, v.y + v.h);
  stripBottom.assign(strips, v.y + v.h);
}

void DrawList::Cull(Hidden& hidden) {
  CloseLast();
  culled_ = true;
  const PixelRect& view = hidden.view;
  if (view.w <= 0 || view.h <= 0 || items_.empty()) return;
  const int vx0 = view.x, vy0 = view.y, vx1 = view.x + view.w, vy1 = view.y + view.h;
  std::vector<int>& hiddenTop_ = hidden.top;
  std::vector<int>& hiddenBottom_ = hidden.bottom;
  auto col = [&](int x) { return static_cast<size_t>(x - vx0); };

  bool opaque = false;  // pieces go to opaque_ (drawn without blending)
  float opaqueArea = 0;
  float flatTh = 1;     // the current item's texture height
  bool flat = false;    // pieces are untextured strips of the gradient in stops_, to flat_
  // A flat piece: strips between the gradient's stops, coloured as filtering would sample it.
  auto flatQuad = [&](const Upright& q, float x0, float x1, float y0, float y1) {
    auto texelY = [&](float y) { return (q.av + q.bv * y) * flatTh; };
    auto screenY = [&](float t) { return (t / flatTh - q.av) / q.bv; };
    const float lo = std::max(std::min(texelY(y0), texelY(y1)), stops_.front().t);
    const float hi = std::min(std::max(texelY(y0), texelY(y1)), stops_.back().t);
    auto colour = [&](size_t i, float t) {
      const FlatStop& a = stops_[i];
      const FlatStop& b = stops_[i + 1];
      const float w = b.t > a.t ? (t - a.t) / (b.t - a.t) : 0;
      auto ch = [&](int k, uint8_t tint) {
        const float v = (a.rgb[k] + (b.rgb[k] - a.rgb[k]) * w) * tint / 255.0f;
        return static_cast<uint8_t>(std::clamp(v + 0.5f, 0.0f, 255.0f));
      };
      return Color32{ch(0, q.color.r), ch(1, q.color.g), ch(2, q.color.b), 255};
    };
    for (size_t i = 0; i + 1 < stops_.size(); ++i) {
      const float a = std::max(lo, stops_[i].t), b = std::min(hi, stops_[i + 1].t);
      if (b <= a) continue;
      const float ya = screenY(a), yb = screenY(b);
      const Color32 ca = colour(i, a), cb = colour(i, b);
      const int base = static_cast<int>(vertices_.size());
      vertices_.push_back({x0, ya, ca, 0, 0});
      vertices_.push_back({x1, ya, ca, 0, 0});
      vertices_.push_back({x1, yb, cb, 0, 0});
      vertices_.push_back({x0, yb, cb, 0, 0});
      for (int k : {0, 1, 2, 0, 2, 3}) flat_.push_back(base + k);
    }
  };
  auto quad = [&](const Upright& q, float x0, float x1, float y0, float y1) {
    if (flat) {
      flatQuad(q, x0, x1, y0, y1);
      return;
    }
    const int base = static_cast<int>(vertices_.size());
    // Rounding may take a piece's edge a hair past the picture's, and SDL refuses a whole batch
    // with any coordinate outside [0, 1] (a label on a round button vanished so).
    auto unit = [](float t) { return std::clamp(t, 0.0f, 1.0f); };
    const float u0 = unit(q.au + q.bu * x0), u1 = unit(q.au + q.bu * x1);
    const float v0 = unit(q.av + q.bv * y0), v1 = unit(q.av + q.bv * y1);
    vertices_.push_back({x0, y0, q.color, u0, v0});
    vertices_.push_back({x1, y0, q.color, u1, v0});
    vertices_.push_back({x1, y1, q.color, u1, v1});
    vertices_.push_back({x0, y1, q.color, u0, v1});
    if (opaque) opaqueArea += (x1 - x0) * (y1 - y0);
    std::vector<int>& out = opaque ? opaque_ : indices_;
    for (int k : {0, 1, 2, 0, 2, 3}) out.push_back(base + k);
  };

  // What of [x0,x1) x [y0,y1) is not hidden, strip by strip.
  auto visible = [&](const Upright& q, float x0, float x1, float y0, float y1) {
    const int cx0 = std::max(vx0, Px(x0)), cx1 = std::min(vx1, Px(x1));
    const int ry0 = Px(y0), ry1 = Px(y1);
    if (cx1 <= cx0 || ry1 <= vy0 || ry0 >= vy1) return;
    // The rows hidden in every column of [a, b).
    auto common = [&](int a, int b, int& t, int& e) {
      const size_t s0 = col(a) / kStrip;
      if (col(a) % kStrip == 0 && (b - a == kStrip || b == vx1)) {
        t = hidden.stripTop[s0], e = hidden.stripBottom[s0];
        return;
      }
      t = vy0, e = vy1;
      for (int x = a; x < b; ++x) t = std::max(t, hiddenTop_[col(x)]), e = std::min(e, hiddenBottom_[col(x)]);
    };
    float segX0 = x0;
    for (int c = cx0; c < cx1;) {
      int end = std::min(cx1, c + kStrip - (c - vx0) % kStrip);
      int t, e;
      common(c, end, t, e);
      while (end < cx1) {
        const int next = std::min(cx1, end + kStrip);
        int t2, e2;
        common(end, next, t2, e2);
        if (t2 != t || e2 != e) break;
        end = next;
      }
      const float segX1 = end >= cx1 ? x1 : static_cast<float>(end);
      if (t >= e || t >= ry1 || e <= ry0) {
        quad(q, segX0, segX1, y0, y1);
      } else {
        if (ry0 < t) quad(q, segX0, segX1, y0, static_cast<float>(t));
        if (e < ry1) quad(q, segX0, segX1, static_cast<float>(e), y1);
      }
      segX0 = segX1;
      c = end;
    }
  };

  // Emits what of [x0,x1) x [y0,y1) is not hidden; `solid`, when given, is the part of it that
  // paints opaque pixels: drawn without blending, and when `hides`, hiding what comes later
  // (farther).
  struct Solid { float x0, x1, y0, y1; };
  // What of [x0,x1) x [y0,y1) lies outside [ix0,ix1) x [iy0,iy1) (which it holds).
  auto ring = [&](const Upright& q, float x0, float x1, float y0, float y1, float ix0, float ix1, float iy0, float iy1) {
    if (iy0 > y0) visible(q, x0, x1, y0, iy0);
    if (iy1 < y1) visible(q, x0, x1, iy1, y1);
    if (ix0 > x0) visible(q, x0, ix0, iy0, iy1);
    if (ix1 < x1) visible(q, ix1, x1, iy0, iy1);
  };
  // `gradient`, when given, is the part of `solid` drawn as the strips of stops_.
  auto emit = [&](const Upright& q, float x0, float x1, float y0, float y1, const Solid* solid, bool hides,
                  const Solid* gradient = nullptr) {
    if (!solid || q.color.a != 255) {
      visible(q, x0, x1, y0, y1);
      return;
    }
    const float ix0 = std::clamp(solid->x0, x0, x1), ix1 = std::clamp(solid->x1, x0, x1);
    const float iy0 = std::clamp(solid->y0, y0, y1), iy1 = std::clamp(solid->y1, y0, y1);
    if (ix1 <= ix0 || iy1 <= iy0) {
      visible(q, x0, x1, y0, y1);
      return;
    }
    // The rim around the opaque part blends.
    ring(q, x0, x1, y0, y1, ix0, ix1, iy0, iy1);
    opaque = true;
    const float gx0 = gradient ? std::clamp(gradient->x0, ix0, ix1) : 0, gx1 = gradient ? std::clamp(gradient->x1, ix0, ix1) : 0;
    const float gy0 = gradient ? std::clamp(gradient->y0, iy0, iy1) : 0, gy1 = gradient ? std::clamp(gradient->y1, iy0, iy1) : 0;
    if (gx1 > gx0 && gy1 > gy0) {
      ring(q, ix0, ix1, iy0, iy1, gx0, gx1, gy0, gy1);
      flat = true;
      visible(q, gx0, gx1, gy0, gy1);
      flat = false;
    } else {
      visible(q, ix0, ix1, iy0, iy1);
    }
    opaque = false;
    if (!hides) return;
    const int sx0 = std::max(vx0, Px(solid->x0)), sx1 = std::min(vx1, Px(solid->x1));
    const int sy0 = std::max(vy0, Px(solid->y0)), sy1 = std::min(vy1, Px(solid->y1));
    if (sy1 <= sy0) return;
    for (int x = sx0; x < sx1; ++x) {
      int& t = hiddenTop_[col(x)];
      int& e = hiddenBottom_[col(x)];
      if (t >= e || sy1 - sy0 > e - t) {
        if (t < e && sy0 <= e && sy1 >= t) t = std::min(t, sy0), e = std::max(e, sy1);  // joins
        else t = sy0, e = sy1;
      } else if (sy0 <= e && sy1 >= t) {
        t = std::min(t, sy0), e = std::max(e, sy1);
      }
    }
    for (size_t k = col(sx0) / kStrip; sx1 > sx0 && k <= col(sx1 - 1) / kStrip; ++k) {
      int t = vy0, e = vy1;
      for (size_t x = k * kStrip; x < std::min(hiddenTop_.size(), (k + 1) * kStrip); ++x)
        t = std::max(t, hiddenTop_[x]), e = std::min(e, hiddenBottom_[x]);
      hidden.stripTop[k] = t, hidden.stripBottom[k] = e;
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
    opaque_.clear();
    flat_.clear();
    opaqueArea = 0;
    flatTh = it.texture ? static_cast<float>(std::max(1, it.texture->height())) : 1;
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
      if (r.x1 <= vx0 || r.x0 >= vx1 || r.y1 <= vy0 || r.y0 >= vy1) continue;  // wholly outside the view
      // A clipped item hides nothing: its solid parts may be cut away.
      if (!it.texture) {
        const Solid all{r.x0, r.x1, r.y0, r.y1};
        emit(r, r.x0, r.x1, r.y0, r.y1, &all, it.clip < 0);
        continue;
      }
      if (!cov || r.bu == 0 || r.bv == 0) {
        emit(r, r.x0, r.x1, r.y0, r.y1, nullptr, false);
        continue;
      }
      // Texel span of the quad, and back from texels to the screen.
      const float ua = r.au + r.bu * r.x0, ub = r.au + r.bu * r.x1;
      const float va = r.av + r.bv * r.y0, vb = r.av + r.bv * r.y1;
      const float tx0 = std::min(ua, ub) * tw, tx1 = std::max(ua, ub) * tw;
      const float ty0 = std::min(va, vb) * th, ty1 = std::max(va, vb) * th;
      auto sx = [&](float tx) { return (tx / tw - r.au) / r.bu; };
      auto sy = [&](float ty) { return (ty / th - r.av) / r.bv; };
      // Only the blocks the view shows (and the texel that filtering reaches past them) are walked:
      // scenery is mostly off screen.
      const float vu0 = (r.au + r.bu * std::max(r.x0, static_cast<float>(vx0))) * tw;
      const float vu1 = (r.au + r.bu * std::min(r.x1, static_cast<float>(vx1))) * tw;
      const float vv0 = (r.av + r.bv * std::max(r.y0, static_cast<float>(vy0))) * th;
      const float vv1 = (r.av + r.bv * std::min(r.y1, static_cast<float>(vy1))) * th;
      const float sx0 = std::max(tx0, std::min(vu0, vu1) - 1), sx1 = std::min(tx1, std::max(vu0, vu1) + 1);
      const float sy0 = std::max(ty0, std::min(vv0, vv1) - 1), sy1 = std::min(ty1, std::max(vv0, vv1) + 1);
      const int bx0 = std::clamp(static_cast<int>(std::floor(sx0 / B)), 0, cov->cols - 1);
      const int bx1 = std::clamp(static_cast<int>(std::ceil(sx1 / B)) - 1, 0, cov->cols - 1);
      const int by0 = std::clamp(static_cast<int>(std::floor(sy0 / B)), 0, cov->rows - 1);
      const int by1 = std::clamp(static_cast<int>(std::ceil(sy1 / B)) - 1, 0, cov->rows - 1);
      // The quad's own texels of block (bx, by), or the ones just beyond a side, are all opaque.
      auto solidIn = [&](int bx, int by, float a, float b, float c, float d) {
        if (bx < 0 || by < 0 || bx >= cov->cols || by >= cov->rows) return false;
        const int x0 = std::clamp(static_cast<int>(std::floor(a)) - bx * B, 0, B);
        const int x1 = std::clamp(static_cast<int>(std::ceil(b)) - bx * B, 0, B);
        const int y0 = std::clamp(static_cast<int>(std::floor(c)) - by * B, 0, B);
        const int y1 = std::clamp(static_cast<int>(std::ceil(d)) - by * B, 0, B);
        return x1 <= x0 || y1 <= y0 || cov->Solid(bx, by, x0, x1, y0, y1);
      };
      auto toScreen = [&](float a, float b, float c, float d, float out[4]) {
        float xa = sx(a), xb = sx(b), ya = sy(c), yb = sy(d);
        // Spans reaching the quad's own edges keep them exactly.
        if (a <= tx0) (r.bu > 0 ? xa : xb) = r.bu > 0 ? r.x0 : r.x1;
        if (b >= tx1) (r.bu > 0 ? xb : xa) = r.bu > 0 ? r.x1 : r.x0;
        if (c <= ty0) (r.bv > 0 ? ya : yb) = r.bv > 0 ? r.y0 : r.y1;
        if (d >= ty1) (r.bv > 0 ? yb : ya) = r.bv > 0 ? r.y1 : r.y0;
        out[0] = std::min(xa, xb), out[1] = std::max(xa, xb), out[2] = std::min(ya, yb), out[3] = std::max(ya, yb);
      };
      // Each block row splits into spans of solid and of other non-empty blocks; a span that goes
      // on unchanged in the next row grows into one band. Rows go from the screen's bottom up,
      // so lower solid bands hide before the ones above join them.
      auto flush = [&](const Run& rr) {
        const float ta = std::max(tx0, static_cast<float>(rr.first * B));
        const float tb = std::min(tx1, static_cast<float>((rr.last + 1) * B));
        const float tc = std::max(ty0, static_cast<float>(rr.lo * B));
        const float td = std::min(ty1, static_cast<float>((rr.hi + 1) * B));
        if (tb <= ta || td <= tc) return;
        float band[4];
        toScreen(ta, tb, tc, td, band);
        if (!rr.solid) {
          emit(r, band[0], band[1], band[2], band[3], nullptr, false);
          return;
        }
        // Filtering reaches one texel beyond the band: each side stays opaque only where
        // opaque texels go on past it; elsewhere the opaque part stops one texel short.
        // Past the page's edge, sampling repeats the edge texel.
        auto beyond = [&](int bxa, int bxb, int bya, int byb, float a, float b, float c, float d) {
          if (a < 0) a = 0, b = 1, bxa = bxb = 0;
          if (b > tw) a = tw - 1, b = tw, bxa = bxb = cov->cols - 1;
          if (c < 0) c = 0, d = 1, bya = byb = 0;
          if (d > th) c = th - 1, d = th, bya = byb = cov->rows - 1;
          for (int y = bya; y <= byb; ++y)
            for (int x = bxa; x <= bxb; ++x)
              if (!solidIn(x, y, a, b, c, d)) return false;
          return true;
        };
        auto blockOf = [](float t) { return static_cast<int>(std::floor(t / B)); };
        const float sa = beyond(blockOf(ta - 1), blockOf(ta - 1), rr.lo, rr.hi, ta - 1, ta, tc, td) ? ta : ta + 1;
        const float sb = beyond(blockOf(tb), blockOf(tb), rr.lo, rr.hi, tb, tb + 1, tc, td) ? tb : tb - 1;
        const float sc = beyond(blockOf(ta), blockOf(tb - 1), blockOf(tc - 1), blockOf(tc - 1), ta, tb, tc - 1, tc) ? tc : tc + 1;
        const float sd = beyond(blockOf(ta), blockOf(tb - 1), blockOf(td), blockOf(td), ta, tb, td, td + 1) ? td : td - 1;
        if (sb <= sa || sd <= sc) {
          emit(r, band[0], band[1], band[2], band[3], nullptr, false);
          return;
        }
        float inner[4];
        toScreen(sa, sb, sc, sd, inner);
        const Solid solid{inner[0], inner[1], inner[2], inner[3]};
        // A band whose every texel row is one colour, the same across its blocks, needs no
        // texture where filtering stays inside it: strips of vertex colours draw the same.
        // The longest run of the band's blocks whose rows are each one colour, the same across it.
        int runFirst = -1, runLast = -2;
        if (!cov->flat.empty()) {
          auto flatColumn = [&](int bx) {
            for (int by = rr.lo; by <= rr.hi; ++by)
              if (!cov->Rows(bx, by)) return false;
            return true;
          };
          auto sameRows = [&](int a, int b) {
            for (int by = rr.lo; by <= rr.hi; ++by)
              if (!std::equal(cov->Rows(a, by), cov->Rows(a, by) + B, cov->Rows(b, by))) return false;
            return true;
          };
          for (int bx = rr.first; bx <= rr.last;) {
            if (!flatColumn(bx)) {
              ++bx;
              continue;
            }
            int end = bx;
            while (end + 1 <= rr.last && flatColumn(end + 1) && sameRows(bx, end + 1)) ++end;
            if (end - bx > runLast - runFirst) runFirst = bx, runLast = end;
            bx = end + 1;
          }
        }
        // Filtering stays inside the run and the solid part; across the band's top or bottom edge
        // it may go on where the texel row beyond is one colour all along the run (a gradient cut
        // into bands by a shape that narrows): the strips then reach the edge, and no sliver of
        // texture a fraction of a pixel high is left along it (the rasteriser shades whole blocks
        // of pixels for it).
        auto rowBeyond = [&](int by, int k) {
          if (runFirst < 0 || by < 0 || by >= cov->rows) return false;
          const uint32_t* first = cov->Rows(runFirst, by);
          if (!first) return false;
          for (int bx = runFirst + 1; bx <= runLast; ++bx) {
            const uint32_t* rows = cov->Rows(bx, by);
            if (!rows || rows[k] != first[k]) return false;
          }
          return true;
        };
        const bool topGoesOn = tc == static_cast<float>(rr.lo * B) && rowBeyond(rr.lo - 1, B - 1);
        const bool bottomGoesOn = td == static_cast<float>((rr.hi + 1) * B) && rowBeyond(rr.hi + 1, 0);
        const float fx0 = std::max({sa, ta + 1, runFirst * B + 0.5f});
        const float fx1 = std::min({sb, tb - 1, (runLast + 1) * B - 0.5f});
        const float fy0 = std::max(sc, topGoesOn ? tc : tc + 0.5f), fy1 = std::min(sd, bottomGoesOn ? td : td - 0.5f);
        bool gradient = runFirst >= 0 && fx1 > fx0 && fy1 > fy0;
        float g[4];
        if (gradient) {
          toScreen(fx0, fx1, fy0, fy1, g);
          gradient = (g[1] - g[0]) * (g[3] - g[2]) >= kMinFlatArea;
        }
        if (!gradient) {
          emit(r, band[0], band[1], band[2], band[3], &solid, it.clip < 0);
          return;
        }
        // The gradient's stops: texel rows' centres, merged while the colours run linearly.
        auto rowRgb = [&](int k, float out[3]) {
          const uint32_t c = cov->Rows(runFirst, k / B)[k % B];
          uint8_t b4[4];
          std::memcpy(b4, &c, 4);
          for (int i = 0; i < 3; ++i) out[i] = b4[i];
        };
        auto at = [&](float t, float out[3]) {  // as filtering samples texel row t
          const int k = static_cast<int>(std::floor(t - 0.5f));
          const float w = t - 0.5f - static_cast<float>(k);
          float a[3], b[3];
          rowRgb(k, a);
          if (w <= 0) {
            std::copy(a, a + 3, out);
            return;
          }
          rowRgb(k + 1, b);
          for (int i = 0; i < 3; ++i) out[i] = a[i] + (b[i] - a[i]) * w;
        };
        std::vector<FlatStop>& all = gradientRows_;
        all.clear();
        FlatStop s0{fy0, {}};
        at(fy0, s0.rgb);
        all.push_back(s0);
        for (int k = static_cast<int>(std::ceil(fy0 - 0.5f)); k + 0.5f < fy1; ++k) {
          if (k + 0.5f <= fy0) continue;
          FlatStop s{k + 0.5f, {}};
          at(s.t, s.rgb);
          all.push_back(s);
        }
        FlatStop s1{fy1, {}};
        at(fy1, s1.rgb);
        all.push_back(s1);
        // A segment goes on while the line from its start passes within three quarters of a level of
        // every row in between.
        stops_.clear();
        stops_.push_back(all[0]);
        size_t start = 0;
        for (size_t i = 2; i < all.size(); ++i) {
          bool linear = true;
          for (size_t m = start + 1; m < i && linear; ++m) {
            const float w = (all[m].t - all[start].t) / (all[i].t - all[start].t);
            for (int c = 0; c < 3 && linear; ++c)
              linear = std::abs(all[start].rgb[c] + (all[i].rgb[c] - all[start].rgb[c]) * w - all[m].rgb[c]) <= 0.75f;
          }
          if (!linear) {
            stops_.push_back(all[i - 1]);
            start = i - 1;
          }
        }
        stops_.push_back(all.back());
        const Solid grad{g[0], g[1], g[2], g[3]};
        emit(r, band[0], band[1], band[2], band[3], &solid, it.clip < 0, &grad);
      };
      const bool down = r.bv > 0;  // texture rows grow down the screen
      open_.clear();
      for (int k = 0; k <= by1 - by0; ++k) {
        const int by = down ? by1 - k : by0 + k;
        const float rowA = std::max(ty0, static_cast<float>(by * B)), rowB = std::min(ty1, static_cast<float>((by + 1) * B));
        row_.clear();
        for (int bx = bx0; bx <= bx1; ++bx) {
          if (cov->At(bx, by) == Texture::Coverage::kEmpty) continue;
          const bool solid = solidIn(bx, by, tx0, tx1, rowA, rowB);
          if (!row_.empty() && row_.back().last == bx - 1 && row_.back().solid == solid) row_.back().last = bx;
          else row_.push_back({by, by, bx, bx, solid});
        }
        // Bands that go on take this row; the others end here.
        size_t kept = 0;
        for (Run& o : open_) {
          auto same = std::find_if(row_.begin(), row_.end(), [&](const Run& s) {
            return s.lo >= 0 && s.first == o.first && s.last == o.last && s.solid == o.solid;
          });
          if (same == row_.end()) {
            flush(o);
            continue;
          }
          same->lo = -1;  // taken
          o.lo = std::min(o.lo, by), o.hi = std::max(o.hi, by);
          open_[kept++] = o;
        }
        open_.resize(kept);
        for (const Run& s : row_)
          if (s.lo >= 0) open_.push_back(s);
      }
      for (const Run& o : open_) flush(o);
    }
    indices_.insert(indices_.end(), opaque_.begin(), opaque_.end());
    // A small opaque part saves less than the batch of its own that it costs.
    if (opaqueArea < kMinOpaqueArea) opaque_.clear();
    indices_.insert(indices_.end(), flat_.begin(), flat_.end());
    it.flatCount = static_cast<uint32_t>(flat_.size());
    it.firstVertex = firstVertex;
    it.vertexEnd = static_cast<uint32_t>(vertices_.size());
    it.firstIndex = firstIndex;
    it.indexCount = static_cast<uint32_t>(indices_.size()) - firstIndex;
    it.opaqueCount = static_cast<uint32_t>(opaque_.size());
  }
}

}  // namespace engine
