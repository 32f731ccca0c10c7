// The level creatures' own effects: a turret's shot, an enemy bullet caught, a fish's leap and
// a hidden monster showing up. Same house rules as effects.cpp: harm is buzzy and falling,
// surprises rise.
#include "sfxsynth/catalog.h"
#include "sfxsynth/note.h"
#include "sfxsynth/rng.h"
#include "sfxsynth/sfx.h"

namespace sfxsynth {
namespace {

using W = Wave;

// A turret spits: a short wet "ptoo" falling in pitch, with a puff of air.
Sfx EnemyShoot() {
  Sfx s;
  s.Add({.wave = W::Triangle, .length = 0.07, .freq = 520, .freqEnd = 180, .slide = 0.09,
         .slideCurve = 0.6, .env = {0.001, 0.08, 0.0, 0.03}, .volume = 0.7});
  s.Add({.wave = W::Noise, .length = 0.05, .freq = 0.0, .env = {0.001, 0.06, 0.0, 0.02},
         .volume = 0.35, .lowPass = 2500, .highPass = 400, .seed = 211});
  return s;
}

// An enemy bullet caught by the player: a bright pop with a little sparkle (it pays 200).
Sfx EnemyBulletPop() {
  Sfx s;
  s.Add({.wave = W::Sine, .length = 0.05, .freq = 700, .freqEnd = 1500, .slide = 0.05,
         .env = {0.001, 0.06, 0.0, 0.03}, .volume = 0.6});
  s.Add({.wave = W::Noise, .length = 0.03, .freq = 0.0, .env = {0.0005, 0.03, 0.0, 0.01},
         .volume = 0.35, .highPass = 2500, .seed = 212});
  s.Add({.wave = W::Square, .start = 0.04, .length = 0.05, .freq = Hz("E6"), .duty = 0.25,
         .env = {0.001, 0.06, 0.0, 0.04}, .volume = 0.25, .lowPass = 8000});
  return s;
}

// A fish bursting out of the water: a rising whoosh over a splash.
Sfx FishLeap() {
  Sfx s;
  s.Add({.wave = W::Noise, .length = 0.12, .freq = 0.0, .env = {0.002, 0.25, 0.0, 0.08},
         .volume = 0.6, .lowPass = 4500, .lowPassEnd = 900, .highPass = 300, .seed = 213});
  s.Add({.wave = W::Sine, .length = 0.18, .freq = 250, .freqEnd = 900, .slide = 0.18,
         .env = {0.005, 0.15, 0.3, 0.05}, .volume = 0.35});
  Rng rng(214);
  for (int i = 0; i < 4; ++i) {
    const double hz = rng.Range(600, 1300);
    s.Add({.wave = W::Sine, .start = rng.Range(0.05, 0.25), .length = 0.03, .freq = hz,
           .freqEnd = hz * 1.7, .env = {0.002, 0.04, 0.0, 0.02}, .volume = 0.25});
  }
  return s;
}

// A hidden monster shows up: a quick rising "ta-da" wobble with a low boing under it.
Sfx MonsterShowUp() {
  Sfx s;
  s.Add({.wave = W::Square, .length = 0.22, .freq = Hz("C5"), .duty = 0.3,
         .env = {0.002, 0.1, 0.5, 0.08}, .volume = 0.35, .arp = {0, 4, 7, 12}, .arpStep = 0.05,
         .lowPass = 6000});
  s.Add({.wave = W::Triangle, .length = 0.25, .freq = 110, .freqEnd = 220, .slide = 0.2,
         .env = {0.002, 0.2, 0.3, 0.08}, .volume = 0.5, .vibratoHz = 14, .vibratoDepth = 1.0});
  return s;
}

ClipSpec Clip(std::string name, Sfx (*recipe)()) {
  return {std::move(name), false, [recipe] { return RenderSfx(recipe()); }};
}

}  // namespace

std::vector<ClipSpec> CreatureClips() {
  return {Clip("enemy_shoot", EnemyShoot), Clip("enemy_bullet_pop", EnemyBulletPop),
          Clip("fish_leap", FishLeap), Clip("monster_show_up", MonsterShowUp)};
}

}  // namespace sfxsynth
