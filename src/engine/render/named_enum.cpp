/*
 * Turns a scene value, either an integer or a name, into an enumerator's index for the codec
 * macro.
 */
#include "engine/render/named_enum.h"

#include <cctype>

namespace engine::detail {
namespace {
bool SameName(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  // Both strings must end together, or "box" would match "boxes".
  return i == a.size() && !b[i];
}
}  // namespace

// Names are tried in order, so the first match wins. The code relies on c.Fail not returning:
// nothing is returned after the last call.
int LoadEnumName(const nlohmann::json& j, LoadContext& c, const char* const* names, int count) {
  std::string all;
  for (int i = 0; i < count; ++i) all += (i ? ", " : "") + std::string(names[i]);
  if (j.is_number_integer()) {
    int i = j.get<int>();
    if (i < 0 || i >= count) c.Fail("value out of range (one of " + all + ")");
    return i;
  }
  if (!j.is_string()) c.Fail("expected one of " + all);
  std::string s = j.get<std::string>();
  for (int i = 0; i < count; ++i)
    if (SameName(s, names[i])) return i;
  c.Fail("unknown value '" + s + "' (one of " + all + ")");
}

}  // namespace engine::detail
