/*
 * Places rectangles without overlap by keeping, for one page, a list of the largest free
 * rectangles, which may overlap one another. A successful insert takes a corner of the tightest
 * one, cuts the used area out of the whole list and then drops redundant entries, so the list is
 * up to date before the next insert. The page packer sorts the sizes, offers each to the open
 * pages in turn and opens a new page when they all refuse.
 */
#include "packer.h"

#include <algorithm>
#include <climits>
#include <numeric>
#include <stdexcept>
#include <string>

namespace artbake {

namespace {
bool Contains(const Rect& a, const Rect& b) {
  return b.x >= a.x && b.y >= a.y && b.x + b.w <= a.x + a.w && b.y + b.h <= a.y + a.h;
}
}  // namespace

MaxRectsPage::MaxRectsPage(int width, int height) { free.push_back({0, 0, width, height}); }

// Scores a free rectangle by its smaller leftover side, then by the larger. With 40x100 and 100x60
// free, a 30x20 leaves 10 and 80 in the first and 40 and 70 in the second, so the first wins. On
// failure, placed and the page stay unchanged.
bool MaxRectsPage::Insert(int w, int h, Rect& placed) {
  int bestShort = INT_MAX, bestLong = INT_MAX;
  Rect best{};
  bool found = false;
  for (const Rect& f : free) {
    if (f.w < w || f.h < h) continue;
    int leftW = f.w - w, leftH = f.h - h;
    int s = std::min(leftW, leftH), l = std::max(leftW, leftH);
    if (s < bestShort || (s == bestShort && l < bestLong)) {
      bestShort = s;
      bestLong = l;
      best = {f.x, f.y, w, h};
      found = true;
    }
  }
  if (!found) return false;
  SplitFree(best);
  PruneFree();
  placed = best;
  return true;
}

// Replaces each free rectangle that u overlaps with up to four full-length strips around it. Using
// 60x40 at the corner of a 100x100 page leaves 40x100 on the right and 100x60 below, which share a
// 40x60 area.
void MaxRectsPage::SplitFree(const Rect& u) {
  std::vector<Rect> next;
  next.reserve(free.size() + 4);
  for (const Rect& f : free) {
    bool overlaps = u.x < f.x + f.w && u.x + u.w > f.x && u.y < f.y + f.h && u.y + u.h > f.y;
    if (!overlaps) {
      next.push_back(f);
      continue;
    }
    if (u.x > f.x) next.push_back({f.x, f.y, u.x - f.x, f.h});
    if (u.x + u.w < f.x + f.w) next.push_back({u.x + u.w, f.y, f.x + f.w - (u.x + u.w), f.h});
    if (u.y > f.y) next.push_back({f.x, f.y, f.w, u.y - f.y});
    if (u.y + u.h < f.y + f.h) next.push_back({f.x, u.y + u.h, f.w, f.y + f.h - (u.y + u.h)});
  }
  free.swap(next);
}

void MaxRectsPage::PruneFree() {
  std::vector<bool> dead(free.size(), false);
  for (size_t i = 0; i < free.size(); ++i) {
    if (dead[i]) continue;
    for (size_t j = 0; j < free.size(); ++j) {
      // Skipping dead entries keeps one of two identical rectangles; otherwise each would remove
      // the other and the space would be lost.
      if (i == j || dead[j]) continue;
      if (Contains(free[j], free[i])) {
        dead[i] = true;
        break;
      }
    }
  }
  std::vector<Rect> kept;
  for (size_t i = 0; i < free.size(); ++i) {
    if (!dead[i]) kept.push_back(free[i]);
  }
  free.swap(kept);
}

std::vector<Placement> PackPages(const std::vector<Rect>& sizes, int pageW, int pageH,
                                 int& pageCount) {
  std::vector<size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Big and awkward first; the index breaks ties so the order never depends on the sort.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    int ma = std::max(sizes[a].w, sizes[a].h), mb = std::max(sizes[b].w, sizes[b].h);
    if (ma != mb) return ma > mb;
    int aa = sizes[a].w * sizes[a].h, ab = sizes[b].w * sizes[b].h;
    if (aa != ab) return aa > ab;
    return a < b;
  });
  std::vector<MaxRectsPage> pages;
  std::vector<Placement> out(sizes.size());
  for (size_t idx : order) {
    const Rect& s = sizes[idx];
    if (s.w > pageW || s.h > pageH) {
      throw std::runtime_error("a " + std::to_string(s.w) + "x" + std::to_string(s.h) +
                               " picture is larger than an atlas page");
    }
    bool placed = false;
    for (size_t p = 0; p < pages.size() && !placed; ++p) {
      Rect r;
      if (pages[p].Insert(s.w, s.h, r)) {
        out[idx] = {static_cast<int>(p), r};
        placed = true;
      }
    }
    if (!placed) {
      pages.emplace_back(pageW, pageH);
      Rect r;
      // The result can be ignored: the size check above guarantees a fit on an empty page.
      pages.back().Insert(s.w, s.h, r);
      out[idx] = {static_cast<int>(pages.size() - 1), r};
    }
  }
  pageCount = static_cast<int>(pages.size());
  return out;
}

}  // namespace artbake
