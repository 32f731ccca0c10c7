/*
 * Puts the mutable statics back to their in-class initial values; keep the two lists matching.
 */
#include "game/core/global_value.h"

namespace game {

void GlobalValue::ResetForTests() {
  isSound = true;
  isMusic = true;
  levelPlaying = 1;
  worldPlaying = 1;
  checkpoint = false;
  isUsingJetpack = false;
  checkpointstars = 0;
  checkpointbullet = 0;
  checkpointscore = 0;
  canSelectLevel = true;
}

}  // namespace game
