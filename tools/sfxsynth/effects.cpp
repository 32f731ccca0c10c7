// Effect recipes. Each reads top to bottom as the layers you hear: the body of the sound, then
// the click, thump or sparkle that gives it character. Bright and short for rewards, falling and
// buzzy for harm, low and noisy for heavy things.
//
// [SECTION] Player moves     jump, shoot, shoot_special, gun_empty, hurt, fall, swim, jetpack_loop
// [SECTION] Pickups          coin, fruit, ammo, magnet, jetpack_pickup, speed_boost, power_box, star
// [SECTION] Combat           hit, miss, enemy_die, monster_die, monster_hit, boss_drop
// [SECTION] Level objects    spring, cannon_load, cannon_fire, bridge_creak, bridge_fall,
//                            water_splash, checkpoint, firework, castle_enter
// [SECTION] Jingles          success, fail
// [SECTION] Menus            map_button, button_click, buy, no_money, coin_count
#include <cmath>
#include <string>
#include <vector>

#include "sfxsynth/catalog.h"
#include "sfxsynth/note.h"
#include "sfxsynth/rng.h"
#include "sfxsynth/sfx.h"

namespace sfxsynth {
namespace {

using W = Wave;

// A short white-noise burst: the transient that makes a sound feel physical.
Tone Click(double start, double length, double volume, double highPass, double lowPass = 0.0) {
  // `length` is also the second env value, so one argument shapes the whole burst. No seed is set
  // here: clicks share the Tone default unless the caller changes it, as Firework does.
  return Tone{.wave = W::Noise, .start = start, .length = length, .freq = 0.0,
              .env = {0.0005, length, 0.0, 0.01}, .volume = volume, .lowPass = lowPass,
              .highPass = highPass};
}

// A falling sine: the body of a kick, a thud or a boom.
Tone Thump(double start, double from, double to, double decay, double volume) {
  // `decay` drives three fields: the length, the second env value and, at 0.6 of it, the slide. A
  // decay of 0.22 gives a slide of 0.132, so the pitch settles before the sound has died away.
  return Tone{.wave = W::Sine, .start = start, .length = decay, .freq = from, .freqEnd = to,
              .slide = decay * 0.6, .slideCurve = 0.6, .env = {0.001, decay, 0.0, 0.03},
              .volume = volume};
}

// A struck bell (FM sine); `ratio` 2 is sweet, 3.5 glassy, 1.4 metallic.
Tone Bell(double start, double hz, double decay, double volume, double ratio = 2.0,
          double index = 2.0) {
  // The FM index runs down to 0, so the overtones fade first and the note ends as a plain sine. A
  // ratio of 3.5 puts the modulator off the harmonic series, which is what makes it glassy.
  return Tone{.wave = W::Sine, .start = start, .length = decay, .freq = hz,
              .env = {0.001, decay, 0.0, 0.05}, .volume = volume, .fmRatio = ratio,
              .fmIndex = index, .fmIndexEnd = 0.0};
}

// [SECTION] Player moves

Sfx Jump() {
  Sfx s;
  // The square carries the tune of the jump; its pitch rises by a factor of about 2.5.
  s.Add({.wave = W::Square, .length = 0.11, .freq = 300, .freqEnd = 760, .slide = 0.13,
         .slideCurve = 0.7, .duty = 0.25, .dutyEnd = 0.45, .env = {0.002, 0.07, 0.45, 0.07},
         .volume = 0.6, .lowPass = 7000});
  // Exactly half the square's frequencies (150 to 380 against 300 to 760) with the same slide,
  // curve and env, so the two move as one voice an octave apart. Change both together.
  s.Add({.wave = W::Triangle, .length = 0.11, .freq = 150, .freqEnd = 380, .slide = 0.13,
         .slideCurve = 0.7, .env = {0.002, 0.07, 0.45, 0.07}, .volume = 0.45});
  return s;
}

// Three layers start together: a square dropping from 1500 to 240 Hz, about 2.6 octaves, a click
// for the attack and a thump for weight. The thump's decay matches the square's length of 0.06.
Sfx Shoot() {
  Sfx s;
  s.Add({.wave = W::Square, .length = 0.06, .freq = 1500, .freqEnd = 240, .slide = 0.13,
         .slideCurve = 0.5, .duty = 0.5, .dutyEnd = 0.2, .env = {0.001, 0.11, 0.0, 0.04},
         .volume = 0.6, .lowPass = 7000});
  s.Add(Click(0.0, 0.02, 0.35, 2500));
  s.Add(Thump(0.0, 260, 90, 0.06, 0.35));
  return s;
}

// A longer, thicker relative of Shoot. The saw and the square start an octave apart (1900 and 950)
// but end at 120 and 95, so they drift out of their octave as they fall, which roughens the tail.
Sfx ShootSpecial() {
  Sfx s;
  s.Add({.wave = W::Saw, .length = 0.22, .freq = 1900, .freqEnd = 120, .slide = 0.3,
         .slideCurve = 0.6, .env = {0.001, 0.3, 0.0, 0.08}, .volume = 0.45, .vibratoHz = 32,
         .vibratoDepth = 0.7, .lowPass = 6500, .lowPassEnd = 1500});
  s.Add({.wave = W::Square, .length = 0.22, .freq = 950, .freqEnd = 95, .slide = 0.32,
         .slideCurve = 0.6, .duty = 0.25, .env = {0.001, 0.3, 0.0, 0.08}, .volume = 0.35,
         .lowPass = 5000});
  s.Add({.wave = W::Noise, .length = 0.15, .freq = 3500, .freqEnd = 900,
         .env = {0.001, 0.2, 0.0, 0.05}, .volume = 0.4, .lowPass = 3500, .seed = 7});
  s.Add(Thump(0.0, 130, 45, 0.22, 0.7));
  // Set on the Sfx rather than on a single tone, unlike volume and the filters above.
  s.drive = 1.3;
  return s;
}

// A dry double click with no bang: the hammer falling on an empty chamber.
Sfx GunEmpty() {
  Sfx s;
  // Two events 0.055 s apart, each a click paired with a pitched tick. The second pair is lower in
  // both its filter band and its pitch.
  s.Add(Click(0.0, 0.006, 0.55, 3000, 9000));
  s.Add({.wave = W::Square, .length = 0.01, .freq = 2400, .freqEnd = 1900, .duty = 0.3,
         .env = {0.0005, 0.015, 0.0, 0.01}, .volume = 0.3, .lowPass = 9000});
  s.Add(Click(0.055, 0.008, 0.45, 1800, 6000));
  // Shares its start of 0.055 with the click above; move both or the second tick splits in two.
  s.Add({.wave = W::Triangle, .start = 0.055, .length = 0.02, .freq = 700, .freqEnd = 520,
         .env = {0.0005, 0.03, 0.0, 0.01}, .volume = 0.3});
  return s;
}

// Falling into a pit: a long falling whistle that fades away below, then a far-off thud.
Sfx Fall() {
  Sfx s;
  s.Add({.wave = W::Sine, .length = 0.65, .freq = 1300, .freqEnd = 260, .slide = 0.7,
         .slideCurve = 1.3, .env = {0.01, 0.2, 0.8, 0.15}, .volume = 0.5, .vibratoHz = 6,
         .vibratoDepth = 0.25});
  // An octave under the whistle throughout (650 to 130 against 1300 to 260), with the same slide
  // and curve so the interval holds all the way down.
  s.Add({.wave = W::Square, .length = 0.65, .freq = 650, .freqEnd = 130, .slide = 0.7,
         .slideCurve = 1.3, .duty = 0.25, .env = {0.01, 0.2, 0.6, 0.15}, .volume = 0.18,
         .lowPass = 2500});
  s.Add({.wave = W::Noise, .length = 0.5, .freq = 0.0, .env = {0.15, 0.2, 0.4, 0.2},
         .volume = 0.2, .lowPass = 1200, .highPass = 200, .seed = 17});
  // Starts at 0.78, later than the 0.65 length of the whistle, so the landing is heard after the
  // fall and not under it.
  s.Add(Thump(0.78, 110, 45, 0.22, 0.55));
  return s;
}

// The square falls two octaves, 720 to 180, and the saw shadows it an octave lower, 360 to 90.
// Both use a slide of 0.26, which keeps the octave locked; the noise only covers the opening.
Sfx Hurt() {
  Sfx s;
  s.Add({.wave = W::Square, .length = 0.22, .freq = 720, .freqEnd = 180, .slide = 0.26,
         .duty = 0.5, .env = {0.002, 0.1, 0.6, 0.08}, .volume = 0.5, .vibratoHz = 26,
         .vibratoDepth = 1.0, .lowPass = 5000});
  s.Add({.wave = W::Saw, .length = 0.2, .freq = 360, .freqEnd = 90, .slide = 0.26,
         .env = {0.002, 0.1, 0.5, 0.08}, .volume = 0.3, .lowPass = 2500});
  s.Add({.wave = W::Noise, .length = 0.08, .freq = 2200, .env = {0.001, 0.1, 0.0, 0.04},
         .volume = 0.4, .lowPass = 2500, .seed = 11});
  return s;
}

// The noise is a stroke through water: its low-pass opens from 350 to 2600 Hz, so it brightens as
// it goes. The sine and the bubbles sit on top of it.
Sfx Swim() {
  Sfx s;
  s.Add({.wave = W::Noise, .length = 0.18, .freq = 0.0, .env = {0.06, 0.1, 0.5, 0.12},
         .volume = 0.55, .lowPass = 350, .lowPassEnd = 2600, .highPass = 150, .seed = 21});
  s.Add({.wave = W::Sine, .length = 0.06, .freq = 200, .freqEnd = 430, .slide = 0.08,
         .env = {0.005, 0.07, 0.0, 0.04}, .volume = 0.5});
  // Each row is start, freq, freqEnd: the first bubble begins at 0.06 and rises from 520 to 930
  // Hz. They are written out by hand, so no random generator is needed to keep renders identical.
  const double bubbles[][3] = {{0.06, 520, 930}, {0.13, 660, 1150}, {0.21, 430, 820}};
  for (const auto& b : bubbles) {
    s.Add({.wave = W::Sine, .start = b[0], .length = 0.03, .freq = b[1], .freqEnd = b[2],
           .env = {0.002, 0.04, 0.0, 0.02}, .volume = 0.3});
  }
  return s;
}

// Flame roar: periodic noise and a low hum, fluttering at whole cycles per second, so the loop
// repeats without a seam. RenderPeriodicLoop holds every tone for the whole render.
Sfx JetpackLoop() {
  // Counted in frames at kSampleRate, and must equal the 1.0 second EffectClips passes to
  // RenderPeriodicLoop. With a different loop length the noise would be cut in mid-period and the
  // seam would be heard.
  const int period = 44100;  // one second
  Sfx s;
  s.Add({.wave = W::Noise, .freq = 0.0, .env = {0.001, 0.001, 1.0, 0.0},
         .volume = 0.8, .tremoloHz = 24, .tremoloDepth = 0.35, .lowPass = 1400, .highPass = 120,
         .filterStages = 2, .seed = 31, .noisePeriod = period});
  // Has its own seed, so that it is not tied to the same random sequence as the layer above, but
  // the same period, since both must wrap at the same frame.
  s.Add({.wave = W::Noise, .freq = 900, .env = {0.001, 0.001, 1.0, 0.0},
         .volume = 0.35, .tremoloHz = 12, .tremoloDepth = 0.5, .lowPass = 700, .seed = 32,
         .noisePeriod = period});
  // The pitch must fit the loop as well as the tremolo: 55 Hz makes exactly 55 cycles in one
  // second, while 55.5 would stop halfway through a cycle and click at the join.
  s.Add({.wave = W::Saw, .freq = 55, .env = {0.001, 0.001, 1.0, 0.0},
         .volume = 0.25, .tremoloHz = 8, .tremoloDepth = 0.3, .lowPass = 400});
  s.peak = 0.8;
  return s;
}

// [SECTION] Pickups

Sfx Coin() {
  Sfx s;
  s.Add({.wave = W::Square, .length = 0.07, .freq = Hz("B5"), .duty = 0.5,
         .env = {0.001, 0.02, 0.8, 0.01}, .volume = 0.5, .lowPass = 8000});
  // Starts at 0.07, just where the first note's length ends, so the two play back to back: B5,
  // then E6, five semitones higher. This one has the long decay and is the part that rings.
  s.Add({.wave = W::Square, .start = 0.07, .length = 0.32, .freq = Hz("E6"), .duty = 0.5,
         .env = {0.001, 0.32, 0.0, 0.05}, .volume = 0.5, .lowPass = 8000});
  return s;
}

// Two rising blips, the second higher than the first (350 to 900, then 450 to 1150), and then two
// bells. The second blip's length ends at 0.15, so the bell at 0.17 follows it cleanly.
Sfx Fruit() {
  Sfx s;
  s.Add({.wave = W::Sine, .length = 0.06, .freq = 350, .freqEnd = 900, .slide = 0.06,
         .env = {0.002, 0.05, 0.3, 0.03}, .volume = 0.7});
  s.Add({.wave = W::Sine, .start = 0.09, .length = 0.06, .freq = 450, .freqEnd = 1150,
         .slide = 0.06, .env = {0.002, 0.05, 0.3, 0.03}, .volume = 0.7});
  s.Add(Bell(0.17, Hz("C6"), 0.25, 0.35));
  s.Add(Bell(0.21, Hz("E6"), 0.3, 0.28));
  return s;
}

// The same gesture twice, at 0.0 and 0.09: a click, then a square blip 0.02 later. The second blip
// starts at 1320 Hz, where the first one ended, so the pitch climbs 880, 1320, 1760, an octave in
// all.
Sfx Ammo() {
  Sfx s;
  s.Add(Click(0.0, 0.015, 0.6, 2500));
  s.Add(Thump(0.0, 230, 110, 0.05, 0.4));
  s.Add({.wave = W::Square, .start = 0.02, .length = 0.05, .freq = 880, .freqEnd = 1320,
         .slide = 0.05, .env = {0.001, 0.04, 0.4, 0.03}, .volume = 0.4, .lowPass = 7000});
  s.Add(Click(0.09, 0.015, 0.6, 2500));
  s.Add({.wave = W::Square, .start = 0.11, .length = 0.07, .freq = 1320, .freqEnd = 1760,
         .slide = 0.05, .env = {0.001, 0.05, 0.4, 0.05}, .volume = 0.4, .lowPass = 7000});
  return s;
}

// Both layers rise two octaves over the same slide, the sine an octave above the saw. The saw's
// vibrato and the sine's tremolo both run at 14 Hz, so the wobble in pitch and the wobble in level
// keep one pulse.
Sfx Magnet() {
  Sfx s;
  s.Add({.wave = W::Saw, .length = 0.4, .freq = 180, .freqEnd = 720, .slide = 0.45,
         .env = {0.01, 0.1, 0.8, 0.1}, .volume = 0.5, .vibratoHz = 14, .vibratoDepth = 1.5,
         .lowPass = 900, .lowPassEnd = 4000});
  s.Add({.wave = W::Sine, .length = 0.4, .freq = 360, .freqEnd = 1440, .slide = 0.45,
         .env = {0.01, 0.1, 0.8, 0.1}, .volume = 0.3, .tremoloHz = 14, .tremoloDepth = 0.5});
  return s;
}

Sfx JetpackPickup() {
  Sfx s;
  // Seven arpeggio steps of 0.035 make 0.245, the length of the tone, so each step is reached
  // once. The offsets are semitones: 0 to 24 climbs from C5 to C7. Adding a step means lengthening
  // the tone.
  s.Add({.wave = W::Square, .length = 0.245, .freq = Hz("C5"), .duty = 0.125,
         .env = {0.002, 0.05, 0.7, 0.12}, .volume = 0.45, .arp = {0, 4, 7, 12, 16, 19, 24},
         .arpStep = 0.035, .lowPass = 8000});
  // Covers the octave below the arpeggio, from C4 up to its starting note, C5.
  s.Add({.wave = W::Triangle, .length = 0.25, .freq = Hz("C4"), .freqEnd = Hz("C5"),
         .env = {0.005, 0.05, 0.7, 0.1}, .volume = 0.3});
  s.Add({.wave = W::Noise, .length = 0.25, .freq = 0.0, .env = {0.05, 0.2, 0.3, 0.1},
         .volume = 0.3, .lowPass = 500, .lowPassEnd = 5000, .seed = 41});
  return s;
}

// Everything opens upwards: the noise low-pass goes from 300 to 8000 Hz while the saw and square
// each climb three octaves, 150 to 1200 and 300 to 2400. Equal slides keep those two an octave
// apart.
Sfx SpeedBoost() {
  Sfx s;
  s.Add({.wave = W::Noise, .length = 0.35, .freq = 0.0, .env = {0.08, 0.2, 0.5, 0.2},
         .volume = 0.6, .lowPass = 300, .lowPassEnd = 8000, .filterStages = 2, .seed = 51});
  s.Add({.wave = W::Saw, .length = 0.35, .freq = 150, .freqEnd = 1200, .slide = 0.4,
         .env = {0.01, 0.1, 0.7, 0.15}, .volume = 0.35, .lowPass = 3000});
  s.Add({.wave = W::Square, .length = 0.35, .freq = 300, .freqEnd = 2400, .slide = 0.4,
         .duty = 0.25, .env = {0.01, 0.1, 0.7, 0.15}, .volume = 0.2, .lowPass = 6000});
  return s;
}

Sfx PowerBox() {
  Sfx s;
  const std::vector<int> up = {0, 5, 9, 12, 17, 21, 24};  // G C E G C E G
  // Seven steps of 0.05 fill the 0.35 length. vibratoDelay is the same 0.35, so the climb itself
  // stays steady; change the step count, arpStep, length and delay together.
  s.Add({.wave = W::Square, .length = 0.35, .freq = Hz("G4"), .duty = 0.5,
         .env = {0.002, 0.05, 0.75, 0.25}, .volume = 0.45, .vibratoHz = 9, .vibratoDepth = 0.4,
         .vibratoDelay = 0.35, .arp = up, .arpStep = 0.05, .lowPass = 7000});
  // Uses the same `up` table and step time from G3 instead of G4, so it follows the lead an octave
  // below.
  s.Add({.wave = W::Triangle, .length = 0.35, .freq = Hz("G3"), .env = {0.002, 0.05, 0.75, 0.25},
         .volume = 0.35, .arp = up, .arpStep = 0.05});
  s.echo = {.time = 0.09, .feedback = 0.3, .mix = 0.3};
  return s;
}

Sfx Star() {
  Sfx s;
  const char* notes[] = {"E6", "G#6", "B6", "E7"};
  // Bells start at 0, 0.06, 0.12 and 0.18 and spell an E major chord up to the octave. The index
  // of 1.0 is half of Bell's default, which leaves fewer overtones at this height.
  for (int i = 0; i < 4; ++i) s.Add(Bell(0.06 * i, Hz(notes[i]), 0.35, 0.4, 2.0, 1.0));
  // Enters at 0.2, just after the last bell at 0.18, and holds the same E7 as a quiet shimmer.
  s.Add({.wave = W::Sine, .start = 0.2, .length = 0.2, .freq = Hz("E7"),
         .env = {0.02, 0.1, 0.5, 0.15}, .volume = 0.12, .tremoloHz = 20, .tremoloDepth = 0.8});
  // By EchoTail this rings for 0.72 s: mix 0.35 and feedback 0.4 need 6.4 repeats, rounded up to
  // 7, plus the first, at 0.09 s each.
  s.echo = {.time = 0.09, .feedback = 0.4, .mix = 0.35};
  return s;
}

// [SECTION] Combat

Sfx Hit() {
  // All layers start at 0 and fuse into one impact: the thump gives weight, the noise the smack,
  // and the short square a trace of pitch. Staggering them would make separate sounds.
  Sfx s;
  s.Add(Thump(0.0, 220, 70, 0.08, 0.8));
  s.Add({.wave = W::Noise, .length = 0.03, .freq = 8000, .env = {0.001, 0.05, 0.0, 0.02},
         .volume = 0.6, .lowPass = 3500, .seed = 61});
  s.Add({.wave = W::Square, .length = 0.02, .freq = 660, .freqEnd = 330, .duty = 0.5,
         .env = {0.001, 0.04, 0.0, 0.02}, .volume = 0.3});
  s.drive = 1.4;
  return s;
}

// Lighter than Hit: no thump and no drive, only noise kept between 300 and 1800 Hz and a small
// triangle tick that falls from 520 to 380.
Sfx Miss() {
  Sfx s;
  s.Add({.wave = W::Noise, .length = 0.04, .freq = 0.0, .env = {0.001, 0.06, 0.0, 0.03},
         .volume = 0.6, .lowPass = 1800, .highPass = 300, .seed = 71});
  s.Add({.wave = W::Triangle, .length = 0.03, .freq = 520, .freqEnd = 380, .slide = 0.05,
         .env = {0.001, 0.05, 0.0, 0.03}, .volume = 0.4});
  return s;
}

// The noise freq falls tenfold, 6000 to 600, while the square drops about three octaves, 500 to
// 60, so both layers collapse downwards together.
Sfx EnemyDie() {
  Sfx s;
  s.Add({.wave = W::Noise, .length = 0.35, .freq = 6000, .freqEnd = 600,
         .env = {0.001, 0.35, 0.0, 0.1}, .volume = 0.7, .lowPass = 5000, .seed = 81});
  s.Add({.wave = W::Square, .length = 0.25, .freq = 500, .freqEnd = 60, .slide = 0.3,
         .duty = 0.5, .env = {0.001, 0.25, 0.2, 0.08}, .volume = 0.35, .lowPass = 4000});
  s.drive = 1.3;
  return s;
}

// The square and the triangle fall three octaves side by side, 900 to 110 over 450 to 55, with the
// same env and slide. The noise has half their length, so it marks the start and leaves the
// wobbling fall exposed.
Sfx MonsterDie() {
  Sfx s;
  s.Add({.wave = W::Square, .length = 0.4, .freq = 900, .freqEnd = 110, .slide = 0.45,
         .duty = 0.25, .env = {0.003, 0.1, 0.7, 0.1}, .volume = 0.45, .vibratoHz = 12,
         .vibratoDepth = 1.2, .lowPass = 4000});
  s.Add({.wave = W::Triangle, .length = 0.4, .freq = 450, .freqEnd = 55, .slide = 0.45,
         .env = {0.003, 0.1, 0.7, 0.1}, .volume = 0.35});
  s.Add({.wave = W::Noise, .length = 0.2, .freq = 4000, .freqEnd = 800,
         .env = {0.001, 0.2, 0.0, 0.05}, .volume = 0.4, .lowPass = 3000, .seed = 91});
  return s;
}

// A brief knock: every layer starts at 0 and no length exceeds 0.04. It has no drive or echo, so
// repeated hits stay distinct.
Sfx MonsterHit() {
  Sfx s;
  s.Add({.wave = W::Triangle, .length = 0.04, .freq = 600, .freqEnd = 320, .slide = 0.05,
         .env = {0.001, 0.08, 0.0, 0.04}, .volume = 0.7});
  s.Add({.wave = W::Square, .length = 0.02, .freq = 1200, .freqEnd = 800, .duty = 0.5,
         .env = {0.001, 0.03, 0.0, 0.02}, .volume = 0.25, .lowPass = 6000});
  s.Add(Click(0.0, 0.01, 0.4, 3000));
  return s;
}

Sfx BossDrop() {
  Sfx s;
  s.Add({.wave = W::Square, .length = 0.35, .freq = 1600, .freqEnd = 500, .slide = 0.35,
         .duty = 0.25, .env = {0.01, 0.1, 0.6, 0.05}, .volume = 0.3, .vibratoHz = 7,
         .vibratoDepth = 0.3, .lowPass = 4000});
  // The impact is this thump and the noise below, both at 0.38, which is 0.03 after the 0.35
  // length of the falling whistle. Move the two starts together.
  s.Add(Thump(0.38, 140, 40, 0.3, 0.9));
  s.Add({.wave = W::Noise, .start = 0.38, .length = 0.2, .freq = 3000, .freqEnd = 300,
         .env = {0.001, 0.25, 0.0, 0.1}, .volume = 0.6, .lowPass = 1500, .seed = 101});
  s.drive = 1.3;
  return s;
}

// [SECTION] Level objects

Sfx Spring() {
  Sfx s;
  // The vibrato depth runs from 3.0 down to 0.0 while the pitch rises, so the wobble dies out like
  // a spring coming to rest.
  s.Add({.wave = W::Triangle, .length = 0.35, .freq = 180, .freqEnd = 520, .slide = 0.3,
         .slideCurve = 0.5, .env = {0.002, 0.1, 0.6, 0.12}, .volume = 0.7, .vibratoHz = 16,
         .vibratoDepth = 3.0, .vibratoDepthEnd = 0.0});
  // Repeats the triangle's pitch, slide and vibrato exactly and adds only a thin, quiet edge. If
  // any of these differed, the two would beat against each other.
  s.Add({.wave = W::Square, .length = 0.35, .freq = 180, .freqEnd = 520, .slide = 0.3,
         .slideCurve = 0.5, .duty = 0.125, .env = {0.002, 0.1, 0.6, 0.12}, .volume = 0.15,
         .vibratoHz = 16, .vibratoDepth = 3.0, .vibratoDepthEnd = 0.0, .lowPass = 5000});
  return s;
}

Sfx CannonLoad() {
  Sfx s;
  const double ratchet[] = {300, 360, 430};
  // One ratchet tooth per entry, at 0, 0.09 and 0.18, with the pitch rising from 300 to 430 as if
  // tension were building. The thump at 0.3 then lands after the last tooth.
  for (int i = 0; i < 3; ++i) {
    s.Add(Click(0.09 * i, 0.012, 0.6, 2000, 6000));
    s.Add({.wave = W::Square, .start = 0.09 * i, .length = 0.03, .freq = ratchet[i],
           .duty = 0.5, .env = {0.001, 0.04, 0.0, 0.02}, .volume = 0.3, .lowPass = 5000});
  }
  s.Add(Thump(0.3, 160, 70, 0.12, 0.8));
  // Click takes highPass before lowPass, so 0.0, 1200 gives a dull knock under the thud, unlike
  // the bright ratchet clicks.
  s.Add(Click(0.3, 0.03, 0.5, 0.0, 1200));
  return s;
}

// The thump falls to 32 Hz for the boom, and the first noise layer darkens from 5000 to 150 Hz as
// the blast rolls away. The two noise seeds differ so that the layers do not repeat one sequence.
Sfx CannonFire() {
  Sfx s;
  s.Add(Thump(0.0, 110, 32, 0.6, 0.9));
  s.Add({.wave = W::Noise, .length = 0.1, .freq = 0.0, .env = {0.001, 0.7, 0.0, 0.2},
         .volume = 0.9, .lowPass = 5000, .lowPassEnd = 150, .filterStages = 2, .seed = 111});
  s.Add({.wave = W::Noise, .length = 0.05, .freq = 1500, .freqEnd = 200,
         .env = {0.001, 0.4, 0.0, 0.1}, .volume = 0.4, .seed = 112});
  // The strongest drive among the effects here.
  s.drive = 1.6;
  return s;
}

// Wood under strain: a slow buzz that catches and slips (tremolo), band-limited to the creak.
Tone Creak(double start, double length, double from, double to, double volume) {
  // The high-pass sits well above the pitch, so the ear gets overtones rather than a bass note: at
  // 70 Hz, mainly harmonics 6 (420 Hz) to 28 (1960 Hz) fit between 400 and 2000.
  return Tone{.wave = W::Saw, .start = start, .length = length, .freq = from, .freqEnd = to,
              .env = {0.05, 0.2, 0.7, 0.12}, .volume = volume, .vibratoHz = 2.5,
              .vibratoDepth = 2.0, .tremoloHz = 9, .tremoloDepth = 0.6, .lowPass = 2000,
              .highPass = 400};
}

// The square starts 0.1 later but is 0.1 shorter, so both lengths end at 0.6. Their tremolo rates,
// 9 and 6, differ, which makes the strain sound uneven.
Sfx BridgeCreak() {
  Sfx s;
  s.Add(Creak(0.0, 0.6, 70, 95, 0.6));
  s.Add({.wave = W::Square, .start = 0.1, .length = 0.5, .freq = 45, .freqEnd = 70, .duty = 0.1,
         .env = {0.05, 0.2, 0.7, 0.15}, .volume = 0.4, .tremoloHz = 6, .tremoloDepth = 0.7,
         .lowPass = 2500, .highPass = 600});
  return s;
}

Sfx BridgeFall() {
  Sfx s;
  s.Add(Click(0.0, 0.02, 0.8, 1500));
  // Here the creak falls, 90 to 60, where BridgeCreak's rises: the wood gives way.
  s.Add(Creak(0.0, 0.25, 90, 60, 0.5));
  // Each row is start, volume. The gaps shrink from 0.18 to 0.14 to 0.13 while the level drops, so
  // the planks seem to tumble and settle.
  const double thuds[][2] = {{0.3, 0.9}, {0.48, 0.7}, {0.62, 0.55}, {0.75, 0.4}};
  for (const auto& t : thuds) {
    s.Add(Thump(t[0], 120, 50, 0.15, t[1]));
    // The knock follows its thud at half the volume: the first row gives a thump of 0.9 and a
    // click of 0.45.
    s.Add(Click(t[0], 0.03, 0.5 * t[1], 0.0, 900));
  }
  s.Add({.wave = W::Noise, .start = 0.25, .length = 0.5, .freq = 800,
         .env = {0.05, 0.4, 0.2, 0.2}, .volume = 0.35, .lowPass = 600, .seed = 121});
  s.drive = 1.2;
  return s;
}

Sfx WaterSplash() {
  Sfx s;
  s.Add(Thump(0.0, 300, 120, 0.08, 0.6));
  s.Add({.wave = W::Noise, .length = 0.08, .freq = 0.0, .env = {0.003, 0.45, 0.0, 0.1},
         .volume = 0.8, .lowPass = 5000, .lowPassEnd = 600, .highPass = 200, .filterStages = 2,
         .seed = 131});
  // The spray falling back: a softer, longer hiss under the bubbles.
  s.Add({.wave = W::Noise, .start = 0.06, .length = 0.2, .freq = 0.0, .env = {0.03, 0.3, 0.3, 0.15},
         .volume = 0.25, .lowPass = 3000, .highPass = 800, .seed = 133});
  // Built afresh with a fixed seed on each call, so the bubbles come out the same every time, as
  // ClipSpec::render requires.
  Rng rng(132);
  for (int i = 0; i < 6; ++i) {
    const double hz = rng.Range(500, 1200);
    // Each bubble draws pitch, then start, then volume, since braced initialisers run left to
    // right. An added or reordered draw changes all the later bubbles. A pitch of 1000 Hz rises to
    // 1800.
    s.Add({.wave = W::Sine, .start = rng.Range(0.08, 0.45), .length = 0.03, .freq = hz,
           .freqEnd = hz * 1.8, .env = {0.002, 0.04, 0.0, 0.02}, .volume = rng.Range(0.25, 0.4)});
  }
  return s;
}

// Three bells 0.09 apart climb E5, G5, C6, a C major chord ending on its root. The last rings
// twice as long as the others, and a faint square doubles it from the same start.
Sfx Checkpoint() {
  Sfx s;
  s.Add(Bell(0.0, Hz("E5"), 0.3, 0.5));
  s.Add(Bell(0.09, Hz("G5"), 0.3, 0.5));
  s.Add(Bell(0.18, Hz("C6"), 0.6, 0.55));
  s.Add({.wave = W::Square, .start = 0.18, .length = 0.2, .freq = Hz("C6"), .duty = 0.25,
         .env = {0.002, 0.2, 0.2, 0.15}, .volume = 0.12, .lowPass = 6000});
  s.echo = {.time = 0.12, .feedback = 0.3, .mix = 0.25};
  return s;
}

Sfx Firework() {
  Sfx s;
  s.Add({.wave = W::Sine, .length = 0.5, .freq = 700, .freqEnd = 2200, .slide = 0.5,
         .env = {0.02, 0.1, 0.6, 0.05}, .volume = 0.3, .vibratoHz = 20, .vibratoDepth = 0.2});
  s.Add({.wave = W::Noise, .length = 0.5, .freq = 0.0, .env = {0.05, 0.2, 0.4, 0.05},
         .volume = 0.2, .highPass = 3000, .seed = 141});
  // The burst, this thump and the noise below, begins at 0.55, after the rocket's 0.5 length. The
  // crackles start no earlier than 0.65, so they trail the bang.
  s.Add(Thump(0.55, 90, 35, 0.4, 0.8));
  s.Add({.wave = W::Noise, .start = 0.55, .length = 0.05, .freq = 0.0,
         .env = {0.001, 0.6, 0.0, 0.2}, .volume = 0.8, .lowPass = 6000, .lowPassEnd = 400,
         .seed = 142});
  Rng rng(143);
  for (int i = 0; i < 30; ++i) {
    Tone crackle = Click(rng.Range(0.65, 1.6), 0.005, rng.Range(0.1, 0.35), 2000);
    // Gives the crackles seeds 150 to 179. Without this they would all carry Click's default seed
    // and be the same burst at different levels.
    crackle.seed = 150 + static_cast<uint64_t>(i);
    s.Add(crackle);
  }
  s.drive = 1.3;
  return s;
}

Sfx CastleEnter() {
  Sfx s;
  // Semitone offsets of a major scale over two octaves. The loop below counts to 15, so its bound
  // must change with the table.
  const int scale[] = {0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19, 21, 23, 24};
  for (int i = 0; i < 15; ++i) {
    // Twelve semitones double the frequency: entry 7 is 12, which gives C6, and the last, 24,
    // gives C7.
    const double hz = Hz("C5") * std::exp2(scale[i] / 12.0);
    s.Add({.wave = W::Triangle, .start = 0.045 * i, .length = 0.5, .freq = hz,
           .env = {0.002, 0.5, 0.0, 0.2}, .volume = 0.3});
    s.Add(Bell(0.045 * i, hz, 0.4, 0.12, 1.0, 1.0));
  }
  // The held C major chord enters at 0.7, after the last run note at 0.045 * 14 = 0.63.
  for (const char* n : {"C5", "E5", "G5", "C6"}) {
    s.Add({.wave = W::Sine, .start = 0.7, .length = 0.4, .freq = Hz(n),
           .env = {0.05, 0.3, 0.5, 0.5}, .volume = 0.2, .vibratoHz = 5, .vibratoDepth = 0.1});
  }
  s.Add({.wave = W::Noise, .length = 0.5, .freq = 0.0, .env = {0.2, 0.2, 0.5, 0.3},
         .volume = 0.25, .lowPass = 300, .lowPassEnd = 3000, .seed = 161});
  s.echo = {.time = 0.11, .feedback = 0.35, .mix = 0.3};
  return s;
}

// [SECTION] Jingles

Sfx Success() {
  Sfx s;
  // A null harmony means the lead plays alone, as in the first three notes.
  struct Note { double at, length; const char* lead; const char* harmony; };
  const Note tune[] = {{0.0, 0.09, "C5", nullptr},  {0.1, 0.09, "E5", nullptr},
                       {0.2, 0.09, "G5", nullptr},  {0.3, 0.25, "C6", "E5"},
                       {0.6, 0.09, "G5", "E5"},     {0.7, 0.9, "C6", "G5"}};
  for (const Note& n : tune) {
    s.Add({.wave = W::Square, .start = n.at, .length = n.length, .freq = Hz(n.lead),
           .duty = 0.5, .dutyEnd = 0.3, .env = {0.003, 0.1, 0.7, 0.12}, .volume = 0.4,
           .vibratoHz = 6, .vibratoDepth = 0.3, .vibratoDelay = 0.25, .lowPass = 7000});
    // Must be tested before the name reaches Hz, because a null pointer is not a note name.
    if (n.harmony) {
      s.Add({.wave = W::Square, .start = n.at, .length = n.length, .freq = Hz(n.harmony),
             .duty = 0.125, .env = {0.003, 0.1, 0.7, 0.12}, .volume = 0.22, .lowPass = 6000});
    }
  }
  // Each row is start, length, MIDI note: 48 is C3, about 131 Hz, and 55 is G3, 196 Hz. The last
  // row matches the final lead note, 0.7 for 0.9, so tune and bass stop together.
  const double bass[][3] = {{0.0, 0.25, 48}, {0.3, 0.25, 55}, {0.7, 0.9, 48}};
  for (const auto& b : bass) {
    s.Add({.wave = W::Triangle, .start = b[0], .length = b[1], .freq = MidiHz(b[2]),
           .env = {0.003, 0.1, 0.8, 0.15}, .volume = 0.5});
  }
  // The drum hits repeat the three bass starts; keep the two lists in step.
  for (double at : {0.0, 0.3, 0.7}) s.Add(Thump(at, 150, 48, 0.2, 0.6));
  s.Add({.wave = W::Noise, .start = 0.7, .length = 0.01, .freq = 0.0,
         .env = {0.002, 1.0, 0.0, 0.3}, .volume = 0.2, .highPass = 3500, .seed = 171});
  s.echo = {.time = 0.15, .feedback = 0.25, .mix = 0.2};
  return s;
}

Sfx Fail() {
  Sfx s;
  const char* notes[] = {"G4", "F#4", "F4", "E4"};
  // Four notes step down by semitones, one every 0.32. The first three last 0.26, leaving a gap of
  // 0.06; the last starts at 0.96 and is held for 0.9.
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    const double at = 0.32 * i;
    const double length = last ? 0.9 : 0.26;
    // Only the last note gets a vibrato rate. The low-pass opens from 500 on each note, which
    // gives the muted "wah", but reaches just 1800 on the last, so the ending stays darker.
    s.Add({.wave = W::Square, .start = at, .length = length, .freq = Hz(notes[i]), .duty = 0.5,
           .env = {0.01, 0.1, 0.7, 0.1}, .volume = 0.45, .vibratoHz = last ? 5.0 : 0.0,
           .vibratoDepth = 0.5, .vibratoDelay = 0.15, .lowPass = 500,
           .lowPassEnd = last ? 1800.0 : 3000.0});
    // Halving the frequency puts the triangle an octave below: 392 Hz for G4 becomes 196.
    s.Add({.wave = W::Triangle, .start = at, .length = length, .freq = Hz(notes[i]) / 2,
           .env = {0.01, 0.1, 0.7, 0.1}, .volume = 0.4});
  }
  return s;
}

// [SECTION] Menus

Sfx MapButton() {
  // The sine leaps one octave, 420 to 840, and the quiet triangle sits on 840 from the start,
  // hinting at the pitch it lands on.
  Sfx s;
  s.Add({.wave = W::Sine, .length = 0.03, .freq = 420, .freqEnd = 840, .slide = 0.04,
         .env = {0.001, 0.06, 0.0, 0.03}, .volume = 0.7});
  s.Add({.wave = W::Triangle, .length = 0.02, .freq = 840, .env = {0.001, 0.04, 0.0, 0.02},
         .volume = 0.2});
  return s;
}

// Three tiny layers at 0, none longer than 0.015, so the click is over almost at once. The sine at
// 900 is an octave below the square's starting 1800.
Sfx ButtonClick() {
  Sfx s;
  s.Add({.wave = W::Square, .length = 0.012, .freq = 1800, .freqEnd = 1500, .duty = 0.5,
         .env = {0.0005, 0.02, 0.0, 0.01}, .volume = 0.4, .lowPass = 8000});
  s.Add(Click(0.0, 0.004, 0.4, 4000));
  s.Add({.wave = W::Sine, .length = 0.015, .freq = 900, .env = {0.0005, 0.03, 0.0, 0.01},
         .volume = 0.4});
  return s;
}

Sfx Buy() {
  Sfx s;
  s.Add(Click(0.0, 0.02, 0.6, 1500, 7000));
  s.Add({.wave = W::Square, .length = 0.02, .freq = 600, .freqEnd = 300, .duty = 0.5,
         .env = {0.001, 0.03, 0.0, 0.02}, .volume = 0.3, .lowPass = 5000});
  // The first two bells use the glassy 3.5 ratio for the ring of a till; the last, an octave above
  // the first, returns to the sweet ratio of 2. Volumes fall 0.5, 0.4, 0.2 so the top note does
  // not pierce.
  s.Add(Bell(0.06, Hz("E6"), 0.6, 0.5, 3.5, 1.2));
  s.Add(Bell(0.09, Hz("B6"), 0.6, 0.4, 3.5, 1.0));
  s.Add(Bell(0.12, Hz("E7"), 0.5, 0.2, 2.0, 0.6));
  s.echo = {.time = 0.07, .feedback = 0.2, .mix = 0.2};
  return s;
}

Sfx NoMoney() {
  Sfx s;
  // Each row is start, freq, freqEnd. The second buzz is lower than the first (140 against 165),
  // and each sags a little as well.
  const double buzz[][3] = {{0.0, 165, 150}, {0.18, 140, 125}};
  for (const auto& b : buzz) {
    s.Add({.wave = W::Square, .start = b[0], .length = 0.12, .freq = b[1], .freqEnd = b[2],
           .duty = 0.5, .env = {0.002, 0.02, 0.9, 0.03}, .volume = 0.5, .lowPass = 2500});
    // 1.414 is close to the square root of 2, a tritone: 165 Hz is paired with about 233. That
    // dissonance makes the refusal sound sour.
    s.Add({.wave = W::Square, .start = b[0], .length = 0.12, .freq = b[1] * 1.414,
           .freqEnd = b[2] * 1.414, .duty = 0.25, .env = {0.002, 0.02, 0.9, 0.03},
           .volume = 0.3, .lowPass = 2500});
    s.Add({.wave = W::Saw, .start = b[0], .length = 0.12, .freq = b[1] / 2,
           .env = {0.002, 0.02, 0.9, 0.03}, .volume = 0.3, .lowPass = 1200});
  }
  return s;
}

// Two very short notes, G6 then C7, the second starting where the first's length ends. It is the
// same five-semitone step up as Coin, but with lengths of 0.02, which suits rapid repeats.
Sfx CoinCount() {
  Sfx s;
  s.Add({.wave = W::Square, .length = 0.02, .freq = Hz("G6"), .duty = 0.5,
         .env = {0.001, 0.03, 0.0, 0.02}, .volume = 0.5, .lowPass = 8000});
  s.Add({.wave = W::Square, .start = 0.02, .length = 0.02, .freq = Hz("C7"), .duty = 0.5,
         .env = {0.001, 0.03, 0.0, 0.02}, .volume = 0.4, .lowPass = 8000});
  return s;
}

// Keeps only the function pointer, so the recipe is rebuilt and rendered on every call.
// renderRepeated stays empty and would throw std::bad_function_call if called, so check `loop`
// first.
ClipSpec OneShot(std::string name, Sfx (*recipe)()) {
  return {std::move(name), false, [recipe] { return RenderSfx(recipe()); }};
}

}  // namespace

