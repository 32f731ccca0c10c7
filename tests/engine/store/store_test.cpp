#include "engine/store/store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/temp_dir.h"
#include "engine/store/value_printer.h"

namespace engine {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

class StoreTest : public ::testing::Test {
 protected:
  test::TempDir dir;
};

TEST_F(StoreTest, MissingKeysReadAsTheCallersDefault) {
  Store store(dir.path);
  EXPECT_EQ(store.GetInt("SelectedLevel"), 0);
  EXPECT_EQ(store.GetInt("maxLevelCompleted", 1), 1);
  EXPECT_EQ(store.GetInt("x", -7), -7);
  EXPECT_EQ(store.GetString("AppIDPlayerPrefs"), "");
  EXPECT_EQ(store.GetString("AppIDPlayerPrefs", "none"), "none");
  EXPECT_FALSE(store.HasKey("SelectedLevel"));
  EXPECT_EQ(store.Get("SelectedLevel"), std::nullopt);
  EXPECT_TRUE(store.Keys().empty());
}

// Every value is written, read back from the cache, and read back again from
// the file by a second store, so both the cache and the on-disk encoding are covered.
TEST_F(StoreTest, ValuesSurviveAReopenExactly) {
  const std::vector<std::pair<std::string, Value>> cases = {
      {"zero", Value(0)},
      {"negative", Value(-42)},
      {"min", Value(kMin)},
      {"max", Value(kMax)},
      {"text", Value("com.example.game")},
      {"empty text", Value("")},
      {"digits as text", Value("12")},
      {"unicode", Value("Ünïcødé 日本語 🏰")},
      {"Ключ 鍵 🔑", Value(7)},
      {"", Value("empty key")},
      {std::string("nul\0inside", 10), Value(std::string("a\0b", 3))},
  };
  {
    Store store(dir.path);
    for (const auto& [key, value] : cases) ASSERT_TRUE(store.Set(key, value)) << key;
    for (const auto& [key, value] : cases) EXPECT_EQ(store.Get(key), value) << key;
  }
  Store reopened(dir.path);
  for (const auto& [key, value] : cases) {
    EXPECT_EQ(reopened.Get(key), value) << key;
    if (value.IsInt()) {
      EXPECT_EQ(reopened.GetInt(key, 99), value.Int()) << key;
    } else {
      EXPECT_EQ(reopened.GetString(key, "def"), value.String()) << key;
    }
  }
  EXPECT_EQ(reopened.Keys().size(), cases.size());
}

TEST_F(StoreTest, KeysAreCaseSensitive) {
  Store store(dir.path);
  store.SetInt("sound", 1);
  store.SetInt("Sound", 2);
  EXPECT_EQ(store.GetInt("sound"), 1);
  EXPECT_EQ(store.GetInt("Sound"), 2);
  EXPECT_FALSE(store.HasKey("SOUND"));
}

TEST_F(StoreTest, AKeyHoldsOneTypeAndTheLastWriteWins) {
  {
    Store store(dir.path);
    store.SetString("k", "text");
    store.SetInt("k", 5);
    EXPECT_EQ(store.GetInt("k"), 5);
    // A read of the other type sees the key as missing.
    EXPECT_EQ(store.GetString("k", "def"), "def");
    store.SetString("j", "before");
    store.SetInt("j", 1);
    store.SetString("j", "after");
    EXPECT_EQ(store.GetInt("j", -1), -1);
  }
  Store reopened(dir.path);
  EXPECT_EQ(reopened.Get("k"), Value(5));
  EXPECT_EQ(reopened.Get("j"), Value("after"));
  EXPECT_EQ(reopened.Keys(), (std::vector<std::string>{"j", "k"}));
}

TEST_F(StoreTest, KeysAreSortedByBytes) {
  Store store(dir.path);
  for (const char* key : {"b", "World112best", "a", "World12best", "Z", "é", "World1HighestLevel"}) {
    store.SetInt(key, 1);
  }
  EXPECT_EQ(store.Keys(),
            (std::vector<std::string>{"World112best", "World12best", "World1HighestLevel", "Z", "a", "b", "é"}));
  const auto entries = store.Entries();
  ASSERT_EQ(entries.size(), 7u);
  EXPECT_EQ(entries.front().first, "World112best");
}

TEST_F(StoreTest, DeleteKeyAndDeleteAllReachTheFile) {
  {
    Store store(dir.path);
    store.SetInt("keep", 1);
    store.SetInt("drop", 2);
    EXPECT_TRUE(store.DeleteKey("drop"));
    EXPECT_TRUE(store.DeleteKey("never there"));
    EXPECT_FALSE(store.HasKey("drop"));
  }
  {
    Store store(dir.path);
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"keep"});
    store.SetString("more", "x");
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_EQ(store.GetInt("keep", 3), 3);
    // The store stays usable after an erase.
    store.SetInt("after", 4);
  }
  Store reopened(dir.path);
  EXPECT_EQ(reopened.Keys(), std::vector<std::string>{"after"});
}

