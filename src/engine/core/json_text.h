#pragma once
// JSON text from outside (scenes, prefabs, levels, config, catalogues) turned
// into a document, with every failure placed on a line: syntax, a number
// beyond double range ("1e400", which the parser reports without a place),
// or nesting too deep for the code that walks the document.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Arrays and objects nested deeper than this are refused; real files stay
/// below 20. Walking a document recurses, so 10,000 levels would overflow the stack.
constexpr int kMaxJsonDepth = 200;

struct JsonTextError {
  std::size_t line = 0;  ///< 1-based; 0 when the file could not be read at all
  std::string reason;

  /// "<file>:<line>: <reason>", or "<file>: <reason>" without a line.
  std::string Describe(const std::string& file) const {
    return file + (line ? ":" + std::to_string(line) : std::string()) + ": " + reason;
  }
};

/// The document in text, or nullopt with `error` filled in.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, JsonTextError& error);

/// The same for a file; a directory or an unreadable file is an error without a line.
std::optional<nlohmann::json> ReadJsonFile(const std::string& path, JsonTextError& error);

}  // namespace engine
