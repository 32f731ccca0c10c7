/*
 * Checks the Prefs facade both over an installed Store and with none, when it keeps the values
 * itself. ExerciseFacade makes the same calls in either mode and leaves "sound" behind for the
 * caller to check. The installed store and the fallback values outlast a single test, so the
 * fixture resets both with Install(nullptr) around each one.
 */
#include "engine/store/prefs.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/store/store.h"
#include "engine/store/temp_dir.h"
#include "engine/store/value_printer.h"

namespace engine {
namespace {

using Entries = std::vector<std::pair<std::string, Value>>;

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override { Prefs::Install(nullptr); }
  void TearDown() override { Prefs::Install(nullptr); }
};

// The same calls the game makes, on the file-less fallback and on a real store;
// both start holding "before" = 3.
void ExerciseFacade() {
  EXPECT_EQ(Prefs::GetInt("SelectedCharacter", 1), 1);
  EXPECT_EQ(Prefs::GetString("AppIDPlayerPrefs", "none"), "none");
  Prefs::SetInt("AvailableCoins", 120);
  Prefs::SetString("AppIDPlayerPrefs", "com_DOT_example");
  Prefs::SetInt("World112best", -5);
  EXPECT_EQ(Prefs::GetInt("AvailableCoins"), 120);
  EXPECT_EQ(Prefs::GetString("AppIDPlayerPrefs"), "com_DOT_example");
  // A key holding an integer gives the string default, not "120".
  EXPECT_EQ(Prefs::GetString("AvailableCoins", "x"), "x");
  EXPECT_TRUE(Prefs::HasKey("World112best"));
  Prefs::DeleteKey("World112best");
  EXPECT_FALSE(Prefs::HasKey("World112best"));
  EXPECT_EQ(Prefs::Snapshot(), (Entries{{"AppIDPlayerPrefs", Value("com_DOT_example")},
                                        {"AvailableCoins", Value(120)},
                                        {"before", Value(3)}}));
  Prefs::DeleteAll();
  EXPECT_TRUE(Prefs::Snapshot().empty());
  EXPECT_EQ(Prefs::GetInt("AvailableCoins", 7), 7);
  EXPECT_FALSE(Prefs::HasKey("before"));
  // Written after DeleteAll, so it must be the only entry left.
  Prefs::SetInt("sound", 1);
  Prefs::Flush();
}

TEST_F(PrefsTest, WorksWithoutAStore) {
  EXPECT_EQ(Prefs::Installed(), nullptr);
  Prefs::SetInt("before", 3);
  ExerciseFacade();
  EXPECT_EQ(Prefs::GetInt("sound"), 1);
}

TEST_F(PrefsTest, ActsOnTheInstalledStore) {
  test::TempDir dir;
  {
    Store store(dir.path);
    store.SetInt("before", 3);
    Prefs::Install(&store);
    EXPECT_EQ(Prefs::Installed(), &store);
    EXPECT_EQ(Prefs::GetInt("before"), 3);
    ExerciseFacade();
    EXPECT_EQ(store.GetInt("sound"), 1);
    // Prefs holds a pointer to the store, so it must be detached before this block destroys it.
    Prefs::Install(nullptr);
  }
  // Reopening reads the file: "before" is gone there too, not just in memory.
  EXPECT_EQ(Store(dir.path).Entries(), (Entries{{"sound", Value(1)}}));
}

TEST_F(PrefsTest, InstallingStartsTheFallbackEmpty) {
  Prefs::SetInt("leftover", 1);
  // Installing null over null still clears the fallback.
  Prefs::Install(nullptr);
  EXPECT_FALSE(Prefs::HasKey("leftover"));
}

}  // namespace
}  // namespace engine
