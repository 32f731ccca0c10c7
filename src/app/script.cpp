/*
 * Turns the text of an input script into a list of commands in time order, or throws InputError at
 * the first line it cannot accept. LoadScript reads the file into one string and passes it to
 * ParseScript, which cuts comments, splits each line into words, checks them and stores one
 * command per line. No state is kept between calls, and the commands are only described here, not
 * carried out.
 */
#include "app/script.h"

#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace app {
namespace {

// Finite numbers only: "nan" would never come due, "inf" never either.
bool ParseNumber(const std::string& s, double& out) {
  // The end pointer must reach the end of the word, so "1.5s" fails instead of reading as 1.5.
  const char* b = s.data();
  const char* e = s.data() + s.size();
  auto r = std::from_chars(b, e, out);
  return r.ec == std::errc() && r.ptr == e && std::isfinite(out);
}

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

}  // namespace

std::vector<ScriptCommand> ParseScript(const std::string& text, const std::string& file) {
  std::vector<ScriptCommand> out;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    // A '#' starts a comment even inside a word, so names and paths in a script cannot contain
    // one.
    auto hash = raw.find('#');
    std::string line = hash == std::string::npos ? raw : raw.substr(0, hash);
    auto words = Split(line);
    if (words.empty()) continue;
    // Throws, so the code after a failed check does not run: words[1] and args[1] are read only
    // once the size tests have passed.
    auto fail = [&](const std::string& why) -> void {
      throw InputError(file + ":" + std::to_string(lineNo) + ": " + why);
    };
    ScriptCommand c;
    c.line = lineNo;
    if (!ParseNumber(words[0], c.time) || c.time < 0) fail("expected a time in seconds, got '" + words[0] + "'");
    if (words.size() < 2) fail("missing command");
    const std::string& cmd = words[1];
    auto args = std::vector<std::string>(words.begin() + 2, words.end());
    auto num = [&](const std::string& s, float& v) {
      double d;
      if (!ParseNumber(s, d) || std::abs(d) > 1e6) fail("expected a number of pixels, got '" + s + "'");
      v = static_cast<float>(d);
    };
    auto updown = [&](const std::string& s) {
      if (s == "down") return true;
      if (s == "up") return false;
      fail("expected down or up, got '" + s + "'");
      // Not reached, as fail throws; it only gives the lambda a value on this path.
      return false;
    };
    // Joins the words with single spaces, so a run of spaces inside a name shrinks to one.
    auto rest = [&](size_t from) {
      std::string s;
      for (size_t i = from; i < args.size(); ++i) s += (i > from ? " " : "") + args[i];
      return s;
    };
    if (cmd == "key") {
      // The last word is the state and the words before it are the name: "key left shift down"
      // gives the name "left shift".
      if (args.size() < 2) fail("usage: key NAME down|up");
      c.kind = ScriptCommand::kKey;
      c.down = updown(args.back());
      args.pop_back();
      c.name = rest(0);
    } else if (cmd == "tap") {
      if (args.size() != 2) fail("usage: tap X Y");
      c.kind = ScriptCommand::kTap;
      num(args[0], c.x);
      num(args[1], c.y);
    } else if (cmd == "touch") {
      if (args.size() != 3) fail("usage: touch X Y down|up");
      c.kind = ScriptCommand::kTouch;
      num(args[0], c.x);
      num(args[1], c.y);
      c.down = updown(args[2]);
    } else if (cmd == "press" || cmd == "release" || cmd == "click") {
      if (args.empty()) fail("usage: " + cmd + " PATH");
      c.kind = cmd == "press" ? ScriptCommand::kPress : cmd == "release" ? ScriptCommand::kRelease : ScriptCommand::kClick;
      c.name = rest(0);
    } else if (cmd == "screenshot" || cmd == "report") {
      if (args.size() != 1) fail("usage: " + cmd + " FILE");
      c.kind = cmd == "screenshot" ? ScriptCommand::kScreenshot : ScriptCommand::kReport;
      c.name = args[0];
    } else if (cmd == "quit") {
      if (!args.empty()) fail("quit takes no arguments");
      c.kind = ScriptCommand::kQuit;
    } else {
      fail("unknown command '" + cmd + "'");
    }
    out.push_back(std::move(c));
  }
  // Lines may be written in any order; the stable sort keeps file order for commands that share a
  // time.
  std::stable_sort(out.begin(), out.end(), [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
  return out;
}

std::vector<ScriptCommand> LoadScript(const std::string& file) {
  std::error_code ec;
  // Some platforms let a directory be opened as a file. With the error_code a missing file does
  // not throw here and is reported by the open below.
  if (std::filesystem::is_directory(file, ec)) throw InputError(file + ": is a directory, not a script");
  std::ifstream in(file);
  if (!in) throw InputError(file + ": cannot read script");
  std::stringstream ss;
  ss << in.rdbuf();
  if (in.bad()) throw InputError(file + ": cannot read script");
  return ParseScript(ss.str(), file);
}

}  // namespace app
