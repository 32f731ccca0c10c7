// The sound set as the game receives it: every clip it names exists, is a well-formed WAV, is
// audible but never clipped, starts and ends without a click, loops without a seam, and comes out
// byte-identical on every render (in this process and in the build's baked files).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "sfxsynth/catalog.h"
#include "sfxsynth/note.h"
#include "sfxsynth/sequencer.h"
#include "sfxsynth/wav.h"

#ifndef SFXSYNTH_SOUND_DIR
#error "the build passes SFXSYNTH_SOUND_DIR, the folder the sounds are baked into"
#endif

namespace {

using sfxsynth::Catalog;

// Written out by hand and not taken from the catalog, so that a clip added or dropped on one side
// only fails HoldsExactlyTheClipsTheGameNames. Any new clip has to be entered here or in kMusic.
const std::vector<std::string> kEffects = {
    "jump",        "shoot",        "shoot_special", "coin",         "fruit",
    "ammo",        "magnet",       "jetpack_pickup", "speed_boost", "power_box",
    "hit",         "hurt",         "miss",          "enemy_die",    "monster_die",
    "monster_hit", "boss_drop",    "spring",        "cannon_load",
    "cannon_fire", "bridge_creak", "bridge_fall",   "water_splash", "checkpoint",
    "success",     "fail",         "firework",      "castle_enter", "map_button",
    "button_click", "buy",         "no_money",      "star",         "coin_count",
    "jetpack_loop", "swim",        "enemy_shoot",   "enemy_bullet_pop", "fish_leap",
    "monster_show_up", "gun_empty", "fall"};
// These names must keep the "music_" prefix: IsMusic goes by it, and from it follow the stereo,
// length and loop checks.
const std::vector<std::string> kMusic = {"music_1", "music_2", "music_3", "music_4",
                                         "music_menu", "music_frost", "music_castle", "music_desert",
                                         "music_sea"};

// Searching backwards from position 0 can match only at the very start, which makes this a prefix
// test.
bool IsMusic(const std::string& name) { return name.rfind("music_", 0) == 0; }
bool IsLoop(const std::string& name) { return IsMusic(name) || name == "jetpack_loop"; }

std::vector<std::string> AllNames() {
  std::vector<std::string> all = kEffects;
  all.insert(all.end(), kMusic.begin(), kMusic.end());
  return all;
}

// A WAV reader of our own, so the encoder is checked against the format and not against itself.
struct Wav {
  int format = 0, channels = 0, rate = 0, byteRate = 0, blockAlign = 0, bits = 0;
  std::vector<double> samples;  // interleaved, -1..1
  // A frame is one sample per channel, so 88200 stereo samples make 44100 frames. With no fmt
  // chunk read, channels is 0 and the answer is 0, which avoids a division by zero.
  size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
  // Samples are interleaved: frame 3, channel 1 of a stereo clip is index 7. Nothing is
  // range-checked, so the caller keeps frame below Frames().
  double At(size_t frame, int channel) const { return samples[frame * channels + channel]; }
};

// Reads a little-endian number of up to four bytes, taking the highest byte first: 44 AC 00 00
// becomes 0xAC44, which is 44100. Reading past the end throws.
uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
  if (at + bytes > b.size()) throw std::runtime_error("truncated");
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + i];
  return v;
}

