#pragma once
// The one sample rate every clip is rendered and stored at.

namespace sfxsynth {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

}  // namespace sfxsynth
