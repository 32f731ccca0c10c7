#pragma once
// Ripples a water mesh: every vertex swings on a short straight line around
// its rest position, with a phase that depends on where it rests.
//
// The surface stands in the view plane: what a lying water plane would call
// its depth axis is the picture's y here, so scaleZ moves vertices up and down.
//
// Given a `size` (level data) and no mesh of its own, it builds the water's
// surface strip along the top edge of that rectangle.
#include "engine/core/math.h"
#include "engine/object/component.h"

#include <vector>

namespace engine {
class MeshRenderer;
}

namespace game {

class WaveGen : public engine::Component {
 public:
  float scaleX = 0;  ///< ripple amplitude along x, world units
  float scaleZ = 0;  ///< ripple amplitude along the surface's depth (the picture's y), world units
  engine::Vec2 size{};  ///< the water's rectangle; zero keeps the mesh as given

  /// Width of one repeat of the surface picture, world units.
  static constexpr float kTileWidth = 2;
  /// How far the surface picture reaches below and above the water line.
  static constexpr float kBelowLine = 0.39f, kAboveLine = 0.11f;
  /// Vertex columns per picture repeat.
  static constexpr int kColumnsPerTile = 8;

  void Awake() override;
  void Update() override;

  const std::vector<engine::Vec2>& baseHeight() const { return baseHeight_; }
  float speed() const { return speed_; }

  /// A strip of quads along y = top, `width` wide centred on x = 0, each picture repeat mapped 0..1.
  static void BuildSurface(engine::MeshRenderer& mr, float width, float top);

 private:
  float speed_ = 10;  // phase speed, radians per second
  std::vector<engine::Vec2> baseHeight_;  // the rest shape, taken in the first frame
  bool captured_ = false;
};

}  // namespace game
