// The shop panel as the game ships it (assets/prefabs/Shop.json): first run,
// buying with the wallet, the snap of a dragged row, tabs, selection and the preview.
#include "engine/data/scene_loader.h"
#include "engine/object/world.h"
#include "engine/store/prefs.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/rect_transform.h"
#include "game/frontend/scale_to_fit.h"
#include "game/frontend/shop_manager.h"
#include "game/player/player_frames.h"
#include "game/player/ui_player_animator.h"
#include "support/fresh_game.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::Object;
using engine::Prefs;

// Both tables are indexed by item number, so slot 0 is filler and slot 1 is 0 because item 1 is
// owned from the start. kGunPrice[10] is 9000, the price the purchase cases below are built
// around.
const int kCharacterPrice[] = {0, 0, 500, 800, 1000, 1100, 1200, 900, 2700, 3600, 1500};
const int kGunPrice[] = {0, 0, 900, 1800, 2700, 3600, 4500, 5400, 6300, 7500, 9000};

// Fixture with its own world per test. Prefs are global, so a test that needs a wallet, an owned
// item or a selection must write it before calling Open.
class ShopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::FreshGame();
    engine::UiSystem::Ensure(world);
    engine::Tween::Current();
    engine::SceneLoader::Build(world, {{"prefab", "PlayerFrames"}}, nullptr, "test");
  }
  void TearDown() override { world.Clear(); }

  /// Builds the panel on a canvas and runs its first frame.
  ShopManager* Open() {
    // The canvas has to be called "Canvas" and hold the Shop prefab directly, since Find builds
    // its paths from "/Canvas/Shop/Content/".
    engine::SceneLoader::Build(
        world, {{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", {{{"prefab", "Shop"}}}}},
        nullptr, "test");
    Frame();
    return ShopManager::instance;
  }
  void Frame() { world.Frame(1.0 / 60); }
  void Frames(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product landing just under a whole number does
    // not lose one: 1.5 s gives 90 frames, 0.2 s gives 12.
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) Frame();
  }
  Object* Find(const std::string& path) {
    // Inactive objects are searched too, because tests ask about hidden buttons and read textures
    // inside a hidden tab's preview.
    Object* o = world.FindIncludingInactive("/Canvas/Shop/Content/" + path);
    EXPECT_TRUE(o) << path;
    return o;
  }
  // Asks about the whole parent chain, so an object that is itself active still counts as not
  // shown under an inactive parent.
  bool Shown(const std::string& path) { return Find(path)->activeInHierarchy(); }
  // Goes straight to the Button component with no screen position, so a card can be clicked
  // wherever its row has scrolled.
  void Click(const std::string& path) { Find(path)->GetComponent<engine::Button>()->Click(); }
  std::string Text(const std::string& path) { return Find(path)->GetComponent<engine::Text>()->text; }
  engine::Color Colour(const std::string& path) { return Find(path)->GetComponent<engine::Text>()->color; }
  std::string Sprite(const std::string& path) { return Find(path)->GetComponent<engine::Image>()->sprite.name(); }
  std::string Texture(const std::string& path) { return Find(path)->GetComponent<engine::RawImage>()->textureName(); }
  /// Which of the three action buttons shows ("" for none, "many" for a fault).
  std::string Action() {
    std::string out;
    // A second visible button turns the result into "many", and a third leaves it there. Comparing
    // with one name therefore also proves that the other two are hidden.
    for (const char* b : {"BuyButton", "SelectButton", "SelectedButton"})
      if (Shown(b)) out = out.empty() ? b : "many";
    return out;
  }
  Object* Row(bool guns) { return Find(guns ? "GunsPage/GunRow" : "CharactersPage/CharacterRow"); }
  /// Drags a row so that card `card` ends `offset` units from the centre point.
  void DragTo(ShopManager* shop, bool guns, int card, float offset) {
    Object* row = Row(guns);
    // The begin and end calls must bracket the move, as in a real drag. The snap test reads the
    // chosen card right after the end call, before another frame runs.
    shop->OnBeginDrag();
    // Target position minus present position. If the card were at 900 with centerX 960 and offset
    // -100, the target would be 860 and the row would move by -40.
    float shift = shop->centerX + offset - ShopManager::CardX(*row, card);
    row->SetLocalPosition({row->localPosition().x + shift, row->localPosition().y});
    shop->OnEndDrag();
  }

  engine::World world;
};

