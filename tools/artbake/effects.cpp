#include "bakes.h"

namespace artbake {

void AddEffects(Bakery&) {}

}  // namespace artbake
