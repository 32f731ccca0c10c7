#pragma once
// Makes a UI button answer the finger: it shrinks, grows or moves while held and
// returns to rest when let go; a drop shadow on the button is hidden while held.
// It only animates; what the button does is bound separately.
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/render/named_enum.h"
#include "engine/ui/pointer_events.h"

#include <cstdint>

namespace engine {
class Shadow;
}

namespace game {

enum class EffectType : int32_t { zoomOut = 0, zoomIn = 1, moveDown = 2, moveUp = 3, moveUpZoomIn = 4, none = 5 };

class ButtonEffect : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerClickHandler,
                     public engine::IPointerEnterHandler,
                     public engine::IPointerExitHandler,
                     public engine::IBeginDragHandler,
                     public engine::IPointerCancelHandler {
 public:
  /// Seconds of every press and release motion.
  static constexpr float kDuration = 0.08f;

  EffectType effectType = EffectType::zoomOut;
  /// Rest scale and position, taken before the first frame (a UI element's anchored position).
  engine::Vec2 actualScale{1, 1};
  engine::Vec2 actualPos{};
  /// Canvas units of the move effects; made negative before the first frame for moveDown.
  float moveValue = 10;
  int32_t isButtonClicked = 0;
  bool isShadowEffectPresent = false;
  engine::Handle<engine::Shadow> _shadow;

  void Start() override;
  void OnDisable() override;

  /// Press effect.
  void onClick();
  /// Release effect.
  void OnButtonUp();

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnPointerEnter(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnPointerCancel(engine::PointerEventData& e) override;

 private:
  bool Moves() const { return effectType != EffectType::none; }
  bool Scales() const;
  bool Shifts() const;
  void MoveTo(engine::Vec2 pos);
  void SetPos(engine::Vec2 pos);
  void ShowShadow(bool on);
  bool started_ = false;
  bool awayFromRest_ = false;
};

}  // namespace game

namespace engine {
CD_NAMED_ENUM_CODEC(game::EffectType, "zoomOut", "zoomIn", "moveDown", "moveUp", "moveUpZoomIn", "none");
}  // namespace engine
