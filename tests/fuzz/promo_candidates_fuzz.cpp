// The promotion service's candidate list: any body splits into pieces with no
// quote or bracket left, and the candidates are those pieces minus the bare
// line feeds.
#include <algorithm>
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "game/promo/app_promo_button.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body = fuzz::Text(data, size);
  const auto pieces = game::AppPromoButton::SplitCandidateList(body);
  const auto ids = game::AppPromoButton::ParseCandidateList(body);
  if (pieces.empty()) std::abort();
  for (const auto& p : pieces)
    if (p.find_first_of("\"[],") != std::string::npos) std::abort();
  if (ids.size() != pieces.size() - static_cast<size_t>(std::count(pieces.begin(), pieces.end(), "\n"))) std::abort();
  return 0;
}
