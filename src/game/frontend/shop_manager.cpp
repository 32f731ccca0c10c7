/*
 * Runs the shop: two rows of cards, characters and guns, that are scrolled, previewed, bought and
 * put to use. The highlighted item is the one previewed and offered by the buttons, while the
 * selected item is the one in use. Ownership, selection and coins are stored in Prefs, and the
 * members mirror the selection. Highlighting a card sets its row's target, which Update eases
 * towards while scrollFlag is 1. Buttons and cards are redrawn by DisplayAppropriateButton after
 * each change, and it relies on which page is active.
 */
#include "game/frontend/shop_manager.h"

#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/store/prefs.h"
#include "engine/time/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/first_scene.h"
#include "game/core/intents.h"
#include "game/core/sound_manager.h"
#include "game/core/store_keys.h"
#include "game/frontend/language_image_holder.h"
#include "game/frontend/languages.h"
#include "game/frontend/menu_manager.h"
#include "game/player/player_animator.h"
#include "game/player/player_frames.h"
#include "game/player/ui_player_animator.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

using engine::Object;
using engine::Prefs;
using engine::Vec2;

namespace {

constexpr engine::Color kShortOfCoins{1, 0.5f, 0.5f, 1};
constexpr int kCharactersTab = 1, kGunsTab = 2;

std::string Num(int v) { return std::to_string(v); }

int Wallet() { return Prefs::GetInt(keys::kAvailableCoins, 0); }

// Gives null for an index outside the vector, so a table that is too short reads as having no
// entry instead of being read past its end.
template <class T>
const T* At(const std::vector<T>& v, int i) {
  return i >= 0 && i < static_cast<int>(v.size()) ? &v[static_cast<size_t>(i)] : nullptr;
}

// Takes the card number as the index directly, so entry 0 of a price table belongs to no card. A
// number beyond the table costs 0.
int Price(const std::vector<int32_t>& prices, int n) {
  const int32_t* p = At(prices, n);
  return p ? *p : 0;
}

// Card numbers start at 1, so card 1 is the row's first child. A number outside the row gives
// null.
Object* Card(const Object& row, int cardNum) {
  const auto& c = row.children();
  return cardNum >= 1 && cardNum <= static_cast<int>(c.size()) ? c[static_cast<size_t>(cardNum - 1)] : nullptr;
}

void SetActive(const engine::Handle<Object>& o, bool on) {
  if (o) o->SetActive(on);
}

// Rows and cards of a page that was never shown have not been laid out yet.
void LayOut(Object* o) {
  // Start passes handles that may be empty.
  if (!o) return;
  if (auto* rt = o->GetComponent<engine::RectTransform>()) rt->Sync();
  for (Object* c : o->children()) LayOut(c);
}

// The chosen language's pictures from its holder; a scene opened without the
// localisation manager still names the stored language's pictures.
engine::SpriteRef Localised(Image_keys key) {
  // A holder picture with an empty name counts as missing and falls through to the path built from
  // the stored language and the key's name.
  if (LanguageImageHolder* h = LanguageImageHolder::instance)
    if (const engine::SpriteRef& s = h->Picture(key); !s.name().empty()) return s;
  return engine::SpriteRef(std::string("i18n/") + LanguageName(Prefs::GetInt(keys::kSelectedLanguage, 0)) + "/" +
                           ImageKeyNames()[static_cast<size_t>(key)]);
}

}  // namespace

// ------------------------------------------------------------------ life

void ShopManager::Awake() {
  // Set in code, as neither table is registered as a field. Character 2 costs 500 and gun 10 costs
  // 9000; item 1 of each is free.
  characterPrices = {0, 0, 500, 800, 1000, 1100, 1200, 900, 2700, 3600, 1500, 0, 0, 0, 0};
  gunPrices = {0, 0, 900, 1800, 2700, 3600, 4500, 5400, 6300, 7500, 9000, 0, 0, 0, 0};
  if (selectionBorder) selectionBorder->object().SetActive(false);
  if (onlyGun) onlyGun->object().SetActive(false);
}

