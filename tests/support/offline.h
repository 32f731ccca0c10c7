#pragma once
// Tests never reach outside this machine: a run without a --config of its own
// gets assets/config/offline.json, which points the connectivity probes at a
// closed local port. Tests that pass their own --config set the probes themselves.
#include <string>

namespace testsupport {

inline std::string OfflineConfigArg(const std::string& args) {
  if (args.find("--config") != std::string::npos || args.rfind("prefs", 0) == 0) return "";
  return std::string(" --config ") + CD_TEST_DIR + "/../assets/config/offline.json";
}

}  // namespace testsupport
