#pragma once
// Text to pixels through SDL_ttf (with HarfBuzz shaping): white glyphs on
// transparent, tinted when drawn. The font is picked per text by its script
// (DejaVu Sans for Latin, Greek and Cyrillic; Noto Sans Arabic, right to left;
// Noto Sans CJK for Chinese, Japanese and Korean; Noto for Thai, Hebrew and
// Devanagari), falling back to whichever installed font covers every character.
#include "engine/render/named_enum.h"
#include "engine/render/rect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Texture;

/// Where text sits in its box (Unity's order).
enum class TextAnchor { kUpperLeft, kUpperCenter, kUpperRight, kMiddleLeft, kMiddleCenter, kMiddleRight,
                        kLowerLeft, kLowerCenter, kLowerRight };
CD_NAMED_ENUM_CODEC(TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                    "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");
/// 0 left, 1 centre, 2 right.
inline int HorizontalOf(TextAnchor a) { return static_cast<int>(a) % 3; }
/// 0 upper, 1 middle, 2 lower.
inline int VerticalOf(TextAnchor a) { return static_cast<int>(a) / 3; }

struct TextStyle {
  int pixelSize = 32;
  bool bold = false;
  /// The display face of titles and banners (Noto Sans Bold for Latin scripts).
  bool title = false;
  /// An outline of this many pixels around the glyphs, in `outline` colour; 0 for none.
  int outlinePx = 0;
  Color32 outline{41, 26, 46, 255};
  /// The glyphs' fill runs from white at the top to this at the bottom (white: flat).
  Color32 fillBottom{255, 255, 255, 255};
  /// Wrap lines longer than this many pixels; 0 breaks only at newlines.
  int wrapWidth = 0;
  /// Line alignment within the block: 0 left, 1 centre, 2 right.
  int align = 0;
};

class TextRaster {
 public:
  /// Renders `utf8` into RGBA rows; an empty or unrenderable text gives 0 x 0.
  static bool Render(const std::string& utf8, const TextStyle& style, std::vector<uint8_t>& rgba, int& w, int& h);
  /// Renders into `texture` (resized); returns false and leaves it empty for empty text.
  static bool RenderInto(Texture& texture, const std::string& utf8, const TextStyle& style, int& w, int& h);
  /// Size the text would have, in pixels.
  static void Measure(const std::string& utf8, const TextStyle& style, int& w, int& h);
  /// The font file chosen for `utf8` (diagnostics and tests).
  static std::string FontFor(const std::string& utf8, bool bold = false, bool title = false);
  /// Decodes UTF-8 (invalid bytes become U+FFFD).
  static void Decode(const std::string& utf8, std::vector<uint32_t>& out);
};

}  // namespace engine
