/*
 * Calls RunPrefsCommand in-process, with string streams in place of stdout and stderr, and checks
 * the exit status and the text. Tests seed or inspect the same data directory by opening a Store
 * directly, so the command is compared with what the store holds. A Store that seeds data sits in
 * its own block, so it is closed before the command opens the directory. The statuses checked are
 * 0 for success, 1 for an absent key, 2 for bad usage and 3 for a data directory that cannot be
 * used.
 */
#include "engine/store/prefs_cli.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store/store.h"
#include "engine/store/temp_dir.h"
#include "engine/store/value_printer.h"

namespace engine {
namespace {

struct Result {
  int status;
  std::string out;
  std::string err;
};

class PrefsCliTest : public ::testing::Test {
 protected:
  // The fixture's directory is passed as the default; a --data-dir among the arguments takes its
  // place.
  Result Run(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunPrefsCommand(args, dir.path.string(), out, err);
    return {status, out.str(), err.str()};
  }

  test::TempDir dir;
};

TEST_F(PrefsCliTest, ListPrintsSortedKeyTabValueLines) {
  {
    Store store(dir.path);
    store.SetInt("b", -3);
    store.SetString("a", "hello world");
    store.SetString("c", "");
    store.SetInt("B", 2147483647);
  }
  const Result result = Run({"list"});
  EXPECT_EQ(result.status, 0);
  // Byte order puts "B" (0x42) before "a" (0x61), and the empty value of "c" still gets its tab.
  EXPECT_EQ(result.out, "B\t2147483647\na\thello world\nb\t-3\nc\t\n");
  EXPECT_EQ(result.err, "");
}

// Tabs and line breaks inside keys and values must not read as more fields or lines.
TEST_F(PrefsCliTest, ListStaysUnambiguousForAnyKeyOrValue) {
  {
    Store store(dir.path);
    store.SetString("a\tb", "line\nnext");
    store.SetString("a", "b\tline");
    store.SetString("back\\slash", "\\n\r");
    store.SetInt("n", 5);
  }
  // Only the separating tab and the closing newline are raw. A stored backslash is doubled, so
  // backslash plus the letter n cannot be mistaken for an escaped line break.
  EXPECT_EQ(Run({"list"}).out, "a\tb\\tline\na\\tb\tline\\nnext\nback\\\\slash\t\\\\n\\r\nn\t5\n");
  const Result json = Run({"list", "--json"});
  EXPECT_EQ(json.status, 0);
  EXPECT_EQ(nlohmann::json::parse(json.out),
            (nlohmann::json{{"a\tb", "line\nnext"}, {"a", "b\tline"}, {"back\\slash", "\\n\r"}, {"n", 5}}));
  EXPECT_EQ(Run({"list", "--json", "--data-dir", (dir.path / "none").string()}).out, "{}\n");
  EXPECT_EQ(Run({"get", "k", "--json"}).status, 2);
}

TEST_F(PrefsCliTest, GetPrintsTheValueAloneOrFailsWhenAbsent) {
  EXPECT_EQ(Run({"set", "SelectedLevel", "12"}).status, 0);
  const Result present = Run({"get", "SelectedLevel"});
  EXPECT_EQ(present.status, 0);
  EXPECT_EQ(present.out, "12\n");
  // Keys differ by case, so this spelling is absent: status 1 and nothing on stdout.
  const Result absent = Run({"get", "selectedlevel"});
  EXPECT_EQ(absent.status, 1);
  EXPECT_EQ(absent.out, "");
}

TEST_F(PrefsCliTest, ReadingANewDataDirectoryCreatesNothing) {
  const auto missing = dir.path / "never";
  std::ostringstream out, err;
  EXPECT_EQ(RunPrefsCommand({"get", "k"}, missing.string(), out, err), 1);
  EXPECT_EQ(RunPrefsCommand({"list"}, missing.string(), out, err), 0);
  EXPECT_EQ(out.str(), "");
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(PrefsCliTest, SetStoresIntegersOnlyForExact32BitLiterals) {
  // nullopt marks text that must be stored unchanged as a string. A literal that fits loses its
  // spelling: "007" is stored as 7, while 2147483648, one past the maximum, stays text.
  const std::vector<std::pair<std::string, std::optional<std::int32_t>>> cases = {
      {"0", 0},           {"42", 42},           {"-7", -7},
      {"+8", 8},          {"007", 7},           {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN}, {"2147483648", std::nullopt}, {"-2147483649", std::nullopt},
      {"12a", std::nullopt},      {"", std::nullopt},           {"-", std::nullopt},
      {" 5", std::nullopt},       {"5 ", std::nullopt},         {"1.5", std::nullopt},
      {"0x10", std::nullopt},     {"99999999999999999999", std::nullopt},
  };
  // Each case under its own key: the literal itself.
  for (const auto& [text, number] : cases) ASSERT_EQ(Run({"set", "key " + text, text}).status, 0) << text;
  Store store(dir.path);
  for (const auto& [text, number] : cases) {
    const Value expected = number ? Value(*number) : Value(text);
    EXPECT_EQ(store.Get("key " + text), expected) << '"' << text << '"';
  }
}

TEST_F(PrefsCliTest, SetReplacesTheTypeAndEraseEmptiesTheStore) {
  EXPECT_EQ(Run({"set", "k", "word"}).status, 0);
  EXPECT_EQ(Run({"set", "k", "5"}).status, 0);
  // The temporary Store closes at the end of this statement, before erase runs.
  EXPECT_EQ(Store(dir.path).Get("k"), Value(5));
  EXPECT_EQ(Run({"erase"}).status, 0);
  EXPECT_EQ(Run({"list"}).out, "");
}

TEST_F(PrefsCliTest, AcceptsTheDataDirAndPrefsWordsAmongTheArguments) {
  const auto other = dir.path / "other";
  std::ostringstream out, err;
  // The default directory is /nonexistent, so --data-dir has to override it, written as two words
  // or with an equals sign.
  EXPECT_EQ(RunPrefsCommand({"prefs", "set", "k", "1", "--data-dir", other.string()}, "/nonexistent", out, err), 0);
  EXPECT_EQ(RunPrefsCommand({"get", "--data-dir=" + other.string(), "k"}, "/nonexistent", out, err), 0);
  EXPECT_EQ(out.str(), "1\n");
}

TEST_F(PrefsCliTest, BadUsageExitsTwoWithAMessage) {
  const std::vector<std::vector<std::string>> cases = {
      {}, {"frobnicate"}, {"get"}, {"get", "a", "b"}, {"set", "k"}, {"set", "k", "1", "2"},
      {"list", "extra"}, {"erase", "now"}, {"list", "--data-dir"},
  };
  for (const auto& args : cases) {
    const Result result = Run(args);
    EXPECT_EQ(result.status, 2) << ::testing::PrintToString(args);
    EXPECT_NE(result.err.find("usage:"), std::string::npos);
    EXPECT_EQ(result.out, "");
  }
  // Bad usage is rejected before a store is created, even for set.
  EXPECT_FALSE(std::filesystem::exists(dir.path / "settings.db"));
}

TEST_F(PrefsCliTest, AnUnusableDataDirectoryExitsThree) {
  // A regular file stands where a parent directory is needed, so "sub" cannot be created.
  std::ofstream(dir.path / "file") << "x";
  std::ostringstream out, err;
  EXPECT_EQ(RunPrefsCommand({"set", "k", "1"}, (dir.path / "file" / "sub").string(), out, err), 3);
  EXPECT_NE(err.str().find("file"), std::string::npos);
}

}  // namespace
}  // namespace engine
