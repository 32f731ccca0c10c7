#pragma once
// The settings store: everything the game remembers between runs, as 32-bit
// integers and strings under case-sensitive text keys, in one SQLite file
// (WAL mode) at <dataDir>/settings.db.
//
// Reads come from a cache loaded at open and never touch the disk. Every
// write is a committed transaction when the call returns, so a process
// killed at any moment keeps every write that completed. Main thread only.
//
// Another process writing the same file (`castledash prefs set` while the
// game runs) is safe for the file, but this store's cache does not see it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/store/value.h"
#include "engine/store/value_map.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The store could not be opened: the data directory cannot be created or
/// written, the file is locked by another process, or the disk is full.
/// A corrupt file is not an error; it is set aside (see Store::Store).
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// How far each write is pushed towards the disk before the call returns.
enum class StoreSync {
  Process,  ///< survives a killed process (SQLite synchronous=NORMAL); the default
  Power,    ///< also survives power loss and OS crashes, at one fsync per write (FULL)
};

class Store {
 public:
  static constexpr const char* kFileName = "settings.db";

  /// Opens <dataDir>/settings.db, creating dataDir and the file as needed. A
  /// file that is not a settings store (not a database, fails its quick check,
  /// wrong schema, not a readable file) is moved aside with its -wal/-shm to
  /// settings.db.corrupt-<unix time>, a fresh store is started and one line is
  /// logged naming the moved file. Throws StoreError when that cannot help.
  explicit Store(const std::filesystem::path& dataDir, StoreSync sync = StoreSync::Process);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  /// The integer under key; def when missing or when the key holds a string.
  std::int32_t GetInt(std::string_view key, std::int32_t def = 0) const { return cache.GetInt(key, def); }
  /// The string under key; def when missing or when the key holds an integer.
  std::string GetString(std::string_view key, std::string_view def = "") const {
    return cache.GetString(key, def);
  }
  /// The value under key of either type; nullopt when missing.
  std::optional<Value> Get(std::string_view key) const { return cache.Get(key); }
  bool HasKey(std::string_view key) const { return cache.HasKey(key); }

  /// Writers: the value replaces whatever the key held, of either type, and is
  /// on disk when they return true. On false (disk refused; logged as an
  /// error) the new value still reads back and is written again by the next
  /// write or Flush().
  bool SetInt(std::string_view key, std::int32_t value) { return Set(key, Value(value)); }
  bool SetString(std::string_view key, std::string_view value) { return Set(key, Value(std::string(value))); }
  bool Set(std::string_view key, Value value);
  /// Removes one key; true also when it was not there.
  bool DeleteKey(std::string_view key);
  /// Erases every key.
  bool DeleteAll();

  /// Makes everything written so far survive power loss too (checkpoints the
  /// WAL, which syncs it). Call when the app loses focus or goes to the
  /// background; costs a few fsyncs.
  bool Flush();

  /// Every key, sorted by bytes.
  std::vector<std::string> Keys() const { return cache.Keys(); }
  /// Every key with its typed value, sorted by key.
  std::vector<std::pair<std::string, Value>> Entries() const { return cache.Entries(); }

  /// The store file.
  const std::filesystem::path& Path() const { return path; }
  /// Where an unusable file was moved when this store opened; empty if none was.
  const std::filesystem::path& MovedAside() const { return movedAside; }

 private:
  void OpenFile(StoreSync sync);
  void CloseFile();
  void LoadCache();
  bool Run(sqlite3_stmt* statement);
  bool ExecWrite(const char* sql);
  bool Resync();

  std::filesystem::path path;
  std::filesystem::path movedAside;
  sqlite3* db = nullptr;
  sqlite3_stmt* upsertStatement = nullptr;
  sqlite3_stmt* deleteStatement = nullptr;
  sqlite3_stmt* deleteAllStatement = nullptr;
  ValueMap cache;
  /// A write failed: the cache is the truth and the file must be rewritten from it.
  bool diskBehind = false;
};

}  // namespace engine
