#pragma once
// The shop: ten characters and ten guns in two dragged rows that snap to the
// card nearest the row's centre point, bought with the wallet ("AvailableCoins")
// and put in use for play, with a large animated preview of the highlighted item.
#include "engine/audio/audio_clip.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/render/sprite.h"

#include <cstdint>
#include <vector>

namespace engine {
class Image;
class RawImage;
class Text;
}  // namespace engine

namespace game {

class ShopManager : public engine::Component {
 public:
  static inline ShopManager* instance = nullptr;

  static constexpr float GAP_BETWEEN_PLAYERS = 50;
  static constexpr float GAP_BETWEEN_GUNS = 50;
  static constexpr float highLightPlayerScale = 1.5f;
  static constexpr float highLightGunScale = 1.6f;
  static constexpr int kItems = 10;

  /// The two card rows; a row's parent is its tab page, and the active page is the tab showing.
  engine::Handle<engine::Object> charactersLayer, gunsLayer;
  engine::Handle<engine::Image> characterTab, gunTab;
  engine::Handle<engine::Image> tab1, tab2;
  engine::SpriteRef characterOn, characterOff, gunOn, gunOff;
  engine::Handle<engine::Image> selectionBorder;
  engine::Handle<engine::Object> selectButton, buyButton, selectedButton;
  engine::Handle<engine::Text> availableCoinsLabel;
  engine::Handle<engine::Text> priceLabel;
  /// Indexed by item number (1..10); entries 0 and 11..14 are 0.
  std::vector<int32_t> characterPrices, gunPrices;
  float charLayerX = 0, gunLayerX = 0;
  engine::Vec2 targetCharLayerPosition{}, targetGunLayerPosition{};
  int32_t highlightedCharacter = 1, highlightedGun = 1;
  int32_t selectedCharacter = 1, selectedGun = 1;
  /// x of the first character card before the rows first move: the rows' centre point.
  float centerX = 0;
  /// 1 while the row showing slides to its target, 0 while it is left to the drag.
  int32_t scrollFlag = 0;
  /// Parts of the character preview.
  engine::Handle<engine::Object> hand, gun, _body;
  /// Per character: local positions of the preview's hand, gun and body (before the fixed
  /// offset of 135 upwards) and the body's size.
  std::vector<engine::Vec2> handPos, gunPos, bodyPos;
  std::vector<engine::Vec2> bodySizes = std::vector<engine::Vec2>(kItems, {270, 270});
  /// The gun-only preview of the guns tab.
  engine::Handle<engine::RawImage> onlyGun;
  std::vector<engine::SpriteRef> gunSelctionTextures;
  std::vector<engine::Vec2> onlyGun_Pos = std::vector<engine::Vec2>(kItems, {0, 0});
  std::vector<engine::Vec2> onlyGun_size = std::vector<engine::Vec2>(kItems, {350, 350});
  /// Tab backgrounds, brighter behind the tab showing.
  engine::Handle<engine::Image> characterTabBack, gunTabBack;
  engine::SpriteRef tabBackOn, tabBackOff;
  /// A purchase, and a buy press the wallet cannot pay for.
  engine::AudioClipRef soundBuy, soundNoMoney;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

  // ---- bound to the panel's controls ----
  void ShowCharacters();
  void ShowGuns();
  void SelectHighlightedCharacter();
  void BuyHighlightedItem();
  void OnBeginDrag();
  void OnEndDrag();
  void UpdateCharacter();
  /// A tap on a card of the row showing highlights it, as a drag ending there would.
  void TapCard(int cardNum);
  /// Back to where the shop was opened (the level's start overlay, or the home screen).
  void Close();

  // ---- in order ----
  void SelectThisCharacter(int charNum);
  void SelectThisGun(int gunNum);
  void HighlightThisCharacter(int charNum);
  void HighlightThisGun(int gunNum);
  void DisplayAppropriateButton();
  void ChangeCharacter(int charNum);

  /// The shop panel is on screen.
  static bool IsOpen();
  /// Keys belong to the shop: it is open, or a key closed it this frame (so that Escape
  /// closes the shop without also quitting or starting anything behind it).
  static bool TakesKeys();
  /// x of card `cardNum` (1..10) of `row` in the row's page.
  static float CardX(const engine::Object& row, int cardNum);
  /// Which tab shows: 1 characters, 2 guns, 0 neither.
  int TabShowing() const;

 private:
  struct Row {
    engine::Object* row;
    engine::Vec2* target;
    float layerX;
    float gap;
    float highlight;
  };
  Row RowOf(int tab);
  float TargetX(const Row& r, int cardNum) const;
  void RefreshWallet();
  void RefreshCards(engine::Object* row, const char* statusKey, const std::vector<int32_t>& prices, int selected);
  void SetTitleSprites();
  bool started_ = false;
  static inline int64_t closedByKeyFrame_ = -1;
};

}  // namespace game
