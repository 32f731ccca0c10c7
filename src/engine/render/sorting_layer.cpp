#include "engine/render/sorting_layer.h"

namespace engine {
namespace {
constexpr const char* kNames[SortingLayer::kCount] = {"Background", "Far",    "Default", "Penguin",
                                                      "Foreground", "Player", "FX",      "UI-world"};
}

const char* SortingLayer::name() const {
  return index >= 0 && index < kCount ? kNames[index] : "Default";
}

int SortingLayer::IndexOf(const std::string& name) {
  for (int i = 0; i < kCount; ++i)
    if (name == kNames[i]) return i;
  if (name == "UIWorld" || name == "UI") return kCount - 1;
  return -1;
}

SortingLayer SortingLayer::Named(const std::string& name) {
  int i = IndexOf(name);
  return {i < 0 ? 2 : i};
}

std::string SortingLayer::AllNames() {
  std::string s;
  for (int i = 0; i < kCount; ++i) s += (i ? ", " : "") + std::string(kNames[i]);
  return s;
}

void FieldCodec<SortingLayer>::Load(SortingLayer& v, const nlohmann::json& j, LoadContext& c) {
  if (j.is_number_integer()) {
    int i = j.get<int>();
    if (i < 0 || i >= SortingLayer::kCount) c.Fail("sorting layer index out of range");
    v.index = i;
    return;
  }
  if (!j.is_string()) c.Fail("expected a sorting layer name (" + SortingLayer::AllNames() + ")");
  int i = SortingLayer::IndexOf(j.get<std::string>());
  if (i < 0)
    c.Fail("unknown sorting layer '" + j.get<std::string>() + "' (one of " + SortingLayer::AllNames() + ")");
  v.index = i;
}

bool FieldCodec<SortingLayer>::Set(SortingLayer& v, const Variant& x) {
  int i = SortingLayer::IndexOf(x.AsString());
  if (i < 0) return false;
  v.index = i;
  return true;
}

}  // namespace engine
