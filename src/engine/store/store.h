#pragma once
// The settings store: everything the game remembers between runs, as 32-bit
// integers and strings under case-sensitive text keys, in one SQLite file
// (WAL mode) at <dataDir>/settings.db.
//
// Reads come from a cache loaded at open and never touch the disk. A write
// that returns true is a committed transaction, so a process killed at any
// moment keeps every write that completed. A write that cannot be made at
// once (another process holds the lock) waits a few milliseconds at most,
// then is kept and retried; Flush() and the destructor wait longer for it.
// Main thread only.
//
// Another process writing the same file (`castledash prefs set` while the
// game runs) is safe for the file and its keys, but this store's cache does
// not see them.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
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
/// written, the file cannot be read or written by this user, is not a regular
/// file, is locked by another process, or the disk is full. A corrupt file is
/// not an error; it is set aside (see Store::Store).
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
  /// file whose contents are not a settings store (not a database, fails its
  /// quick check, wrong schema) is moved aside with its -wal/-shm to
  /// settings.db.corrupt-<unix time>, a fresh store is started and one line is
  /// logged naming the moved file. A file this user may not read or write, or
  /// that is not a regular file, is left where it is: StoreError.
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

  /// How long a write may wait for another process's lock before it is kept
  /// for later (default kWriteWait).
  static constexpr std::chrono::microseconds kWriteWait{3000};
  /// How long Flush() waits by default: focus loss, going to the background.
  static constexpr std::chrono::milliseconds kFlushWait{100};
  /// How long the destructor (the end of the game) waits for writes still pending.
  static constexpr std::chrono::milliseconds kCloseWait{2000};

  /// Writers: the value replaces whatever the key held, of either type, and is
  /// on disk when they return true. On false (lock held too long, disk
  /// refused; logged once per stretch of failures) the new value still reads
  /// back and is kept: RetryPending(), the next write or Flush() write it.
  /// Keys this store did not write are never touched by a retry.
  bool SetInt(std::string_view key, std::int32_t value) { return Set(key, Value(value)); }
  bool SetString(std::string_view key, std::string_view value) { return Set(key, Value(std::string(value))); }
  bool Set(std::string_view key, Value value);
  /// Removes one key; true also when it was not there.
  bool DeleteKey(std::string_view key);
  /// Erases every key, also keys other processes wrote before it.
  bool DeleteAll();

  /// Writes what is pending when its next retry is due (a back-off keeps a
  /// store locked for long from costing a wait every frame). Call once a
  /// frame; true when nothing is left pending.
  bool RetryPending();
  /// Writes still waiting for the disk (keys, plus one for a pending erase).
  std::size_t PendingWrites() const { return pendingKeys.size() + (pendingClear ? 1 : 0); }
  /// How long a write may wait for a lock (kWriteWait by default; the prefs
  /// command, which has no frame to keep, waits longer).
  void SetWriteWait(std::chrono::microseconds wait) { writeWait = wait; }

  /// Writes what is pending, waiting up to `wait` for locks, then makes
  /// everything written so far survive power loss too (checkpoints the WAL,
  /// which syncs it). Call when the app loses focus or goes to the background,
  /// and at exit; costs a few fsyncs. False when something is still pending.
  bool Flush(std::chrono::microseconds wait = kFlushWait);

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
  bool Step(sqlite3_stmt* statement);
  bool StepEntry(std::string_view key, const std::optional<Value>& value);
  /// Writes what is pending unless its retry is not due yet.
  bool Write();
  /// One transaction with everything pending, waiting up to `wait` for locks.
  bool WritePending(std::chrono::microseconds wait);
  static int OnBusy(void* self, int attempts);

  std::filesystem::path path;
  std::filesystem::path movedAside;
  sqlite3* db = nullptr;
  sqlite3_stmt* upsertStatement = nullptr;
  sqlite3_stmt* deleteStatement = nullptr;
  sqlite3_stmt* deleteAllStatement = nullptr;
  sqlite3_stmt* beginStatement = nullptr;
  sqlite3_stmt* commitStatement = nullptr;
  ValueMap cache;

  // Writes made to the cache but not yet to the file, in the order that
  // matters: an erase first, then each key's last value (nullopt: deleted).
  bool pendingClear = false;
  std::map<std::string, std::optional<Value>, std::less<>> pendingKeys;
  std::chrono::microseconds writeWait = kWriteWait;
  std::chrono::steady_clock::time_point nextRetry{};
  std::chrono::milliseconds retryDelay{0};
  // The busy handler's deadline for the statement in progress.
  std::chrono::steady_clock::time_point busyDeadline{};
  // Why the last write failed; set while writes are failing, so each stretch
  // of failures is logged once.
  std::string writeError;
  bool failing = false;
};

}  // namespace engine
