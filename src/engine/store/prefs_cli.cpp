#include "engine/store/prefs_cli.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string_view>

#include "engine/store/store.h"

namespace engine {
namespace {

constexpr const char* kUsage = "usage: castledash prefs list|get KEY|set KEY VALUE|erase [--data-dir DIR]";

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

int Usage(std::ostream& err, std::string_view problem) {
  err << "prefs: " << problem << "\n" << kUsage << "\n";
  return kPrefsUsage;
}

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& args, const std::string& dataDir, std::ostream& out,
                    std::ostream& err) {
  std::vector<std::string> words;
  std::string dir = dataDir;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i == 0 && args[i] == "prefs") continue;
    if (args[i] == "--data-dir") {
      if (i + 1 == args.size()) return Usage(err, "--data-dir needs a directory");
      dir = args[++i];
    } else if (args[i].rfind("--data-dir=", 0) == 0) {
      dir = args[i].substr(std::string_view("--data-dir=").size());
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

  // Reading a store that was never written needs no file, so create none.
  const bool reads = command == "list" || command == "get";
  std::error_code ec;
  if (reads && !std::filesystem::exists(std::filesystem::path(dir.empty() ? "." : dir) / Store::kFileName, ec)) {
    return command == "get" ? kPrefsAbsent : kPrefsOk;
  }

  try {
    Store store(dir);
    if (command == "list") {
      for (const auto& [key, value] : store.Entries()) out << key << '\t' << value.ToText() << '\n';
      return kPrefsOk;
    }
    if (command == "get") {
      const std::optional<Value> value = store.Get(words[1]);
      if (!value) return kPrefsAbsent;
      out << value->ToText() << '\n';
      return kPrefsOk;
    }
    bool saved;
    if (command == "set") {
      const std::optional<std::int32_t> number = ParseInt32(words[2]);
      saved = number ? store.SetInt(words[1], *number) : store.SetString(words[1], words[2]);
    } else {
      saved = store.DeleteAll();
    }
    if (!saved) {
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
