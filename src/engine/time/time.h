#pragma once
// Engine clocks. Game time = real time x global time scale; at scale 0 no physics
// step runs and game-time waits do not expire, while real time always runs.
#include <cstdint>

namespace engine {

class Time {
 public:
  /// Seconds of game time since the run started.
  static double time() { return time_; }
  /// Game seconds of the current frame (inside a physics step: the step length).
  static float deltaTime() { return inStep_ ? fixedDeltaTime() : delta_; }
  /// Physics step length in game seconds (1/60).
  static constexpr float fixedDeltaTime() { return 1.0f / 60.0f; }
  /// Real seconds since start (virtual in headless runs); runs during a pause.
  static double realtimeSinceStartup() { return real_; }
  /// Real seconds of the current frame.
  static float unscaledDeltaTime() { return realDelta_; }
  /// Game seconds since the active scene was loaded.
  static double timeSinceLevelLoad() { return time_ - levelLoadTime_; }
  static float timeScale() { return scale_; }
  /// Sets the global time scale (>= 0).
  static void SetTimeScale(float s) { scale_ = s < 0 ? 0 : s; }
  static int64_t frameCount() { return frames_; }
  static int64_t stepCount() { return steps_; }
  static int targetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // --- driven by the run loop only ---
  /// Starts a frame of `realDt` real seconds; returns the game seconds it holds.
  static float BeginFrame(double realDt);
  static void BeginStep() { inStep_ = true; }
  static void EndStep() { inStep_ = false; ++steps_; }
  static void MarkLevelLoaded() { levelLoadTime_ = time_; }
  static void EndFrame() { ++frames_; }
  static void Reset();

 private:
  static inline double time_ = 0, real_ = 0, levelLoadTime_ = 0;
  static inline float delta_ = 0, realDelta_ = 0, scale_ = 1;
  static inline int64_t frames_ = 0, steps_ = 0;
  static inline bool inStep_ = false;
  static inline int targetFrameRate_ = 60;
};

}  // namespace engine
