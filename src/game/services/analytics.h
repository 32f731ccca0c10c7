#pragma once
// The two analytics SDKs the game reports to: an event SDK (named events with
// text or integer parameters) and a progression SDK (start, complete, fail).
// The sink records each call in the run's events and appends it as a JSON
// line to <data dir>/analytics.jsonl; tests install their own sink.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace game {

enum class GAProgressionStatus : int32_t { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

struct AnalyticsParam {
  std::string name;
  std::variant<std::string, int64_t> value;
};

/// The event SDK's predefined names for the roles the game uses.
namespace analytics_names {
inline constexpr const char* kLevelStart = "level_start";
inline constexpr const char* kTutorialComplete = "tutorial_complete";
inline constexpr const char* kLevelEnd = "level_end";
inline constexpr const char* kLevelUp = "level_up";
inline constexpr const char* kLevelName = "level_name";
inline constexpr const char* kSuccess = "success";
inline constexpr const char* kCharacter = "character";
inline constexpr const char* kLevel = "level";
}  // namespace analytics_names

class Analytics {
 public:
  static void LogEvent(const std::string& name, const std::vector<AnalyticsParam>& params = {});
  static void Progression(GAProgressionStatus status, const std::string& name);
  /// Safe from any thread (the dependency check's continuation may run on a worker).
  static void SetCollectionEnabled(bool on) { collecting_ = on; }
  static bool collectionEnabled() { return collecting_; }
  /// Checks, on a worker, what the event sink depends on (its file in the data
  /// directory, made when missing), then runs `then` there with whatever result.
  static void CheckAndFixDependenciesAsync(std::function<void()> then);
  /// Waits for a running dependency check (shutdown, tests).
  static void WaitForDependencyCheck();

  struct Sink {
    std::function<void(const std::string&, const std::vector<AnalyticsParam>&)> event;
    std::function<void(GAProgressionStatus, const std::string&)> progression;
  };
  /// Replaces the recording sink (tests); an empty sink restores the default.
  static void SetSink(Sink s);

 private:
  static inline std::atomic<bool> collecting_{true};
};

}  // namespace game
