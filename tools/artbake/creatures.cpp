#include "bakes.h"

namespace artbake {

void AddCreatures(Bakery&) {}

}  // namespace artbake
