#include "engine/store/store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <memory>
#include <thread>

#include "engine/core/log.h"

// [SECTION] Schema and durability
// [SECTION] Opening and checking the file
// [SECTION] Setting a bad file aside
// [SECTION] Writes

namespace engine {
namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------
// [SECTION] Schema and durability
// ---------------------------------------------------------------------------

// "CDst": marks the file as ours, so a stranger's database is set aside
// rather than written into.
constexpr int kApplicationId = 0x43447374;
constexpr int kSchemaVersion = 1;

// STRICT + ANY keeps each value's own type (an int stays an int, "12" stays
// text); the CHECK keeps out anything the store could not load back.
constexpr const char* kTableBody =
    "prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL, "
    "CHECK (typeof(value) = 'text' OR (typeof(value) = 'integer' AND "
    "value BETWEEN -2147483648 AND 2147483647))) STRICT, WITHOUT ROWID";

// Durability: WAL with synchronous=NORMAL. A commit is in the -wal file,
// written with write(2), before sqlite3_step returns, so it sits in the OS
// page cache and survives the process being killed at any instant; WAL frames
// are checksummed, so a write cut short is dropped whole, never half-applied.
// Only an OS crash or power loss can lose the last few commits (never corrupt
// the file). FULL would close that window with an fsync per write: bench_store
// measures ~21 us per SetInt with NORMAL against ~140 us with FULL on a virtual
// disk whose fsync is cheap; on phone flash an fsync takes milliseconds, a
// visible share of a 16 ms frame each time the game writes from its main
// thread. Flush() takes that fsync at the moments that matter (focus loss,
// going to the background), where a phone is likely to kill or power us down.
constexpr const char* kSynchronousPragma[] = {
    "PRAGMA synchronous = NORMAL",  // StoreSync::Process
    "PRAGMA synchronous = FULL",    // StoreSync::Power
};

// Opening (before the first frame) may wait out another process's write.
constexpr std::chrono::milliseconds kOpenWait{2000};
// Between two tries of a lock held for long: short at first, so a retry
// usually lands within a frame or two; never long, so progress is soon on disk.
constexpr std::chrono::milliseconds kFirstRetryDelay{16};
constexpr std::chrono::milliseconds kLongestRetryDelay{500};

// The file itself is unusable: set it aside and start fresh.
class BadFile : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Finalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, Finalizer>;

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
  fs::path result = path;
  result += std::string(suffix);
  return result;
}

constexpr std::string_view kSideFiles[] = {"", "-wal", "-shm", "-journal"};

bool AnyStoreFileExists(const fs::path& path) {
  for (std::string_view suffix : kSideFiles) {
    if (Exists(WithSuffix(path, suffix))) return true;
  }
  return false;
}

// True for an empty file (a store never written) or one that starts like an SQLite database.
bool HasDatabaseHeader(const fs::path& path) {
  static constexpr char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
  std::ifstream in(path, std::ios::binary);
  char header[sizeof kMagic];
  in.read(header, sizeof header);
  if (in.gcount() == 0 && in.eof()) return true;
  return in.gcount() == sizeof header && std::memcmp(header, kMagic, sizeof header) == 0;
}

std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

// An SQLite failure during open. Locks, a full disk, permissions, a file
// that cannot be opened or an I/O error say nothing against the file's
// contents, so moving it would only lose progress: those are reported.
// Everything else means the file is not a store we can use.
[[noreturn]] void Fail(sqlite3* db, int rc, const fs::path& path, std::string_view what) {
  const std::string reason = std::string(what) + ": " + OneLine(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
  switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
    case SQLITE_CANTOPEN:
      throw StoreError("settings store " + path.string() + ": " + reason);
    default:
      throw BadFile(reason);
  }
}

StatementPtr Prepare(sqlite3* db, const fs::path& path, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(statement);
    Fail(db, rc, path, sql);
  }
  return StatementPtr(statement);
}

void ExecOrFail(sqlite3* db, const fs::path& path, const char* sql) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) Fail(db, rc, path, sql);
}

