/*
 * Publishes the settings component through a static pointer and copies the played world and level
 * into GlobalValue. Awake does both once, so world and levelNumber must hold their final values
 * before it runs; later changes to them do not reach GlobalValue. The registration ties each field
 * to the name by which it can be set.
 */
#include "game/level/level_settings.h"

#include "engine/object/registry.h"
#include "game/core/global_value.h"

namespace game {

void LevelSettings::Awake() {
  instance = this;
  // Whoever opened the level (start scene, a map, a level button, a reload),
  // its results are stored under the level that is played.
  GlobalValue::worldPlaying = world;
  GlobalValue::levelPlaying = levelNumber;
}

void LevelSettings::OnDestroy() {
  // If another instance's Awake has already taken over the pointer, destroying this one must not
  // clear it.
  if (instance == this) instance = nullptr;
}

CD_REGISTER_COMPONENT(LevelSettings, "LevelSettings") {
  r.Field("world", &LevelSettings::world);
  r.Field("levelNumber", &LevelSettings::levelNumber);
  r.Field("isFinishWorld", &LevelSettings::isFinishWorld);
  r.Field("theme", &LevelSettings::theme);
  r.Field("star1", &LevelSettings::star1);
  r.Field("star2", &LevelSettings::star2);
  r.Field("star3", &LevelSettings::star3);
  r.Field("bullets", &LevelSettings::bullets);
  r.Field("isWaterLevel", &LevelSettings::isWaterLevel);
  r.Field("isShipLevel", &LevelSettings::isShipLevel);
  r.Field("music", &LevelSettings::music);
  r.Field("background", &LevelSettings::background);
  r.Field("cameraLimitLeft", &LevelSettings::cameraLimitLeft);
  r.Field("cameraLimitDown", &LevelSettings::cameraLimitDown);
  r.Field("cameraLimitUp", &LevelSettings::cameraLimitUp);
  r.Field("cameraOffsetX", &LevelSettings::cameraOffsetX);
  r.Field("cameraOffsetY", &LevelSettings::cameraOffsetY);
  r.Field("backgroundSpeed", &LevelSettings::backgroundSpeed);
  r.Field("mapFile", &LevelSettings::mapFile);
  r.Field("ownMap", &LevelSettings::ownMap);
}

}  // namespace game
