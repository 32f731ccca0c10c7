#pragma once
// An animation clip: keyframe tracks over time on the animated object or on a
// descendant, plus events that call methods by name at given times. Clips are
// immutable data shared by every animator that plays them.
#include "engine/core/math.h"
#include "engine/object/variant.h"
#include "engine/tween/ease.h"

#include <string>
#include <vector>

namespace engine {

/// What a track drives on its target object.
enum class TrackProperty {
  Position,  // local position, world units (2 values)
  Rotation,  // local z rotation, degrees (1 value)
  Scale,     // local scale (2 values)
  Color,     // tint through IAnimSprite (4 values, 0..1)
  Sprite,    // picture name through IAnimSprite (stepped)
  Active,    // the target's active flag (stepped)
};

/// One property of one object over time. Keys are sorted by time.
struct AnimTrack {
  int path = 0;  // index into the controller's path table; path 0 is the animated object itself
  TrackProperty property = TrackProperty::Position;
  bool stepped = false;     // hold each key until the next (always true for Sprite and Active)
  Ease ease = Ease::Linear; // shapes the blend between two keys of a non-stepped track
  std::vector<float> times;           // seconds from the clip's start, ascending
  std::vector<float> values;          // Dims() floats per key (not used by Sprite)
  std::vector<std::string> sprites;   // one name per key (Sprite only)

  /// Floats per key: 2 for Position and Scale, 4 for Color, 1 otherwise.
  int Dims() const;
  /// Writes the value at `time` seconds into out[0..Dims()); held flat before the first and after the last key.
  void Sample(float time, float* out) const;
  /// The key index in force at `time` (stepped lookup); 0 before the first key.
  int KeyAt(float time) const;
};

/// A method called by name (SendMessage) on the animated object when playback passes `time`.
struct AnimEvent {
  float time = 0;  // seconds from the clip's start
  std::string method;
  Variant arg;
};

struct AnimationClip {
  std::string name;
  float length = 0;  // seconds; one loop
  bool loop = false;
  std::vector<AnimTrack> tracks;
  std::vector<AnimEvent> events;  // sorted by time

  /// The length used to normalise time: never zero, so a one-pose clip ends at once.
  float SafeLength() const { return length > kMinLength ? length : kMinLength; }
  static constexpr float kMinLength = 1.0f / 600.0f;
};

}  // namespace engine
