/*
 * Turns the argument list into one Options value, or an InputError that tells what was wrong. A
 * command line whose first word is `prefs` is split by hand and returns early. Any other goes
 * through the flag check, then CLI11, then strict parsers for the seconds, seed and window size,
 * which CLI11 only stores as text. Both paths end by filling an empty data directory from the
 * environment.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <string_view>

namespace app {
namespace {

// Every option that takes a value. CLI11 would take the next word as the
// value even when it is another flag ("--watch --headless" watching an
// object called "--headless" and opening a window); none of our values
// starts with "--", so such a word is refused instead.
constexpr std::string_view kValueOptions[] = {"--data-dir", "--config", "--platform", "--scene",
                                              "--seconds",  "--seed",   "--script",   "--report",
                                              "--screenshot", "--watch", "--window"};

// Only the separate-word form is matched: `--seconds=5` equals no entry in the list and passes.
// This has to run before cli.parse, which would take the flag as the value.
void CheckValuesAreNotFlags(const std::vector<std::string>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    bool takesValue = false;
    for (std::string_view o : kValueOptions) takesValue |= args[i] == o;
    if (!takesValue) continue;
    if (i + 1 == args.size()) throw InputError("command line: " + args[i] + " needs a value");
    if (args[i + 1].rfind("--", 0) == 0)
      throw InputError("command line: " + args[i] + " needs a value, got the flag '" + args[i + 1] + "'");
    ++i;
  }
}

double ParseSeconds(const std::string& text) {
  double s = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, s);
  // from_chars stops at the first character it can't use, so `5s` parses as 5 and fails on ptr !=
  // end. It accepts `inf` and `nan`, hence the isfinite test.
  if (ec != std::errc() || ptr != end || !std::isfinite(s) || s < 0)
    throw InputError("command line: --seconds: expected a number of seconds >= 0, got '" + text + "'");
  return s;
}

uint64_t ParseSeed(const std::string& text) {
  uint64_t n = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, n);
  if (text.empty() || text[0] < '0' || text[0] > '9' || ec != std::errc() || ptr != end)
    throw InputError("command line: --seed: expected an integer 0..18446744073709551615, got '" + text + "'");
  return n;
}

}  // namespace

std::string DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/castledash";
  const char* home = std::getenv("HOME");
  // Without HOME the result is relative to the working directory.
  return std::string(home && *home ? home : ".") + "/.local/share/castledash";
}

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options o;
  // The prefs tool has its own small grammar; keep it out of CLI11's way.
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "prefs") {
    o.prefs = true;
    for (size_t i = 1; i < args.size(); ++i) {
      // --data-dir may stand anywhere after `prefs`; the other words keep their order for the
      // prefs tool, which does its own checking.
      if (args[i] == "--data-dir") {
        if (i + 1 >= args.size()) throw InputError("command line: --data-dir needs a directory");
        o.dataDir = args[++i];
      } else {
        o.prefsArgs.push_back(args[i]);
      }
    }
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
    return o;
  }

  CheckValuesAreNotFlags(args);
  CLI::App cli{"Castle Dash: a side-scrolling auto-runner platformer", "castledash"};
  std::string platform = "desktop", window, seconds, seed;
  cli.add_option("--data-dir", o.dataDir, "where the settings store and logs live");
  cli.add_option("--config", o.configFile, "JSON file overriding any subset of the default config");
  cli.add_option("--platform", platform, "desktop or phone")->check(CLI::IsMember({"desktop", "phone"}));
  cli.add_option("--scene", o.scene, "open this scene instead of the start scene");
  cli.add_flag("--headless", o.headless, "no window or audio device; virtual clock");
  auto* secondsOpt = cli.add_option("--seconds", seconds, "quit after this many seconds");
  auto* seedOpt = cli.add_option("--seed", seed, "random seed, 0..2^64-1");
  cli.add_option("--script", o.scriptFile, "timed input commands, one per line");
  cli.add_option("--report", o.reportFile, "JSON report written at exit");
  cli.add_option("--screenshot", o.screenshotFile, "PNG of the last frame, written at exit");
  // Each --watch takes one path, and repeating the option adds to the list.
  cli.add_option("--watch", o.watch, "add this object path to the report")->take_all()->allow_extra_args(false);
  cli.add_option("--window", window, "window size WxH");
  cli.add_flag("--fullscreen", o.fullscreen, "start fullscreen");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp derives from ParseError, so its handler must stay first or --help would end as
    // an InputError.
    std::cout << cli.help();
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    throw InputError(std::string("command line: ") + e.what());
  }
  if (secondsOpt->count() > 0) o.seconds = ParseSeconds(seconds);
  // Kept apart from the value because an explicit `--seed 1` equals the default; Run seeds from
  // the clock when no seed was given.
  o.seedGiven = seedOpt->count() > 0;
  if (o.seedGiven) o.seed = ParseSeed(seed);
  o.phone = platform == "phone";
  if (!window.empty()) {
    int w = 0, h = 0;
    char x = 0, extra = 0;
    // Exactly three conversions must succeed: `1280x720` gives 3, `1280` gives 1, and `1280x720p`
    // gives 4 because the trailing %c catches the extra character. The count is tested first, so
    // the sizes are compared only once they have been read.
    if (std::sscanf(window.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w < 64 ||
        h < 64 || w > 16384 || h > 16384)
      throw InputError("command line: --window: expected WxH (e.g. 1280x720), got '" + window + "'");
    o.windowWidth = w;
    o.windowHeight = h;
  }
  if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
  return o;
}

}  // namespace app