void ShopManager::OnDestroy() {
  // The check keeps a shop that is destroyed late from clearing a newer one's registration.
  if (instance == this) instance = nullptr;
}

void ShopManager::Start() {
  instance = this;
  // Must come before any position is read: the row origins, centerX and the targets below are all
  // computed from laid-out cards.
  for (Object* row : {charactersLayer.Get(), gunsLayer.Get()}) LayOut(row);
  // The rows' original x values are the base for TargetX, so they are taken before the rows are
  // moved further down.
  if (charactersLayer) charLayerX = charactersLayer->localPosition().x;
  if (gunsLayer) gunLayerX = gunsLayer->localPosition().x;

  // A stored character of 0 means that nothing has been set up yet. Item 1 of each kind becomes
  // owned and selected, and the statuses of the others are cleared.
  if (Prefs::GetInt(keys::kSelectedCharacter, 0) == 0) {
    Prefs::SetInt(keys::kSelectedCharacter, 1);
    Prefs::SetInt(keys::kSelectedGun, 1);
    for (int i = 1; i <= kItems; ++i) {
      Prefs::SetInt(keys::CharacterStatusKey(i), 0);
      Prefs::SetInt(keys::GunStatusKey(i), 0);
    }
    Prefs::SetInt(keys::CharacterStatusKey(1), 1);
    Prefs::SetInt(keys::GunStatusKey(1), 1);
  }

  // This already redraws the buttons, before the highlighted numbers are set. The two Highlight
  // calls further down redraw them with the final values.
  SelectThisCharacter(Prefs::GetInt(keys::kSelectedCharacter, 0));
  selectedGun = Prefs::GetInt(keys::kSelectedGun, 0);
  RefreshWallet();
  highlightedCharacter = selectedCharacter;
  highlightedGun = selectedGun;

  // Measured while the character row is still at its original place. Both rows later use this x to
  // find and enlarge the card in focus.
  if (charactersLayer) centerX = CardX(*charactersLayer, 1);
  scrollFlag = 1;
  // Puts each row straight onto its selected card, so the shop opens without a scroll. The target
  // gets the same value, which leaves Update nothing to ease.
  for (int tab : {kCharactersTab, kGunsTab}) {
    Row r = RowOf(tab);
    if (!r.row) continue;
    Vec2 at{TargetX(r, tab == kCharactersTab ? highlightedCharacter : highlightedGun), r.row->localPosition().y};
    r.row->SetLocalPosition(at);
    *r.target = at;
  }
  HighlightThisCharacter(highlightedCharacter);
  HighlightThisGun(highlightedGun);

  // The pulse scales the parent, so it does not interfere with the position and size that
  // HighlightThisGun sets on the picture itself.
  if (onlyGun)
    if (Object* pulse = onlyGun->object().parent())
      engine::Tween::Scale(pulse, {1, 1.07f}, 0.25f)
          .SetEase(engine::Ease::InOutSine)
          .SetLoops(-1, engine::LoopType::PingPong);

  // Loads the title pictures first, since the tabs below and the Show methods take their sprites
  // from these members.
  SetTitleSprites();
  if (tab1) tab1->SetSprite(characterOn);
  if (tab2) tab2->SetSprite(gunOff);
  started_ = true;
}

void ShopManager::OnEnable() {
  // Opened again: the wallet may have changed since.
  if (!started_) return;
  RefreshWallet();
  DisplayAppropriateButton();
}

void ShopManager::SetTitleSprites() {
  characterOn = Localised(Image_keys::Character_Title_On);
  characterOff = Localised(Image_keys::Character_Title_Off);
  gunOn = Localised(Image_keys::Gun_Title_On);
  gunOff = Localised(Image_keys::Gun_Title_Off);
}

