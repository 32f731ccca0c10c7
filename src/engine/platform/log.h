#pragma once
// Moved to engine/core/log.h; this forwarder keeps code written against the old path building.
#include "engine/core/log.h"
