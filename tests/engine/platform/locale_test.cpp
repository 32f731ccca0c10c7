// The device's languages, read from the environment as SDL reads them on Linux.
#include "engine/platform/locale.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Unset and empty differ: an empty setting yields no languages even with LANG "de", while an unset
// one lets LANG and LANGUAGE count.
struct Env {
  std::optional<std::string> setting, lang, language;
};

struct Case {
  Env env;
  std::vector<std::string> codes;
};

// The pointer is borrowed from the optional's string, so it is good only while that string lives
// unchanged.
const char* Or(const std::optional<std::string>& s) { return s ? s->c_str() : nullptr; }

const std::vector<Case>& Cases() {
  // Sized for the length limit: 60 + 1 + 60 + 1 = 122 characters with separators, leaving 5 of
  // 127, so "cdefgh" is cut to "cdefg".
  static const std::string b60(60, 'b');
  static const std::vector<Case> cases = {
      {{}, {}},
      {{{}, "en_US.UTF-8", {}}, {"en"}},
      {{{}, "de_DE.UTF-8", "fr:es"}, {"de", "fr", "es"}},
      {{{}, "C.UTF-8", {}}, {}},
      {{{}, "POSIX", {}}, {"POSIX"}},
      {{{}, "sr_RS@latin", {}}, {"sr"}},
      {{{}, "zh_TW.Big5", "zh_CN:en"}, {"zh", "zh", "en"}},
      {{{}, "en-US", {}}, {"en-US"}},
      {{{}, {}, "C:fr::"}, {"fr"}},
      {{{}, "de_", "_FR"}, {"de", "_FR"}},
      {{{}, "de,,fr", {}}, {"de", ",fr"}},
      {{{}, "d e", " fr: es"}, {"d", "fr", "es"}},
      {{{}, "  C", {}}, {"C"}},
      {{{}, "xx_YY.UTF-8,fr", {}}, {"xx"}},
      {{{}, b60, b60 + ":cdefgh"}, {b60, b60, "cdefg"}},  // the list stops at 127 characters
      {{"fr_FR,de", "en_US", {}}, {"fr", "de"}},
      {{"", "de", {}}, {}},
      {{"de.UTF-8:fr", "it", {}}, {"de.UTF-8:fr"}},
  };
  return cases;
}

std::string Show(const Env& e) {
  auto one = [](const std::optional<std::string>& s) { return s ? "'" + *s + "'" : std::string("unset"); };
  return "setting " + one(e.setting) + ", LANG " + one(e.lang) + ", LANGUAGE " + one(e.language);
}

TEST(Locale, LanguageCodesComeFromTheEnvironmentInSdlsOrder) {
  for (const Case& c : Cases())
    EXPECT_EQ(engine::LanguageCodesFromEnvironment(Or(c.env.setting), Or(c.env.lang), Or(c.env.language)), c.codes)
        << Show(c.env);
}

// The same environments given to SDL itself: what the game reads is what SDL would have said.
TEST(Locale, SdlReportsTheSameLanguages) {
  // In the order of Env's fields; put and the restore at the end index by it.
  const char* names[] = {"SDL_PREFERRED_LOCALES", "LANG", "LANGUAGE"};
  // Copies, since the pointer getenv returns may not outlast the setenv calls below.
  std::optional<std::string> saved[3];
  for (int i = 0; i < 3; ++i)
    if (const char* v = std::getenv(names[i])) saved[i] = v;
  auto put = [&](const char* name, const std::optional<std::string>& v) {
    if (v) setenv(name, v->c_str(), 1);
    else unsetenv(name);
  };
  for (const Case& c : Cases()) {
    put(names[0], c.env.setting);
    put(names[1], c.env.lang);
    put(names[2], c.env.language);
    std::vector<std::string> sdl;
    // A null list leaves sdl empty, which is what the cases without codes expect.
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
      // An entry with a null language ends the list; the whole list is released by one SDL_free.
      for (SDL_Locale* l = list; l->language; ++l) sdl.push_back(l->language);
      SDL_free(list);
    }
    // EXPECT rather than ASSERT, so a mismatch does not skip restoring the environment.
    EXPECT_EQ(sdl, c.codes) << Show(c.env);
  }
  for (int i = 0; i < 3; ++i) put(names[i], saved[i]);
}

}  // namespace
