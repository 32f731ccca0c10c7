#pragma once
// Readable settings values in test failure messages.
#include <ostream>

#include "engine/store/value.h"

namespace engine {

inline void PrintTo(const Value& value, std::ostream* out) {
  if (value.IsInt()) {
    *out << value.Int();
  } else {
    *out << '"' << value.String() << '"';
  }
}

}  // namespace engine
