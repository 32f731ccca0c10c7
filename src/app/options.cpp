#include "app/options.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>

namespace app {

std::string DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/castledash";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/castledash";
}

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options o;
  // The prefs tool has its own small grammar; keep it out of CLI11's way.
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args[0] == "prefs") {
    o.prefs = true;
    for (size_t i = 1; i < args.size(); ++i) {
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

  CLI::App cli{"Castle Dash: a side-scrolling auto-runner platformer", "castledash"};
  std::string platform = "desktop", window;
  cli.add_option("--data-dir", o.dataDir, "where the settings store and logs live");
  cli.add_option("--config", o.configFile, "JSON file overriding any subset of the default config");
  cli.add_option("--platform", platform, "desktop or phone")->check(CLI::IsMember({"desktop", "phone"}));
  cli.add_option("--scene", o.scene, "open this scene instead of the start scene");
  cli.add_flag("--headless", o.headless, "no window or audio device; virtual clock");
  cli.add_option("--seconds", o.seconds, "quit after this many seconds")->check(CLI::NonNegativeNumber);
  auto* seedOpt = cli.add_option("--seed", o.seed, "random seed");
  cli.add_option("--script", o.scriptFile, "timed input commands, one per line");
  cli.add_option("--report", o.reportFile, "JSON report written at exit");
  cli.add_option("--screenshot", o.screenshotFile, "PNG of the last frame, written at exit");
  cli.add_option("--watch", o.watch, "add this object path to the report")->take_all()->allow_extra_args(false);
  cli.add_option("--window", window, "window size WxH");
  cli.add_flag("--fullscreen", o.fullscreen, "start fullscreen");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << cli.help();
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    throw InputError(std::string("command line: ") + e.what());
  }
  o.seedGiven = seedOpt->count() > 0;
  o.phone = platform == "phone";
  if (!window.empty()) {
    int w = 0, h = 0;
    char x = 0, extra = 0;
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
