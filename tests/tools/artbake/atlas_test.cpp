// Checks the baked atlas the build wrote into the gen dir: every picture the game asks for is
// there, sprites never overlap (their extruded borders included) and sizes are sane.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kArtDir = fs::path(CD_GEN_DIR) / "art";
const fs::path kAssetDir = fs::path(CD_ASSET_DIR);
// Border in pixels around each sprite's rectangle. The x, y, w and h of an entry leave it out, so
// neighbours on a page need 2 + 2 = 4 pixels between them.
constexpr int kExtrude = 2;

// Reports trouble through its value instead of throwing: a file that can't be opened gives null
// and malformed text gives a discarded value, so callers have to test for both.
nlohmann::json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  if (!in) return nullptr;
  return nlohmann::json::parse(in, nullptr, false);
}

// Width and height from a PNG's header chunk; {0, 0} when the file is not a PNG.
std::array<int, 2> PngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type, then
  // the width at offset 16 and the height at 20. A shorter file fails the read.
  unsigned char h[24] = {};
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return {0, 0};
  const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(sig, sig + 8, h)) return {0, 0};
  // PNG stores integers with the high byte first. The casts come before the shifts because a byte
  // of 128 or more shifted by 24 would not fit an int. Bytes 0, 0, 8, 0 give 2048.
  auto be32 = [&](int o) {
    return static_cast<int>((uint32_t(h[o]) << 24) | (uint32_t(h[o + 1]) << 16) |
                            (uint32_t(h[o + 2]) << 8) | uint32_t(h[o + 3]));
  };
  return {be32(16), be32(20)};
}

// Both ends are included: the prefix fx/smoke_ with 0 and 2 yields fx/smoke_0, fx/smoke_1 and
// fx/smoke_2. The result is empty when from is greater than to.
std::vector<std::string> Numbered(const std::string& prefix, int from, int to,
                                  const std::string& suffix = "") {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back(prefix + std::to_string(i) + suffix);
  return out;
}

// These spellings are part of the picture names. The page test also expects as many language
// groups as there are entries here, so a language added to the atlas alone fails it.
const std::vector<std::string> kLanguages = {"English", "Arabic",  "Chinese",  "French",
                                             "Dutch",   "Italian", "Japanese", "Spanish"};