// The first column of the first row; empty when there is no row.
std::string QueryText(sqlite3* db, const fs::path& path, const char* sql) {
  StatementPtr statement = Prepare(db, path, sql);
  const int rc = sqlite3_step(statement.get());
  if (rc == SQLITE_DONE) return {};
  if (rc != SQLITE_ROW) Fail(db, rc, path, sql);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement.get(), 0))) : std::string();
}

std::int64_t QueryInt(sqlite3* db, const fs::path& path, const char* sql) {
  StatementPtr statement = Prepare(db, path, sql);
  const int rc = sqlite3_step(statement.get());
  if (rc != SQLITE_ROW) Fail(db, rc, path, sql);
  return sqlite3_column_int64(statement.get(), 0);
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  // A null pointer would bind SQL NULL; an empty key or value is still text.
  sqlite3_bind_text64(statement, index, text.data() ? text.data() : "", text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Binds ?1 = key and ?2 = value, keeping the value's type.
void BindEntry(sqlite3_stmt* statement, std::string_view key, const Value& value) {
  BindText(statement, 1, key);
  if (value.IsInt()) {
    sqlite3_bind_int(statement, 2, value.Int());
  } else {
    BindText(statement, 2, value.String());
  }
}

void PrepareDirectory(const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) throw StoreError("cannot create data directory " + dir.string() + ": " + ec.message());
  if (!fs::is_directory(dir, ec)) throw StoreError("data directory " + dir.string() + " is not a directory");
  if (::access(dir.c_str(), W_OK | X_OK) != 0) {
    throw StoreError("data directory " + dir.string() + " is not writable: " + std::strerror(errno));
  }
}

// ---------------------------------------------------------------------------
// [SECTION] Setting a bad file aside
// ---------------------------------------------------------------------------

// Renames the store file and its companions to <file>.corrupt-<unix time>
// (-wal and -shm keep their suffix, so SQLite still pairs them when someone
// opens the moved file to rescue it). Never deletes anything.
fs::path MoveAside(const fs::path& file) {
  const std::string stamp = std::to_string(static_cast<long long>(std::time(nullptr)));
  fs::path target;
  for (int n = 1;; ++n) {
    target = WithSuffix(file, ".corrupt-" + stamp + (n > 1 ? "-" + std::to_string(n) : ""));
    if (!AnyStoreFileExists(target)) break;
  }
  for (std::string_view suffix : kSideFiles) {
    const fs::path from = WithSuffix(file, suffix);
    if (!Exists(from)) continue;
    std::error_code ec;
    fs::rename(from, WithSuffix(target, suffix), ec);
    if (ec) throw StoreError("cannot move aside unusable store file " + from.string() + ": " + ec.message());
  }
  return target;
}

}  // namespace

// ---------------------------------------------------------------------------
// [SECTION] Opening and checking the file
// ---------------------------------------------------------------------------

Store::Store(const fs::path& dataDir, StoreSync sync) {
  const fs::path dir = dataDir.empty() ? fs::path(".") : dataDir;
  path = dir / kFileName;
  PrepareDirectory(dir);
  try {
    try {
      OpenFile(sync);
    } catch (const BadFile& bad) {
      CloseFile();
      movedAside = MoveAside(path);
      Log("settings store " + path.string() + " was unusable (" + OneLine(bad.what()) + "); moved it to " +
          movedAside.string() + " and started a fresh store");
      OpenFile(sync);
    }
  } catch (const BadFile& bad) {
    CloseFile();
    throw StoreError("settings store " + path.string() + ": a fresh store is unusable too: " + bad.what());
  } catch (...) {
    CloseFile();
    throw;
  }
}

Store::~Store() {
  if (db && PendingWrites() > 0 && !WritePending(kCloseWait)) {
    LogError("settings store " + path.string() + ": " + std::to_string(PendingWrites()) +
             " write(s) could not be saved: " + writeError);
  }
  CloseFile();
}

