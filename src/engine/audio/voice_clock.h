#pragma once
// Where one playing sound is in its clip. Audio runs on real time: the global
// time scale never slows or pauses it (the game pauses music itself). The same
// clock serves headless runs and the device, so both report the same state.
#include <algorithm>
#include <cmath>

namespace engine {

struct VoiceClock {
  double length = 0;   ///< clip length in seconds
  bool loop = false;
  double played = 0;   ///< seconds played before `since`
  double since = 0;    ///< real seconds at the last start or resume
  bool paused = false;

  /// A clock started at real time `now`.
  static VoiceClock StartedAt(double now, double length, bool loop) {
    VoiceClock c;
    c.length = length;
    c.loop = loop;
    c.since = now;
    return c;
  }
  /// Total seconds played at real time `now`, every loop counted.
  double Elapsed(double now) const { return paused ? played : played + std::max(0.0, now - since); }
  /// A clip played once has reached its end.
  bool Finished(double now) const { return !loop && Elapsed(now) >= length; }
  /// Seconds into the clip: wraps when looping; 0 once a clip played once has ended.
  double Position(double now) const {
    double e = Elapsed(now);
    if (loop) return length > 0 ? std::fmod(e, length) : 0.0;
    return e >= length ? 0.0 : e;
  }
  /// Freezes the position (no effect when already paused).
  void Pause(double now) {
    if (paused) return;
    played = Elapsed(now);
    paused = true;
  }
  /// Continues from the frozen position (no effect unless paused).
  void Resume(double now) {
    if (!paused) return;
    since = now;
    paused = false;
  }
};

}  // namespace engine
