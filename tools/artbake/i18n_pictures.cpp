// Localised pictures: every title and button word of the game, one picture per language,
// and each language's own name for the chooser, from assets/i18n/texts.json. Pango shapes the text, so Arabic joins and runs right to left
// and Chinese and Japanese take the matching CJK glyph forms.

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "bakes.h"
#include "text.h"

namespace artbake {

namespace {

// Turns texts.json into recipes for pictures of words. AddLocalisedPictures checks the texts and
// registers one maker per picture and language; when a maker runs, MakePicture picks the look with
// StyleFor, the fonts with ScriptOf and the width limit with MaxWidthFor, lets Fit shrink the
// font, then draws on a sign, a round button or a bare canvas. The style string links these steps,
// so a new style needs a branch in StyleFor and, unless 300 px suits it, one in MaxWidthFor.
struct Script {
  std::string family;
  std::string tag;
  double scale = 1.0;  // CJK glyphs are denser, so they can be a little smaller
};

// Chosen by the language's name in texts.json, not by its tag, so the spelling must match exactly;
// any other name gets the plain Noto Sans row. Each family string is a fallback list, tried from
// left to right.
Script ScriptOf(const std::string& language, const std::string& tag) {
  if (language == "Arabic") return {"Noto Sans Arabic,Noto Naskh Arabic,Noto Sans", tag, 1.05};
  if (language == "Chinese") return {"Noto Sans CJK SC,Noto Sans", tag, 0.92};
  if (language == "Japanese") return {"Noto Sans CJK JP,Noto Sans", tag, 0.92};
  return {"Noto Sans,DejaVu Sans", tag, 1.0};
}

TextStyle StyleFor(const std::string& style, const Script& s) {
  TextStyle t;
  t.family = s.family;
  t.language = s.tag;
  t.weight = 800;
  if (style == "title") {
    t.sizePx = 92;
    t.fillTop = Hex(0xfff48a);
    t.fillBottom = Hex(0xffa72a);
    t.outlinePx = 8;
    t.shadowDy = 7;
  } else if (style == "message") {
    t.sizePx = 60;
    t.fillTop = kWhite;
    t.fillBottom = Hex(0xcfe6ff);
    t.outlinePx = 6;
    t.shadowDy = 5;
    t.wrapPx = 760;
  } else if (style == "tab_on") {
    t.sizePx = 54;
    t.fillTop = kWhite;
    t.fillBottom = Hex(0xfff0a8);
    t.outlinePx = 5;
    t.shadowDy = 4;
  } else if (style == "tab_off") {
    t.sizePx = 54;
    t.fillTop = Hex(0xc4cada);
    t.fillBottom = Hex(0x959db2);
    t.outline = Hex(0x3a3550);
    t.outlinePx = 5;
    t.shadowDy = 0;
  } else if (style == "board") {
    t.sizePx = 58;
    t.fillTop = kWhite;
    t.fillBottom = Hex(0xfff0c8);
    t.outlinePx = 5;
    t.shadowDy = 3;
  } else if (style == "jump_button" || style == "jump_button_pressed") {
    t.sizePx = 50;
    t.fillTop = kWhite;
    t.fillBottom = Hex(0xfff0c8);
    t.outlinePx = 5;
    t.shadowDy = 3;
  } else if (style == "label" || style == "wide_label") {
    t.sizePx = 56;
    t.fillTop = kWhite;
    t.fillBottom = Hex(0xe6eeff);
    t.outlinePx = 5;
    t.shadowDy = 4;
  } else {
    // AddLocalisedPictures passes the style along unchecked, so a misspelt one surfaces here, when
    // the picture's maker runs.
    throw std::runtime_error("texts.json: unknown picture style '" + style + "'");
  }
  // Only the font size follows the script; outline, shadow and wrap width stay the same. A Chinese
  // title gets 92 * 0.92 = 84.64 px with the full 8 px outline.
  t.sizePx *= s.scale;
  return t;
}

double MaxWidthFor(const std::string& style) {
  if (style == "title") return 1000;
  if (style == "message") return 820;
  if (style == "tab_on" || style == "tab_off") return 340;
  if (style == "board") return 200;
  if (style == "wide_label") return 480;  // on a 560 px button
  if (style == "jump_button" || style == "jump_button_pressed") return 170;
  // An unknown style would get 300 too, but StyleFor throws for it before anything is drawn.
  return 300;  // labels fit on a 360 px pill button
}

// Shrinks the font (not the finished picture) so outlines keep their weight.
TextStyle Fit(const std::string& text, TextStyle t, double maxW) {
  // Width doesn't follow font size exactly, so the result is measured again after each change, for
  // at most four rounds. Text that already fits leaves at once, so the font never grows.
  for (int i = 0; i < 4; ++i) {
    TextSize sz = MeasureText(text, t);
    if (sz.w <= maxW) break;
    // The outline keeps its width while the letters shrink, so it is taken off both sides before
    // the ratio is formed. A title measuring 1216 px against 1000 gives 984 / 1200 * 0.98 = 0.80,
    // taking 92 px to about 74.
    t.sizePx *= (maxW - 2 * t.outlinePx) / (sz.w - 2 * t.outlinePx) * 0.98;
  }
  return t;
}

void Board(Painter& p, double w, double h) {
  // A wooden sign on two posts.
  const Color wood = Hex(0xc98a4a);
  // The posts come first so that the plank hides their tops: at h = 190 they start at y 95, and
  // the plank reaches down to about 131.
  for (double x : {w * 0.28, w * 0.72}) {
    p.RoundRect(x - 8, h * 0.5, 16, h * 0.5 - 4, 4);
    p.Shape(Darker(wood, 0.2), Look{0.1, 0.2, 0, 0, 3});
  }
  p.RoundRect(6, 6, w - 12, h * 0.66, 16);
  p.Shape(wood, Look{0.3, 0.25, 0.2, 0.4, 4});
  for (int k = 1; k < 3; ++k) {
    cairo_new_path(p.cr);
    // Steps of 0.22 h split the 0.66 h plank into three equal boards.
    cairo_move_to(p.cr, 18, 6 + k * h * 0.22);
    cairo_line_to(p.cr, w - 18, 6 + k * h * 0.22);
    p.Stroke(WithAlpha(Darker(wood, 0.45), 0.5), 2);
  }
  for (auto pt : {Pt{20, 20}, Pt{w - 20, 20}, Pt{20, h * 0.66 - 8}, Pt{w - 20, h * 0.66 - 8}}) {
    p.Circle(pt.x, pt.y, 4);
    p.Shape(Hex(0x9aa6b8), Look{0.3, 0.1, 0, 0.5, 1.5});
  }
}

void JumpButton(Painter& p, double s, bool pressed) {
  const Color c = Hex(0x4fc43a);
  // With s = 220 the face starts at y 3, or 9 when pressed, while the dark disc beneath stays at
  // 15. The visible rim shrinks from 12 px to 6, which reads as the button sinking.
  const double lip = 12, top = pressed ? lip - 3 : 3, d = s - 6;
  p.Circle(s / 2, 3 + lip + d / 2 - 6, d / 2 - 6);
  p.Shape(Darker(c, 0.45), Look{0, 0, 0, 0, 4, false});
  p.Circle(s / 2, top + d / 2 - 6, d / 2 - 6);
  p.Shape(pressed ? Darker(c, 0.15) : c, Look{0.3, 0.2, 0.2, 0, 4});
  // The clip keeps the highlight inside the face, and the restore lifts it again so the arrow
  // isn't cut.
  cairo_save(p.cr);
  p.Circle(s / 2, top + d / 2 - 6, d / 2 - 6);
  cairo_clip(p.cr);
  p.Ellipse(s / 2, top + d * 0.24, d * 0.32, d * 0.14);
  p.FillVertical(WithAlpha(kWhite, pressed ? 0.25 : 0.5), WithAlpha(kWhite, 0.05));
  cairo_restore(p.cr);
  // A small up arrow above the word.
  const double ay = top + d * 0.16;
  p.RoundPoly({{s / 2 - 28, ay + 26}, {s / 2, ay}, {s / 2 + 28, ay + 26}}, 4);
  p.Shape(kWhite, Look{0, 0.1, 0, 0, 4});
}

Sprite MakePicture(const std::string& name, const std::string& style, const std::string& text,
                   const Script& script) {
  // Fit returns only the style, so the text is measured once more below to get the final size for
  // centring.
  TextStyle t = Fit(text, StyleFor(style, script), MaxWidthFor(style));
  const TextSize sz = MeasureText(text, t);
  Canvas c;
  c.ppu = kUiPpu;
  c.outlinePx = 4;
  if (style == "board") {
    c.w = 260;
    c.h = 190;
    c.pivotY = 0;
    return Render(name, c, [=](Painter& p) {
      Board(p, 260, 190);
      // The plank starts at y 6 and is 0.66 of 190 high, so 6 + 190 * 0.33 = 68.7 is its middle.
      DrawText(p, 130 - sz.w / 2, 6 + 190 * 0.33 - sz.h / 2, text, t);
    });
  }
  if (style == "jump_button" || style == "jump_button_pressed") {
    const bool pressed = style == "jump_button_pressed";
    c.w = c.h = 220;
    return Render(name, c, [=](Painter& p) {
      JumpButton(p, 220, pressed);
      // Repeats the face offset worked out in JumpButton, and 214 is its s - 6; change them
      // together or the word won't move with the face.
      const double top = pressed ? 9 : 3;
      DrawText(p, 110 - sz.w / 2, top + 214 * 0.58 - sz.h / 2, text, t);
    });
  }
  // Rounded up so that a fractional width, say 412.3, gets 413 px and loses no edge.
  c.w = static_cast<int>(std::ceil(sz.w));
  c.h = static_cast<int>(std::ceil(sz.h));
  return Render(name, c, [=](Painter& p) { DrawText(p, 0, 0, text, t); });
}

}  // namespace

void AddLocalisedPictures(Bakery& b, const nlohmann::json& texts) {
  const auto& languages = texts.at("languages");
  // The chooser names every language in itself, whatever the language in use.
  for (const auto& lang : languages) {
    const std::string language = lang.at("name").get<std::string>();
    if (!lang.contains("own")) throw std::runtime_error("texts.json: " + language + " has no 'own' name");
    const std::string own = lang.at("own").get<std::string>();
    const std::string name = "ui/language_" + language;
    const Script script = ScriptOf(language, lang.at("tag").get<std::string>());
    // Captured by value, because the loop's strings are gone by the time a maker runs later.
    b.AddMaker(name, [=] { return MakePicture(name, "label", own, script); });
  }
  // Both lists are joined so they pass through the same checks and naming; screen_pictures may be
  // absent, pictures may not.
  std::vector<nlohmann::json> pictures(texts.at("pictures").begin(), texts.at("pictures").end());
  if (texts.contains("screen_pictures"))
    for (const auto& pic : texts.at("screen_pictures")) pictures.push_back(pic);
  for (const auto& pic : pictures) {
    const std::string key = pic.at("name").get<std::string>();
    const std::string style = pic.at("style").get<std::string>();
    for (const auto& lang : languages) {
      const std::string language = lang.at("name").get<std::string>();
      const std::string tag = lang.at("tag").get<std::string>();
      // Each picture needs a text in each listed language, so adding a language means filling in
      // all of them. Texts for unlisted languages are ignored.
      if (!pic.at("text").contains(language)) {
        throw std::runtime_error("texts.json: " + key + " has no " + language + " text");
      }
      const std::string text = pic.at("text").at(language).get<std::string>();
      const std::string name = "i18n/" + language + "/" + key;
      const Script script = ScriptOf(language, tag);
      b.AddMaker(name, [=] { return MakePicture(name, style, text, script); });
    }
  }
}

}  // namespace artbake
