/*
 * Registers RectMask2D without fields, as the component holds no data.
 */
#include "engine/ui/rect_mask.h"

#include "engine/object/registry.h"

namespace engine {

CD_REGISTER_COMPONENT(RectMask2D, "RectMask2D") {}

}  // namespace engine
