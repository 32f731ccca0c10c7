/*
 * Collects the modules that register themselves during static initialisation and hands out sorted
 * copies.
 */
#include "engine/platform/module.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<ModuleInfo>& List() {
  // Built on first use, so registering works whatever the initialisation order.
  static std::vector<ModuleInfo> l;
  return l;
}
}  // namespace

bool Modules::Register(ModuleInfo m) {
  List().push_back(std::move(m));
  return true;
}

std::vector<ModuleInfo> Modules::All() {
  auto l = List();
  std::stable_sort(l.begin(), l.end(), [](const ModuleInfo& a, const ModuleInfo& b) { return a.order < b.order; });
  return l;
}

}  // namespace engine
