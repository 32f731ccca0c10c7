#include "engine/render/renderer.h"

#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "engine/object/world.h"

#include <algorithm>

namespace engine {
namespace {
// A world's enabled renderers in the order they were enabled (draw order among
// equals). Leaving leaves a hole, closed the next time the list is asked for: a
// search or an erase per leaving renderer made clearing a scene quadratic.
struct RendererList : WorldState {
  std::vector<Renderer*> v;
  size_t holes = 0;
};
}  // namespace

CD_REGISTER_COMPONENT(Renderer, "Renderer") {
  r.Field("sortingLayer", &Renderer::sortingLayer);
  r.Field("sortingOrder", &Renderer::sortingOrder);
}

const std::vector<Renderer*>& Renderer::All() { return Compacted(World::CurrentState<RendererList>()); }

template <class List>
const std::vector<Renderer*>& Renderer::Compacted(List& l) {
  if (l.holes > 0) {
    size_t w = 0;
    for (Renderer* r : l.v)
      if (r) {
        r->listIndex_ = w;
        l.v[w++] = r;
      }
    l.v.resize(w);
    l.holes = 0;
  }
  return l.v;
}

void Renderer::OnEnable() {
  auto& l = object().world().State<RendererList>();
  if (l.holes > l.v.size() / 2) Compacted(l);  // churn without frames must not grow the list for ever
  if (listIndex_ == kUnlisted) {
    listIndex_ = l.v.size();
    l.v.push_back(this);
  }
  EnabledChanged(true);
}

void Renderer::OnDisable() {
  auto& l = object().world().State<RendererList>();
  if (listIndex_ < l.v.size() && l.v[listIndex_] == this) {
    l.v[listIndex_] = nullptr;
    ++l.holes;
  }
  listIndex_ = kUnlisted;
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
