/*
 * Writes both rows of a pair to keep the matrix symmetric: Set(2, 5, false) clears bit 5 of row 2
 * and bit 2 of row 5.
 */
#include "engine/physics/layer_matrix.h"

namespace engine {

void LayerMatrix::Set(int a, int b, bool collide) {
  if (!Valid(a) || !Valid(b)) return;
  auto ua = static_cast<size_t>(a), ub = static_cast<size_t>(b);
  if (collide) {
    rows_[ua] |= 1u << b;
    rows_[ub] |= 1u << a;
  } else {
    rows_[ua] &= ~(1u << b);
    rows_[ub] &= ~(1u << a);
  }
}

}  // namespace engine
