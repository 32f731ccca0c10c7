#pragma once
// Styled text: outlined, shaded lettering shaped by Pango (right-to-left and CJK included).

#include <string>

#include "canvas.h"

namespace artbake {

struct TextStyle {
  std::string family = "Noto Sans";  // a Pango family list, e.g. "Noto Sans Arabic,Noto Sans"
  int weight = 700;                  // CSS-like weight
  double sizePx = 48;
  std::string language;  // BCP-47 tag that picks CJK glyph variants, e.g. "ja", "zh-cn"
  Color fillTop = kWhite;
  Color fillBottom = kWhite;
  double outlinePx = 0;  // visible outline thickness around the glyphs
  Color outline = kInk;
  double shadowDy = 0;  // drop shadow offset down, in pixels (0 = none)
  double shadowAlpha = 0.45;
  double wrapPx = 0;  // wrap width (0 = one line)
  double lineSpacing = 0.9;
};

struct TextSize {
  double w = 0, h = 0;  // size of the whole box including outline and shadow
};

TextSize MeasureText(const std::string& utf8, const TextStyle& style);
// Draws the text with the top-left of its box at (x, y), scaled by `scale`.
void DrawText(Painter& p, double x, double y, const std::string& utf8, const TextStyle& style,
              double scale = 1.0);
// Draws the text centred on (cx, cy), shrunk to fit maxW (0 = no limit).
void DrawTextCentered(Painter& p, double cx, double cy, const std::string& utf8,
                      const TextStyle& style, double maxW = 0);

}  // namespace artbake
