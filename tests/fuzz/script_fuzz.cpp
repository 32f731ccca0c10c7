// The script parser (--script FILE): any text is a script or an InputError.
#include <cmath>
#include <cstdlib>
#include <string>

#include "app/options.h"
#include "app/script.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const auto commands = app::ParseScript(std::string(fuzz::Text(data, size)), "fuzz.txt");
    for (const auto& c : commands) {
      if (!std::isfinite(c.time) || c.time < 0 || !std::isfinite(c.x) || !std::isfinite(c.y)) std::abort();
    }
  } catch (const app::InputError& e) {
    fuzz::Refused(e);
  }
  return 0;
}
