#include "app/options.h"
#include "app/run.h"
#include "engine/store/prefs_cli.h"

#include <malloc.h>

#include <iostream>

int main(int argc, char** argv) {
  // Decoded pictures (megabytes each, freed once uploaded) go back to the system at once;
  // glibc would otherwise raise this threshold after the first and keep them in the heap.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  try {
    auto opt = app::ParseOptions(argc, argv);
    if (!opt) return 0;
    if (opt->prefs) return engine::RunPrefsCommand(opt->prefsArgs, opt->dataDir, std::cout, std::cerr);
    return app::Run(*opt);
  } catch (const app::InputError& e) {
    std::cerr << "castledash: " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "castledash: " << e.what() << "\n";
    return 1;
  }
}
