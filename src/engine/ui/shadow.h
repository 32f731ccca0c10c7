#pragma once
// Shadow and Outline: copies of a UI graphic drawn behind it, offset and tinted.
#include "engine/core/math.h"
#include "engine/object/component.h"

namespace engine {

/// A drop shadow: the graphic drawn once more behind itself, offset and tinted.
class Shadow : public Component {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  /// Offset in canvas units (x right, y up).
  Vec2 effectDistance{1, -1};
  /// Multiplies the effect's alpha by the graphic's.
  bool useGraphicAlpha = true;
  /// Offsets of the copies drawn behind the graphic.
  virtual int Copies(Vec2 out[4]) const {
    out[0] = effectDistance;
    return 1;
  }
};

/// An outline: four shadows, one towards each corner.
class Outline : public Shadow {
 public:
  int Copies(Vec2 out[4]) const override {
    Vec2 d = effectDistance;
    out[0] = {d.x, d.y};
    out[1] = {-d.x, d.y};
    out[2] = {d.x, -d.y};
    out[3] = {-d.x, -d.y};
    return 4;
  }
};

}  // namespace engine
