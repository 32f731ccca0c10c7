#pragma once
// The looks of world 1 beyond plain grass: the same ground tiles, backgrounds and platforms in
// other colours, and a few shapes of their own (pines, rolling hills, a cave roof).

#include <cstdint>
#include <span>
#include <string>

namespace artbake {

struct GrassVariant {
  const char* name;
  // Ground tiles: the top band, its shade, the soil, its shade, specks, stones.
  uint32_t top, topDark, fill, fillDark, speck, stone;
  // Background: sky top and bottom, far ridge and caps, mid hills and shade, near ground and
  // shade, props, clouds.
  uint32_t skyTop, skyBottom, far, farCap, mid, midDark, nearC, nearDark, prop, cloud;
  // Lifts, bars, wheels and planks: material, trim, top, accent.
  uint32_t body, trim, cap, accent;
  bool pines;      // pine woods in the mid layer instead of round trees
  bool rolling;    // rolling hills far off instead of peaks
  bool cave;       // a rock roof with hanging points instead of sky and clouds
};

/// The variant of that theme name, or null for the three worlds' own themes.
const GrassVariant* FindGrassVariant(const std::string& theme);

std::span<const GrassVariant> GrassVariants();

}  // namespace artbake
