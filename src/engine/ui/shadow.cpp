/*
 * Registers the effect's fields by name; the outline takes them over through its base and adds
 * none.
 */
#include "engine/ui/shadow.h"

#include "engine/object/registry.h"

namespace engine {

CD_REGISTER_COMPONENT(Shadow, "Shadow") {
  r.Field("effectColor", &Shadow::effectColor);
  r.Field("effectDistance", &Shadow::effectDistance);
  r.Field("useGraphicAlpha", &Shadow::useGraphicAlpha);
}

CD_REGISTER_COMPONENT(Outline, "Outline") { r.Base<Shadow>(); }

}  // namespace engine
