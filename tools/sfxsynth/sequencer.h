#pragma once
// A small step sequencer for the music. A song is a chord progression and a few parts (melody,
// chord-following bass/arpeggio/stab lines, drums), each a text pattern of steps that repeats
// until the song's bars are filled. One loop is rendered, with ringing tails folded onto its start.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sfxsynth/buffer.h"
#include "sfxsynth/echo.h"
#include "sfxsynth/tone.h"

namespace sfxsynth {

/// A melodic voice made of layered tones. A layer's freq and freqEnd are ratios to the played
/// note's pitch, its start is an offset from the note, and its length is replaced by the gate.
struct Instrument {
  std::vector<Tone> layers;
};

/// Drum voices by pattern letter; their tones keep their own pitches and lengths.
struct DrumKit {
  std::map<char, std::vector<Tone>> voices;
};

enum class PartKind {
  Melody,  ///< note names: "C5", "F#4", "Bb3"
  Chord,   ///< degrees of the current chord: 1 3 5 7 8 9 10 12, "_" before = an octave down,
           ///< "c" = the whole chord in close position
  Drums,   ///< kit letters, several at once joined by "+": "k+h"
};

/// One line of the arrangement. Tokens are separated by spaces, one token per step: "." rests,
/// "-" holds the previous note, "|" is ignored (bar lines for the reader). A note may end in "!"
/// (accent) or "?" (ghost). Off-beat hats ("h" on odd steps) are played softer on their own.
struct Part {
  PartKind kind = PartKind::Melody;
  Instrument instrument;
  std::string pattern;
  int stepsPerBar = 8;
  int floor = 48;      ///< chord parts: the chord's root (or the whole chord) sits at/above this MIDI note
  double gate = 0.85;  ///< share of a note's length that the key is held
  double volume = 1.0;
  double pan = 0.0;
  double send = 0.0;  ///< level into the song's echo
  uint64_t seed = 1;
};

struct Song {
  double bpm = 120.0;
  int beatsPerBar = 4;
  int bars = 16;
  std::string chords;  ///< chord names, `chordsPerBar` tokens per bar, "-" keeps the chord
  int chordsPerBar = 1;
  double swing = 0.0;  ///< share of a step by which every odd step comes late
  DrumKit kit;
  std::vector<Part> parts;
  Echo echo;
  double drive = 1.2;
  double peak = 0.8;
};

/// Frames in one bar: the tempo is nudged (by well under 0.1%) so a bar is a whole number of
/// frames divisible by 48, which puts every step of every loop on the same whole frame.
int64_t BarFrames(const Song& song);

/// Seconds in one loop of the song.
double SongSeconds(const Song& song);

/// The tones `part` plays over the whole song, in time order per step. Throws
/// std::invalid_argument on a malformed pattern or chord.
std::vector<Tone> PartTones(const Song& song, const Part& part);

/// One seamless stereo loop of the song, mastered; with `repeats` > 1, that many loops played
/// without a break.
Buffer RenderSong(const Song& song, int repeats = 1);

/// Splits a pattern into step tokens ("|" dropped).
std::vector<std::string> PatternTokens(const std::string& pattern);

}  // namespace sfxsynth