// Spells the names out without looking at the atlas, so a picture dropped from the bake shows up
// as missing. Only the theme backdrops, map pictures and tiles at the end are derived, from
// tiles.json.
std::vector<std::string> RequiredNames() {
  std::vector<std::string> n;
  auto add = [&](const std::vector<std::string>& v) { n.insert(n.end(), v.begin(), v.end()); };
  for (int i = 1; i <= 10; ++i) {
    const std::string c = "char/" + std::to_string(i) + "/";
    add(Numbered(c + "run_", 0, 5));
    add({c + "jump", c + "roll", c + "hand", c + "head", c + "dead", c + "shop", c + "card"});
    add(Numbered(c + "jetpack_", 0, 1));
    const std::string g = "gun/" + std::to_string(i) + "/";
    add({g + "held", g + "shop", g + "card", g + "bullet", g + "bullet_special"});
    add(Numbered(g + "flash_", 0, 2));
  }
  add(Numbered("char/swimmer/swim_", 0, 5));
  add(Numbered("char/ship/ship_", 0, 3));
  add(Numbered("fx/muzzle_flash_", 0, 2));
  add(Numbered("pickup/coin_", 0, 5));
  add({"pickup/fruit_apple", "pickup/fruit_banana", "pickup/fruit_cherry",
       "pickup/fruit_strawberry", "pickup/ammo", "pickup/magnet", "pickup/jetpack",
       "pickup/speed_boost", "pickup/power_box", "pickup/heart"});
  add(Numbered("fx/jetpack_flame_", 0, 2));
  add(Numbered("enemy/flyer_", 0, 1));
  add(Numbered("enemy/walker_", 0, 3));
  add({"enemy/shooter", "enemy/bullet", "monster/healthbar_bg", "monster/healthbar_fill",
       "monster/block", "monster/block_eyes_open", "monster/block_eyes_closed", "boss/body",
       "boss/eye_left", "boss/eye_right", "boss/pupil"});
  add(Numbered("monster/walker_", 0, 3));
  add(Numbered("monster/fish_", 0, 1));
  add(Numbered("monster/hanging_", 0, 1));
  add(Numbered("monster/plain_", 0, 1));
  add(Numbered("monster/snake_", 0, 3));
  add(Numbered("level/spring_", 0, 1));
  add(Numbered("level/waterspout_", 0, 2));
  add({"level/giraffe_0", "level/giraffe_1", "level/giraffe_blink", "level/cannon_base",
       "level/cannon_barrel", "level/no_jump_sign"});
  // Three themes times four kinds make 12 names, such as level/lift_grass. This list is fixed and
  // does not follow the themes in tiles.json.
  for (const char* theme : {"grass", "desert", "snow"}) {
    for (const char* kind : {"lift_", "bar_", "wheel_", "plank_"}) n.push_back(std::string("level/") + kind + theme);
  }
  add({"level/spikes", "level/water_surface", "level/water_body", "level/checkpoint_off", "level/checkpoint_on",
       "fx/particle_dot", "fx/particle_star", "fx/splash"});
  add(Numbered("fx/smoke_", 0, 2));
  add(Numbered("level/stone_", 0, 2));
  add(Numbered("level/castle_", 1, 5));
  add(Numbered("level/sign_", 1, 5));
  add(Numbered("fx/firework_", 0, 3));
  for (const char* color : {"green", "blue", "orange", "red", "grey", "round"}) {
    add({std::string("ui/button_") + color + "_up", std::string("ui/button_") + color + "_down"});
  }
  for (const char* icon :
       {"pause", "play", "restart", "home", "map", "settings", "shop", "close", "sound_on",
        "sound_off", "music_on", "music_off", "language", "video", "skip", "next", "jump",
        "shoot", "slide", "coin", "bullet", "check", "back", "rate", "more_games"}) {
    n.push_back(std::string("ui/icon_") + icon);
  }
  add({"ui/panel", "ui/panel_dark", "ui/banner_ribbon", "ui/star_full", "ui/star_empty",
       "ui/lock", "ui/help_hand", "ui/help_hand_pressed", "ui/healthbar_bg",
       "ui/healthbar_fill", "ui/map_spot", "ui/map_spot_locked", "ui/map_spot_current",
       "ui/map_marker", "ui/map_path_dot", "ui/shop_card", "ui/shop_card_selected",
       "ui/price_tag", "ui/loading_spinner", "ui/white", "ui/select_outline", "ui/shop_tab_on",
       "ui/shop_tab_off", "ui/shop_price_plate", "ui/shop_tick", "ui/shop_stage",
       "ui/shop_spotlight", "ui/button_close_up", "ui/button_close_down",
       "ui/title_logo", "ui/start_splash", "ui/start_title", "ui/start_bar", "ui/start_bar_fill"});
  add(Numbered("ui/world_card_", 1, 3));
  for (const std::string& lang : kLanguages) {
    // The flag and language pictures sit under ui/, not i18n/, so the page test lets them share
    // pages with the rest of the interface.
    n.push_back("ui/flag_" + lang);
    n.push_back("ui/language_" + lang);
    for (const char* key :
         {"MS_Title", "MS_Jump", "MS_Shoot", "MS_JumpButton", "Character_Title_On",
          "Character_Title_Off", "Gun_Title_On", "Gun_Title_Off", "selectButton",
          "selectedButton", "buyButton", "Pause_Title", "LevelCrashed_Title", "collect",
          "collect_2x", "skipLevel", "LevelComplete_Title", "noInternetConnection", "jump_Board",
          "fly_Board", "Settings_Title", "JumpPressed_Button", "selectLevel_Button"}) {
      n.push_back("i18n/" + lang + "/" + key);
    }
  }
  // The at() calls below throw if the file is absent or lacks a key, which fails the test instead
  // of quietly shortening the list of names.
  const nlohmann::json tiles = ReadJson(kAssetDir / "art" / "tiles.json");
  for (const auto& theme : tiles.at("themes")) {
    const std::string t = theme.get<std::string>();
    add(Numbered("bg/" + t + "/layer_", 0, 3));
    add({"ui/map_set_" + t, "ui/map_title_" + t});
    for (const auto& tile : tiles.at("tiles")) {
      n.push_back("tile/" + t + "/" + tile.at("name").get<std::string>());
    }
  }
  return n;
}

// One sprite of atlas.json: its rectangle in pixels on the page, without the extruded border, and
// its pivot as px and py, which the sizes test holds to the range 0 to 1.
struct Entry {
  std::string name;
  int page, x, y, w, h, ppu;
  double px, py;
};

