#pragma once
// `castledash prefs list [--json]|get KEY|set KEY VALUE|erase [--data-dir DIR]`:
// inspect and edit the settings store from the command line.
#include <iosfwd>
#include <string>
#include <vector>

namespace engine {

/// Exit statuses of RunPrefsCommand.
enum PrefsExit : int {
  kPrefsOk = 0,
  kPrefsAbsent = 1,       ///< `get` of a key that is not stored
  kPrefsUsage = 2,        ///< bad command line
  kPrefsStoreFailed = 3,  ///< the store could not be opened or written
};

/// Runs one prefs command on the store in dataDir and returns the exit status.
/// args are the words after "prefs" (a leading "prefs" is skipped, and a
/// "--data-dir DIR" among them overrides dataDir).
///   list           one KEY<TAB>VALUE line per key, sorted by key; tabs, line
///                  breaks and backslashes in either are written as C escapes
///   list --json    one JSON object, key to integer or string
///   get KEY        the value alone; nothing and exit 1 when absent
///   set KEY VALUE  an integer when VALUE is a 32-bit integer literal
///                  (optional sign, digits, in range), else a string
///   erase          erases every key
/// list and get create nothing when there is no store file yet.
int RunPrefsCommand(const std::vector<std::string>& args, const std::string& dataDir, std::ostream& out,
                    std::ostream& err);

}  // namespace engine