TEST_F(ShopTest, AFreshInstallOwnsCharacterAndGunOneAndPricesEverythingElse) {
  ShopManager* shop = Open();
  ASSERT_TRUE(shop);
  EXPECT_EQ(Prefs::GetInt("SelectedCharacter"), 1);
  EXPECT_EQ(Prefs::GetInt("SelectedGun"), 1);
  for (int i = 1; i <= 10; ++i) {
    // The key is checked apart from its value: a status of 0 has to be written to the store, not
    // merely be absent.
    EXPECT_TRUE(Prefs::HasKey("CharacterStatus_" + std::to_string(i)));
    EXPECT_EQ(Prefs::GetInt("CharacterStatus_" + std::to_string(i)), i == 1 ? 1 : 0);
    EXPECT_EQ(Prefs::GetInt("GunStatus_" + std::to_string(i)), i == 1 ? 1 : 0);
  }
  EXPECT_EQ(Text("Wallet/WalletLabel"), "0");
  EXPECT_EQ(Action(), "SelectedButton");
  // Characters come first because the panel opens on that tab; the second pass has to click
  // GunsTab before its cards count as shown.
  for (bool guns : {false, true}) {
    if (guns) Click("GunsTab");
    const std::string row = guns ? "GunsPage/GunRow/Card_" : "CharactersPage/CharacterRow/Card_";
    EXPECT_FALSE(Shown(row + "1/Price"));
    EXPECT_TRUE(Shown(row + "1/Tick"));
    for (int i = 2; i <= 10; ++i) {
      const std::string price = std::to_string(guns ? kGunPrice[i] : kCharacterPrice[i]);
      EXPECT_EQ(Text(row + std::to_string(i) + "/Price/Label"), price) << row << i;
      EXPECT_FALSE(Shown(row + std::to_string(i) + "/Tick"));
      Click(row + std::to_string(i));  // a tap highlights the card
      EXPECT_EQ(Action(), "BuyButton") << row << i;
      EXPECT_EQ(Text("BuyButton/PricePlate/PriceLabel"), price) << row << i;
    }
  }
}

// One buying attempt: the coins held beforehand and whether the purchase should go through.
struct Purchase {
  bool guns;
  int item;
  int wallet;
  bool bought;
};

class ShopBuyTest : public ShopTest, public ::testing::WithParamInterface<Purchase> {};

