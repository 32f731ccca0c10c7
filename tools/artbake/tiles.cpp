#include "bakes.h"

namespace artbake {

void AddTiles(Bakery&, const nlohmann::json&) {}

}  // namespace artbake
