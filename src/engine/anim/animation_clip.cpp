/*
 * Finds the value of a keyframe track at a given time by binary search over its ascending key
 * times.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>

namespace engine {

int AnimTrack::Dims() const {
  switch (property) {
    case TrackProperty::Position: case TrackProperty::Scale: return 2;
    case TrackProperty::Color: return 4;
    default: return 1;
  }
}

int AnimTrack::KeyAt(float time) const {
  auto it = std::upper_bound(times.begin(), times.end(), time);
  return it == times.begin() ? 0 : static_cast<int>(it - times.begin()) - 1;
}

void AnimTrack::Sample(float time, float* out) const {
  const int d = Dims();
  const size_t n = times.size();
  if (n == 0) return;
  // Finds the first key later than time. With keys at 0, 1 and 3 and time 2, hi is 2, lo is 1 and
  // the blend is halfway before easing. Of two keys at the same time, the later one wins.
  auto it = std::upper_bound(times.begin(), times.end(), time);
  size_t hi = static_cast<size_t>(it - times.begin());
  if (hi == 0 || hi == n || stepped) {
    size_t k = hi == 0 ? 0 : hi - 1;
    for (int i = 0; i < d; ++i) out[i] = values[k * d + i];
    return;
  }
  size_t lo = hi - 1;
  float span = times[hi] - times[lo];
  float f = span > 0 ? Evaluate(ease, (time - times[lo]) / span) : 1.0f;
  for (int i = 0; i < d; ++i) out[i] = Lerp(values[lo * d + i], values[hi * d + i], f);
}

}  // namespace engine