bool ShopManager::IsOpen() { return instance && instance->object().activeInHierarchy(); }

// Stays true for the rest of the frame in which the back key closed the shop, so code that asks
// later in that frame does not act on the same press.
bool ShopManager::TakesKeys() { return IsOpen() || closedByKeyFrame_ == engine::Time::frameCount(); }

// ------------------------------------------------------------------ rows

float ShopManager::CardX(const Object& row, int cardNum) {
  // The result is in the space of the row's parent: a row at x 100 with scale 1 and a card at 300
  // gives 400. A missing card counts as offset 0.
  const Object* card = Card(row, cardNum);
  float cx = card ? card->localPosition().x : 0;
  return row.localPosition().x + row.localScale().x * cx;
}

int ShopManager::TabShowing() const {
  // Reads activeSelf, the page's own switch, so the answer is the same while the shop around it is
  // hidden. If both pages are on, characters win.
  auto pageActive = [](const engine::Handle<Object>& row) { return row && row->parent() && row->parent()->activeSelf(); };
  if (pageActive(charactersLayer)) return kCharactersTab;
  if (pageActive(gunsLayer)) return kGunsTab;
  return 0;
}

ShopManager::Row ShopManager::RowOf(int tab) {
  // The target is handed out as a pointer, so writing through it changes the member. An unknown
  // tab gives a null row, which callers must check before using the rest.
  if (tab == kCharactersTab)
    return {charactersLayer.Get(), &targetCharLayerPosition, charLayerX, GAP_BETWEEN_PLAYERS, highLightPlayerScale};
  if (tab == kGunsTab) return {gunsLayer.Get(), &targetGunLayerPosition, gunLayerX, GAP_BETWEEN_GUNS, highLightGunScale};
  return {nullptr, nullptr, 0, 0, 0};
}

float ShopManager::TargetX(const Row& r, int cardNum) const {
  // The row's current x cancels out between the two CardX calls, so this can be computed in the
  // middle of a scroll. With layerX 0, gap 10 and cards 300 apart, card 3 gives 0 - (600 - 10) =
  // -590. Whichever card is chosen comes to rest at the same x.
  return r.layerX - (CardX(*r.row, cardNum) - CardX(*r.row, 1) - r.gap);
}

void ShopManager::Update() {
  if (Intents::Pressed(Intent::Back)) {
    // Noted before closing so that TakesKeys can still answer for this frame once the shop is
    // inactive.
    closedByKeyFrame_ = engine::Time::frameCount();
    Close();
    return;
  }
  Row r = RowOf(TabShowing());
  if (!r.row) return;
  const float dt = engine::Time::deltaTime();
  if (scrollFlag == 1) {
    // Covers a share of the remaining distance each frame: 0.2 of it at 20 ms. The clamp stops a
    // frame longer than 100 ms from overshooting.
    r.row->SetLocalPosition(Vec2::Lerp(r.row->localPosition(), *r.target, engine::Clamp01(dt * 10)));
    // Easing alone would approach the target ever more slowly, so the scroll ends within one unit
    // of it.
    if (std::abs(r.row->localPosition().x - r.target->x) <= 1) scrollFlag = 0;
  }
  const float h = r.highlight;
  for (int k = 1; k <= static_cast<int>(r.row->children().size()); ++k) {
    Object* card = Card(*r.row, k);
    // The scale falls by 1 for every 500 units from centerX, and a card that drops below 90% of
    // the highlight scale goes back to 1. With a highlight of 1.2 the limit is 1.08: at 50 units a
    // card gets 1.1, at 100 units it would get 1.0 and is set to 1.
    float a = h - std::abs(CardX(*r.row, k) - centerX) / 500;
    float wanted = a >= 0.9f * h ? a : 1;
    // Runs whatever scrollFlag says, so cards also grow and shrink while the row is dragged.
    card->SetLocalScale(Vec2::Lerp(card->localScale(), {wanted, wanted}, engine::Clamp01(dt * 15)));
  }
}

