/*
 * Keeps one process-wide table of layer names, in which a SortingLayer is only an index. SetNames
 * swaps in a whole new table, and the codec turns names from data into indexes and back. An index
 * taken before SetNames may therefore mean another layer afterwards.
 */
#include "engine/render/sorting_layer.h"

#include <stdexcept>

namespace engine {
namespace {
struct Layers {
  std::vector<std::string> names{"Default"};
  int defaultIndex = 0;
  std::vector<std::pair<std::string, int>> aliases;
};
// Made on first use: the game installs its layers from a static initialiser.
Layers& L() {
  static Layers layers;
  return layers;
}
}  // namespace

void SortingLayer::SetNames(std::vector<std::string> names, const std::string& defaultName,
                            std::vector<std::pair<std::string, std::string>> aliases) {
  // Built aside and installed last: if find throws on an unknown name, the old table stays. Names
  // {"Back", "Main", "Front"} with default "Main" and alias {"Top", "Front"} give defaultIndex 1
  // and the alias pair {"Top", 2}.
  Layers made;
  made.names = std::move(names);
  auto find = [&](const std::string& n) {
    for (size_t i = 0; i < made.names.size(); ++i)
      if (made.names[i] == n) return static_cast<int>(i);
    throw std::invalid_argument("sorting layer '" + n + "' is not among the layers");
  };
  made.defaultIndex = find(defaultName);
  for (auto& [alias, layer] : aliases) made.aliases.emplace_back(alias, find(layer));
  L() = std::move(made);
}

int SortingLayer::Count() { return static_cast<int>(L().names.size()); }
int SortingLayer::DefaultIndex() { return L().defaultIndex; }

// The pointer belongs to the table, so it must not be kept across SetNames.
const char* SortingLayer::name() const {
  const Layers& l = L();
  return (index >= 0 && index < Count() ? l.names[static_cast<size_t>(index)] : l.names[static_cast<size_t>(l.defaultIndex)])
      .c_str();
}

// Layer names are tried before aliases, so an alias spelled like a layer never hides it.
int SortingLayer::IndexOf(const std::string& name) {
  const Layers& l = L();
  for (int i = 0; i < Count(); ++i)
    if (name == l.names[static_cast<size_t>(i)]) return i;
  for (auto& [alias, i] : l.aliases)
    if (name == alias) return i;
  return -1;
}

SortingLayer SortingLayer::Named(const std::string& name) {
  int i = IndexOf(name);
  return {i < 0 ? DefaultIndex() : i};
}

std::string SortingLayer::AllNames() {
  std::string s;
  for (int i = 0; i < Count(); ++i) s += (i ? ", " : "") + L().names[static_cast<size_t>(i)];
  return s;
}

// Data may give an index, 0 to 2 with three layers, or a name. An alias is accepted too, but Save
// writes the layer's own name in its place.
void FieldCodec<SortingLayer>::Load(SortingLayer& v, const nlohmann::json& j, LoadContext& c) {
  if (j.is_number_integer()) {
    int i = j.get<int>();
    if (i < 0 || i >= SortingLayer::Count()) c.Fail("sorting layer index out of range");
    v.index = i;
    return;
  }
  if (!j.is_string()) c.Fail("expected a sorting layer name (" + SortingLayer::AllNames() + ")");
  int i = SortingLayer::IndexOf(j.get<std::string>());
  if (i < 0)
    c.Fail("unknown sorting layer '" + j.get<std::string>() + "' (one of " + SortingLayer::AllNames() + ")");
  v.index = i;
}

// An unknown name leaves v as it was and returns false, where Named would fall back to the default
// layer.
bool FieldCodec<SortingLayer>::Set(SortingLayer& v, const Variant& x) {
  int i = SortingLayer::IndexOf(x.AsString());
  if (i < 0) return false;
  v.index = i;
  return true;
}

}  // namespace engine
