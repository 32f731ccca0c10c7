/*
 * Parses JSON and gives each failure a line. ReadJsonFile loads the bytes and hands them to
 * ParseJsonText, which measures nesting in a cheap scan before the real parser runs, then turns
 * the parser's exceptions into an error with a line. The nesting check and the search for an
 * oversized number share one scanner that skips string contents.
 */
#include "engine/core/json_text.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Calls visit(offset, line) at each byte outside strings; stops when it returns false.
template <class Visit>
void ScanOutsideStrings(std::string_view text, Visit visit) {
  std::size_t line = 1;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n') ++line;
    if (inString) {
      if (c == '\\') {
        // Skips the escaped character, so \" does not end the string.
        ++i;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
      continue;
    }
    if (!visit(i, line)) return;
  }
}

std::size_t LineAt(std::string_view text, std::size_t offset) {
  std::size_t line = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) line += text[i] == '\n';
  return line;
}

// The line of the first number literal that does not fit a double.
std::size_t LineOfHugeNumber(std::string_view text) {
  std::size_t found = 0;
  bool inToken = false;
  ScanOutsideStrings(text, [&](std::size_t i, std::size_t line) {
    const char c = text[i];
    const bool starts = c == '-' || (c >= '0' && c <= '9');
    if (!starts || inToken) {
      // Remembers that a number is under way, so the 4 in 1e400 is not taken for the start of a
      // new literal.
      inToken = starts || c == '.' || c == 'e' || c == 'E' || c == '+';
      return true;
    }
    inToken = true;
    std::size_t end = i;
    while (end < text.size() && std::string_view("0123456789+-.eE").find(text[end]) != std::string_view::npos) ++end;
    const std::string literal(text.substr(i, end - i));
    errno = 0;
    const double value = std::strtod(literal.c_str(), nullptr);
    // ERANGE is also set for values too small for a double; the infinity test leaves those out.
    if (errno == ERANGE && std::isinf(value)) {
      found = line;
      return false;
    }
    return true;
  });
  return found;
}

}  // namespace

std::optional<nlohmann::json> ParseJsonText(std::string_view text, JsonTextError& error) {
  int depth = 0;
  ScanOutsideStrings(text, [&](std::size_t i, std::size_t line) {
    const char c = text[i];
    if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) {
        error = {line, "nested more than " + std::to_string(kMaxJsonDepth) + " levels deep"};
        return false;
      }
    } else if (c == ']' || c == '}') {
      --depth;
    }
    return true;
  });
  // The scan stops at the first bracket too many, so depth is still 201 here and the error is
  // already filled in.
  if (depth > kMaxJsonDepth) return std::nullopt;
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    // The parser counts bytes from 1, so byte 5 is offset 4; 0 means no position and maps to the
    // start.
    error = {LineAt(text, e.byte == 0 ? 0 : e.byte - 1), e.what()};
  } catch (const nlohmann::json::out_of_range&) {
    error = {LineOfHugeNumber(text), "a number beyond the range of a double"};
    if (error.line == 0) error.line = 1;
  }
  return std::nullopt;
}

std::optional<nlohmann::json> ReadJsonFile(const std::string& path, JsonTextError& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = {0, "is a directory, not a file"};
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  if (in) text << in.rdbuf();
  if (!in || in.bad()) {
    error = {0, "cannot read file"};
    return std::nullopt;
  }
  return ParseJsonText(text.str(), error);
}

}  // namespace engine
