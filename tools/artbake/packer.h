#pragma once
// Rectangle packing for atlas pages (MaxRects, best short side fit).

#include <vector>

namespace artbake {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

class MaxRectsPage {
 public:
  MaxRectsPage(int width, int height);
  // Places a w x h rectangle; false when it does not fit anywhere.
  bool Insert(int w, int h, Rect& placed);

 private:
  void SplitFree(const Rect& used);
  void PruneFree();
  std::vector<Rect> free;
};

struct Placement {
  int page = 0;
  Rect rect;
};

// Packs every size (each already including its padding) onto as few pages as it can, in a
// deterministic order; throws when one size is larger than a page.
std::vector<Placement> PackPages(const std::vector<Rect>& sizes, int pageW, int pageH,
                                 int& pageCount);

}  // namespace artbake
