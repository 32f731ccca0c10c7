#pragma once
// Scripted input for tests and demos: one command a line,
//   <seconds> <command> [args]      # comment
// times in real (virtual) seconds since start.
#include <string>
#include <vector>

namespace app {

struct ScriptCommand {
  double time = 0;
  int line = 0;
  enum Kind { kKey, kTap, kTouch, kPress, kRelease, kClick, kScreenshot, kReport, kQuit } kind = kQuit;
  std::string name;  // key name, object path or file
  bool down = false;
  float x = 0, y = 0;
};

/// Parses a script; throws InputError naming file and line.
std::vector<ScriptCommand> ParseScript(const std::string& text, const std::string& file);
std::vector<ScriptCommand> LoadScript(const std::string& file);

}  // namespace app
