#include "bakes.h"

namespace artbake {

void AddPickups(Bakery&) {}

}  // namespace artbake
