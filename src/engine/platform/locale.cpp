/*
 * Turns locale settings into language codes, and codes into English language names. The
 * environment's values are first joined into one comma-separated list of limited length, which a
 * second pass cuts into bare language codes. LanguageName then maps one code to its name and keeps
 * no state between calls.
 */
#include "engine/platform/locale.h"

#include <cctype>
#include <algorithm>
#include <string_view>
#include <utility>

namespace engine {

std::vector<std::string> LanguageCodesFromEnvironment(const char* setting, const char* lang, const char* language) {
  // The list is kept to 127 characters, as SDL keeps it; an entry that does not fit is cut.
  constexpr size_t kMax = 127;
  std::string list;
  // Once the list is full the count is 0, so the subtraction cannot wrap. With 125 characters
  // held, "fra" is cut to "fr".
  auto append = [&](std::string_view s) { list.append(s.substr(0, kMax - std::min(kMax, list.size()))); };
  if (setting) {
    append(setting);
  } else {
    for (const char* var : {lang, language}) {
      if (!var) continue;
      for (std::string_view rest = var;;) {
        const size_t colon = rest.find(':');
        std::string_view entry = rest.substr(0, colon);
        // Drops the encoding or modifier: "pt_BR.UTF-8" becomes "pt_BR", while "C.UTF-8" becomes
        // "C" and is skipped below.
        entry = entry.substr(0, entry.find_first_of(".@"));
        if (!entry.empty() && entry != "C") {
          if (!list.empty()) append(",");
          append(entry);
        }
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
      }
    }
  }
  // Each entry's language runs from its first character (whatever it is) to a '_', ',' or space.
  std::vector<std::string> out;
  size_t i = 0;
  while (true) {
    while (i < list.size() && list[i] == ' ') ++i;
    if (i >= list.size()) break;
    // Stepping past the first character unchecked means each pass advances and no code is empty,
    // even when an entry starts with a separator.
    const size_t start = i++;
    while (i < list.size() && list[i] != '_' && list[i] != ',' && list[i] != ' ') ++i;
    // The region is left out: "pt_BR,en" gives "pt", then "en".
    out.push_back(list.substr(start, i - start));
    while (i < list.size() && list[i] != ',') ++i;
    if (i < list.size()) ++i;
  }
  return out;
}

std::string LanguageName(const std::string& code) {
  std::string c;
  for (char ch : code) {
    if (ch == '_' || ch == '-' || ch == '.') break;
    // The cast matters because tolower is undefined for negative char values.
    c += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  }
  static const std::pair<const char*, const char*> names[] = {
      {"en", "English"},   {"ar", "Arabic"},     {"zh", "Chinese"},   {"ja", "Japanese"},  {"de", "German"},
      {"fr", "French"},    {"es", "Spanish"},    {"ru", "Russian"},   {"pt", "Portuguese"}, {"it", "Italian"},
      {"ko", "Korean"},    {"tr", "Turkish"},    {"nl", "Dutch"},     {"pl", "Polish"},    {"sv", "Swedish"},
      {"da", "Danish"},    {"fi", "Finnish"},    {"no", "Norwegian"}, {"nb", "Norwegian"}, {"cs", "Czech"},
      {"el", "Greek"},     {"he", "Hebrew"},     {"hu", "Hungarian"}, {"id", "Indonesian"}, {"th", "Thai"},
      {"uk", "Ukrainian"}, {"vi", "Vietnamese"}, {"ro", "Romanian"},  {"bg", "Bulgarian"}, {"ca", "Catalan"},
      {"sk", "Slovak"},    {"hi", "Hindi"},      {"ms", "Malay"},     {"fa", "Persian"}};
  for (auto& [k, v] : names)
    if (c == k) return v;
  return "Unknown";
}

}  // namespace engine