// Reads atlas.json and the header of each page once for the whole suite; the tests share the
// result and only read it.
class BakedAtlas : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    index = ReadJson(kArtDir / "atlas.json");
    // Leaves the lists empty and index unreadable; SetUp then fails each test with a message that
    // names the file.
    if (index.is_discarded() || index.is_null()) return;
    for (const auto& page : index.at("pages")) {
      // A page's position in this list is its page number, so an unreadable PNG still takes its
      // slot, as {0, 0}.
      pageSizes.push_back(PngSize(kArtDir / page.get<std::string>()));
    }
    for (const auto& [name, s] : index.at("sprites").items()) {
      entries.push_back({name, s.at("page").get<int>(), s.at("x").get<int>(),
                         s.at("y").get<int>(), s.at("w").get<int>(), s.at("h").get<int>(),
                         s.at("ppu").get<int>(), s.at("pivot").at(0).get<double>(),
                         s.at("pivot").at(1).get<double>()});
      // Stores a copy, since a pointer into entries would dangle when the vector grows.
      byName[name] = entries.back();
    }
  }
  void SetUp() override {
    ASSERT_FALSE(index.is_null() || index.is_discarded())
        << "no readable " << (kArtDir / "atlas.json") << "; the bake_art target writes it";
  }

  static inline nlohmann::json index;
  static inline std::vector<std::array<int, 2>> pageSizes;
  static inline std::vector<Entry> entries;
  static inline std::map<std::string, Entry> byName;
};

TEST_F(BakedAtlas, HoldsEveryPictureTheGameNames) {
  std::vector<std::string> missing;
  for (const std::string& name : RequiredNames()) {
    if (!byName.count(name)) missing.push_back(name);
  }
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first: " << missing.front();
}

TEST_F(BakedAtlas, PagesArePngsWithinTheSizeLimit) {
  ASSERT_FALSE(pageSizes.empty());
  for (size_t p = 0; p < pageSizes.size(); ++p) {
    // An unreadable page has size {0, 0}, which would pass both upper limits below; this check is
    // the one that catches it.
    EXPECT_GT(pageSizes[p][0], 0) << "page " << p << " is not a PNG";
    EXPECT_LE(pageSizes[p][0], 2048);
    EXPECT_LE(pageSizes[p][1], 2048);
  }
}

TEST_F(BakedAtlas, SpritesSitInsideTheirPageAndNeverOverlap) {
  std::map<int, std::vector<const Entry*>> perPage;
  for (const Entry& e : entries) {
    // These two are fatal because the page number indexes pageSizes next, and one out of range
    // would read outside the vector.
    ASSERT_GE(e.page, 0);
    ASSERT_LT(e.page, static_cast<int>(pageSizes.size())) << e.name;
    const auto [pw, ph] = pageSizes[e.page];
    // The extruded border must fit on the page too.
    EXPECT_GE(e.x - kExtrude, 0) << e.name;
    EXPECT_GE(e.y - kExtrude, 0) << e.name;
    EXPECT_LE(e.x + e.w + kExtrude, pw) << e.name;
    EXPECT_LE(e.y + e.h + kExtrude, ph) << e.name;
    // Pointers into entries stay valid here because nothing is added to it after the suite's
    // setup.
    perPage[e.page].push_back(&e);
  }
  for (const auto& [page, list] : perPage) {
    for (size_t i = 0; i < list.size(); ++i) {
      // Starting at i + 1 visits each pair once and skips a sprite against itself: 4 sprites make
      // 6 pairs.
      for (size_t j = i + 1; j < list.size(); ++j) {
        const Entry& a = *list[i];
        const Entry& b = *list[j];
        // Two sprites are apart when one ends, border included, before the other's border starts
        // on at least one axis. With a at x 10 and 20 wide, its border ends at 32, so b clears it
        // on the right from x 34 on; at 33 its border would start at 31.
        const bool apart = a.x + a.w + kExtrude <= b.x - kExtrude ||
                           b.x + b.w + kExtrude <= a.x - kExtrude ||
                           a.y + a.h + kExtrude <= b.y - kExtrude ||
                           b.y + b.h + kExtrude <= a.y - kExtrude;
        EXPECT_TRUE(apart) << a.name << " overlaps " << b.name << " on page " << page;
      }
    }
  }
}

