#include "bakes.h"

namespace artbake {

void AddBackgrounds(Bakery&, const nlohmann::json&) {}

}  // namespace artbake
