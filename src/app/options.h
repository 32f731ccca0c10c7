#pragma once
// The command line of the game.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

/// Bad input from outside: the message names file, line and field. Exit status 2.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Options {
  std::string dataDir;
  std::string configFile;
  bool phone = false;
  std::string scene;
  bool headless = false;
  std::optional<double> seconds;
  uint64_t seed = 1;
  bool seedGiven = false;
  std::string scriptFile;
  std::string reportFile;
  std::string screenshotFile;
  std::vector<std::string> watch;
  int windowWidth = 0, windowHeight = 0;
  bool fullscreen = false;
  // `prefs` subcommand
  bool prefs = false;
  std::vector<std::string> prefsArgs;
};

/// Parses argv; throws InputError on bad input. Returns nullopt after --help.
std::optional<Options> ParseOptions(int argc, char** argv);
/// $XDG_DATA_HOME/castledash, else ~/.local/share/castledash.
std::string DefaultDataDir();

}  // namespace app
