#pragma once
#include "app/options.h"

namespace app {

/// Runs the game with these options; returns the process exit status.
int Run(const Options& options);

}  // namespace app