// Walks the chunks in file order, reads fmt and data and skips the others. Any damage throws
// std::runtime_error, which fails the calling test.
Wav ParseWav(const std::vector<uint8_t>& b) {
  const auto tag = [&](size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); };
  // The length is tested first because tag doesn't check its range; the loop condition below
  // protects its other use in the same way.
  if (b.size() < 12 || tag(0) != "RIFF" || tag(8) != "WAVE") throw std::runtime_error("not RIFF/WAVE");
  // The RIFF size leaves out the tag and the size field itself, 8 bytes together: a 44-byte file
  // must say 36.
  if (Le(b, 4, 4) != b.size() - 8) throw std::runtime_error("RIFF size does not match the file");
  Wav wav;
  bool haveData = false;
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string id = tag(at);
    const uint32_t size = Le(b, at + 4, 4);
    const size_t body = at + 8;
    if (body + size > b.size()) throw std::runtime_error("chunk '" + id + "' runs past the end");
    if (id == "fmt ") {
      wav.format = static_cast<int>(Le(b, body, 2));
      wav.channels = static_cast<int>(Le(b, body + 2, 2));
      wav.rate = static_cast<int>(Le(b, body + 4, 4));
      wav.byteRate = static_cast<int>(Le(b, body + 8, 4));
      wav.blockAlign = static_cast<int>(Le(b, body + 12, 2));
      wav.bits = static_cast<int>(Le(b, body + 14, 2));
    } else if (id == "data") {
      // A channel count of 0 means that no fmt chunk has been seen, and without one the samples
      // can't be split into frames.
      if (wav.channels == 0) throw std::runtime_error("data before fmt");
      // Takes the samples as 16-bit whatever fmt says; the clip test checks bits separately.
      // Dividing by 32768 maps -32768 to -1.0 and 32767 to just under 1. An odd last byte is
      // ignored.
      for (size_t i = 0; i + 1 < size; i += 2) {
        wav.samples.push_back(static_cast<int16_t>(Le(b, body + i, 2)) / 32768.0);
      }
      haveData = true;
    }
    // Chunks are padded to an even length and the padding isn't counted in their size, so a 5-byte
    // chunk moves the position on by 6 after its header.
    at = body + size + (size & 1);
  }
  if (!haveData) throw std::runtime_error("no data chunk");
  return wav;
}

// Each clip is rendered once per run; the music takes a moment.
const std::vector<uint8_t>& Rendered(const std::string& name) {
  // A map keeps its elements in place when others are added, so the returned references stay valid
  // for the rest of the run.
  static std::map<std::string, std::vector<uint8_t>> cache;
  auto it = cache.find(name);
  if (it == cache.end()) {
    const sfxsynth::ClipSpec* clip = sfxsynth::FindClip(name);
    if (!clip) throw std::runtime_error("no clip " + name);
    it = cache.emplace(name, sfxsynth::EncodeWav(clip->render())).first;
  }
  return it->second;
}

// A file that can't be opened gives an empty vector and no error. ParseWav then throws on it, and
// the byte comparison asserts that it isn't empty.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundCatalog, HoldsExactlyTheClipsTheGameNames) {
  std::set<std::string> have;
  for (const auto& clip : Catalog()) {
    // insert reports false for a name already present; without this check the set would quietly
    // swallow a duplicate.
    EXPECT_TRUE(have.insert(clip.name).second) << "listed twice: " << clip.name;
    EXPECT_EQ(clip.loop, IsLoop(clip.name)) << clip.name;
  }
  const auto all = AllNames();
  EXPECT_EQ(have, std::set<std::string>(all.begin(), all.end()));
}

TEST(SoundCatalog, IndexListsEveryBakedClip) {
  std::ifstream in(std::string(SFXSYNTH_SOUND_DIR) + "/index.json");
  ASSERT_TRUE(in) << "not baked: " << SFXSYNTH_SOUND_DIR;
  const auto index = nlohmann::json::parse(in);
  ASSERT_TRUE(index.contains("clips"));
  // Equal sizes here, together with every expected name being found below, mean that the index has
  // no extra entries.
  EXPECT_EQ(index["clips"].size(), Catalog().size());
  for (const std::string& name : AllNames()) {
    SCOPED_TRACE(name);
    // Must be an ASSERT: index is const, and operator[] on a const JSON object may not be used
    // with a missing key.
    ASSERT_TRUE(index["clips"].contains(name));
    const auto& entry = index["clips"][name];
    EXPECT_EQ(entry.at("file").get<std::string>(), name + ".wav");
    EXPECT_EQ(entry.at("loop").get<bool>(), IsLoop(name));
    const Wav wav = ParseWav(ReadFile(std::string(SFXSYNTH_SOUND_DIR) + "/" + name + ".wav"));
    // The length is worked out from the baked file itself and may differ from the index by a
    // millisecond.
    EXPECT_NEAR(entry.at("seconds").get<double>(), static_cast<double>(wav.Frames()) / wav.rate,
                0.001);
  }
}

class SoundClip : public testing::TestWithParam<std::string> {};

