#include "engine/render/renderer.h"

#include "engine/object/object.h"
#include "engine/object/registry.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<Renderer*>& List() {
  static std::vector<Renderer*> v;
  return v;
}
}  // namespace

CD_REGISTER_COMPONENT(Renderer, "Renderer") {
  r.Field("sortingLayer", &Renderer::sortingLayer);
  r.Field("sortingOrder", &Renderer::sortingOrder);
}

const std::vector<Renderer*>& Renderer::All() { return List(); }

void Renderer::OnEnable() {
  auto& v = List();
  if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
  EnabledChanged(true);
}

void Renderer::OnDisable() {
  auto& v = List();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  visible_ = false;
  objectSeen_ = false;
  EnabledChanged(false);
}

float Renderer::WorldZ() const {
  float z = 0;
  for (const Object* o = gameObject(); o; o = o->parent()) z += o->localZ();
  return z;
}

void Renderer::BeginItem(DrawList& list, Texture* texture) const {
  list.Begin(texture, sortingLayer.index, sortingOrder, WorldZ());
}

}  // namespace engine
