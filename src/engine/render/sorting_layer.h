#pragma once
// Sorting layers: the fixed, ordered list of draw layers for world renderers.
// Earlier layers draw first (behind). Scene data names them by string:
//   Background, Far, Default, Penguin, Foreground, Player, FX, UI-world
// ("Penguin" is just above Default: creatures leaping out of the water).
#include "engine/object/field_codec.h"

#include <string>

namespace engine {

struct SortingLayer {
  int index = 2;  // Default
  static constexpr int kCount = 8;
  /// The layer's name; "Default" for an out-of-range index.
  const char* name() const;
  /// The layer named `name`, or -1 when unknown.
  static int IndexOf(const std::string& name);
  static SortingLayer Named(const std::string& name);
  /// Every name, in draw order, joined with ", " (error messages).
  static std::string AllNames();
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