TEST_P(SoundClip, IsAWellFormedAudibleWavWithoutClicks) {
  const std::string& name = GetParam();
  const Wav wav = ParseWav(Rendered(name));
  EXPECT_EQ(wav.format, 1);  // PCM
  EXPECT_EQ(wav.bits, 16);
  EXPECT_EQ(wav.rate, 44100);
  EXPECT_EQ(wav.channels, IsMusic(name) ? 2 : 1);
  // Two bytes per sample: 2 for a mono effect and 4 for stereo music, which makes the byte rates
  // 88200 and 176400.
  EXPECT_EQ(wav.blockAlign, wav.channels * 2);
  EXPECT_EQ(wav.byteRate, wav.rate * wav.blockAlign);
  // Fatal because the code below divides by frames - 1 and reads the first and last frame.
  ASSERT_GT(wav.Frames(), 2u);

  const double seconds = static_cast<double>(wav.Frames()) / wav.rate;
  if (IsMusic(name)) {
    EXPECT_GE(seconds, 30.0);
    EXPECT_LE(seconds, 60.0);
  } else if (IsLoop(name)) {
    EXPECT_GE(seconds, 0.5);
    EXPECT_LE(seconds, 3.0);
  } else {
    EXPECT_GE(seconds, 0.02);
    EXPECT_LE(seconds, 3.0);
  }

  double peak = 0.0, energy = 0.0, sum = 0.0, deltaEnergy = 0.0;
  for (double s : wav.samples) {
    peak = std::max(peak, std::abs(s));
    energy += s * s;
    sum += s;
  }
  const size_t frames = wav.Frames();
  // Steps are measured between neighbouring frames of the same channel; neighbours in samples
  // would compare left with right in a stereo clip.
  for (size_t i = 1; i < frames; ++i) {
    for (int c = 0; c < wav.channels; ++c) {
      const double d = wav.At(i, c) - wav.At(i - 1, c);
      deltaEnergy += d * d;
    }
  }
  const double rms = std::sqrt(energy / wav.samples.size());
  // The typical step from one frame to the next, used below as the yardstick for the seam.
  const double deltaRms = std::sqrt(deltaEnergy / ((frames - 1) * wav.channels));
  EXPECT_LT(peak, 0.97) << "too close to full scale";
  EXPECT_GT(peak, 0.5) << "not normalised";
  EXPECT_GT(rms, 0.03) << "next to silent";
  // The mean of all samples; a waveform centred on zero averages out to nearly nothing.
  EXPECT_LT(std::abs(sum / wav.samples.size()), 0.01) << "DC offset";

  for (int c = 0; c < wav.channels; ++c) {
    SCOPED_TRACE("channel " + std::to_string(c));
    const double first = wav.At(0, c);
    const double last = wav.At(frames - 1, c);
    if (IsLoop(name)) {
      // The seam itself is checked by LoopsPerformedTwiceEqualTheFilePlayedTwice; here, the very
      // first play must start nearly from silence, and the seam must be an ordinary step.
      EXPECT_LT(std::abs(first), 0.01);
      // When a loop repeats, its last frame is followed by its first. The limit grows with the
      // clip's own movement: a typical step of 0.01 allows a jump of 0.08.
      EXPECT_LT(std::abs(first - last), 8.0 * deltaRms) << "audible seam";
    } else {
      // A one-shot must begin and end near zero: 0.002 is about 65 of the 32768 steps of a 16-bit
      // sample.
      EXPECT_LT(std::abs(first), 0.002);
      EXPECT_LT(std::abs(last), 0.002);
    }
  }
}

// The baked file came from a separate run of the tool during the build, so this catches output
// that depends on the process, which two renders in one process could miss.
TEST_P(SoundClip, MatchesTheBakedFileByteForByte) {
  const std::string& name = GetParam();
  const auto baked = ReadFile(std::string(SFXSYNTH_SOUND_DIR) + "/" + name + ".wav");
  ASSERT_FALSE(baked.empty()) << "not baked";
  EXPECT_TRUE(baked == Rendered(name)) << "the tool and this render differ";
}

// The clip name becomes the test's suffix, so clip names may hold only letters, digits and
// underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(AllClips, SoundClip, testing::ValuesIn(AllNames()),
                         [](const auto& info) { return info.param; });

