#include "sfxsynth/note.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace sfxsynth {
namespace {

// Pitch class of a letter plus accidental; `used` tells how many characters it took.
std::optional<int> PitchClass(std::string_view s, size_t& used) {
  static constexpr int kLetters[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (s.empty() || s[0] < 'A' || s[0] > 'G') return std::nullopt;
  int pc = kLetters[s[0] - 'A'];
  used = 1;
  if (s.size() > 1 && (s[1] == '#' || s[1] == 'b')) {
    pc += s[1] == '#' ? 1 : -1;
    used = 2;
  }
  return (pc + 12) % 12;
}

}  // namespace

std::optional<int> ParseNote(std::string_view name) {
  static constexpr int kLetters[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.empty() || name[0] < 'A' || name[0] > 'G') return std::nullopt;
  int midi = kLetters[name[0] - 'A'];
  size_t used = 1;
  if (name.size() > 1 && (name[1] == '#' || name[1] == 'b')) {
    midi += name[1] == '#' ? 1 : -1;  // may cross the octave line: Cb4 is B3
    used = 2;
  }
  if (name.size() != used + 1 || name[used] < '0' || name[used] > '8') return std::nullopt;
  return midi + 12 * (name[used] - '0' + 1);
}

double MidiHz(double midi) { return 440.0 * std::exp2((midi - 69.0) / 12.0); }

double Hz(std::string_view name) {
  const auto midi = ParseNote(name);
  if (!midi) throw std::invalid_argument("bad note name '" + std::string(name) + "'");
  return MidiHz(*midi);
}

std::optional<Chord> ParseChord(std::string_view name) {
  static const std::pair<std::string_view, std::vector<int>> kQualities[] = {
      {"", {0, 4, 7}},         {"m", {0, 3, 7}},        {"7", {0, 4, 7, 10}},
      {"maj7", {0, 4, 7, 11}}, {"m7", {0, 3, 7, 10}},   {"sus4", {0, 5, 7}},
      {"sus2", {0, 2, 7}},     {"dim", {0, 3, 6}},      {"aug", {0, 4, 8}},
      {"add9", {0, 4, 7, 14}}, {"6", {0, 4, 7, 9}},     {"m6", {0, 3, 7, 9}},
  };
  size_t used = 0;
  const auto pc = PitchClass(name, used);
  if (!pc) return std::nullopt;
  const std::string_view quality = name.substr(used);
  for (const auto& [suffix, intervals] : kQualities) {
    if (suffix == quality) return Chord{*pc, intervals};
  }
  return std::nullopt;
}

}  // namespace sfxsynth