void Store::OpenFile(StoreSync sync) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (fs::exists(status)) {
    // Not the file's contents at fault: the user can put it right, and moving
    // it aside would hide their progress.
    if (!fs::is_regular_file(status)) throw StoreError("settings store " + path.string() + " is not a regular file");
    if (::access(path.c_str(), R_OK | W_OK) != 0) {
      throw StoreError("settings store " + path.string() + " cannot be read and written: " + std::strerror(errno));
    }
    // Caught before SQLite sees it: with a -wal beside it SQLite would rebuild
    // the -shm of a file that is not even a database.
    if (!HasDatabaseHeader(path)) throw BadFile("not an SQLite database");
  }

  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
  if (rc != SQLITE_OK) Fail(db, rc, path, "open");
  sqlite3_extended_result_codes(db, 1);
  busyDeadline = std::chrono::steady_clock::now() + kOpenWait;
  sqlite3_busy_handler(db, &Store::OnBusy, this);
  // Until the file has passed its checks, closing must not write into it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // Read-only checks first: a file that is not ours must be set aside as found.
  const std::string check = QueryText(db, path, "PRAGMA quick_check");
  if (check != "ok") throw BadFile("quick check: " + check);
  const std::int64_t applicationId = QueryInt(db, path, "PRAGMA application_id");
  const std::int64_t schemaVersion = QueryInt(db, path, "PRAGMA user_version");
  const std::int64_t objects = QueryInt(db, path, "SELECT count(*) FROM sqlite_schema");
  // An empty database is a store whose creation never finished (or a new file).
  const bool empty = objects == 0 && applicationId == 0 && schemaVersion == 0;
  if (!empty) {
    if (applicationId != kApplicationId) throw BadFile("not a settings store: application id " + std::to_string(applicationId));
    if (schemaVersion != kSchemaVersion) throw BadFile("unknown schema version " + std::to_string(schemaVersion));
    const std::string schema = QueryText(db, path, "SELECT group_concat(sql, ';') FROM sqlite_schema");
    if (objects != 1 || schema != std::string("CREATE TABLE ") + kTableBody) throw BadFile("unexpected schema");
  }

  const std::string mode = QueryText(db, path, "PRAGMA journal_mode = WAL");
  if (mode != "wal") throw StoreError("settings store " + path.string() + ": cannot use WAL (journal mode " + mode + ")");
  ExecOrFail(db, path, kSynchronousPragma[sync == StoreSync::Process ? 0 : 1]);
  if (empty) {
    // IF NOT EXISTS: another process may have created it since the checks.
    ExecOrFail(db, path, "BEGIN IMMEDIATE");
    ExecOrFail(db, path, (std::string("CREATE TABLE IF NOT EXISTS ") + kTableBody).c_str());
    ExecOrFail(db, path, ("PRAGMA application_id = " + std::to_string(kApplicationId)).c_str());
    ExecOrFail(db, path, ("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
    ExecOrFail(db, path, "COMMIT");
  }

  LoadCache();
  upsertStatement = Prepare(db, path,
                            "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                            "ON CONFLICT (key) DO UPDATE SET value = excluded.value")
                        .release();
  deleteStatement = Prepare(db, path, "DELETE FROM prefs WHERE key = ?1").release();
  deleteAllStatement = Prepare(db, path, "DELETE FROM prefs").release();
  beginStatement = Prepare(db, path, "BEGIN IMMEDIATE").release();
  commitStatement = Prepare(db, path, "COMMIT").release();
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
}

void Store::LoadCache() {
  cache.Clear();
  StatementPtr statement = Prepare(db, path, "SELECT key, value FROM prefs");
  sqlite3_stmt* row = statement.get();
  int rc;
  while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) throw BadFile("a key that is not text");
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
    switch (sqlite3_column_type(row, 1)) {
      case SQLITE_INTEGER: {
        const std::int64_t number = sqlite3_column_int64(row, 1);
        if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
          throw BadFile("integer out of range under key " + key);
        }
        cache.Set(key, Value(static_cast<std::int32_t>(number)));
        break;
      }
      case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
        cache.Set(key, Value(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 1)))));
        break;
      }
      default:
        throw BadFile("a value that is neither integer nor text under key " + key);
    }
  }
  if (rc != SQLITE_DONE) Fail(db, rc, path, "reading the store");
}

