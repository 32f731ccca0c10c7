/*
 * Gives Store damaged, foreign or inaccessible files and checks which it moves aside and which it
 * leaves alone. Bad content is moved to a settings.db.corrupt- name with one log line, and an
 * empty store starts in its place. An empty file or a torn log is accepted silently, and a path
 * that cannot be opened raises StoreError and stays put. The fixture collects log lines so that
 * tests can count them, and stores used for preparation are closed before their files are altered.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/store.h"
#include "engine/store/temp_dir.h"
#include "engine/store/value_printer.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Works on the file behind the Store's back, to produce contents that Store itself would not
// write.
void RunSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  // On success error is still null, which sqlite3_free accepts.
  sqlite3_free(error);
  sqlite3_close(db);
}

// settings.db.corrupt-<unix time>
bool IsCorruptName(const std::string& name) {
  const std::string prefix = "settings.db.corrupt-";
  // rfind at position 0 is a starts-with test. The size check rejects a bare prefix, which the
  // digit search below would let through.
  if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size()) return false;
  return name.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
}

// A real store of several pages, closed cleanly (so its WAL is folded in).
void WriteBigStore(const fs::path& dir) {
  Store store(dir);
  // The values alone take 30,000 bytes, so cutting the file in half loses stored pages.
  for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'x'));
}

class StoreRecoveryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogQuiet(true);
    // The sink captures this fixture, so TearDown must remove it before the fixture is destroyed.
    SetLogSink([this](bool, std::string_view line) { logLines.emplace_back(line); });
  }
  void TearDown() override {
    SetLogSink(nullptr);
    SetLogQuiet(false);
  }

  fs::path File() const { return dir.path / "settings.db"; }

  test::TempDir dir;
  std::vector<std::string> logLines;
};

struct BadFileCase {
  // Also the suffix of the test's name, so it must be unique and hold only letters and digits.
  const char* name;
  std::function<void(const fs::path& dir)> damage;
};

// WithParamInterface adds only the parameter, since the base fixture already derives from
// ::testing::Test.
class StoreBadFileTest : public StoreRecoveryTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(StoreBadFileTest, IsMovedAsideAndAFreshStoreStarts) {
  GetParam().damage(dir.path);
  const std::string before = fs::is_regular_file(File()) ? ReadFile(File()) : "";
  // The damage step may open stores of its own; only lines logged from here on count.
  logLines.clear();

  fs::path moved;
  {
    Store store(dir.path);
    moved = store.MovedAside();
    EXPECT_TRUE(store.Keys().empty());
    // The replacement must be writable, and the reopening below must find this value without
    // another move.
    EXPECT_TRUE(store.SetInt("fresh", 1));
  }

  EXPECT_TRUE(IsCorruptName(moved.filename().string())) << moved;
  EXPECT_EQ(moved.parent_path(), dir.path);
  ASSERT_TRUE(fs::exists(moved));
  // Moved as found, never rewritten or deleted.
  if (fs::is_regular_file(moved)) {
    EXPECT_EQ(ReadFile(moved), before);
  }
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_NE(logLines[0].find(moved.string()), std::string::npos) << logLines[0];

  logLines.clear();
  Store reopened(dir.path);
  EXPECT_TRUE(reopened.MovedAside().empty());
  EXPECT_EQ(reopened.GetInt("fresh"), 1);
  EXPECT_TRUE(logLines.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Store, StoreBadFileTest,
    ::testing::Values(
        BadFileCase{"Garbage",
                    [](const fs::path& dir) {
                      std::string junk;
                      // A repeatable pattern starting 7, 138, 13, so the file does not begin with
                      // SQLite's header text. As 131 is odd, all 256 byte values occur before it
                      // repeats.
                      for (int i = 0; i < 5000; ++i) junk += static_cast<char>((i * 131 + 7) % 256);
                      WriteFile(dir / "settings.db", junk);
                    }},
        BadFileCase{"ShortGarbage", [](const fs::path& dir) { WriteFile(dir / "settings.db", "hello"); }},
        BadFileCase{"TruncatedToHalf",
                    [](const fs::path& dir) {
                      WriteBigStore(dir);
                      // The header survives but records more pages than the file still has.
                      fs::resize_file(dir / "settings.db", fs::file_size(dir / "settings.db") / 2);
                    }},
        BadFileCase{"TruncatedInsideTheHeader",
                    [](const fs::path& dir) {
                      WriteBigStore(dir);
                      // SQLite's header is 100 bytes long, so 60 cuts it short.
                      fs::resize_file(dir / "settings.db", 60);
                    }},
        BadFileCase{"AnotherProgramsDatabase",
                    [](const fs::path& dir) {
                      // A healthy SQLite database, but without the store's own table.
                      RunSql(dir / "settings.db", "CREATE TABLE scores (name TEXT, points INTEGER);"
                                                  "INSERT INTO scores VALUES ('a', 1);");
                    }},
        BadFileCase{"ChangedSchema",
                    [](const fs::path& dir) {
                      // The temporary Store closes at the semicolon, before RunSql opens the file.
                      Store(dir).SetInt("k", 1);
                      RunSql(dir / "settings.db", "CREATE TABLE extra (x);");
                    }},
        BadFileCase{"ValueOfAnUnknownType",
                    [](const fs::path& dir) {
                      Store(dir).SetInt("k", 1);
                      RunSql(dir / "settings.db",
                             "PRAGMA ignore_check_constraints = ON; INSERT INTO prefs VALUES ('real', 1.5);");
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreRecoveryTest, TheWalAndShmMoveWithTheirFile) {
  WriteFile(File(), "not a database at all, just some text that is long enough");
  WriteFile(dir.path / "settings.db-wal", "wal junk");
  WriteFile(dir.path / "settings.db-shm", "shm junk");
  Store store(dir.path);
  const fs::path moved = store.MovedAside();
  // SQLite pairs these files with a database by name; left behind, they would attach to the fresh
  // settings.db.
  EXPECT_EQ(ReadFile(moved.string() + "-wal"), "wal junk");
  EXPECT_EQ(ReadFile(moved.string() + "-shm"), "shm junk");
  EXPECT_EQ(logLines.size(), 1u);
}

TEST_F(StoreRecoveryTest, TwoBadFilesInOneSecondBothSurvive) {
  WriteFile(File(), "first bad file, definitely not sqlite");
  const fs::path first = Store(dir.path).MovedAside();
  // The first Store left a fresh database here. Clearing it makes room for the second bad file;
  // fs::remove does not throw when a file is absent.
  fs::remove(File());
  fs::remove(dir.path / "settings.db-wal");
  fs::remove(dir.path / "settings.db-shm");
  WriteFile(File(), "second bad file, definitely not sqlite");
  const fs::path second = Store(dir.path).MovedAside();
  // The name carries the time in whole seconds, so a second move within the same second needs a
  // different name.
  EXPECT_NE(first, second);
  EXPECT_EQ(ReadFile(first), "first bad file, definitely not sqlite");
  EXPECT_EQ(ReadFile(second), "second bad file, definitely not sqlite");
}

// Things that look odd but are not damage: nothing may be moved or logged.
TEST_F(StoreRecoveryTest, AnEmptyFileOrATornWalIsNotCorruption) {
  WriteFile(File(), "");
  {
    // This block closes the store before the junk log is written, so SQLite's own log is not in
    // use by then.
    Store store(dir.path);
    EXPECT_TRUE(store.MovedAside().empty());
    store.SetInt("kept", 5);
  }
  // A log torn by a crash mid-write: its frames fail their checksums and are ignored.
  WriteFile(dir.path / "settings.db-wal", std::string(4000, '\x5a'));
  Store store(dir.path);
  EXPECT_TRUE(store.MovedAside().empty());
  EXPECT_EQ(store.GetInt("kept"), 5);
  EXPECT_TRUE(logLines.empty());
}

// Runs open(dir) as a user that does not own the store: root's children
// become nobody, anyone else loses their own permissions on the file.
// Returns what happened: "error: <message>" or "opened".
std::string OpenAsStranger(const fs::path& dir) {
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    std::string outcome = "opened";
    // The group must change first: after setuid the process no longer has the right to call setgid
    // for another group.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) outcome = "cannot become nobody";
    try {
      if (outcome == "opened") Store store(dir);
    } catch (const StoreError& e) {
      outcome = std::string("error: ") + e.what();
    }
    if (write(fds[1], outcome.data(), outcome.size()) < 0) _exit(1);
    // _exit keeps the forked copy from running the parent's exit handlers and the rest of the
    // tests.
    _exit(0);
  }
  // While the parent held this end open, the read loop below would never see end of file.
  close(fds[1]);
  std::string outcome;
  char buffer[512];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) outcome.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  waitpid(child, nullptr, 0);
  return outcome;
}

// Nothing wrong with what the file holds: moving it aside would hide the
// player's progress, so it is reported and stays where it is.
TEST_F(StoreRecoveryTest, AStoreThatCannotBeOpenedButIsNotCorruptIsReportedAndKept) {
  struct Case {
    const char* name;
    std::function<std::string()> open;  // "error: ..." or "opened"
    int progress;                       // still stored afterwards; 0 for none
  } cases[] = {
      {"NotThisUsersFile",
       [&] {
         // The temporary Store has written and closed its file before the permissions change.
         Store(dir.path).SetInt("progress", 12);
         // The directory is open to everyone, so the file's own permissions are the only obstacle.
         fs::permissions(dir.path, fs::perms::all);
         // Root's child becomes another user, so owner-only access shuts it out. Any other user
         // stays the owner and needs all permissions removed.
         fs::permissions(File(), geteuid() == 0 ? fs::perms::owner_read | fs::perms::owner_write : fs::perms::none);
         return OpenAsStranger(dir.path);
       },
       12},
      {"DirectoryInItsPlace",
       [&] {
         fs::create_directory(File());
         WriteFile(File() / "inside", "kept");
         try {
           Store store(dir.path);
           return std::string("opened");
         } catch (const StoreError& e) {
           return std::string("error: ") + e.what();
         }
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty directory, whatever the previous one left.
    fs::remove_all(dir.path);
    fs::create_directory(dir.path);
    const std::string outcome = c.open();
    EXPECT_EQ(outcome.rfind("error: ", 0), 0u) << outcome;
    EXPECT_NE(outcome.find(File().string()), std::string::npos) << outcome;
    for (const auto& entry : fs::directory_iterator(dir.path)) {
      EXPECT_FALSE(IsCorruptName(entry.path().filename().string())) << entry.path();
    }
    // Gives access back first, since the permissions removed above would also stop this process
    // from reading the progress.
    if (fs::is_regular_file(File())) fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
    if (c.progress) {
      EXPECT_EQ(Store(dir.path).GetInt("progress"), c.progress);
    }
  }
}

TEST_F(StoreRecoveryTest, AnUnusableDataDirectoryIsAnErrorAndTouchesNothing) {
  WriteFile(dir.path / "plain-file", "mine");
  EXPECT_THROW(Store(dir.path / "plain-file"), StoreError);
  EXPECT_THROW(Store(dir.path / "plain-file" / "below"), StoreError);
  EXPECT_EQ(ReadFile(dir.path / "plain-file"), "mine");
  // These failures reach the caller as exceptions, not as log lines.
  EXPECT_TRUE(logLines.empty());
  // EXPECT_THROW above already proves that this throws; here the message must name the path.
  try {
    Store store(dir.path / "plain-file" / "below");
  } catch (const StoreError& error) {
    EXPECT_NE(std::string(error.what()).find("plain-file"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace engine
