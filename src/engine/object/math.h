#pragma once
// Moved to engine/core/math.h; this forwarder keeps code written against the old path building.
#include "engine/core/math.h"