// Stops the easing in Update, which would otherwise pull the row back against the finger.
void ShopManager::OnBeginDrag() { scrollFlag = 0; }

// Snaps to the card nearest centerX by highlighting it, which also sets the row's new target. A
// row without cards falls back to number 1.
void ShopManager::OnEndDrag() {
  int tab = TabShowing();
  Row r = RowOf(tab);
  if (!r.row) return;
  int nearest = 1;
  float best = 0;
  for (int k = 1; k <= static_cast<int>(r.row->children().size()); ++k) {
    float d = std::abs(CardX(*r.row, k) - centerX);
    if (k == 1 || d < best) {  // ties keep the earlier card
      best = d;
      nearest = k;
    }
  }
  if (tab == kCharactersTab) HighlightThisCharacter(nearest);
  else HighlightThisGun(nearest);
  scrollFlag = 1;
}

void ShopManager::TapCard(int cardNum) {
  int tab = TabShowing();
  // Numbers outside 1 to kItems are ignored, and so is a tap while neither page is on.
  if (cardNum < 1 || cardNum > kItems) return;
  if (tab == kCharactersTab) HighlightThisCharacter(cardNum);
  else if (tab == kGunsTab) HighlightThisGun(cardNum);
}

// ------------------------------------------------------------------ highlight and preview

void ShopManager::HighlightThisCharacter(int charNum) {
  scrollFlag = 1;
  // Stored before DisplayAppropriateButton below, which reads it to decide between buy, select and
  // selected.
  highlightedCharacter = charNum;
  if (charactersLayer) {
    Row r = RowOf(kCharactersTab);
    *r.target = {TargetX(r, charNum), charactersLayer->localPosition().y};
  }
  DisplayAppropriateButton();
  ChangeCharacter(charNum);
  // The position and size tables start with the first character at 0, unlike the price tables,
  // which start at 1.
  const int c = charNum - 1;
  auto place = [](const engine::Handle<Object>& part, const std::vector<Vec2>& at, int i) {
    if (!part) return;
    // A character without an entry leaves the part where the previous one put it.
    if (const Vec2* p = At(at, i)) part->SetLocalPosition({p->x, p->y + 135});
  };
  place(hand, handPos, c);
  place(gun, gunPos, c);
  place(_body, bodyPos, c);
  if (_body)
    if (auto* rt = _body->GetComponent<engine::RectTransform>())
      if (const Vec2* s = At(bodySizes, c)) rt->SetSize(*s);
}

void ShopManager::ChangeCharacter(int charNum) {
  PlayerFrames* pf = PlayerFrames::agent;
  UIPlayerAnimator* anim = UIPlayerAnimator::agent;
  if (!pf || !anim) return;
  // Ten sets are listed, so kItems must not exceed ten or the lookup below would run past the
  // array. Their order has to match the card numbers.
  const std::vector<engine::SpriteRef>* sets[] = {&pf->playerframes1, &pf->playerframes2, &pf->playerframes3,
                                                  &pf->playerframes4, &pf->playerframes5, &pf->playerframes6,
                                                  &pf->playerframes7, &pf->playerframes8, &pf->playerframes9,
                                                  &pf->playerframes10};
  if (charNum >= 1 && charNum <= kItems) anim->currentFrames = *sets[charNum - 1];
  if (anim->hand)
    if (const engine::SpriteRef* h = At(pf->hands, charNum - 1)) anim->hand->SetTexture(*h);
}

