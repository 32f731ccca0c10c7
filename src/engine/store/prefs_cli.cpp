#include "engine/store/prefs_cli.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/store/store.h"

namespace engine {
namespace {

constexpr const char* kUsage =
    "usage: castledash prefs list [--json]|get KEY|set KEY VALUE|erase [--data-dir DIR]";

// Optional sign, then digits only, within 32 bits. "12a", " 5" and
// "2147483648" are not integers, so `set` keeps them as strings.
std::optional<std::int32_t> ParseInt32(std::string_view text) {
  std::string_view digits = text;
  bool negative = false;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
    negative = digits[0] == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty()) return std::nullopt;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  // Parse with the sign in place so INT32_MIN fits.
  std::int64_t magnitude = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  const std::int64_t number = negative ? -magnitude : magnitude;
  if (number < INT32_MIN || number > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(number);
}

// A key or value holding a tab or a line break would read as two fields or
// two lines: those and the backslash itself are written as C escapes.
std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

void ListJson(const Store& store, std::ostream& out) {
  nlohmann::json list = nlohmann::json::object();
  for (const auto& [key, value] : store.Entries()) {
    list[key] = value.IsInt() ? nlohmann::json(value.Int()) : nlohmann::json(value.String());
  }
  // Bytes that are not UTF-8 cannot be JSON text; they print as U+FFFD.
  out << list.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

int Usage(std::ostream& err, std::string_view problem) {
  err << "prefs: " << problem << "\n" << kUsage << "\n";
  return kPrefsUsage;
}

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& args, const std::string& dataDir, std::ostream& out,
                    std::ostream& err) {
  std::vector<std::string> words;
  std::string dir = dataDir;
  bool json = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i == 0 && args[i] == "prefs") continue;
    if (args[i] == "--data-dir") {
      if (i + 1 == args.size()) return Usage(err, "--data-dir needs a directory");
      dir = args[++i];
    } else if (args[i].rfind("--data-dir=", 0) == 0) {
      dir = args[i].substr(std::string_view("--data-dir=").size());
    } else if (args[i] == "--json") {
      json = true;
    } else {
      words.push_back(args[i]);
    }
  }
  if (words.empty()) return Usage(err, "missing command");
  const std::string& command = words[0];
  const std::size_t operands = words.size() - 1;
  std::size_t wanted;
  if (command == "list" || command == "erase") {
    wanted = 0;
  } else if (command == "get") {
    wanted = 1;
  } else if (command == "set") {
    wanted = 2;
  } else {
    return Usage(err, "unknown command '" + command + "'");
  }
  if (operands != wanted) return Usage(err, "'" + command + "' takes " + std::to_string(wanted) + " argument(s)");
  if (json && command != "list") return Usage(err, "--json goes with 'list'");

  // Reading a store that was never written needs no file, so create none.
  const bool reads = command == "list" || command == "get";
  std::error_code ec;
  if (reads && !std::filesystem::exists(std::filesystem::path(dir.empty() ? "." : dir) / Store::kFileName, ec)) {
    if (json) out << "{}\n";
    return command == "get" ? kPrefsAbsent : kPrefsOk;
  }

  try {
    Store store(dir);
    // No frame to keep smooth here: wait out a game that is writing.
    store.SetWriteWait(Store::kCloseWait);
    if (command == "list") {
      if (json) {
        ListJson(store, out);
        return kPrefsOk;
      }
      for (const auto& [key, value] : store.Entries()) {
        out << Escaped(key) << '\t' << (value.IsInt() ? value.ToText() : Escaped(value.String())) << '\n';
      }
      return kPrefsOk;
    }
    if (command == "get") {
      const std::optional<Value> value = store.Get(words[1]);
      if (!value) return kPrefsAbsent;
      out << value->ToText() << '\n';
      return kPrefsOk;
    }
    if (command == "set") {
      const std::optional<std::int32_t> number = ParseInt32(words[2]);
      number ? store.SetInt(words[1], *number) : store.SetString(words[1], words[2]);
    } else {
      store.DeleteAll();
    }
    // True once nothing is left pending: the write is on disk.
    if (!store.Flush(Store::kCloseWait)) {
      err << "prefs: could not write " << store.Path().string() << "\n";
      return kPrefsStoreFailed;
    }
    return kPrefsOk;
  } catch (const StoreError& error) {
    err << "prefs: " << error.what() << "\n";
    return kPrefsStoreFailed;
  }
}

}  // namespace engine
