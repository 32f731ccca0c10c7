#pragma once
// Note and chord names, as the recipes and the music patterns write them.
#include <optional>
#include <string_view>
#include <vector>

namespace sfxsynth {

/// MIDI number of a name like "C4", "F#5" or "Bb3" (C4 = 60); nullopt when malformed.
std::optional<int> ParseNote(std::string_view name);

/// Hz of a (possibly fractional) MIDI number; A4 = 69 = 440 Hz.
double MidiHz(double midi);

/// Hz of a note name; throws std::invalid_argument on a typo so a bad recipe fails the build.
double Hz(std::string_view name);

struct Chord {
  int root = 0;                ///< pitch class 0..11 (C = 0)
  std::vector<int> intervals;  ///< semitones above the root, starting with 0
};

/// "C", "Am", "G7", "Fmaj7", "Dm7", "Esus4", "Bdim", "Caug", "Cadd9", "C6"; nullopt otherwise.
std::optional<Chord> ParseChord(std::string_view name);

}  // namespace sfxsynth
