#pragma once
// Enumerations written by name in scene data ("sliced", "MiddleCenter"); the
// integer value is accepted too. Names compare case-insensitively.
//   enum class DrawMode { kSimple, kSliced };
//   CD_NAMED_ENUM_CODEC(DrawMode, "simple", "sliced")   // at namespace engine scope
#include "engine/object/field_codec.h"

namespace engine::detail {

/// Index of the name `j` holds (or the integer itself); fails the load otherwise.
int LoadEnumName(const nlohmann::json& j, LoadContext& c, const char* const* names, int count);

}  // namespace engine::detail

#define CD_NAMED_ENUM_CODEC(E, ...)                                                                   \
  template <>                                                                                         \
  struct FieldCodec<E> : codec::Plain<E> {                                                            \
    static constexpr const char* kNames[] = {__VA_ARGS__};                                            \
    static constexpr int kCount = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));               \
    static void Load(E& v, const nlohmann::json& j, LoadContext& c) {                                 \
      v = static_cast<E>(detail::LoadEnumName(j, c, kNames, kCount));                                 \
    }                                                                                                 \
    static nlohmann::json Save(const E& v) {                                                          \
      int i = static_cast<int>(v);                                                                    \
      return i >= 0 && i < kCount ? nlohmann::json(kNames[i]) : nlohmann::json(i);                    \
    }                                                                                                 \
    static Variant Get(const E& v) { return Variant(static_cast<int>(v)); }                           \
    static bool Set(E& v, const Variant& x) {                                                         \
      v = static_cast<E>(x.AsInt());                                                                  \
      return true;                                                                                    \
    }                                                                                                 \
  }