void Store::CloseFile() {
  for (sqlite3_stmt** statement :
       {&upsertStatement, &deleteStatement, &deleteAllStatement, &beginStatement, &commitStatement}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
  sqlite3_close_v2(db);
  db = nullptr;
}

// ---------------------------------------------------------------------------
// [SECTION] Writes
// ---------------------------------------------------------------------------

bool Store::Set(std::string_view key, Value value) {
  // The game rewrites unchanged values often (flags at every start); the disk already has them.
  if (const Value* current = cache.Find(key); !current || !(*current == value)) {
    cache.Set(key, value);
    pendingKeys.insert_or_assign(std::string(key), std::optional<Value>(std::move(value)));
  }
  return Write();
}

bool Store::DeleteKey(std::string_view key) {
  if (cache.Erase(key)) pendingKeys.insert_or_assign(std::string(key), std::optional<Value>());
  return Write();
}

bool Store::DeleteAll() {
  cache.Clear();
  pendingKeys.clear();
  pendingClear = true;
  return Write();
}

bool Store::RetryPending() { return Write(); }

bool Store::Write() {
  if (PendingWrites() == 0) return true;
  if (std::chrono::steady_clock::now() < nextRetry) return false;
  return WritePending(writeWait);
}

bool Store::Flush(std::chrono::microseconds wait) {
  const bool written = PendingWrites() == 0 || WritePending(wait);
  // When the lock could not be had for the writes, the checkpoint would only wait again.
  busyDeadline = std::chrono::steady_clock::now() + (written ? wait : std::chrono::microseconds(0));
  int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  // Another process reading or writing: fold in what it allows; every
  // committed write is in the log either way.
  if ((rc & 0xff) == SQLITE_BUSY) rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) {
    LogError("settings store " + path.string() + ": flush failed: " + OneLine(sqlite3_errmsg(db)));
    return false;
  }
  return written;
}

int Store::OnBusy(void* self, int) {
  if (std::chrono::steady_clock::now() >= static_cast<Store*>(self)->busyDeadline) return 0;
  std::this_thread::sleep_for(std::chrono::microseconds(200));
  return 1;
}

bool Store::Step(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) writeError = OneLine(sqlite3_errmsg(db));
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE;
}

bool Store::StepEntry(std::string_view key, const std::optional<Value>& value) {
  if (value) {
    BindEntry(upsertStatement, key, *value);
    return Step(upsertStatement);
  }
  BindText(deleteStatement, 1, key);
  return Step(deleteStatement);
}

// Only what this store changed is written: keys other processes wrote in the
// meantime stay as they are (unless this store erased everything).
bool Store::WritePending(std::chrono::microseconds wait) {
  const auto now = std::chrono::steady_clock::now();
  busyDeadline = now + wait;
  bool saved;
  if (!pendingClear && pendingKeys.size() == 1) {
    saved = StepEntry(pendingKeys.begin()->first, pendingKeys.begin()->second);
  } else {
    saved = Step(beginStatement) && (!pendingClear || Step(deleteAllStatement));
    for (auto it = pendingKeys.begin(); saved && it != pendingKeys.end(); ++it) saved = StepEntry(it->first, it->second);
    saved = saved && Step(commitStatement);
    if (!saved && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  if (saved) {
    pendingClear = false;
    pendingKeys.clear();
    nextRetry = {};
    retryDelay = std::chrono::milliseconds(0);
    if (failing) Log("settings store " + path.string() + ": the writes kept for later are saved");
    failing = false;
    return true;
  }
  if (!failing) {
    LogError("settings store " + path.string() + ": write failed (" + writeError + "); kept, will retry");
  }
  failing = true;
  retryDelay = std::clamp(retryDelay * 2, kFirstRetryDelay, kLongestRetryDelay);
  nextRetry = now + retryDelay;
  return false;
}

}  // namespace engine