TEST_P(ShopBuyTest, BuyingNeedsTheWholePriceAndPutsTheItemInUse) {
  const Purchase p = GetParam();
  // Character 3 is in use rather than the default 1, so a refused purchase that reset the
  // selection would show up in the checks below.
  Prefs::SetInt("SelectedCharacter", 3);
  Prefs::SetInt("SelectedGun", 1);
  Prefs::SetInt("CharacterStatus_3", 1);
  Prefs::SetInt("AvailableCoins", p.wallet);
  Open();
  if (p.guns) Click("GunsTab");
  const std::string row = p.guns ? "GunsPage/GunRow/Card_" : "CharactersPage/CharacterRow/Card_";
  Click(row + std::to_string(p.item));
  const engine::Color white = engine::Color::White(), paleRed{1, 0.5f, 0.5f, 1};
  // Price colour follows affordability, and an exact match counts as enough: gun 10 at 9000 is
  // white with 9000 coins and pale red with 8999.
  EXPECT_EQ(Colour("BuyButton/PricePlate/PriceLabel"), p.bought ? white : paleRed);
  EXPECT_EQ(Colour(row + std::to_string(p.item) + "/Price/Label"), p.bought ? white : paleRed);
  Click("BuyButton");
  const int price = p.guns ? kGunPrice[p.item] : kCharacterPrice[p.item];
  const std::string status = (p.guns ? "GunStatus_" : "CharacterStatus_") + std::to_string(p.item);
  // Only a completed purchase takes coins: 12000 less 900 for gun 2 leaves 11100, while a refusal
  // leaves 8999 as it was.
  EXPECT_EQ(Prefs::GetInt("AvailableCoins"), p.bought ? p.wallet - price : p.wallet);
  EXPECT_EQ(Prefs::GetInt(status), p.bought ? 1 : 0);
  EXPECT_EQ(Text("Wallet/WalletLabel"), std::to_string(Prefs::GetInt("AvailableCoins")));
  // Buying puts the item in use only for its own kind. The other selection must keep its seeded
  // value, gun 1 or character 3.
  EXPECT_EQ(Prefs::GetInt("SelectedGun"), p.guns && p.bought ? p.item : 1);
  EXPECT_EQ(Prefs::GetInt("SelectedCharacter"), !p.guns && p.bought ? p.item : 3);
  EXPECT_EQ(Action(), p.bought ? "SelectedButton" : "BuyButton");
  EXPECT_EQ(Shown(row + std::to_string(p.item) + "/Tick"), p.bought);
  // The player on screen follows at once.
  EXPECT_EQ(PlayerFrames::SelectedGun(), p.guns && p.bought ? p.item : 1);
  EXPECT_EQ(PlayerFrames::SelectedChacter(), !p.guns && p.bought ? p.item : 3);
}

INSTANTIATE_TEST_SUITE_P(Wallets, ShopBuyTest,
                         ::testing::Values(Purchase{true, 10, 9000, true}, Purchase{true, 10, 8999, false},
                                           Purchase{true, 2, 12000, true}, Purchase{false, 9, 3600, true},
                                           Purchase{false, 9, 3599, false}, Purchase{false, 2, 0, false}));

struct Snap {
  bool guns;
  int card;      // this card ends the drag
  // Counted in card spacings, not units; the test multiplies it by the measured step. Negative
  // values put the card before the centre point.
  float offset;  // this far from the centre point
  int expected;
};

class ShopSnapTest : public ShopTest, public ::testing::WithParamInterface<Snap> {};