// The real seam test: a loop performed twice without a break must equal the file played twice.
// (Looking only at the file's edges is not enough: a cut can hide anywhere once the loop is
// turned to start on a quiet frame.)
TEST(SoundRender, LoopsPerformedTwiceEqualTheFilePlayedTwice) {
  for (const std::string& name : AllNames()) {
    if (!IsLoop(name)) continue;
    SCOPED_TRACE(name);
    const sfxsynth::ClipSpec* clip = sfxsynth::FindClip(name);
    // Checks the pointer and then the function, since a clip that doesn't loop may come without
    // renderRepeated.
    ASSERT_TRUE(clip && clip->renderRepeated);
    const sfxsynth::Buffer once = clip->render();
    const sfxsynth::Buffer twice = clip->renderRepeated(2);
    ASSERT_EQ(twice.Frames(), 2 * once.Frames());
    double worst = 0.0;
    for (size_t i = 0; i < twice.samples.size(); ++i) {
      // The modulo plays the single render twice: the first sample of the second pass is compared
      // with sample 0.
      worst = std::max(worst, std::abs(twice.samples[i] - once.samples[i % once.samples.size()]));
    }
    // Within one step of the 16-bit file (echo repeats far below -60 dB may differ).
    EXPECT_LT(worst, 1.0 / 32768);
  }
}

