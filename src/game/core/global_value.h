#pragma once
// Process-wide values that survive scene loads but not a restart.
namespace game {

class GlobalValue {
 public:
  static inline bool isSound = true;
  static inline bool isMusic = true;
  static inline int levelPlaying = 1;
  static inline int worldPlaying = 1;
  static inline bool checkpoint = false;
  static inline bool isUsingJetpack = false;
  static inline int checkpointstars = 0;
  static inline int checkpointbullet = 0;
  static inline int checkpointscore = 0;
  static inline bool canSelectLevel = true;
  static constexpr int TOTAL_LEVELS = 60;

  /// Back to the values of a fresh process (tests only).
  static void ResetForTests();
};

}  // namespace game
