#include "bakes.h"

namespace artbake {

void AddLevelObjects(Bakery&) {}

}  // namespace artbake
