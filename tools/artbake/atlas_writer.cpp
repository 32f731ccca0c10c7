#include "atlas_writer.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "packer.h"
#include "text.h"

namespace artbake {

namespace fs = std::filesystem;

void WritePng(const Image& img, const fs::path& file) {
  img.Flush();
  cairo_status_t st = cairo_surface_write_to_png(img.Surface(), file.string().c_str());
  if (st != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error(file.string() + ": " + cairo_status_to_string(st));
  }
}

namespace {

double Round4(double v) { return std::round(v * 10000.0) / 10000.0; }

// Pages are as big as what is on them (every renderer the game runs on takes any size):
// a power of two would leave up to three quarters of a page's memory empty.
int ContentSize(int v) { return (v + 3) / 4 * 4; }

// Copies the sprite with its edges repeated kExtrude pixels outwards, so bilinear sampling
// at a sprite's border never reads a neighbour.
void Blit(Image& page, const Image& src, int x, int y) {
  const int w = src.Width(), h = src.Height();
  for (int dy = -kExtrude; dy < h + kExtrude; ++dy) {
    const uint32_t* in = src.Row(std::clamp(dy, 0, h - 1));
    uint32_t* out = page.Row(y + dy);
    for (int dx = -kExtrude; dx < w + kExtrude; ++dx) {
      out[x + dx] = in[std::clamp(dx, 0, w - 1)];
    }
  }
}

// Area of the page the placements fill, as it is cut to its content.
int64_t PageArea(const std::vector<Placement>& placed) {
  int w = 1, h = 1;
  for (const Placement& p : placed) {
    w = std::max(w, p.rect.x + p.rect.w);
    h = std::max(h, p.rect.y + p.rect.h);
  }
  return int64_t{ContentSize(w)} * ContentSize(h);
}

// A group on one page is packed into narrower pages too, keeping the smallest: a full-width
// pack leaves long empty strips, and a page costs its whole area on the GPU while a scene draws it.
std::vector<Placement> TightestPage(const std::vector<Rect>& sizes, std::vector<Placement> best) {
  int widest = 0;
  for (const Rect& r : sizes) widest = std::max(widest, r.w);
  int64_t bestArea = PageArea(best);
  for (int w = kPageSize - 128; w >= widest; w -= 128) {
    int pages = 0;
    std::vector<Placement> tried = PackPages(sizes, w, kPageSize, pages);
    const int64_t area = PageArea(tried);
    if (pages == 1 && area < bestArea) {
      bestArea = area;
      best = std::move(tried);
    }
  }
  return best;
}

}  // namespace

std::string PageGroup(const std::string& name, const std::set<std::string>& themes) {
  auto starts = [&](const char* prefix) { return name.rfind(prefix, 0) == 0; };
  // The start scene's few pictures share one small page, read before its first frame.
  if (starts("ui/start_")) return "start";
  // A level shows one theme, one character and one gun: each gets pages of its own, so a
  // level reads a fraction of the art rather than a piece of every page.
  for (const char* kind : {"i18n/", "bg/", "tile/", "char/", "gun/"}) {
    if (!starts(kind)) continue;
    const size_t slash = name.find('/', std::char_traits<char>::length(kind));
    if (slash == std::string::npos) return {};
    // A character's or gun's shop pictures are drawn only in the shop: a level holds the
    // frames it plays with alone, and the shop reads small pages of pictures.
    const std::string_view last = std::string_view(name).substr(slash + 1);
    if ((kind[0] == 'c' || kind[0] == 'g') && (last == "card" || last == "shop")) return name.substr(0, slash) + "/shop";
    // The menu's progress panel (erasing progress, opening every world): never in a level.
    if (kind[0] == 'i' && (last.rfind("erase", 0) == 0 || last == "keep_Button" || last == "progress_Title" ||
                           last == "openAllWorlds_Button"))
      return name.substr(0, slash) + "/menu";
    return name.substr(0, slash);
  }
  // Level pieces drawn per theme ("level/lift_snow") go with that theme's tiles.
  const size_t cut = name.rfind('_');
  if (starts("level/") && cut != std::string::npos && themes.count(name.substr(cut + 1)))
    return "tile/" + name.substr(cut + 1);
  // Each kind of enemy ("enemy/desert_walker_0") on pages of its own.
  if (starts("enemy/")) {
    const size_t under = name.find('_');
    if (under != std::string::npos) return name.substr(0, under);
  }
  // Monsters go together: many levels have none.
  if (starts("monster/")) return "monster";
  if (starts("ad/")) return "ad";
  if (starts("boss/")) return "boss";
  if (starts("level/giraffe")) return "giraffe";
  // Pictures of the screens around play, never drawn in a level.
  if (starts("ui/map_") || starts("ui/world_card") || starts("ui/title_logo")) return "menu";
  if (starts("ui/shop_")) return "shop";
  if (starts("ui/language_") || starts("ui/flag_")) return "languages";
  return {};
}

void WriteAtlas(const std::vector<Sprite>& sprites, const fs::path& dir, int threads) {
  // Each group gets pages of its own (see PageGroup); everything else shares the first pages.
  std::map<std::string, std::vector<size_t>> groups;
  std::set<std::string> themes;  // the tile sets' names: "tile/<theme>/..."
  for (const Sprite& s : sprites)
    if (s.name.rfind("tile/", 0) == 0) themes.insert(s.name.substr(5, s.name.find('/', 5) - 5));
  for (size_t i = 0; i < sprites.size(); ++i) groups[PageGroup(sprites[i].name, themes)].push_back(i);
  std::vector<Placement> places(sprites.size());
  int pageCount = 0;
  for (const auto& [group, members] : groups) {
    std::vector<Rect> sizes;
    for (size_t i : members) {
      const Sprite& s = sprites[i];
      sizes.push_back({0, 0, s.image.Width() + 2 * kExtrude, s.image.Height() + 2 * kExtrude});
    }
    int groupPages = 0;
    std::vector<Placement> packed = PackPages(sizes, kPageSize, kPageSize, groupPages);
    if (groupPages == 1) packed = TightestPage(sizes, std::move(packed));
    for (size_t k = 0; k < members.size(); ++k) {
      places[members[k]] = packed[k];
      places[members[k]].page += pageCount;
    }
    pageCount += groupPages;
  }

  std::vector<int> pageW(pageCount, 1), pageH(pageCount, 1);
  for (const Placement& pl : places) {
    pageW[pl.page] = std::max(pageW[pl.page], pl.rect.x + pl.rect.w);
    pageH[pl.page] = std::max(pageH[pl.page], pl.rect.y + pl.rect.h);
  }
  nlohmann::json index;
  index["pages"] = nlohmann::json::array();
  index["sprites"] = nlohmann::json::object();
  for (int p = 0; p < pageCount; ++p) {
    pageW[p] = ContentSize(pageW[p]);
    pageH[p] = ContentSize(pageH[p]);
    index["pages"].push_back("atlas_" + std::to_string(p) + ".png");
  }
  for (size_t i = 0; i < sprites.size(); ++i) {
    const Sprite& s = sprites[i];
    if (index["sprites"].contains(s.name)) throw std::runtime_error("duplicate sprite " + s.name);
    nlohmann::json e;
    e["page"] = places[i].page;
    e["x"] = places[i].rect.x + kExtrude;
    e["y"] = places[i].rect.y + kExtrude;
    e["w"] = s.image.Width();
    e["h"] = s.image.Height();
    e["pivot"] = {Round4(s.pivotX), Round4(s.pivotY)};
    e["ppu"] = s.ppu;
    if (!s.slice.empty()) e["slice"] = s.slice;
    index["sprites"][s.name] = e;
  }

  // Pages are independent, so they are composed and compressed in parallel.
  std::vector<std::thread> pool;
  std::vector<std::string> errors(pageCount);
  int workers = std::max(1, std::min(threads, pageCount));
  for (int t = 0; t < workers; ++t) {
    pool.emplace_back([&, t] {
      for (int p = t; p < pageCount; p += workers) {
        try {
          Image page(pageW[p], pageH[p]);
          page.Flush();
          for (size_t i = 0; i < sprites.size(); ++i) {
            if (places[i].page != p) continue;
            Blit(page, sprites[i].image, places[i].rect.x + kExtrude,
                 places[i].rect.y + kExtrude);
          }
          page.MarkDirty();
          WritePng(page, dir / ("atlas_" + std::to_string(p) + ".png"));
        } catch (const std::exception& e) {
          errors[p] = e.what();
        }
      }
    });
  }
  for (auto& t : pool) t.join();
  for (const std::string& e : errors) {
    if (!e.empty()) throw std::runtime_error(e);
  }
  // Drop pages left over from an earlier, larger bake.
  for (int p = pageCount;; ++p) {
    fs::path stale = dir / ("atlas_" + std::to_string(p) + ".png");
    if (!fs::exists(stale)) break;
    fs::remove(stale);
  }
  FILE* f = std::fopen((dir / "atlas.json").string().c_str(), "wb");
  if (!f) throw std::runtime_error((dir / "atlas.json").string() + ": cannot write");
  std::string text = index.dump(1) + "\n";
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

void WriteContactSheet(const std::vector<Sprite>& sprites, const fs::path& file) {
  std::vector<const Sprite*> order;
  for (const Sprite& s : sprites) order.push_back(&s);
  std::sort(order.begin(), order.end(),
            [](const Sprite* a, const Sprite* b) { return a->name < b->name; });
  const int cellW = 200, picH = 150, labelH = 26, cellH = picH + labelH;
  const int cols = std::max(1, std::min<int>(14, static_cast<int>(order.size())));
  const int rows = (static_cast<int>(order.size()) + cols - 1) / cols;
  Image sheet(cols * cellW, std::max(1, rows) * cellH);
  cairo_t* cr = cairo_create(sheet.Surface());
  Painter p(cr);
  cairo_set_source_rgb(cr, 0.93, 0.93, 0.95);
  cairo_paint(cr);
  TextStyle label;
  label.family = "DejaVu Sans";
  label.weight = 400;
  label.sizePx = 10.5;
  label.fillTop = label.fillBottom = Hex(0x222222);
  for (size_t i = 0; i < order.size(); ++i) {
    const Sprite& s = *order[i];
    const int cx = static_cast<int>(i % cols) * cellW, cy = static_cast<int>(i / cols) * cellH;
    // Checkerboard shows what is transparent.
    for (int ty = 0; ty < picH - 8; ty += 10) {
      for (int tx = 0; tx < cellW - 8; tx += 10) {
        bool dark = ((tx / 10) + (ty / 10)) % 2 == 0;
        cairo_set_source_rgb(cr, dark ? 0.78 : 0.88, dark ? 0.78 : 0.88, dark ? 0.80 : 0.90);
        cairo_rectangle(cr, cx + 4 + tx, cy + 4 + ty, std::min(10, cellW - 8 - tx),
                        std::min(10, picH - 8 - ty));
        cairo_fill(cr);
      }
    }
    const double boxW = cellW - 8, boxH = picH - 8;
    double k = std::min({boxW / s.image.Width(), boxH / s.image.Height(), 2.0});
    double dw = s.image.Width() * k, dh = s.image.Height() * k;
    cairo_save(cr);
    cairo_translate(cr, cx + 4 + (boxW - dw) / 2, cy + 4 + (boxH - dh) / 2);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, s.image.Surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_rectangle(cr, cx, cy + picH - 4, cellW, labelH + 4);
    cairo_clip(cr);
    std::string text = s.name + "  " + std::to_string(s.image.Width()) + "x" +
                       std::to_string(s.image.Height());
    DrawTextCentered(p, cx + cellW / 2.0, cy + picH + labelH / 2.0 - 4, text, label, cellW - 4);
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  WritePng(sheet, file);
}

void WriteTileSheets(const std::vector<Sprite>& sprites, const nlohmann::json& tiles,
                     const fs::path& dir) {
  std::map<std::string, const Sprite*> byName;
  for (const Sprite& s : sprites) byName[s.name] = &s;
  const int size = tiles.at("tileSize").get<int>();
  const int cols = tiles.at("columns").get<int>();
  const auto& list = tiles.at("tiles");
  const int count = static_cast<int>(list.size());
  const int rows = (count + cols - 1) / cols;
  for (const auto& themeJson : tiles.at("themes")) {
    const std::string theme = themeJson.get<std::string>();
    Image sheet(cols * size, rows * size);
    cairo_t* cr = cairo_create(sheet.Surface());
    for (const auto& t : list) {
      const int id = t.at("id").get<int>();
      const std::string name = "tile/" + theme + "/" + t.at("name").get<std::string>();
      auto it = byName.find(name);
      if (it == byName.end()) throw std::runtime_error("missing tile " + name);
      cairo_set_source_surface(cr, it->second->image.Surface(), (id % cols) * size,
                               (id / cols) * size);
      cairo_paint(cr);
    }
    cairo_destroy(cr);
    WritePng(sheet, dir / ("tiles_" + theme + ".png"));
  }
}

}  // namespace artbake
