#include "bakes.h"

namespace artbake {

void AddUi(Bakery&) {}

}  // namespace artbake
