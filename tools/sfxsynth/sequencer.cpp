/*
 * Turns text patterns into timed tones and renders them as one loop. PartTones cycles a part's
 * tokens over the song's steps, places each step on a whole frame and copies instrument or drum
 * layers into tones, with chord parts taking their harmony from ChordSlots. RenderSong renders
 * each part to its own line, mixes the lines into a dry and an echo-send buffer, then adds the
 * echo, folds the tail and masters, in that order. Malformed tokens end in std::invalid_argument
 * through Fail.
 */
#include "sfxsynth/sequencer.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

#include "sfxsynth/audio_format.h"
#include "sfxsynth/loop.h"
#include "sfxsynth/master.h"
#include "sfxsynth/note.h"
#include "sfxsynth/rng.h"

namespace sfxsynth {
namespace {

struct Step {
  std::string body;  // the token without its velocity mark
  double velocity = 0.8;
};

Step ParseStep(const std::string& token) {
  Step step{token, 0.8};
  // Just one trailing mark is stripped: "C5!" gives "C5" at 1.0, while "C5!!" leaves "C5!", which
  // ParseNote rejects.
  if (!token.empty() && (token.back() == '!' || token.back() == '?')) {
    step.velocity = token.back() == '!' ? 1.0 : 0.5;
    step.body.pop_back();
  }
  return step;
}

[[noreturn]] void Fail(const std::string& what, const std::string& token) {
  throw std::invalid_argument(what + " '" + token + "'");
}

// The chord sounding in each chord slot of the song.
std::vector<Chord> ChordSlots(const Song& song) {
  const auto tokens = PatternTokens(song.chords);
  std::vector<Chord> slots;
  if (tokens.empty()) return slots;
  const int count = song.bars * song.chordsPerBar;
  for (int i = 0; i < count; ++i) {
    const std::string& token = tokens[static_cast<size_t>(i) % tokens.size()];
    if (token == "-") {
      if (slots.empty()) Fail("chord line starts with a hold", token);
      slots.push_back(slots.back());
      continue;
    }
    const auto chord = ParseChord(token);
    if (!chord) Fail("bad chord", token);
    slots.push_back(*chord);
  }
  return slots;
}

// The second modulo is needed because C++ remainders keep the sign: for pitch class 9 and floor
// 50, -41 % 12 is -5, which becomes 7, giving note 57.
int AtOrAbove(int pitchClass, int floor) { return floor + ((pitchClass - floor) % 12 + 12) % 12; }

// MIDI notes of a chord-degree token over `chord`, its root voiced at or above `floor`.
std::vector<int> DegreeNotes(const std::string& body, const Chord& chord, int floor) {
  if (body == "c") {
    std::vector<int> notes;
    // Each tone is folded into the octave above the floor by itself, so the chord may come out
    // inverted: Am over floor 48 gives 57, 48, 52, sorted to 48, 52, 57.
    for (int iv : chord.intervals) notes.push_back(AtOrAbove((chord.root + iv) % 12, floor));
    std::sort(notes.begin(), notes.end());
    return notes;
  }
  std::string digits = body;
  int shift = 0;
  if (!digits.empty() && digits[0] == '_') {
    shift = -12;
    digits.erase(0, 1);
  }
  const auto& iv = chord.intervals;
  // Degrees index the interval list, so "3" on a sus4 chord plays its fourth, and "7" on a triad
  // falls back to the octave.
  const auto tone = [&](size_t i) { return i < iv.size() ? iv[i] : 12; };
  int offset = 0;
  if (digits == "1") offset = 0;
  else if (digits == "3") offset = tone(1);
  else if (digits == "5") offset = tone(2);
  else if (digits == "7") offset = tone(3);
  else if (digits == "8") offset = 12;
  else if (digits == "9") offset = 14;
  else if (digits == "10") offset = tone(1) + 12;
  else if (digits == "12") offset = tone(2) + 12;
  else Fail("bad chord degree", body);
  // The floor applies to the root before the offsets: "_5" on C with floor 48 gives 48 + 7 - 12 =
  // 43.
  return {AtOrAbove(chord.root, floor) + offset + shift};
}

}  // namespace

std::vector<std::string> PatternTokens(const std::string& pattern) {
  std::istringstream in(pattern);
  std::vector<std::string> tokens;
  for (std::string token; in >> token;) {
    if (token != "|") tokens.push_back(token);
  }
  return tokens;
}

int64_t BarFrames(const Song& song) {
  const double frames = song.beatsPerBar * 60.0 / song.bpm * kSampleRate;
  // Rounds to the nearest multiple of 48, so 100 frames become 96; the minimum keeps a bar from
  // becoming empty.
  return std::max<int64_t>(48, std::llround(frames / 48.0) * 48);
}

double SongSeconds(const Song& song) {
  return static_cast<double>(song.bars * BarFrames(song)) / kSampleRate;
}

std::vector<Tone> PartTones(const Song& song, const Part& part) {
  const auto tokens = PatternTokens(part.pattern);
  std::vector<Tone> out;
  if (tokens.empty()) return out;
  if (part.stepsPerBar <= 0) Fail("steps per bar must be positive", part.pattern);
  const int64_t bar = BarFrames(song);
  const int64_t spb = part.stepsPerBar;
  const int total = song.bars * part.stepsPerBar;
  const int64_t swing = std::llround(song.swing * static_cast<double>(bar) / static_cast<double>(spb));
  // Whole frames, in integers: a step lands on the same frame in every repeat of the loop.
  const auto stepTime = [&](int s) {
    // Adding half the divisor rounds to the nearest frame: a bar of 480 with 7 steps puts step 1
    // at 967 / 14 = 69. Swing delays just the odd steps.
    const int64_t frame = (2 * s * bar + spb) / (2 * spb) + (s % 2 == 1 ? swing : 0);
    return static_cast<double>(frame) / kSampleRate;
  };
  const auto tokenAt = [&](int s) -> const std::string& {
    return tokens[static_cast<size_t>(s) % tokens.size()];
  };
  const std::vector<Chord> chords = part.kind == PartKind::Chord ? ChordSlots(song) : std::vector<Chord>{};
  if (part.kind == PartKind::Chord && chords.empty()) Fail("chord part without chords", part.pattern);

  const auto place = [&](Tone tone, double start, double velocity, int step, size_t layer) {
    tone.start += start;
    tone.volume *= velocity * part.volume;
    tone.pan = std::clamp(tone.pan + part.pan, -1.0, 1.0);
    // Seeded by the place in the pattern, not in the song, so every repeat sounds the same.
    tone.seed = MixSeed(part.seed, static_cast<uint64_t>(step) % tokens.size(), layer);
    return tone;
  };

  for (int s = 0; s < total; ++s) {
    const std::string& token = tokenAt(s);
    // Holds reached here add nothing: a note has already counted those that follow it, and after a
    // rest or a drum hit they are silent.
    if (token == "." || token == "-") continue;
    const Step step = ParseStep(token);
    const double start = stepTime(s);

    if (part.kind == PartKind::Drums) {
      std::istringstream hits(step.body);
      for (std::string hit; std::getline(hits, hit, '+');) {
        if (hit.size() != 1) Fail("bad drum hit", token);
        const auto voice = song.kit.voices.find(hit[0]);
        if (voice == song.kit.voices.end()) Fail("no drum for", hit);
        const double velocity = step.velocity * (hit[0] == 'h' && s % 2 == 1 ? 0.6 : 1.0);
        for (size_t l = 0; l < voice->second.size(); ++l) {
          out.push_back(place(voice->second[l], start, velocity, s, l));
        }
      }
      continue;
    }

    // The scan runs on into the pattern's next repeat but stops at the song's end, so a last note
    // is not tied over the loop point.
    int held = 1;
    while (s + held < total && tokenAt(s + held) == "-") ++held;
    const double seconds = stepTime(s + held) - start;
    std::vector<int> notes;
    if (part.kind == PartKind::Melody) {
      const auto midi = ParseNote(step.body);
      if (!midi) Fail("bad note", token);
      notes.push_back(*midi);
    } else {
      // Integer division picks the chord at the note's start: with 8 steps and 2 chords per bar,
      // step 11 gives 22 / 8 = slot 2. A held note keeps that chord.
      const auto slot = static_cast<size_t>(s * song.chordsPerBar / part.stepsPerBar);
      notes = DegreeNotes(step.body, chords[std::min(slot, chords.size() - 1)], part.floor);
    }
    for (int midi : notes) {
      const double hz = MidiHz(midi);
      for (size_t l = 0; l < part.instrument.layers.size(); ++l) {
        Tone tone = part.instrument.layers[l];
        tone.length = part.gate * seconds;
        tone.freq *= hz;
        if (tone.freqEnd > 0.0) tone.freqEnd *= hz;
        // The MIDI number goes above the low byte, so the same layer gets a different seed input
        // for each note of a chord.
        out.push_back(place(std::move(tone), start, step.velocity, s, l ^ (static_cast<size_t>(midi) << 8)));
      }
    }
  }
  return out;
}

Buffer RenderSong(const Song& once, int repeats) {
  Song song = once;
  song.bars *= repeats;  // every pattern and the chord line cycle on through the extra bars
  const auto loop = static_cast<size_t>(song.bars * BarFrames(song));
  Buffer dry(2, loop), send(2, loop);
  bool anySend = false;
  for (const Part& part : song.parts) {
    Buffer line(2, loop);
    for (const Tone& tone : PartTones(song, part)) RenderTone(tone, line);
    dry.Mix(line, 1.0);
    if (part.send > 0.0) {
      send.Mix(line, part.send);
      anySend = true;
    }
  }
  if (anySend && song.echo.mix > 0.0) {
    // Room for the echo tail is made before folding, so late echoes also wrap onto the loop's
    // start.
    dry.EnsureFrames(std::max(dry.Frames(), send.Frames()) +
                     static_cast<size_t>(EchoTail(song.echo) * kSampleRate));
    send.EnsureFrames(dry.Frames());
    ApplyEcho(song.echo, send, dry);
  }
  FoldLoop(dry, loop);
  Master(dry, song.drive, song.peak);
  // Start on a quiet frame within the first 20 ms, so the very first play does not click.
  RotateToQuietStart(dry, kSampleRate / 50);
  return dry;
}

}  // namespace sfxsynth
