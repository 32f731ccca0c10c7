// The songs. Each is a chord progression, a melody in two eight-bar sections, and a small band:
// a bass and accompaniment that follow the chords, and drums. The moods differ by key, tempo and
// instruments: a bouncy major overworld, a driving minor run, a galloping adventure in D minor,
// a swung, mellow map tune, a bell-led menu theme, bells in the frost, a dark castle march,
// and world 2's desert and seaside songs.
//
// [SECTION] Instruments and drum kit
// [SECTION] Pattern helpers
// [SECTION] Songs: music_1 .. music_4, music_menu, music_frost, music_castle
#include <string>
#include <vector>

#include "sfxsynth/catalog.h"
#include "sfxsynth/sequencer.h"

namespace sfxsynth {
namespace {

using W = Wave;

// [SECTION] Instruments and drum kit (instrument freq values are ratios to the note)

Instrument PulseLead(double duty) {
  // The env values are attack, decay, sustain and release. A duty of 0.25 sounds thin and nasal,
  // 0.5 hollow, with odd harmonics only.
  Tone main{.wave = W::Square, .freq = 1.0, .duty = duty, .env = {0.004, 0.15, 0.6, 0.08},
            .volume = 0.32, .vibratoHz = 5.5, .vibratoDepth = 0.18, .vibratoDelay = 0.22,
            .lowPass = 6500};
  Tone chorus = main;  // a hair sharp, for width
  // About 7 cents: against a 440 Hz note the copy runs at 441.76 Hz, so the pair beats a little
  // under twice a second. It keeps main's envelope and vibrato, so both waver together.
  chorus.freq = 1.004;
  chorus.duty = 0.5;
  chorus.volume = 0.1;
  return {{main, chorus}};
}

Instrument SawLead() {
  // The square sits an octave down at a third of the saw's volume and with a lower cutoff, adding
  // weight without standing out as a second voice. Equal envelopes make the layers start and end
  // as one note.
  return {{Tone{.wave = W::Saw, .freq = 1.0, .env = {0.01, 0.2, 0.7, 0.12}, .volume = 0.3,
                .vibratoHz = 5.0, .vibratoDepth = 0.25, .vibratoDelay = 0.25, .lowPass = 3200},
           Tone{.wave = W::Square, .freq = 0.5, .duty = 0.5, .env = {0.01, 0.2, 0.7, 0.12},
                .volume = 0.1, .lowPass = 2000}}};
}

Instrument SoftLead() {
  return {{Tone{.wave = W::Triangle, .freq = 1.0, .env = {0.02, 0.25, 0.7, 0.2}, .volume = 0.42,
                .vibratoHz = 4.5, .vibratoDepth = 0.18, .vibratoDelay = 0.25},
           Tone{.wave = W::Sine, .freq = 2.0, .env = {0.02, 0.25, 0.6, 0.2}, .volume = 0.07}}};
}

Instrument BellLead() {
  // The FM index falls from 1.6 to 0.2, so the strike is bright and the ring nearly pure. The
  // triangle holds a steadier level underneath, which keeps the pitch clear.
  return {{Tone{.wave = W::Sine, .freq = 1.0, .env = {0.002, 0.7, 0.2, 0.3}, .volume = 0.34,
                .fmRatio = 2.0, .fmIndex = 1.6, .fmIndexEnd = 0.2},
           Tone{.wave = W::Triangle, .freq = 1.0, .env = {0.004, 0.3, 0.4, 0.2}, .volume = 0.12}}};
}

Instrument TriangleBass() {
  return {{Tone{.wave = W::Triangle, .freq = 1.0, .env = {0.003, 0.12, 0.8, 0.04}, .volume = 0.6},
           // A little square on top keeps the line audible on phone speakers.
           Tone{.wave = W::Square, .freq = 1.0, .duty = 0.5, .env = {0.003, 0.12, 0.6, 0.04},
                .volume = 0.12, .lowPass = 900}}};
}

Instrument SynthBass() {
  // The waves of TriangleBass in near-equal shares, 0.3 to 0.35 instead of 0.12 to 0.6, for a
  // buzzier line.
  return {{Tone{.wave = W::Square, .freq = 1.0, .duty = 0.5, .env = {0.003, 0.1, 0.6, 0.04},
                .volume = 0.3, .lowPass = 900},
           Tone{.wave = W::Triangle, .freq = 1.0, .env = {0.003, 0.1, 0.8, 0.04}, .volume = 0.35}}};
}

Instrument Stab() {
  return {{Tone{.wave = W::Square, .freq = 1.0, .duty = 0.125, .env = {0.002, 0.08, 0.3, 0.04},
                .volume = 0.16, .lowPass = 4000}}};
}

Instrument Pluck() {
  // Sustain is 0, so the note dies after its decay however long it is held, and fast runs stay
  // distinct. The low-pass closes from 3500 to 1200, as a plucked string loses its highs first.
  return {{Tone{.wave = W::Square, .freq = 1.0, .duty = 0.25, .env = {0.002, 0.14, 0.0, 0.05},
                .volume = 0.2, .lowPass = 3500, .lowPassEnd = 1200}}};
}

Instrument Pad() {
  // Two saws about 10 cents apart, one on each side, drift in and out of phase for a wide, slowly
  // moving sound. The 0.3 attack needs long notes; a short one would be released before reaching
  // full level.
  return {{Tone{.wave = W::Saw, .freq = 1.0, .env = {0.3, 0.4, 0.75, 0.5}, .volume = 0.07,
                .pan = -0.4, .lowPass = 1400},
           Tone{.wave = W::Saw, .freq = 1.006, .env = {0.3, 0.4, 0.75, 0.5}, .volume = 0.07,
                .pan = 0.4, .lowPass = 1400}}};
}

Instrument ElectricPiano() {
  // A ratio of 1 gives a full harmonic series, and the falling index leaves a bright attack with a
  // mellow body.
  return {{Tone{.wave = W::Sine, .freq = 1.0, .env = {0.003, 0.6, 0.25, 0.25}, .volume = 0.16,
                .fmRatio = 1.0, .fmIndex = 1.5, .fmIndexEnd = 0.3}}};
}

Tone NoiseHit(double length, double decay, double volume, double highPass, double lowPass,
              double pan) {
  // The arguments take highPass before lowPass, the reverse of the field order here; both are
  // doubles, so swapping them compiles silently.
  return Tone{.wave = W::Noise, .length = length, .freq = 0.0, .env = {0.001, decay, 0.0, 0.03},
              .volume = volume, .pan = pan, .lowPass = lowPass, .highPass = highPass};
}

Tone Drop(double from, double to, double decay, double volume, double pan, W wave = W::Sine) {
  // length equals decay, so with sustain 0 the tone has all but died when its time is up. The
  // slide takes half of that: 0.11 for the kick's 0.22, leaving the rest at the low pitch.
  return Tone{.wave = wave, .length = decay, .freq = from, .freqEnd = to, .slide = decay * 0.5,
              .slideCurve = 0.6, .env = {0.001, decay, 0.0, 0.04}, .volume = volume, .pan = pan};
}

// k kick, s snare, p clap, h closed hat, o open hat, c crash, t/T low/high tom, x rim.
DrumKit Kit() {
  DrumKit kit;
  // Each key is the letter that drum patterns use. The kick is a falling sine with a very short
  // noise click to sharpen its onset.
  kit.voices['k'] = {Drop(150, 48, 0.22, 0.9, 0.0), NoiseHit(0.003, 0.008, 0.25, 0.0, 4000, 0.0)};
  kit.voices['s'] = {NoiseHit(0.01, 0.14, 0.42, 900, 9000, 0.05),
                     Drop(200, 160, 0.08, 0.35, 0.05, W::Triangle)};
  // Three short bursts 0.012 apart and a longer tail at 0.03 imitate hands not quite together. The
  // starts are set by index afterwards, so reordering the list means changing those indices too.
  Tone clap = NoiseHit(0.004, 0.01, 0.35, 1000, 3500, -0.05);
  kit.voices['p'] = {clap, clap, clap, NoiseHit(0.01, 0.12, 0.3, 1000, 3500, -0.05)};
  kit.voices['p'][1].start = 0.012;
  kit.voices['p'][2].start = 0.024;
  kit.voices['p'][3].start = 0.03;
  kit.voices['h'] = {NoiseHit(0.005, 0.035, 0.17, 7000, 0.0, 0.3)};
  kit.voices['o'] = {NoiseHit(0.01, 0.22, 0.14, 6000, 0.0, 0.3)};
  kit.voices['c'] = {NoiseHit(0.01, 1.0, 0.2, 3500, 0.0, -0.2)};
  // Each tom layers a sine and a quieter triangle on the same fall. Low sits left and high right,
  // so a run over both also crosses the stereo field.
  kit.voices['t'] = {Drop(150, 95, 0.25, 0.6, -0.35), Drop(150, 95, 0.25, 0.2, -0.35, W::Triangle)};
  kit.voices['T'] = {Drop(220, 140, 0.22, 0.55, 0.35), Drop(220, 140, 0.22, 0.2, 0.35, W::Triangle)};
  kit.voices['x'] = {NoiseHit(0.003, 0.02, 0.2, 3000, 9000, -0.25)};
  return kit;
}

// [SECTION] Pattern helpers

std::string Join(std::initializer_list<std::string> pieces) {
  std::string out;
  // The mark follows the last piece too, so results can be joined with a plain +, as Music1 does.
  // Without it, the last step of one string and the first of the next would fuse into one token,
  // such as ".A5".
  for (const std::string& p : pieces) out += p + " | ";
  return out;
}

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece + " | ";
  return out;
}

// Rests(8, 16) is 8 * 16 = 128 rests. The inner Repeat puts a | after each single rest as well, so
// in this string | does not mark bars.
std::string Rests(int bars, int stepsPerBar) { return Repeat(Repeat(".", stepsPerBar), bars); }

Part MelodyPart(Instrument instrument, std::string pattern, double send) {
  // A melody string needs 8 steps for each bar: 192 for a 24-bar song, 128 for 16 bars. One step
  // too many or too few shifts the later notes against the chords.
  return {.kind = PartKind::Melody, .instrument = std::move(instrument),
          .pattern = std::move(pattern), .stepsPerBar = 8, .gate = 0.9, .send = send, .seed = 1};
}

Part ChordPart(Instrument instrument, std::string pattern, int stepsPerBar, int floor,
               double gate, double volume, double pan, uint64_t seed) {
  // No send is set here or in DrumPart, so those parts keep Part's default and only melodies
  // choose one. Within a song the seeds count up from 2, since MelodyPart uses 1.
  return {.kind = PartKind::Chord, .instrument = std::move(instrument),
          .pattern = std::move(pattern), .stepsPerBar = stepsPerBar, .floor = floor,
          .gate = gate, .volume = volume, .pan = pan, .seed = seed};
}

Part DrumPart(std::string pattern, int stepsPerBar, double volume) {
  // There is no instrument here; the letters refer to voices in song.kit, so a song with drums
  // must set it. Seed 99 stays clear of the other parts' seeds.
  return {.kind = PartKind::Drums, .pattern = std::move(pattern), .stepsPerBar = stepsPerBar,
          .volume = volume, .seed = 99};
}

Echo SongEcho(double bpm, double mix) {
  // Three quarters of a beat: at 132 bpm a beat is 60 / 132 = 0.4545 s and the echo 0.341 s, so
  // the first repeat falls between beats. Being derived from bpm, it follows a change of tempo.
  return {.time = 0.75 * 60.0 / bpm, .feedback = 0.32, .mix = mix, .damp = 3000};
}

// [SECTION] Songs

// Cheerful overworld: C major, bouncy pulse lead over off-beat stabs.
Song Music1() {
  const std::string a = Join({
      "E5 . G5 . C6 - B5 A5", "G5 - D5 . B4 - D5 .", "C5 . E5 . A5 - G5 E5",
      "F5 - - . C5 . D5 E5",  "E5 . G5 . C6 - D6 C6", "B5 - G5 . D5 - G5 .",
  });
  // a holds six bars, and each ending adds two to make eight. a1 settles on G5 with a D5 pickup
  // into b; a2 steps down to D5, and its B4 leads back to the top.
  const std::string a1 = a + Join({"A5 - F5 . C5 . A5 G5", "G5 - - - . . D5 ."});
  const std::string a2 = a + Join({"A5 . G5 . F5 . E5 .", "D5 - - - G4 . B4 ."});
  const std::string b = Join({
      "A5 - A5 G5 F5 - C5 .", "D5 - D5 E5 F5 - G5 .", "G5 - G5 F5 E5 - B4 .",
      "C5 - E5 . A5 - - .",   "F5 - F5 E5 D5 - A4 .", "B4 - D5 . G5 - F5 .",
      "E5 - G5 . C6 - G5 .",  "D5 - E5 F5 G5 - - .",
  });
  const std::string groove = "k . h . s . h . k . h k s . h .";
  // Eight bars, 1 + 6 + 1: a crash on the first kick, the plain groove, then a fill. k+c is one
  // token and takes one step, so its bar still counts 16.
  const std::string drums = Join({"k+c . h . s . h . k . h k s . h ."}) + Repeat(groove, 6) +
                            Join({"k . h . s . h . s . s . T . t ."});
  // a1, b and a2 are 8 bars each, matching bars = 24 and the 24 chords. The last chord, G, pulls
  // back to C when the track loops.
  Song song{.bpm = 132, .bars = 24,
            .chords = "C G Am F C G F G | F G Em Am Dm G C G | C G Am F C G F G"};
  song.kit = Kit();
  // Bass on the odd eighths and stabs on the even ones interlock. The pluck plays only during b,
  // with rests around it: (8 + 8 + 8) * 16 = 384 steps, the whole song.
  song.parts = {
      MelodyPart(PulseLead(0.25), a1 + b + a2, 0.35),
      ChordPart(TriangleBass(), "1 . 8 . 5 . 8 .", 8, 36, 0.7, 1.0, 0.0, 2),
      ChordPart(Stab(), ". c . c . c . c", 8, 60, 0.5, 1.0, -0.3, 3),
      ChordPart(Pluck(), Rests(8, 16) + Repeat("1 3 5 8 5 3 1 3 1 3 5 8 5 3 1 3", 8) + Rests(8, 16),
                16, 72, 0.6, 0.9, 0.35, 4),
      DrumPart(drums, 16, 0.9),
  };
  song.echo = SongEcho(song.bpm, 0.25);
  return song;
}

// Upbeat run: A minor at a sprint, octave-jumping bass and a running arpeggio.
Song Music2() {
  const std::string a = Join({
      "A4 . C5 . E5 . A5 G5", "F5 - E5 . C5 . A4 .", "G4 . C5 . E5 . G5 E5",
      "D5 - - . B4 . G4 .",   "A4 . C5 . E5 . A5 B5", "C6 - B5 . A5 . F5 .",
      "G5 . F5 . E5 . D5 .",  "E5 - G#5 - B5 - E5 .",
  });
  const std::string b = Join({
      "A5 - - . A5 G5 F5 .", "G5 - - . G5 F5 E5 .", "E5 - A5 - C6 - B5 A5",
      "B5 - - - A5 . E5 .",  "F5 - A5 - C6 - A5 .", "B5 - G5 - D6 - B5 .",
      "G#5 - B5 - E6 - D6 B5", "G#5 - - - E5 . . .",
  });
  const std::string groove = "k . h . k+s . h . k . h . k+s . h h";
  const std::string drums = Join({"k+c . h . k+s . h . k . h . k+s . h h"}) + Repeat(groove, 6) +
                            Join({"k . s . s . s . s s s s T T t t"});
  // Both sections end on E, whose G# is the raised seventh of A minor, so each return to the
  // opening Am is prepared. The closing a is the same string, with no second ending.
  Song song{.bpm = 152, .bars = 24,
            .chords = "Am F C G Am F G E | F G Am Am F G E E | Am F C G Am F G E"};
  song.kit = Kit();
  song.parts = {
      MelodyPart(PulseLead(0.5), a + b + a, 0.3),
      ChordPart(SynthBass(), "1 8 1 8 1 8 1 8", 8, 33, 0.6, 0.75, 0.0, 2),
      ChordPart(Pluck(), "1 5 8 5 10 5 8 5 1 5 8 5 10 5 8 12", 16, 57, 0.6, 0.8, 0.3, 3),
      ChordPart(Stab(), ". . c . . . c . . . c . . . c c", 16, 64, 0.5, 0.8, -0.3, 4),
      DrumPart(drums, 16, 0.9),
  };
  song.echo = SongEcho(song.bpm, 0.2);
  return song;
}

// Adventurous: D minor, saw lead over a pad, galloping bass and marching toms.
Song Music3() {
  const std::string a = Join({
      "D5 - - - A4 - D5 -", "F5 - - - D5 - F5 -", "E5 - - - C5 - E5 G5",
      "F5 - E5 - D5 - - -", "D5 - F5 - Bb5 - A5 G5", "A5 - - - F5 - C5 -",
      "G5 - F5 - E5 - G5 -", "E5 - - - C#5 - - -",
  });
  const std::string b = Join({
      "G5 - - - Bb5 - A5 G5", "F5 - - - D5 - F5 -", "A5 - - - C6 - A5 -",
      "G5 - - - E5 - - -",    "F5 - E5 - D5 - F5 -", "Bb5 - A5 - G5 - F5 -",
      "E5 - - - A5 - G5 -",   "A4 - C#5 - E5 - G5 -",
  });
  const std::string groove = "k . h k s . h . k . k . s . T t";
  const std::string drums = Join({"k+c . h k s . h . k . k . s . T t"}) + Repeat(groove, 6) +
                            Join({"t . t . T . T . s s s s k . k ."});
  // The last bar climbs A4 C#5 E5 G5, an A7 chord that pulls to the D minor at the top of the
  // loop.
  Song song{.bpm = 104, .bars = 16, .chords = "Dm Bb C Dm Bb F C A | Gm Bb F C Dm Bb A A"};
  song.kit = Kit();
  // Each group of four bass steps is hit, rest, hit, hit: the gallop, with the last group on the
  // fifth.
  song.parts = {
      MelodyPart(SawLead(), a + b, 0.4),
      ChordPart(Pad(), "c - - - - - - -", 8, 50, 0.95, 1.0, 0.0, 2),
      ChordPart(TriangleBass(), "1 . 1 1 1 . 1 1 1 . 1 1 5 . 5 5", 16, 38, 0.7, 0.6, 0.0, 3),
      ChordPart(ElectricPiano(), "1 . 5 . 8 . 5 .", 8, 62, 0.8, 0.7, 0.35, 4),
      DrumPart(drums, 16, 0.85),
  };
  song.echo = SongEcho(song.bpm, 0.3);
  return song;
}

// Relaxed map: F major with sevenths, swung, soft triangle lead and electric piano.
Song Music4() {
  const std::string a = Join({
      "A4 - C5 - F5 - E5 -", "E5 - - - C5 - - .", "D5 - F5 - A5 - G5 F5",
      "G5 - - - - - . .",    "A4 - C5 - F5 - A5 -", "G5 - E5 - C5 - E5 -",
      "F5 - D5 - Bb4 - D5 -", "C5 - - - - - . .",
  });
  const std::string b = Join({
      "F5 - A5 - D6 - C6 -", "C6 - - - A5 - E5 -", "F5 - G5 - A5 - Bb5 -",
      "A5 - - - F5 - - .",   "G5 - Bb5 - D6 - C6 Bb5", "C6 - - - G5 - E5 -",
      "F5 - E5 - F5 - A5 -", "G5 - - - - - . .",
  });
  const std::string drums = Repeat("k . x h k k x h", 7) + Join({"k . x h k . T t"});
  // Each part uses eight steps to the bar, drums included, as in MusicSea, the other swung song,
  // so all share one grid. The closing C7 leads back to Fmaj7.
  Song song{.bpm = 92, .bars = 16,
            .chords = "Fmaj7 Am7 Bbmaj7 C7 Fmaj7 Am7 Bbmaj7 C7 | Dm7 Am7 Bbmaj7 F Gm7 C7 Fmaj7 C7",
            .swing = 0.2};
  song.kit = Kit();
  song.parts = {
      MelodyPart(SoftLead(), a + b, 0.45),
      ChordPart(TriangleBass(), "1 - - . 5 - . .", 8, 41, 0.8, 0.9, 0.0, 2),
      ChordPart(ElectricPiano(), ". c . . . c . .", 8, 57, 0.9, 1.0, -0.2, 3),
      ChordPart(Pluck(), "1 . 5 . 8 . 10 .", 8, 69, 0.6, 0.8, 0.35, 4),
      DrumPart(drums, 8, 0.55),
  };
  song.echo = SongEcho(song.bpm, 0.3);
  return song;
}

// Menu: G major, a bell melody over a light, friendly groove.
Song MusicMenu() {
  const std::string a = Join({
      "B4 - D5 - G5 - F#5 -", "A5 - - - F#5 - D5 -", "G5 - E5 - B4 - E5 -",
      "G5 - - - E5 - - -",    "B5 - A5 - G5 - D5 -", "F#5 - A5 - D6 - C6 -",
      "B5 - A5 - G5 - E5 -",  "F#5 - - - A5 - - -",
  });
  const std::string b = Join({
      "E5 - G5 - B5 - - -",   "C6 - B5 - A5 - G5 -", "B5 - - - G5 - D5 -",
      "A5 - - - F#5 - - -",   "E5 - G5 - C6 - B5 -", "A5 - F#5 - D5 - F#5 -",
      "G5 - - - B5 - D6 -",   "C6 - B5 - A5 - F#5 -",
  });
  const std::string groove = "k . h . s . h . k . h . s . h h";
  const std::string drums = Repeat(groove, 7) + Join({"k . h . s . h . k . s . s s T t"});
  Song song{.bpm = 116, .bars = 16, .chords = "G D Em C G D C D | Em C G D C D G D"};
  song.kit = Kit();
  // The bass strikes on steps 1, 4 and 7, a 3 + 3 + 2 split of the bar. The stab's steps 3 and 7
  // of eight are 5 and 13 of sixteen, right on the groove's snare.
  song.parts = {
      MelodyPart(BellLead(), a + b, 0.4),
      ChordPart(TriangleBass(), "1 . . 5 . . 8 .", 8, 43, 0.7, 0.9, 0.0, 2),
      ChordPart(Stab(), ". . c . . . c .", 8, 55, 0.5, 1.0, -0.3, 3),
      ChordPart(Pluck(), "1 3 5 8 5 3 1 3 1 3 5 8 10 8 5 3", 16, 67, 0.6, 0.6, 0.35, 4),
      DrumPart(drums, 16, 0.7),
  };
  song.echo = SongEcho(song.bpm, 0.25);
  return song;
}

// Frost: E minor, bells over a shimmering pluck; a cool, quick glide for the snow and ice.
Song MusicFrost() {
  const std::string a = Join({
      "E5 - G5 - B5 - A5 G5", "F#5 - - - D5 - B4 -", "C5 - E5 - G5 - F#5 E5",
      "D#5 - - - B4 - - .",   "E5 - G5 - B5 - E6 D6", "C6 - - - A5 - E5 -",
      "F#5 - A5 - C6 - B5 A5", "B5 - - - D#5 - - .",
  });
  const std::string b = Join({
      "G5 - - - B5 - A5 G5", "A5 - - - E5 - - .",  "F#5 - - - A5 - G5 F#5",
      "G5 - - - D5 - - .",   "E5 - G5 - C6 - B5 A5", "B5 - G5 - E5 - G5 -",
      "A5 - F#5 - D#5 - F#5 -", "E5 - - - - - . .",
  });
  const std::string groove = "k . h . s . h h k . h . s . h .";
  const std::string drums = Repeat(groove, 7) + Join({"k . h . s . s . s s s s T . t ."});
  // The melody uses D# only over the B chords, where it is their third; other bars keep D natural.
  Song song{.bpm = 124, .bars = 16, .chords = "Em D C B Em Am D B | C D G Em Am Em B Em"};
  song.kit = Kit();
  song.parts = {
      MelodyPart(BellLead(), a + b, 0.45),
      ChordPart(TriangleBass(), "1 . 8 . 1 . 5 .", 8, 40, 0.7, 0.9, 0.0, 2),
      ChordPart(Pad(), "c - - - - - - -", 8, 55, 0.9, 0.6, 0.0, 3),
      ChordPart(Pluck(), "1 5 8 12 8 5 1 5 1 5 8 12 10 12 8 5", 16, 69, 0.6, 0.55, 0.35, 4),
      DrumPart(drums, 16, 0.7),
  };
  // The strongest echo mix of the songs, for the icy shimmer.
  song.echo = SongEcho(song.bpm, 0.35);
  return song;
}

// The dark castle: C minor at a march, saw lead over organ-like pad and a pounding bass.
Song MusicCastle() {
  const std::string a = Join({
      "C5 - - - G4 - C5 Eb5", "D5 - - - G4 - - .",  "Eb5 - - - C5 - Eb5 G5",
      "F5 - Eb5 - D5 - - .",  "C5 - Eb5 - Ab5 - G5 F5", "G5 - - - Eb5 - C5 -",
      "F5 - Eb5 - D5 - F5 -", "D5 - - - B4 - - .",
  });
  const std::string b = Join({
      "Ab5 - - - G5 - F5 Eb5", "G5 - - - C5 - - .", "F5 - - - Eb5 - D5 C5",
      "D5 - - - G4 - - .",     "C5 - Eb5 - G5 - C6 -", "B5 - - - G5 - F5 -",
      "Eb5 - D5 - C5 - D5 -",  "C5 - - - - - . .",
  });
  const std::string groove = "k . h k s . h . k k h . s . T t";
  const std::string drums = Join({"k+c . h k s . h . k k h . s . T t"}) + Repeat(groove, 6) +
                            Join({"T . T . t . t . s s s s k . k ."});
  Song song{.bpm = 126, .bars = 16, .chords = "Cm Ab Bb G Cm Fm G G | Ab Bb Fm Cm Ab Bb G Cm"};
  song.kit = Kit();
  // The bass jumps an octave on steps 3 and 7 of eight, which are the groove's snare steps 5 and
  // 13 of sixteen, so both accent the same beats.
  song.parts = {
      MelodyPart(SawLead(), a + b, 0.35),
      ChordPart(Pad(), "c - - - - - - -", 8, 48, 0.95, 1.0, 0.0, 2),
      ChordPart(SynthBass(), "1 1 8 1 1 1 8 1", 8, 33, 0.6, 0.75, 0.0, 3),
      ChordPart(Stab(), ". . c . . . c c", 8, 60, 0.5, 0.8, -0.3, 4),
      DrumPart(drums, 16, 0.9),
  };
  song.echo = SongEcho(song.bpm, 0.25);
  return song;
}

// Desert: E with a flattened second and a raised third, a reedy lead winding over a drone
// of toms and claps.
Song MusicDesert() {
  const std::string a = Join({
      "E5 F5 G#5 - F5 E5 - .", "D5 E5 F5 - E5 D5 C5 -", "B4 C5 D5 - C5 B4 A4 -",
      "G#4 - A4 B4 E5 - - .",  "E5 F5 G#5 A5 B5 - A5 G#5", "F5 - E5 - F5 G#5 A5 -",
      "G#5 F5 E5 D5 C5 - B4 -", "E5 - - - . . . .",
  });
  // The scale is E F G# A B C D, with a wide step from F to G#. G natural appears only in the
  // second bar here, over the G chord, where G# would clash.
  const std::string b = Join({
      "A5 - G#5 F5 E5 - A5 -", "G5 - F5 E5 D5 - G5 -", "F5 - E5 D5 C5 - F5 -",
      "E5 - F5 - G#5 - - .",   "D5 F5 A5 - G#5 F5 E5 -", "F5 A5 C6 - B5 A5 G#5 -",
      "G#5 - F5 - E5 - D5 -",  "E5 - - - - - . .",
  });
  // No hats or snare: toms fill in between the kicks, and claps take steps 5 and 13, where other
  // grooves put the snare.
  const std::string groove = "k . t . p . t t k . t . p . T t";
  const std::string drums = Join({"k+c . t . p . t t k . t . p . T t"}) + Repeat(groove, 6) +
                            Join({"t t T T t t T T p . p . k . . ."});
  Song song{.bpm = 112, .bars = 16, .chords = "E F E F Dm E F E | Am G F E Dm F E E"};
  song.kit = Kit();
  song.parts = {
      MelodyPart(PulseLead(0.25), a + b, 0.35),
      ChordPart(Pad(), "c - - - - - - -", 8, 48, 0.95, 0.8, 0.0, 2),
      ChordPart(TriangleBass(), "1 . 1 . 5 . 1 .", 8, 40, 0.7, 0.8, 0.0, 3),
      ChordPart(Pluck(), "1 . 3 5 . 3 1 . 1 . 3 5 8 5 3 .", 16, 64, 0.6, 0.7, 0.3, 4),
      DrumPart(drums, 16, 0.8),
  };
  song.echo = SongEcho(song.bpm, 0.3);
  return song;
}

// Seaside: a lilting C major with a bell lead like a steel drum, swung, over a bouncing bass.
Song MusicSea() {
  const std::string a = Join({
      "E5 . G5 . C6 . G5 .", "A5 - F5 . A5 . C6 .", "B5 - G5 . D5 . G5 .", "E5 - - . C5 . . .",
      "E5 . G5 . C6 . E6 .", "D6 - C6 . A5 . F5 .", "D5 . G5 . B5 . D6 .", "C6 - - - . . . .",
  });
  const std::string b = Join({
      "A5 . C6 . A5 . F5 .", "G5 . B5 . D6 . B5 .", "G5 . E5 . G5 . B5 .", "A5 - - . E5 . C5 .",
      "D5 . F5 . A5 . F5 .", "G5 . B5 . D6 . B5 .", "C6 . G5 . E5 . G5 .", "C6 - - - . . . .",
  });
  const std::string drums = Repeat("k . h x . h k h", 7) + Join({"k . x x T . t ."});
  Song song{.bpm = 118, .bars = 16, .chords = "C F G C C F G C | F G Em Am Dm G C C", .swing = 0.15};
  song.kit = Kit();
  // The bass fifths on steps 4 and 7 meet the rim and the second kick, which gives the lilt. The
  // electric piano fills the off-beats between them.
  song.parts = {
      MelodyPart(BellLead(), a + b, 0.35),
      ChordPart(TriangleBass(), "1 . . 5 8 . 5 .", 8, 36, 0.7, 0.9, 0.0, 2),
      ChordPart(ElectricPiano(), ". c . c . c . c", 8, 57, 0.6, 0.8, -0.25, 3),
      DrumPart(drums, 8, 0.6),
  };
  song.echo = SongEcho(song.bpm, 0.25);
  return song;
}

// The function pointer is captured by value and called on each render, so clips share no Song and
// main's threads can render several at once. The true marks a loop, which also places the clip
// ahead of unlooped ones in main's order.
ClipSpec Track(std::string name, Song (*song)()) {
  return {std::move(name), true, [song] { return RenderSong(song()); },
          [song](int repeats) { return RenderSong(song(), repeats); }};
}

}  // namespace

// main uses each name as the .wav file name, the key in index.json and the word --only matches, so
// names must be unique and valid in a file name.
std::vector<ClipSpec> MusicClips() {
  return {
      Track("music_1", Music1),
      Track("music_2", Music2),
      Track("music_3", Music3),
      Track("music_4", Music4),
      Track("music_menu", MusicMenu),
      Track("music_frost", MusicFrost),
      Track("music_castle", MusicCastle),
      Track("music_desert", MusicDesert),
      Track("music_sea", MusicSea),
  };
}

}  // namespace sfxsynth
