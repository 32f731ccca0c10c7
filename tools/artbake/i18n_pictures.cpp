#include "bakes.h"

namespace artbake {

void AddLocalisedPictures(Bakery&, const nlohmann::json&) {}

}  // namespace artbake