void ShopManager::HighlightThisGun(int gunNum) {
  scrollFlag = 1;
  highlightedGun = gunNum;
  if (gunsLayer) {
    Row r = RowOf(kGunsTab);
    *r.target = {TargetX(r, gunNum), gunsLayer->localPosition().y};
  }
  DisplayAppropriateButton();
  const int g = gunNum - 1;
  // Two pictures follow the highlight: the gun held by the previewed character here, and the large
  // one on its own below.
  if (PlayerFrames* pf = PlayerFrames::agent; pf && UIPlayerAnimator::agent && UIPlayerAnimator::agent->gun)
    if (const engine::SpriteRef* s = At(pf->guns, g)) UIPlayerAnimator::agent->gun->SetTexture(*s);
  // Everything after this point concerns only the stand-alone picture.
  if (!onlyGun) return;
  if (const engine::SpriteRef* t = At(gunSelctionTextures, g)) onlyGun->SetTexture(*t);
  if (const Vec2* p = At(onlyGun_Pos, g)) onlyGun->object().SetLocalPosition({p->x, p->y + 175});
  if (auto* rt = onlyGun->object().GetComponent<engine::RectTransform>())
    if (const Vec2* s = At(onlyGun_size, g)) rt->SetSize(*s);
}

// ------------------------------------------------------------------ buttons

void ShopManager::DisplayAppropriateButton() {
  // All three are hidden first and at most one comes back, so two can never show together.
  SetActive(selectButton, false);
  SetActive(buyButton, false);
  SetActive(selectedButton, false);
  if (charactersLayer) RefreshCards(charactersLayer.Get(), keys::kCharacterStatus, characterPrices, selectedCharacter);
  if (gunsLayer) RefreshCards(gunsLayer.Get(), keys::kGunStatus, gunPrices, selectedGun);
  int tab = TabShowing();
  // The cards in both rows are already refreshed by now; only the buttons need to know which page
  // is on.
  if (tab == 0) return;
  const bool chars = tab == kCharactersTab;
  const int n = chars ? highlightedCharacter : highlightedGun;
  const int s = chars ? selectedCharacter : selectedGun;
  // A status of 1 means owned. An owned item offers select, or shows as selected if it is the one
  // in use, and skips the price below.
  if (Prefs::GetInt(chars ? keys::CharacterStatusKey(n) : keys::GunStatusKey(n), 0) == 1) {
    SetActive(n == s ? selectedButton : selectButton, true);
    return;
  }
  SetActive(buyButton, true);
  const int price = Price(chars ? characterPrices : gunPrices, n);
  if (priceLabel) {
    priceLabel->SetText(Num(price));
    // Having exactly the price is enough, as in BuyHighlightedItem, so the tint and the purchase
    // agree.
    priceLabel->SetColor(Wallet() >= price ? engine::Color::White() : kShortOfCoins);
  }
}

// Each card carries its price until it is owned, and a tick while in use.
void ShopManager::RefreshCards(Object* row, const char* statusKey, const std::vector<int32_t>& prices, int selected) {
  const int wallet = Wallet();
  for (int k = 1; k <= static_cast<int>(row->children().size()); ++k) {
    Object* card = Card(*row, k);
    // Prefix plus number must name the same entries as CharacterStatusKey and GunStatusKey, or the
    // cards would disagree with the buttons about what is owned.
    const bool owned = Prefs::GetInt(statusKey + Num(k), 0) == 1;
    // The parts are found by child name, and a card that lacks one is simply left without it.
    if (Object* price = card->Find("Price")) {
      price->SetActive(!owned);
      if (Object* label = price->Find("Label"))
        if (auto* t = label->GetComponent<engine::Text>()) {
          t->SetText(Num(Price(prices, k)));
          t->SetColor(wallet >= Price(prices, k) ? engine::Color::White() : kShortOfCoins);
        }
    }
    if (Object* tick = card->Find("Tick")) tick->SetActive(owned && k == selected);
  }
}

void ShopManager::RefreshWallet() {
  if (availableCoinsLabel) availableCoinsLabel->SetText(Num(Wallet()));
}

