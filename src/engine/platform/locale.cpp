#include "engine/platform/locale.h"

#include <cctype>
#include <utility>

namespace engine {

std::string LanguageName(const std::string& code) {
  std::string c;
  for (char ch : code) {
    if (ch == '_' || ch == '-' || ch == '.') break;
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
