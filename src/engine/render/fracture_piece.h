#pragma once
// FracturePiece: one shard of a fractured sprite, a child of the fractured
// object. It remembers its outline in the sprite's texture space, so the shard
// can be re-fitted to whatever frame the sprite shows when it bursts, and it
// fades its MeshRenderer out and destroys its object at the end of its lifetime.
#include "engine/core/math.h"
#include "engine/object/component.h"

#include <vector>

namespace engine {

class FracturePiece : public Component {
 public:
  /// Outline, counter-clockwise, in 0..1 of the sprite (v = 0 at the bottom).
  std::vector<Vec2> outline;
  /// Seconds from activation to destruction; 0 or less: the piece stays.
  float lifetime = 2.5f;
  /// The last seconds of the lifetime, over which the piece fades out.
  float fadeTime = 0.6f;

  /// Restarts the lifetime and takes the renderer's current colour as the one to fade from.
  void OnEnable() override;
  /// Ages the piece by the frame's game time; fades it, then destroys its object.
  void Update() override;
  /// Game seconds since the piece was last activated and started.
  float age() const { return age_; }

 private:
  float age_ = 0;
  float baseAlpha_ = 1;
};

}  // namespace engine