void ShopManager::ShowCharacters() {
  // The pages are switched before the selection is reapplied below, because the redraw that
  // follows asks TabShowing which of them is active.
  if (charactersLayer && charactersLayer->parent()) charactersLayer->parent()->SetActive(true);
  if (gunsLayer && gunsLayer->parent()) gunsLayer->parent()->SetActive(false);
  if (characterTab) characterTab->SetSprite(characterOn);
  if (gunTab) gunTab->SetSprite(gunOff);
  if (characterTabBack) characterTabBack->SetSprite(tabBackOn);
  if (gunTabBack) gunTabBack->SetSprite(tabBackOff);
  // Reapplies the stored choice, not the highlighted card, so changing tabs does not put a
  // previewed item to use.
  SelectThisCharacter(Prefs::GetInt(keys::kSelectedCharacter, 0));
  if (_body && _body->parent()) _body->parent()->SetActive(true);
  if (onlyGun) onlyGun->object().SetActive(false);
}

void ShopManager::ShowGuns() {
  if (gunsLayer && gunsLayer->parent()) gunsLayer->parent()->SetActive(true);
  if (charactersLayer && charactersLayer->parent()) charactersLayer->parent()->SetActive(false);
  if (gunTab) gunTab->SetSprite(gunOn);
  if (characterTab) characterTab->SetSprite(characterOff);
  if (gunTabBack) gunTabBack->SetSprite(tabBackOn);
  if (characterTabBack) characterTabBack->SetSprite(tabBackOff);
  // As with the characters, this has to follow the page switch so that the buttons are drawn for
  // the gun row.
  SelectThisGun(Prefs::GetInt(keys::kSelectedGun, 0));
  if (_body && _body->parent()) _body->parent()->SetActive(false);
  if (onlyGun) onlyGun->object().SetActive(true);
}

void ShopManager::SelectHighlightedCharacter() {
  // When neither page is on, this falls to the gun branch. Ownership is not tested here; the
  // select button is offered only for owned items.
  if (TabShowing() == kCharactersTab) SelectThisCharacter(highlightedCharacter);
  else SelectThisGun(highlightedGun);
}

// Refreshes the player on screen. On water and ship levels the swimmer or the
// ship stays (only the gun changes): the chosen character shows on land.
static void RefreshPlayer(int character) {
  PlayerFrames* pf = PlayerFrames::agent;
  if (!pf) return;
  if (FirstScene::isWaterLevel || FirstScene::isShipLevel) pf->UpdateCurrentPlayerFrames();
  else pf->UpdateCurrentPlayerFrames(character);
}

void ShopManager::SelectThisCharacter(int charNum) {
  selectedCharacter = charNum;
  // The choice goes to Prefs first, and the member is then read back from there, so the two match
  // before the player and the buttons are refreshed.
  Prefs::SetInt(keys::kSelectedCharacter, charNum);
  selectedCharacter = Prefs::GetInt(keys::kSelectedCharacter, 0);
  RefreshPlayer(selectedCharacter);
  DisplayAppropriateButton();
}

void ShopManager::SelectThisGun(int gunNum) {
  selectedGun = gunNum;
  Prefs::SetInt(keys::kSelectedGun, gunNum);
  // A change of gun still refreshes the whole player, which needs the current character, so that
  // is taken from Prefs again.
  selectedCharacter = Prefs::GetInt(keys::kSelectedCharacter, 0);
  RefreshPlayer(selectedCharacter);
  DisplayAppropriateButton();
}