// The game reads only the pages of what a scene shows: a language's pictures, a theme's
// backdrop, a character or a gun share a page with nothing else, and a character's or gun's
// shop pictures are not on the pages of the frames a level plays with.
TEST_F(BakedAtlas, LanguagesThemesCharactersAndGunsHavePagesOfTheirOwn) {
  // Group names found on each page. Sprites of none of the four kinds share the empty group, so
  // interface, tile and pickup pictures may mix with each other but not with a language or a
  // character.
  std::map<int, std::set<std::string>> groups;
  for (const Entry& e : entries) {
    std::string group;
    // The group is the first two parts of the name: i18n/French/collect gives i18n/French and
    // char/3/run_0 gives char/3. The search for the slash starts after the kind's own.
    for (const char* kind : {"i18n/", "bg/", "char/", "gun/"})
      if (e.name.rfind(kind, 0) == 0) group = e.name.substr(0, e.name.find('/', std::string(kind).size()));
    // The last part splits off the shop pictures: char/3/card joins a group apart from char/3, so
    // the two sharing a page counts as mixing.
    const std::string last = e.name.substr(e.name.rfind('/') + 1);
    if ((group.rfind("char/", 0) == 0 || group.rfind("gun/", 0) == 0) && (last == "card" || last == "shop"))
      group += " in the shop";
    groups[e.page].insert(group);
  }
  std::set<std::string> languages;
  for (const auto& [page, g] : groups) {
    // The set is sorted, so with several groups on a page its first and last differ and the
    // message names two that clash.
    EXPECT_EQ(g.size(), 1u) << "page " << page << " mixes " << *g.begin() << " and " << *g.rbegin();
    if (g.begin()->rfind("i18n/", 0) == 0) languages.insert(*g.begin());
  }
  // Without this count the loop above would also pass on an atlas that holds no translated
  // pictures at all.
  EXPECT_EQ(languages.size(), kLanguages.size());
}

TEST_F(BakedAtlas, SizesPivotsAndScalesAreSane) {
  for (const Entry& e : entries) {
    EXPECT_GT(e.w, 0) << e.name;
    EXPECT_GT(e.h, 0) << e.name;
    EXPECT_GE(e.px, 0.0) << e.name;
    EXPECT_LE(e.px, 1.0) << e.name;
    EXPECT_GE(e.py, 0.0) << e.name;
    EXPECT_LE(e.py, 1.0) << e.name;
    // The part before the first slash picks the rules: ui/lock must have ppu 100 and fit in 1920
    // by 1080, while a bg/ picture must have ppu 64.
    const std::string family = e.name.substr(0, e.name.find('/'));
    if (family == "ui" || family == "i18n" || family == "ad") {
      EXPECT_EQ(e.ppu, 100) << e.name;
      EXPECT_LE(e.w, 1920) << e.name;
      EXPECT_LE(e.h, 1080) << e.name;
    } else if (family == "tile" || family == "bg") {
      EXPECT_EQ(e.ppu, 64) << e.name;
    } else {
      // Shop pictures of world things are UI sized.
      const std::string last = e.name.substr(e.name.rfind('/') + 1);
      // The conditional binds looser than the || before it, so this reads as shop or card: 100,
      // otherwise 128. Thus gun/4/card needs 100 and gun/4/held needs 128.
      EXPECT_EQ(e.ppu, last == "shop" || last == "card" ? 100 : 128) << e.name;
    }
    if (family == "tile") {
      EXPECT_EQ(e.w, 64) << e.name;
      EXPECT_EQ(e.h, 64) << e.name;
    }
  }
}

