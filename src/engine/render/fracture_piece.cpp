/*
 * Runs a shard's countdown: enabling restarts the age, and each update adds game time, then
 * destroys the object or dims its renderer.
 */
#include "engine/render/fracture_piece.h"

#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/time/time.h"

namespace engine {

CD_REGISTER_COMPONENT(FracturePiece, "FracturePiece") {
  r.Field("outline", &FracturePiece::outline);
  r.Field("lifetime", &FracturePiece::lifetime);
  r.Field("fadeTime", &FracturePiece::fadeTime);
}

void FracturePiece::OnEnable() {
  age_ = 0;
  if (auto* mr = GetComponent<MeshRenderer>()) baseAlpha_ = mr->color.a;
}

void FracturePiece::Update() {
  if (lifetime <= 0 || object().IsDestroying()) return;
  age_ += Time::deltaTime();
  float left = lifetime - age_;
  if (left <= 0) {
    object().world().Destroy(&object());
    return;
  }
  // Scaling the stored alpha keeps the fade linear: with lifetime 2.5 and fadeTime 0.6, age 2.2
  // leaves 0.3 s, so half of baseAlpha_.
  if (fadeTime > 0 && left < fadeTime)
    if (auto* mr = GetComponent<MeshRenderer>()) mr->color.a = baseAlpha_ * (left / fadeTime);
}

}  // namespace engine