TEST_P(ShopSnapTest, ADragEndsOnTheCardNearestTheCentreAndTheRowSlidesThere) {
  const Snap s = GetParam();
  ShopManager* shop = Open();
  if (s.guns) Click("GunsTab");
  Object* row = Row(s.guns);
  const float step = ShopManager::CardX(*row, 2) - ShopManager::CardX(*row, 1);
  // With -0.51, card 3 stops 0.51 steps before the centre and card 4 is 0.49 past it, so 4 wins.
  // At -0.5 the two tie and the lower number is kept.
  DragTo(shop, s.guns, s.card, s.offset * step);
  EXPECT_EQ(s.guns ? shop->highlightedGun : shop->highlightedCharacter, s.expected);
  // The flag is 1 while the row slides to the chosen card and must be back to 0 once the slide is
  // over, here within 90 frames.
  EXPECT_EQ(shop->scrollFlag, 1);
  Frames(1.5);
  EXPECT_EQ(shop->scrollFlag, 0);
  // The highlighted card rests just beside the centre point, grown; its neighbours are not.
  EXPECT_NEAR(ShopManager::CardX(*row, s.expected), shop->centerX + 50, 1.0f);
  // The expected resting scale is 1.5 for a gun card and 1.4 for a character card.
  const float grown = (s.guns ? 1.6f : 1.5f) - 0.1f;
  EXPECT_NEAR(row->children()[static_cast<size_t>(s.expected - 1)]->localScale().x, grown, 0.02f);
  // The card after the highlighted one is compared, except for card 10, which has none after it
  // and uses 9.
  const int neighbour = s.expected == 10 ? 9 : s.expected + 1;
  EXPECT_NEAR(row->children()[static_cast<size_t>(neighbour - 1)]->localScale().x, 1.0f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, ShopSnapTest,
    ::testing::Values(Snap{false, 3, -0.5f, 3},    // exactly halfway between 3 and 4: the lower number
                      Snap{false, 3, -0.51f, 4},   // a little past halfway
                      Snap{false, 3, -0.49f, 3},   // not quite halfway
                      Snap{true, 6, -0.5f, 6},     // guns snap the same way
                      Snap{false, 1, 6.0f, 1},     // dragged far past the first card
                      Snap{true, 10, -6.0f, 10}),  // and past the last
    [](const ::testing::TestParamInfo<Snap>& i) { return "case" + std::to_string(i.index); });

TEST_F(ShopTest, SwitchingTabsKeepsEachRowAndShowsThePreviewOfTheTab) {
  ShopManager* shop = Open();
  Click("CharactersPage/CharacterRow/Card_7");
  // Lets the slide finish, so that the position saved next is the resting one.
  Frames(1.5);
  Object* chars = Row(false);
  const float charX = chars->localPosition().x;
  // The preview plays character 7's frames with its hand and the gun in use.
  UIPlayerAnimator* anim = UIPlayerAnimator::agent;
  ASSERT_TRUE(anim);
  EXPECT_EQ(anim->currentFrames, PlayerFrames::agent->playerframes7);
  EXPECT_EQ(Texture("Preview/Hand"), "char/7/hand");
  EXPECT_EQ(Texture("Preview/Gun"), "gun/1/held");
  // rfind from position 0 is a prefix test; the frame number is left open because the animation
  // keeps changing it.
  EXPECT_EQ(Texture("Preview/Body").rfind("char/7/run_", 0), 0u);

  Click("GunsTab");
  EXPECT_FALSE(Shown("CharactersPage"));
  EXPECT_TRUE(Shown("GunsPage"));
  EXPECT_FALSE(Shown("Preview"));
  EXPECT_TRUE(Shown("GunPreview/OnlyGun"));
  EXPECT_EQ(Sprite("CharactersTab/Title"), "i18n/English/Character_Title_Off");
  EXPECT_EQ(Sprite("GunsTab/Title"), "i18n/English/Gun_Title_On");
  EXPECT_EQ(Sprite("GunsTab"), "ui/shop_tab_on");
  EXPECT_EQ(Action(), "SelectedButton");
  Click("GunsPage/GunRow/Card_4");
  EXPECT_EQ(Texture("GunPreview/OnlyGun"), "gun/4/shop");
  // The character preview is hidden on this tab, yet its gun must already follow the highlighted
  // card, ready for the switch back.
  EXPECT_EQ(Texture("Preview/Gun"), "gun/4/held");
  Frames(1.5);
  const float gunX = Row(true)->localPosition().x;

  Click("CharactersTab");
  EXPECT_TRUE(Shown("Preview"));
  EXPECT_FALSE(Shown("GunPreview/OnlyGun"));
  EXPECT_EQ(Sprite("CharactersTab/Title"), "i18n/English/Character_Title_On");
  EXPECT_EQ(shop->highlightedCharacter, 7);
  EXPECT_EQ(Action(), "BuyButton");
  // Half a second gives any slide restarted by the tab switch time to move the row, which would
  // break the exact comparison.
  Frames(0.5);
  EXPECT_FLOAT_EQ(chars->localPosition().x, charX);
  Click("GunsTab");
  Frames(0.5);
  EXPECT_FLOAT_EQ(Row(true)->localPosition().x, gunX);
  EXPECT_EQ(shop->highlightedGun, 4);
}

TEST_F(ShopTest, SelectingAGunKeepsTheCharacterAndTheOtherWayRound) {
  Prefs::SetInt("SelectedCharacter", 2);
  Prefs::SetInt("SelectedGun", 1);
  // Gun 3 is owned but not in use, the one state in which SelectButton appears instead of the buy
  // or selected button.
  for (const char* owned : {"CharacterStatus_1", "CharacterStatus_2", "GunStatus_1", "GunStatus_3"})
    Prefs::SetInt(owned, 1);
  Open();
  Click("GunsTab");
  Click("GunsPage/GunRow/Card_3");
  EXPECT_EQ(Action(), "SelectButton");
  Click("SelectButton");
  EXPECT_EQ(Prefs::GetInt("SelectedGun"), 3);
  EXPECT_EQ(Prefs::GetInt("SelectedCharacter"), 2);
  EXPECT_EQ(Action(), "SelectedButton");
  Click("CharactersTab");
  Click("CharactersPage/CharacterRow/Card_1");
  Click("SelectButton");
  EXPECT_EQ(Prefs::GetInt("SelectedCharacter"), 1);
  EXPECT_EQ(Prefs::GetInt("SelectedGun"), 3);
  EXPECT_EQ(PlayerFrames::SelectedChacter(), 1);
  EXPECT_EQ(PlayerFrames::SelectedGun(), 3);
}

TEST_F(ShopTest, ThePreviewShowsAFrameEveryIntervalAndCopesWithAShorterSet) {
  Open();
  UIPlayerAnimator* anim = UIPlayerAnimator::agent;
  ASSERT_TRUE(anim);
  // At 60 frames a second, 0.1 s is 6 frames, the gap expected between changes.
  anim->interval = 0.1f;
  // One-letter names let the pictures shown be joined into a string and searched for their order.
  anim->currentFrames = {engine::SpriteRef("a"), engine::SpriteRef("b"), engine::SpriteRef("c")};
  std::vector<int> changes;
  std::string shown, order;
  for (int i = 0; i < 40; ++i) {
    Frame();
    if (Texture("Preview/Body") != shown) {
      shown = Texture("Preview/Body");
      changes.push_back(i);
      order += shown;
    }
  }
  ASSERT_GE(changes.size(), 4u);
  // Starts at 2 to skip the first gap: the first change only records what was on screen when
  // sampling began, not a full interval.
  for (size_t k = 2; k < changes.size(); ++k) EXPECT_EQ(changes[k] - changes[k - 1], 6) << k;  // 0.1 s apart
  // Searched anywhere in the string, as it may begin with an earlier picture. The second "a"
  // proves that the loop wraps.
  EXPECT_NE(order.find("abca"), std::string::npos) << order;
  // The animation may be at the second or third frame when the list shrinks to one, so its
  // position can lie past the new end.
  anim->currentFrames = {engine::SpriteRef("x")};
  Frames(0.2);
  EXPECT_EQ(Texture("Preview/Body"), "x");
}

TEST_F(ShopTest, ThePanelShrinksToStayOnNarrowScreensAndNeverGrows) {
  struct Room {
    float w, h, scale;
  };
  // The expected scale is the smaller of width/1920 and height/1080, capped at 1. For 1662x1247
  // the ratios are about 0.87 and 1.15, so width decides; for 3000x2000 both exceed 1 and the
  // panel keeps its size.
  for (Room r : {Room{1662, 1247, 1662.0f / 1920}, Room{1920, 900, 900.0f / 1080}, Room{2400, 1080, 1},
                 Room{3000, 2000, 1}}) {
    Object* screen = world.CreateObject("Screen");
    screen->AddComponent<engine::RectTransform>()->SetSizeDelta({r.w, r.h});
    Object* panel = world.CreateObject("Panel", screen);
    panel->AddComponent<engine::RectTransform>()->SetSizeDelta({1920, 1080});
    panel->AddComponent<ScaleToFit>();
    // A single frame must be enough for the panel to take its scale.
    Frame();
    EXPECT_FLOAT_EQ(panel->localScale().x, r.scale) << r.w << "x" << r.h;
    EXPECT_FLOAT_EQ(panel->localScale().y, r.scale) << r.w << "x" << r.h;
    world.Destroy(screen);
  }
}

}  // namespace
}  // namespace game