// Builds a new list on every call; Catalog calls it once and keeps this order ahead of the
// creature and music clips. Names are not checked for duplicates, and FindClip would return only
// the first. A looping entry must fill in renderRepeated too, with the same recipe and loop length
// as render, as jetpack_loop does.
std::vector<ClipSpec> EffectClips() {
  std::vector<ClipSpec> clips = {
      OneShot("jump", Jump),
      OneShot("shoot", Shoot),
      OneShot("shoot_special", ShootSpecial),
      OneShot("gun_empty", GunEmpty),
      OneShot("fall", Fall),
      OneShot("coin", Coin),
      OneShot("fruit", Fruit),
      OneShot("ammo", Ammo),
      OneShot("magnet", Magnet),
      OneShot("jetpack_pickup", JetpackPickup),
      OneShot("speed_boost", SpeedBoost),
      OneShot("power_box", PowerBox),
      OneShot("hit", Hit),
      OneShot("hurt", Hurt),
      OneShot("miss", Miss),
      OneShot("enemy_die", EnemyDie),
      OneShot("monster_die", MonsterDie),
      OneShot("monster_hit", MonsterHit),
      OneShot("boss_drop", BossDrop),
      OneShot("spring", Spring),
      OneShot("cannon_load", CannonLoad),
      OneShot("cannon_fire", CannonFire),
      OneShot("bridge_creak", BridgeCreak),
      OneShot("bridge_fall", BridgeFall),
      OneShot("water_splash", WaterSplash),
      OneShot("checkpoint", Checkpoint),
      OneShot("success", Success),
      OneShot("fail", Fail),
      OneShot("firework", Firework),
      OneShot("castle_enter", CastleEnter),
      OneShot("map_button", MapButton),
      OneShot("button_click", ButtonClick),
      OneShot("buy", Buy),
      OneShot("no_money", NoMoney),
      OneShot("star", Star),
      OneShot("coin_count", CoinCount),
      {"jetpack_loop", true, [] { return RenderPeriodicLoop(JetpackLoop(), 1.0); },
       [](int repeats) { return RenderPeriodicLoop(JetpackLoop(), 1.0, repeats); }},
      OneShot("swim", Swim),
  };
  return clips;
}

}  // namespace sfxsynth
