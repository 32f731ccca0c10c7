/*
 * Turns UTF-8 text into RGBA pixels or a texture. Render decodes the text, picks a face by script
 * and coverage, opens and sizes its font, then takes one of two paths: text holding a
 * right-to-left letter is split into runs by RenderBidi, the rest goes to SDL_ttf in one call.
 * Both end in Dress, which adds the gradient and outline and may enlarge the picture. Open fonts
 * sit in static slots and remember their size, direction and script, so these are set again before
 * rendering, and calls must not overlap on several threads.
 */
#include "engine/render/text_raster.h"

#include "engine/core/log.h"
#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>

namespace engine {
namespace {

// ------------------------------------------------------------------ fonts

enum class Face { kLatin, kNotoSans, kArabic, kHebrew, kThai, kDevanagari, kCjkJp, kCjkKr, kCjkSc, kCount };

struct FaceFile {
  const char* regular;
  const char* bold;
  int index;  // face inside a collection
  const char* script;  // ISO 15924 name for shaping
};

const FaceFile& FileOf(Face f) {
  // The rows must stay in the order of Face, whose value is the index. The three CJK faces share
  // their files and differ in the collection index.
  static const FaceFile files[] = {
      {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", 0, "Latn"},
      {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", 0, "Latn"},
      {"NotoSansArabic-Regular.ttf", "NotoSansArabic-Bold.ttf", 0, "Arab"},
      {"NotoSansHebrew-Regular.ttf", "NotoSansHebrew-Bold.ttf", 0, "Hebr"},
      {"NotoSansThai-Regular.ttf", "NotoSansThai-Bold.ttf", 0, "Thai"},
      {"NotoSansDevanagari-Regular.ttf", "NotoSansDevanagari-Bold.ttf", 0, "Deva"},
      {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 0, "Hani"},
      {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 1, "Hang"},
      {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 2, "Hani"},
  };
  return files[static_cast<int>(f)];
}

std::string FindFontFile(const char* name) {
  std::vector<std::string> dirs;
  // A directory named by the environment goes first, so its fonts win over the system's.
  if (const char* e = std::getenv("CASTLEDASH_FONTS"); e && *e) dirs.emplace_back(e);
  for (const char* d : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/noto",
                        "/usr/share/fonts/opentype/noto", "/usr/share/fonts/truetype", "/usr/share/fonts/opentype"})
    dirs.emplace_back(d);
  for (auto& d : dirs) {
    std::string p = d + "/" + name;
    if (std::filesystem::exists(p)) return p;
  }
  return {};
}

struct FontSlot {
  TTF_Font* font = nullptr;
  bool tried = false;
  std::string path;
  int size = 0;
};

// One slot per face and weight, kept for the whole run. A font is therefore opened once and
// resized by SetSize when another text wants a different size.
FontSlot& Slot(Face f, bool bold) {
  static FontSlot slots[static_cast<int>(Face::kCount)][2];
  return slots[static_cast<int>(f)][bold ? 1 : 0];
}

bool EnsureTtf() {
  // The static keeps the outcome, so a failed start is logged once and not tried again.
  static bool ok = [] {
    if (TTF_WasInit() || TTF_Init() == 0) return true;
    LogError(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
    return false;
  }();
  return ok;
}

/// The open font for a face (regular when the bold file is missing); nullptr when not installed.
TTF_Font* Open(Face f, bool bold) {
  if (!EnsureTtf()) return nullptr;
  FontSlot& s = Slot(f, bold);
  if (!s.tried) {
    // Set before the search, so a missing or broken font costs one look at the disk and one log
    // line; later calls return the stored nullptr.
    s.tried = true;
    const FaceFile& ff = FileOf(f);
    std::string path = FindFontFile(bold ? ff.bold : ff.regular);
    // The regular file then sits in the bold slot, and FontFor reports its path.
    if (path.empty() && bold) path = FindFontFile(ff.regular);
    if (!path.empty()) {
      s.font = TTF_OpenFontIndex(path.c_str(), 32, ff.index);
      s.size = 32;
      s.path = path;
      if (!s.font) LogError("text: cannot open font " + path + ": " + TTF_GetError());
    } else if (f == Face::kLatin) {
      // Other faces may be absent without a message, since ChooseFace moves on to the next
      // candidate.
      LogError(std::string("text: font ") + ff.regular + " is not installed (fonts-dejavu-core)");
    }
  }
  return s.font;
}

void SetSize(Face f, bool bold, int px) {
  FontSlot& s = Slot(f, bold);
  // Setting a size makes SDL_ttf throw away its cached glyphs, so an unchanged size is skipped.
  if (s.font && s.size != px) {
    TTF_SetFontSize(s.font, px);
    s.size = px;
  }
}

// ------------------------------------------------------------------ scripts

bool IsArabic(uint32_t c) {
  return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
         (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}
bool IsHebrew(uint32_t c) { return c >= 0x0590 && c <= 0x05FF; }
bool IsHangul(uint32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xAC00 && c <= 0xD7AF);
}
bool IsKana(uint32_t c) { return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF); }
bool IsHan(uint32_t c) {
  return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         c >= 0x20000;
}
// Covers the two Arabic digit ranges too, which also lie inside IsArabic; IsRtlLetter uses this to
// take them out again.
bool IsDigit(uint32_t c) {
  return (c >= '0' && c <= '9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9);
}
/// A letter of a right-to-left script (digits are left to right even inside Arabic).
bool IsRtlLetter(uint32_t c) { return (IsArabic(c) || IsHebrew(c)) && !IsDigit(c) && c != 0x060C && c != 0x061B; }
bool IsControl(uint32_t c) { return c < 0x20 || c == 0x200B || c == 0x200C || c == 0x200D || c == 0xFEFF; }

// The order of the tests below settles mixed text. Japanese usually mixes kana with Han, so kana
// is asked first and Han alone decides for the kCjkSc face; one Arabic letter outweighs everything
// else.
Face PrimaryFace(const std::vector<uint32_t>& cps) {
  bool ar = false, he = false, ko = false, ja = false, han = false, th = false, de = false;
  for (uint32_t c : cps) {
    ar |= IsArabic(c);
    he |= IsHebrew(c);
    ko |= IsHangul(c);
    ja |= IsKana(c);
    han |= IsHan(c);
    th |= c >= 0x0E00 && c <= 0x0E7F;
    de |= c >= 0x0900 && c <= 0x097F;
  }
  if (ar) return Face::kArabic;
  if (he) return Face::kHebrew;
  if (ko) return Face::kCjkKr;
  if (ja) return Face::kCjkJp;
  if (han) return Face::kCjkSc;
  if (th) return Face::kThai;
  if (de) return Face::kDevanagari;
  return Face::kLatin;
}

// Control characters count as covered. Otherwise a newline could keep a font from reaching full
// coverage and send ChooseFace further down its chain.
int Coverage(TTF_Font* f, const std::vector<uint32_t>& cps) {
  int n = 0;
  for (uint32_t c : cps)
    if (IsControl(c) || TTF_GlyphIsProvided32(f, c)) ++n;
  return n;
}

/// The face that covers the most of the text, the script's own first
/// (titles take Noto Sans for Latin text, like the baked title pictures).
Face ChooseFace(const std::vector<uint32_t>& cps, bool bold, bool title = false) {
  Face primary = PrimaryFace(cps);
  if (title && primary == Face::kLatin) primary = Face::kNotoSans;
  Face chain[] = {primary, Face::kLatin, Face::kNotoSans, Face::kCjkSc, Face::kArabic};
  Face best = chain[0];
  // Starting at -1 lets the first font that opens become the best even when it covers nothing.
  int bestCover = -1;
  for (Face f : chain) {
    TTF_Font* font = Open(f, bold);
    if (!font) continue;
    int cover = Coverage(font, cps);
    if (cover == static_cast<int>(cps.size())) return f;
    // A strict comparison keeps the earlier face on a tie, so the script's own face is preferred.
    if (cover > bestCover) {
      bestCover = cover;
      best = f;
    }
  }
  // When no font opens this is still the primary face, and the caller finds out through a null
  // Open.
  return best;
}

// Appends one code point as one to four UTF-8 bytes, six low bits to each trailing byte. For
// example 0x5D0 becomes 0xC0 | 0x17 and 0x80 | 0x10, that is D7 90.
void Encode(uint32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

/// Copies an SDL surface into RGBA rows.
void ToRgba(SDL_Surface* s, std::vector<uint8_t>& rgba, int& w, int& h) {
  // Makes a separate surface, freed below; the one passed in stays with the caller, who must free
  // it.
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!c) {
    w = h = 0;
    rgba.clear();
    return;
  }
  w = c->w;
  h = c->h;
  rgba.resize(static_cast<size_t>(w) * h * 4);
  // Copied row by row because a surface's pitch may be larger than w * 4, while the output rows
  // are packed.
  for (int y = 0; y < h; ++y)
    std::memcpy(rgba.data() + static_cast<size_t>(y) * w * 4, static_cast<uint8_t*>(c->pixels) + y * c->pitch,
                static_cast<size_t>(w) * 4);
  SDL_FreeSurface(c);
}

// Shapes one run in one direction. The caller owns the surface, which is nullptr when SDL_ttf
// fails.
SDL_Surface* RenderRun(TTF_Font* font, const std::string& text, bool rtl, const char* script) {
  TTF_SetFontDirection(font, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  // Left-to-right runs in an Arabic or Hebrew face hold digits or Latin letters, so they are
  // shaped as "Latn" and not with the face's own script.
  TTF_SetFontScriptName(font, rtl ? script : (std::strcmp(script, "Arab") == 0 || std::strcmp(script, "Hebr") == 0
                                                  ? "Latn"
                                                  : script));
  return TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
}

/// Lines with right-to-left letters: split into directional runs, each shaped
/// on its own, laid out right to left (a small bidi: enough for labels, no wrapping).
bool RenderBidi(TTF_Font* font, Face face, const std::vector<uint32_t>& cps, const TextStyle& st,
                std::vector<uint8_t>& rgba, int& w, int& h) {
  // The surface belongs to the run and is freed in this function, either after its blit or on the
  // early exit.
  struct Run { std::string text; bool rtl; SDL_Surface* s; };
  std::vector<std::vector<Run>> lines(1);
  // Strong direction of each character; neutrals take their neighbours' when they agree, else right to left.
  std::vector<int> dir(cps.size());  // 1 rtl, 0 ltr, -1 neutral, -2 newline
  for (size_t i = 0; i < cps.size(); ++i) {
    uint32_t c = cps[i];
    if (c == '\n') dir[i] = -2;
    else if (IsRtlLetter(c)) dir[i] = 1;
    else if (IsDigit(c) || (c < 128 && std::isalpha(static_cast<int>(c))) || (c >= 0xC0 && c < 0x590)) dir[i] = 0;
    else dir[i] = -1;
  }
  // Neutrals are settled in place from left to right, so a later one sees the result of an earlier
  // one. A space between two Latin words becomes 0 and keeps them in one run; a space between a
  // Hebrew word and a number becomes 1 and stays with the word.
  for (size_t i = 0; i < cps.size(); ++i) {
    if (dir[i] != -1) continue;
    // The start and end of the text count as right to left, as newlines do below, because the
    // whole paragraph has that direction.
    int before = 1, after = 1;
    for (size_t k = i; k-- > 0;)
      if (dir[k] >= 0 || dir[k] == -2) { before = dir[k] == -2 ? 1 : dir[k]; break; }
    for (size_t k = i + 1; k < cps.size(); ++k)
      if (dir[k] >= 0 || dir[k] == -2) { after = dir[k] == -2 ? 1 : dir[k]; break; }
    dir[i] = before == after ? before : 1;
  }
  for (size_t i = 0; i < cps.size(); ++i) {
    // An empty line still gets its entry, so blank lines keep their height.
    if (dir[i] == -2) { lines.emplace_back(); continue; }
    bool rtl = dir[i] == 1;
    auto& runs = lines.back();
    if (runs.empty() || runs.back().rtl != rtl) runs.push_back({{}, rtl, nullptr});
    Encode(cps[i], runs.back().text);
  }
  const char* script = FileOf(face).script;
  int lineSkip = TTF_FontLineSkip(font);
  std::vector<int> widths;
  int total = 0;
  for (auto& runs : lines) {
    int lw = 0;
    for (auto& r : runs) {
      r.s = RenderRun(font, r.text, r.rtl, script);
      // A run that failed to render adds no width and is passed over when drawing.
      if (r.s) lw += r.s->w;
    }
    widths.push_back(lw);
    total = std::max(total, lw);
  }
  w = total;
  h = lineSkip * static_cast<int>(lines.size());
  if (w <= 0 || h <= 0) {
    // Nothing will be drawn, so the surfaces of all runs must be released here.
    for (auto& runs : lines)
      for (auto& r : runs)
        if (r.s) SDL_FreeSurface(r.s);
    w = h = 0;
    return false;
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(out, nullptr, 0);
  for (size_t li = 0; li < lines.size(); ++li) {
    int x = st.align == 1 ? (w - widths[li]) / 2 : st.align == 2 ? w - widths[li] : 0;
    // Visual order of a right-to-left paragraph: the last run is leftmost.
    auto& runs = lines[li];
    // For a Hebrew word followed by 12, the runs are word, number; walking backwards puts the
    // number at the left and the word to its right.
    for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
      if (!it->s) continue;
      // Blending is off so that the glyphs' alpha is copied as it is, instead of being mixed into
      // the transparent target.
      SDL_SetSurfaceBlendMode(it->s, SDL_BLENDMODE_NONE);
      SDL_Rect dst{x, static_cast<int>(li) * lineSkip, it->s->w, it->s->h};
      SDL_BlitSurface(it->s, nullptr, out, &dst);
      x += it->s->w;
      SDL_FreeSurface(it->s);
    }
  }
  ToRgba(out, rgba, w, h);
  SDL_FreeSurface(out);
  return w > 0;
}

// The fill's gradient and the outline, on white glyphs in RGBA rows: the
// picture grows by the outline on every side; the outline is the glyphs'
// coverage spread over a disc, drawn under them.
void Dress(const TextStyle& st, std::vector<uint8_t>& rgba, int& w, int& h) {
  if (w <= 0 || h <= 0) return;
  const Color32 bottom = st.fillBottom;
  if (!(bottom == Color32{255, 255, 255, 255})) {
    for (int y = 0; y < h; ++y) {
      // The top row has t 0 and the bottom row t 1. With 11 rows and a bottom red of 155, row 5
      // has t 0.5 and red 205. A single row stays white.
      float t = h > 1 ? static_cast<float>(y) / static_cast<float>(h - 1) : 0;
      uint8_t shade[3] = {static_cast<uint8_t>(255 + (bottom.r - 255) * t), static_cast<uint8_t>(255 + (bottom.g - 255) * t),
                          static_cast<uint8_t>(255 + (bottom.b - 255) * t)};
      for (int x = 0; x < w; ++x) {
        uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
        // Only the three colours are scaled; alpha is left alone because the outline is built from
        // it.
        for (int k = 0; k < 3; ++k) p[k] = static_cast<uint8_t>(p[k] * shade[k] / 255);
      }
    }
  }
  // The limit also bounds the extra size and the cost of the scans below, which grow with the
  // radius.
  const int r = std::clamp(st.outlinePx, 0, 24);
  if (r == 0) return;
  const int W = w + 2 * r, H = h + 2 * r;
  // Coverage spread over a disc of radius r: per row offset, a run of the disc's half-width.
  std::vector<uint8_t> alpha(static_cast<size_t>(W) * h, 0), spread(static_cast<size_t>(W) * H, 0);
  std::vector<int> half(static_cast<size_t>(r) + 1);
  // For r 2 the half-widths are 2, 1 and 0: a row two above the centre reaches just its own
  // column.
  for (int dy = 0; dy <= r; ++dy) half[static_cast<size_t>(dy)] = static_cast<int>(std::sqrt(double(r * r - dy * dy)));
  // Glyph alpha is shifted right by r, leaving room for the spread on both sides. The rows are not
  // shifted until they are written to spread.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) alpha[static_cast<size_t>(y) * W + x + r] = rgba[(static_cast<size_t>(y) * w + x) * 4 + 3];
  std::vector<uint8_t> rowMax(static_cast<size_t>(W));
  for (int dy = -r; dy <= r; ++dy) {
    const int hw = half[static_cast<size_t>(std::abs(dy))];
    for (int y = 0; y < h; ++y) {
      const uint8_t* src = &alpha[static_cast<size_t>(y) * W];
      // Max over [x - hw, x + hw] along the row (hw is small: a plain scan).
      for (int x = 0; x < W; ++x) {
        uint8_t m = 0;
        for (int k = std::max(0, x - hw); k <= std::min(W - 1, x + hw); ++k) m = std::max(m, src[k]);
        rowMax[static_cast<size_t>(x)] = m;
      }
      // The target row stays in range: y 0 with dy -r gives 0, and y h - 1 with dy r gives H - 1.
      uint8_t* dst = &spread[static_cast<size_t>(y + r + dy) * W];
      for (int x = 0; x < W; ++x) dst[x] = std::max(dst[x], rowMax[static_cast<size_t>(x)]);
    }
  }
  std::vector<uint8_t> out(static_cast<size_t>(W) * H * 4);
  const float oa = st.outline.a / 255.0f;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      uint8_t* o = &out[(static_cast<size_t>(y) * W + x) * 4];
      float a0 = spread[static_cast<size_t>(y) * W + x] / 255.0f * oa;  // outline under
      float fr = 0, fg = 0, fb = 0, fa = 0;
      int gx = x - r, gy = y - r;
      if (gx >= 0 && gx < w && gy >= 0 && gy < h) {
        const uint8_t* g = &rgba[(static_cast<size_t>(gy) * w + gx) * 4];
        fr = g[0] / 255.0f, fg = g[1] / 255.0f, fb = g[2] / 255.0f, fa = g[3] / 255.0f;
      }
      // The usual "over" rule: the outline shows through where the glyph does not cover.
      float a = fa + a0 * (1 - fa);
      // Skipping keeps mix from dividing by zero; the pixel stays transparent black, as out was
      // filled with zeros.
      if (a <= 0) continue;
      // Division by a gives colours not multiplied by alpha. White at coverage 0.5 over a solid
      // black outline gives 0.5 / 1 * 255, rounded to 128.
      auto mix = [&](float fill, uint8_t line) {
        return static_cast<uint8_t>(std::lround((fill * fa + line / 255.0f * a0 * (1 - fa)) / a * 255));
      };
      o[0] = mix(fr, st.outline.r);
      o[1] = mix(fg, st.outline.g);
      o[2] = mix(fb, st.outline.b);
      o[3] = static_cast<uint8_t>(std::lround(a * 255));
    }
  }
  // The size changes along with the pixels, so callers must use w and h as they stand after this
  // call.
  rgba.swap(out);
  w = W;
  h = H;
}

}  // namespace

// Each sequence gives one code point, and bad input always moves forward by at least one byte, so
// the loop ends.
void TextRaster::Decode(const std::string& s, std::vector<uint32_t>& out) {
  out.clear();
  for (size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    uint32_t c = 0xFFFD;
    // The lead byte's high bits give the length; 0 marks a stray continuation byte or a lead byte
    // that is not accepted.
    int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    // Also catches a sequence cut off by the end of the string, before its missing bytes would be
    // read.
    if (n == 0 || i + n > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    if (n == 1) c = b;
    else {
      // The shifted mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07
      // for four.
      c = b & (0x7F >> n);
      bool ok = true;
      for (int k = 1; k < n; ++k) {
        auto cb = static_cast<unsigned char>(s[i + k]);
        if ((cb & 0xC0) != 0x80) { ok = false; break; }
        c = (c << 6) | (cb & 0x3F);
      }
      // Just the lead byte is given up, so a good character after it survives: E2 41 42 gives
      // U+FFFD, A, B.
      if (!ok) { out.push_back(0xFFFD); ++i; continue; }
    }
    out.push_back(c);
    i += n;
  }
}

std::string TextRaster::FontFor(const std::string& utf8, bool bold, bool title) {
  std::vector<uint32_t> cps;
  Decode(utf8, cps);
  Face f = ChooseFace(cps, bold, title);
  // Makes sure the slot has been tried before its path is read; the path is empty when no file was
  // found.
  Open(f, bold);
  return Slot(f, bold).path;
}

bool TextRaster::Render(const std::string& utf8, const TextStyle& style, std::vector<uint8_t>& rgba, int& w, int& h) {
  w = h = 0;
  rgba.clear();
  std::vector<uint32_t> cps;
  Decode(utf8, cps);
  bool visible = false;
  // Text of nothing but spaces and control characters counts as empty and returns before any font
  // is opened.
  for (uint32_t c : cps) visible |= !IsControl(c) && c != ' ';
  if (!visible) return false;
  Face face = ChooseFace(cps, style.bold, style.title);
  TTF_Font* font = Open(face, style.bold);
  if (!font) return false;
  // Must follow Open, because SetSize does nothing while the slot has no font.
  SetSize(face, style.bold, std::clamp(style.pixelSize, 1, 1000));
  bool rtl = false;
  // A single right-to-left letter sends the whole text through RenderBidi, where wrapWidth is not
  // used.
  for (uint32_t c : cps) rtl |= IsRtlLetter(c);
  if (rtl) {
    bool ok = RenderBidi(font, face, cps, style, rgba, w, h);
    if (ok) Dress(style, rgba, w, h);
    return ok;
  }
  // The font may still carry the direction and script of an earlier RenderRun, so both are set for
  // each text.
  TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(font, FileOf(face).script);
  TTF_SetFontWrappedAlign(font, style.align == 1   ? TTF_WRAPPED_ALIGN_CENTER
                                : style.align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                   : TTF_WRAPPED_ALIGN_LEFT);
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), SDL_Color{255, 255, 255, 255},
                                                  static_cast<Uint32>(std::max(0, style.wrapWidth)));
  if (!s) return false;
  ToRgba(s, rgba, w, h);
  SDL_FreeSurface(s);
  Dress(style, rgba, w, h);
  return w > 0 && h > 0;
}

bool TextRaster::RenderInto(Texture& texture, const std::string& utf8, const TextStyle& style, int& w, int& h) {
  // Kept between calls to reuse its memory; SetPixels copies the pixels out before the next call
  // overwrites them.
  static std::vector<uint8_t> scratch;
  bool ok = Render(utf8, style, scratch, w, h);
  if (!ok) {
    // One transparent pixel keeps the texture usable, while w and h of 0 tell the caller there is
    // nothing to draw.
    texture.SetPixels(1, 1, nullptr, 0);
    w = h = 0;
    return false;
  }
  texture.SetPixels(w, h, scratch.data(), w * 4);
  return true;
}

void TextRaster::Measure(const std::string& utf8, const TextStyle& style, int& w, int& h) {
  static std::vector<uint8_t> scratch;
  // Does the full rendering and drops the pixels, so the size includes the outline and wrapping,
  // at the cost of a real Render.
  Render(utf8, style, scratch, w, h);
}

}  // namespace engine