TEST_F(StoreTest, CreatesMissingDataDirectoriesAndUsesWal) {
  const auto nested = dir.path / "a" / "b";
  {
    Store store(nested);
    EXPECT_EQ(store.Path(), nested / "settings.db");
    store.SetInt("k", 1);
    // While open, writes go to the write-ahead log.
    EXPECT_TRUE(std::filesystem::exists(nested / "settings.db-wal"));
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(std::filesystem::file_size(nested / "settings.db-wal"), 0u);
  }
  EXPECT_TRUE(Store(nested).MovedAside().empty());
}

TEST_F(StoreTest, FullSyncStoresTheSameWay) {
  {
    Store store(dir.path, StoreSync::Power);
    store.SetInt("k", 9);
  }
  EXPECT_EQ(Store(dir.path).GetInt("k"), 9);
}

// Another process holds the lock past a write's short wait: the write is kept
// and goes out later, and only what this store changed reaches the file, so
// a key the other process wrote and committed meanwhile survives.
TEST_F(StoreTest, ALockedWriteIsKeptAndNeverCostsOthersTheirKeys) {
  std::optional<Store> store(std::in_place, dir.path);
  store->SetInt("before", 1);
  store->SetInt("erased", 1);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path / "settings.db").c_str(), &other), SQLITE_OK);
  auto exec = [&](const char* sql) { ASSERT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; };
  exec("BEGIN IMMEDIATE");
  exec("INSERT INTO prefs VALUES ('other', 7)");
  SetLogQuiet(true);
  EXPECT_FALSE(store->SetInt("during", 2));
  EXPECT_FALSE(store->DeleteKey("erased"));
  EXPECT_FALSE(store->Flush(std::chrono::milliseconds(1)));
  SetLogQuiet(false);
  EXPECT_EQ(store->PendingWrites(), 2u);
  EXPECT_EQ(store->GetInt("during"), 2);
  EXPECT_FALSE(store->HasKey("erased"));
  exec("COMMIT");

  EXPECT_TRUE(store->Flush());
  EXPECT_EQ(store->PendingWrites(), 0u);
  EXPECT_EQ(Store(dir.path).Keys(), (std::vector<std::string>{"before", "during", "other"}));

  // What is still pending when the store closes is written then; an erase
  // of everything stays an erase of everything, in order with what follows.
  exec("BEGIN IMMEDIATE");
  SetLogQuiet(true);
  EXPECT_FALSE(store->DeleteAll());
  EXPECT_FALSE(store->SetString("after", "x"));
  SetLogQuiet(false);
  exec("COMMIT");
  sqlite3_close(other);
  store.reset();
  EXPECT_EQ(Store(dir.path).Entries(), (std::vector<std::pair<std::string, Value>>{{"after", Value("x")}}));
}

}  // namespace
}  // namespace engine