TEST(SoundRender, NoisyClipsRenderIdenticallyTwice) {
  // Calls render directly and not through Rendered, whose cache would compare a result with
  // itself. State carried over from one render to the next would show up here.
  for (const char* name : {"water_splash", "firework", "jetpack_loop", "enemy_die"}) {
    const sfxsynth::ClipSpec* clip = sfxsynth::FindClip(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_TRUE(sfxsynth::EncodeWav(clip->render()) == sfxsynth::EncodeWav(clip->render())) << name;
  }
}

TEST(NoteNames, ParseToMidiNumbers) {
  // C4 is 60 and an octave is 12, so C0 is 12. An accidental may cross the octave line: Cb4 is 60
  // - 1 = 59, and B#3 is 59 + 1 = 60.
  const std::pair<const char*, int> good[] = {
      {"C4", 60}, {"A4", 69}, {"F#5", 78}, {"Bb3", 58}, {"Cb4", 59}, {"B#3", 60}, {"C0", 12}};
  for (const auto& [name, midi] : good) EXPECT_EQ(sfxsynth::ParseNote(name), midi) << name;
  // Refused are a missing or two-digit octave, a lower-case letter, a negative octave and an
  // unknown letter or accidental.
  for (const char* bad : {"", "C", "H4", "c4", "C#", "C44", "C-1", "E#x"}) {
    EXPECT_FALSE(sfxsynth::ParseNote(bad).has_value()) << bad;
  }
  EXPECT_NEAR(sfxsynth::Hz("A4"), 440.0, 1e-9);
  EXPECT_NEAR(sfxsynth::Hz("C4"), 261.6256, 1e-3);
  // Hz throws for a bad name, where ParseNote returns an empty optional.
  EXPECT_THROW(sfxsynth::Hz("Q4"), std::invalid_argument);
}

TEST(NoteNames, ChordsParseToRootAndIntervals) {
  struct Case { const char* name; int root; std::vector<int> intervals; };
  // The root is a pitch class from 0 for C to 11 for B, with no octave, and the intervals are
  // semitones above it: Am is 9 with 0, 3, 7, that is A, C and E.
  const Case cases[] = {{"C", 0, {0, 4, 7}},          {"Am", 9, {0, 3, 7}},
                        {"G7", 7, {0, 4, 7, 10}},     {"Fmaj7", 5, {0, 4, 7, 11}},
                        {"Bbmaj7", 10, {0, 4, 7, 11}}, {"F#m7", 6, {0, 3, 7, 10}},
                        {"Bdim", 11, {0, 3, 6}}};
  for (const Case& c : cases) {
    const auto chord = sfxsynth::ParseChord(c.name);
    ASSERT_TRUE(chord.has_value()) << c.name;
    EXPECT_EQ(chord->root, c.root) << c.name;
    EXPECT_EQ(chord->intervals, c.intervals) << c.name;
  }
  // "Cmaj" is refused although "Fmaj7" above is accepted, and trailing characters are not ignored.
  for (const char* bad : {"", "H", "Cmaj", "Am9x"}) EXPECT_FALSE(sfxsynth::ParseChord(bad)) << bad;
}

// A one-bar song at 60 bpm in 4/4 with four steps a bar: every step is one second.
class PatternFixture : public testing::Test {
 protected:
  PatternFixture() {
    song.bpm = 60;
    song.bars = 1;
    song.chords = "Am";
    note.layers = {sfxsynth::Tone{.wave = sfxsynth::Wave::Square, .freq = 1.0, .volume = 1.0}};
    // Voice k has two tones and h has one, so "k+h" must give three, told apart by their
    // frequencies.
    song.kit.voices['k'] = {sfxsynth::Tone{.freq = 100}, sfxsynth::Tone{.freq = 200}};
    song.kit.voices['h'] = {sfxsynth::Tone{.freq = 300}};
  }
  // Every part starts from the same values, so a test varies only kind and pattern. Floor 45 is
  // A2, and a gate of 0.5 sounds a note for half the time it holds.
  sfxsynth::Part Make(sfxsynth::PartKind kind, std::string pattern) const {
    return {.kind = kind, .instrument = note, .pattern = std::move(pattern), .stepsPerBar = 4,
            .floor = 45, .gate = 0.5};
  }
  sfxsynth::Song song;
  sfxsynth::Instrument note;
};

TEST_F(PatternFixture, MelodyHoldsTiesAndSkipsRests) {
  const auto tones = sfxsynth::PartTones(song, Make(sfxsynth::PartKind::Melody, "C4 - . E4!"));
  // Four steps give two tones: the tie lengthens C4 and the rest adds nothing. Fatal, because the
  // lines below index the tones.
  ASSERT_EQ(tones.size(), 2u);
  EXPECT_DOUBLE_EQ(tones[0].start, 0.0);
  EXPECT_DOUBLE_EQ(tones[0].length, 1.0);  // two steps held, gate 0.5
  EXPECT_NEAR(tones[0].freq, sfxsynth::Hz("C4"), 1e-9);
  EXPECT_DOUBLE_EQ(tones[1].start, 3.0);
  EXPECT_NEAR(tones[1].freq, sfxsynth::Hz("E4"), 1e-9);
  EXPECT_GT(tones[1].volume, tones[0].volume);  // the accent
}

TEST_F(PatternFixture, ChordDegreesFollowTheChordAboveTheFloor) {
  // Am over a floor of A2 (45): root A2, third C3, fifth E3, and the whole chord at once.
  const auto tones = sfxsynth::PartTones(song, Make(sfxsynth::PartKind::Chord, "1 3 _5 c"));
  std::vector<double> hz;
  for (const auto& t : tones) hz.push_back(t.freq);
  // "1", "3" and "_5" give one tone each, and "c" gives three. The fifth above the floor is 52;
  // the underscore lowers it by an octave to 40.
  const std::vector<double> want = {sfxsynth::MidiHz(45), sfxsynth::MidiHz(48), sfxsynth::MidiHz(40),
                                    sfxsynth::MidiHz(45), sfxsynth::MidiHz(48), sfxsynth::MidiHz(52)};
  ASSERT_EQ(hz.size(), want.size());
  for (size_t i = 0; i < hz.size(); ++i) EXPECT_NEAR(hz[i], want[i], 1e-9) << i;
}

TEST_F(PatternFixture, DrumHitsLayerEveryVoiceAndRepeatThePattern) {
  const auto tones = sfxsynth::PartTones(song, Make(sfxsynth::PartKind::Drums, "k+h ."));
  ASSERT_EQ(tones.size(), 6u);  // the two-step pattern plays twice in the bar, three tones a hit
  EXPECT_DOUBLE_EQ(tones[0].start, 0.0);
  // Tones 0 to 2 belong to the hit at step 0, and tone 3 opens the repeat at step 2, two seconds
  // in.
  EXPECT_DOUBLE_EQ(tones[3].start, 2.0);
  EXPECT_DOUBLE_EQ(tones[2].freq, 300.0);
}

TEST_F(PatternFixture, MalformedPatternsAreRejected) {
  using sfxsynth::PartKind;
  // In turn: a note that doesn't exist, a chord degree that isn't accepted, a voice the kit lacks,
  // and two voices without the plus between them.
  const std::pair<PartKind, const char*> bad[] = {
      {PartKind::Melody, "C4 X9"}, {PartKind::Chord, "1 4"}, {PartKind::Drums, "k+z"},
      {PartKind::Drums, "kh"}};
  for (const auto& [kind, pattern] : bad) {
    EXPECT_THROW(sfxsynth::PartTones(song, Make(kind, pattern)), std::invalid_argument) << pattern;
  }
  // Here the pattern is fine and the song's chord is not. Changing song is harmless to other
  // tests, as gtest builds a new fixture for each.
  song.chords = "Qm";
  EXPECT_THROW(sfxsynth::PartTones(song, Make(PartKind::Chord, "1")), std::invalid_argument);
}

}  // namespace