void ShopManager::BuyHighlightedItem() {
  const int tab = TabShowing();
  if (tab == 0) return;
  const bool chars = tab == kCharactersTab;
  const int n = chars ? highlightedCharacter : highlightedGun;
  const int p = Price(chars ? characterPrices : gunPrices, n);
  const int wallet = Wallet();
  // Too few coins ends the purchase before anything is written. With 1000 coins, character 3 at
  // 800 leaves 200; with exactly 800 it leaves 0.
  if (wallet < p) {
    SoundManager::PlaySfx(soundNoMoney);
    return;
  }
  SoundManager::PlaySfx(soundBuy);
  Prefs::SetInt(keys::kAvailableCoins, wallet - p);
  RefreshWallet();
  // Ownership is stored before the item is selected, since the redraw inside the selection would
  // otherwise still offer it for sale.
  Prefs::SetInt(chars ? keys::CharacterStatusKey(n) : keys::GunStatusKey(n), 1);
  if (chars) {
    SelectThisCharacter(n);
    // Run after the selection to bring the preview and the row's target in line with the bought
    // item.
    HighlightThisCharacter(n);
  } else {
    SelectThisGun(n);
    HighlightThisGun(n);
  }
}

void ShopManager::UpdateCharacter() {
  if (PlayerAnimator::agent) PlayerAnimator::agent->UpdateCharacter();
}

void ShopManager::Close() {
  MenuManager* menu = MenuManager::instance;
  // A shop that is the menu manager's own goes through HideMenu, so the manager takes part in
  // closing it. Any other instance just switches itself off.
  if (menu && menu->Shop.Get() == &object()) menu->HideMenu(&object());
  else object().SetActive(false);
}

CD_REGISTER_COMPONENT(ShopManager, "ShopManager") {
  r.Field("charactersLayer", &ShopManager::charactersLayer);
  r.Field("gunsLayer", &ShopManager::gunsLayer);
  r.Field("characterTab", &ShopManager::characterTab);
  r.Field("gunTab", &ShopManager::gunTab);
  r.Field("tab1", &ShopManager::tab1);
  r.Field("tab2", &ShopManager::tab2);
  r.Field("selectionBorder", &ShopManager::selectionBorder);
  r.Field("selectButton", &ShopManager::selectButton);
  r.Field("buyButton", &ShopManager::buyButton);
  r.Field("selectedButton", &ShopManager::selectedButton);
  r.Field("availableCoinsLabel", &ShopManager::availableCoinsLabel);
  r.Field("priceLabel", &ShopManager::priceLabel);
  r.Field("hand", &ShopManager::hand);
  r.Field("gun", &ShopManager::gun);
  r.Field("_body", &ShopManager::_body);
  r.Field("handPos", &ShopManager::handPos);
  r.Field("gunPos", &ShopManager::gunPos);
  r.Field("bodyPos", &ShopManager::bodyPos);
  r.Field("bodySizes", &ShopManager::bodySizes);
  r.Field("onlyGun", &ShopManager::onlyGun);
  r.Field("gunSelctionTextures", &ShopManager::gunSelctionTextures);
  r.Field("onlyGun_Pos", &ShopManager::onlyGun_Pos);
  r.Field("onlyGun_size", &ShopManager::onlyGun_size);
  r.Field("characterTabBack", &ShopManager::characterTabBack);
  r.Field("gunTabBack", &ShopManager::gunTabBack);
  r.Field("tabBackOn", &ShopManager::tabBackOn);
  r.Field("tabBackOff", &ShopManager::tabBackOff);
  r.Field("soundBuy", &ShopManager::soundBuy);
  r.Field("soundNoMoney", &ShopManager::soundNoMoney);
  r.Method("ShowCharacters", &ShopManager::ShowCharacters);
  r.Method("ShowGuns", &ShopManager::ShowGuns);
  r.Method("SelectHighlightedCharacter", &ShopManager::SelectHighlightedCharacter);
  r.Method("BuyHighlightedItem", &ShopManager::BuyHighlightedItem);
  r.Method("OnBeginDrag", &ShopManager::OnBeginDrag);
  r.Method("OnEndDrag", &ShopManager::OnEndDrag);
  r.Method("UpdateCharacter", &ShopManager::UpdateCharacter);
  r.Method("TapCard", &ShopManager::TapCard);
  r.Method("Close", &ShopManager::Close);
}

}  // namespace game
