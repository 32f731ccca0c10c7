#pragma once
// Text: a label in its rect. Glyphs are rasterised at the canvas's pixel
// density by TextRaster (script-aware font choice, Arabic shaping, CJK) and the
// picture is made again only when the text, size, weight, wrapping or density
// change; colour changes are a tint. Best fit shrinks the font (between the
// min and max sizes) until the text fits the rect.
#include "engine/render/named_enum.h"
#include "engine/render/text_raster.h"
#include "engine/ui/graphic.h"

#include <memory>
#include <string>

namespace engine {

class Texture;

enum class HorizontalWrapMode { kWrap, kOverflow };
CD_NAMED_ENUM_CODEC(HorizontalWrapMode, "wrap", "overflow");
/// "ui": the plain face of labels; "title": the display face of titles and banners.
enum class TextFont { kUi, kTitle };
CD_NAMED_ENUM_CODEC(TextFont, "ui", "title");

class Text : public Graphic {
 public:
  std::string text;
  /// Canvas units.
  int fontSize = 40;
  bool bold = false;
  TextAnchor alignment = TextAnchor::kUpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::kWrap;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10, resizeTextMaxSize = 40;
  TextFont font = TextFont::kUi;
  /// Outline around the glyphs, canvas units (0: none), and its colour.
  float outline = 0;
  Color outlineColor{0.16f, 0.10f, 0.18f, 1};
  /// The fill fades from `color` at the top to `color` x this at the bottom.
  Color gradientBottom = Color::White();

  void SetText(std::string t) { text = std::move(t); }
  const std::string& GetText() const { return text; }
  /// The font size last drawn with (after best fit).
  int effectiveFontSize() const { return madeSize_ > 0 ? madeSize_ : fontSize; }
  /// Size of the laid-out text, canvas units (after the last draw or Rebuild).
  Vec2 textSize() const { return {pixelW_ / density_, pixelH_ / density_}; }
  /// Makes the picture now for `density` pixels per canvas unit (if anything changed).
  void Rebuild(float density);
  const std::shared_ptr<Texture>& texture() const { return texture_; }

  void Emit(const UiDrawContext& ctx, const Affine& localToPixel, const Color* effect) override;

 private:
  int FitSize(float density, float boxW, float boxH) const;
  /// Face, outline and gradient at `density` pixels per canvas unit.
  TextStyle Look(float density) const;
  std::shared_ptr<Texture> texture_;
  std::string madeText_;
  int madeSize_ = -1, madeAlign_ = -1, madeWrap_ = -1, madeRequest_ = -1;
  TextStyle madeLook_;
  bool madeBold_ = false, madeFit_ = false;
  float density_ = 1;
  Vec2 madeBox_{-1, -1};
  int pixelW_ = 0, pixelH_ = 0;
};

}  // namespace engine