// Frames that the game swaps on one renderer must share size and pivot, or the picture jumps.
TEST_F(BakedAtlas, AnimationFramesShareSizeAndPivot) {
  // Each inner list holds interchangeable frames, all measured against its first name. Some names,
  // such as boss/body_drop, are not in RequiredNames, so this test is also what requires them to
  // exist.
  std::vector<std::vector<std::string>> sets;
  for (int i = 1; i <= 10; ++i) {
    const std::string c = "char/" + std::to_string(i) + "/";
    // A character's run, jump, roll and jetpack frames form one set of 6 + 1 + 1 + 2 = 10
    // pictures, because a mismatch between two poses shows as much as one within a run cycle.
    auto s = Numbered(c + "run_", 0, 5);
    s.push_back(c + "jump");
    s.push_back(c + "roll");
    for (const std::string& f : Numbered(c + "jetpack_", 0, 1)) s.push_back(f);
    sets.push_back(s);
    sets.push_back(Numbered("gun/" + std::to_string(i) + "/flash_", 0, 2));
  }
  sets.push_back(Numbered("char/swimmer/swim_", 0, 5));
  sets.push_back(Numbered("char/ship/ship_", 0, 3));
  sets.push_back(Numbered("pickup/coin_", 0, 5));
  sets.push_back(Numbered("enemy/walker_", 0, 3));
  sets.push_back(Numbered("monster/walker_", 0, 3));
  sets.push_back(Numbered("monster/snake_", 0, 3));
  // Looks that swap idle and move frames on one renderer.
  for (const char* still : {"monster/snake_idle_0", "monster/snake_idle_1"}) sets.back().push_back(still);
  sets.push_back({"monster/fish_0", "monster/fish_1", "monster/fish_leap_0", "monster/fish_leap_1"});
  sets.push_back({"monster/hanging_0", "monster/hanging_1", "monster/hanging_fall_0", "monster/hanging_fall_1"});
  sets.push_back({"monster/plain_0", "monster/plain_1", "monster/plain_fall"});
  sets.push_back({"boss/body", "boss/body_drop"});
  // Each of the five themes adds four sets: a walker of 4 frames and a flyer, faller and rider of
  // 2 each. Frames are compared within a set, not across themes or kinds.
  for (const char* theme : {"grass", "desert", "snow", "ice", "castle"}) {
    const std::string e = std::string("enemy/") + theme + "_";
    sets.push_back(Numbered(e + "walker_", 0, 3));
    for (const char* kind : {"flyer_", "faller_", "rider_"}) sets.push_back(Numbered(e + kind, 0, 1));
  }
  sets.push_back({"level/spring_0", "level/spring_1"});
  sets.push_back({"level/giraffe_0", "level/giraffe_1", "level/giraffe_blink"});
  sets.push_back(Numbered("level/waterspout_", 0, 2));
  sets.push_back({"level/checkpoint_off", "level/checkpoint_on"});
  sets.push_back({"ui/button_close_up", "ui/button_close_down"});
  for (const char* color : {"green", "blue", "orange", "red", "grey", "round"}) {
    sets.push_back({std::string("ui/button_") + color + "_up",
                    std::string("ui/button_") + color + "_down"});
  }
  for (const auto& set : sets) {
    // Fatal, because the at() on the next line would throw for an absent name. The first absent
    // picture therefore ends the test, and later sets go unchecked.
    ASSERT_TRUE(byName.count(set[0])) << set[0];
    const Entry& first = byName.at(set[0]);
    for (const std::string& name : set) {
      ASSERT_TRUE(byName.count(name)) << name;
      const Entry& e = byName.at(name);
      EXPECT_EQ(e.w, first.w) << name;
      EXPECT_EQ(e.h, first.h) << name;
      // Allows a difference of a few last bits, so pivots that differ only by rounding still
      // match; the sizes above must be equal exactly.
      EXPECT_DOUBLE_EQ(e.px, first.px) << name;
      EXPECT_DOUBLE_EQ(e.py, first.py) << name;
    }
  }
}

TEST_F(BakedAtlas, TilesetSheetsFollowTilesJson) {
  const nlohmann::json tiles = ReadJson(kAssetDir / "art" / "tiles.json");
  const int size = tiles.at("tileSize").get<int>(), cols = tiles.at("columns").get<int>();
  const int count = static_cast<int>(tiles.at("tiles").size());
  for (const auto& theme : tiles.at("themes")) {
    const auto [w, h] = PngSize(kArtDir / ("tiles_" + theme.get<std::string>() + ".png"));
    EXPECT_EQ(w, cols * size) << theme;
    // Rounds the number of rows up. With 8 columns, 17 tiles give (17 + 7) / 8 = 3 rows, and a
    // tile size of 64 makes the sheet 192 high. The division has to come before the
    // multiplication, or a partly filled last row would give a wrong height.
    EXPECT_EQ(h, (count + cols - 1) / cols * size) << theme;
  }
  // Shows only that the file exists and has a PNG header with a width; its picture is not compared
  // with anything.
  EXPECT_GT(PngSize(kArtDir / "contact_sheet.png")[0], 0);
}

}  // namespace
