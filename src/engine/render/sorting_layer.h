#pragma once
// Sorting layers: the ordered list of draw layers for world renderers. Earlier
// layers draw first (behind). The game hands the engine its layers at start-up
// (SetNames); scene data names them by string. Until then there is one layer,
// "Default".
#include "engine/object/field_codec.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {

struct SortingLayer {
  int index = DefaultIndex();
  /// The layer's name; the default layer's for an out-of-range index.
  const char* name() const;
  /// The layer named `name` (or an alias of it), or -1 when unknown.
  static int IndexOf(const std::string& name);
  /// The layer named `name`; the default layer when unknown.
  static SortingLayer Named(const std::string& name);
  /// Every name, in draw order, joined with ", " (error messages).
  static std::string AllNames();
  static int Count();
  /// The layer a renderer draws in unless its data names one.
  static int DefaultIndex();
  /// Installs the game's layers, back to front, with extra names for some of them
  /// ({alias, layer}). `defaultName` must be one of `names`. Call before any object exists.
  static void SetNames(std::vector<std::string> names, const std::string& defaultName,
                       std::vector<std::pair<std::string, std::string>> aliases = {});
  constexpr bool operator==(const SortingLayer&) const = default;
};

template <>
struct FieldCodec<SortingLayer> : codec::Plain<SortingLayer> {
  static void Load(SortingLayer& v, const nlohmann::json& j, LoadContext& c);
  static nlohmann::json Save(const SortingLayer& v) { return v.name(); }
  static Variant Get(const SortingLayer& v) { return Variant(std::string(v.name())); }
  static bool Set(SortingLayer& v, const Variant& x);
};

}  // namespace engine
