#pragma once
// Button: a clickable element. A click (pointer released over the button that
// took the down) calls the onClick bindings when the button is interactable
// (and no canvas group above disables it). Its look follows its state through
// a colour tint of the target graphic or a sprite swap on its image:
// disabled > pressed (pointer down and over it) > highlighted (hovered) > normal.
// The hit area is the rect, enlarged by hitPadding on each side.
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/render/named_enum.h"
#include "engine/render/sprite.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_binding.h"

#include <functional>
#include <vector>

namespace engine {

class Graphic;

enum class ButtonTransition { kNone, kColorTint, kSpriteSwap };
CD_NAMED_ENUM_CODEC(ButtonTransition, "none", "colorTint", "spriteSwap");

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IPointerClickHandler {
 public:
  bool interactable = true;
  ButtonTransition transition = ButtonTransition::kColorTint;
  /// What the transition changes (default: the graphic on the button's object).
  Handle<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  /// Seconds for a tint to change (real time).
  float fadeDuration = 0.1f;
  SpriteRef highlightedSprite, pressedSprite, disabledSprite;
  std::vector<UiBinding> onClick;
  /// Canvas units added to each side of the hit area (x left and right, y bottom and top).
  Vec2 hitPadding{0, 0};
  /// Whether a click is heard (through onAnyClick); off for buttons with a sound of their own.
  bool clickSound = true;
  /// Called for every click of a button with clickSound on, before its bindings
  /// (the game plays its click sound here).
  static inline std::function<void(Button&)> onAnyClick;

  void SetInteractable(bool on) { interactable = on; }
  /// Interactable, and not inside a canvas group that is not.
  bool IsInteractable() const;
  /// Adds a code listener, called after the bindings.
  void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
  void RemoveAllListeners() { listeners_.clear(); }
  /// Clicks it from code (as a pointer would, if interactable).
  void Click();
  bool isPressed() const { return pressed_ && inside_; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnPointerClick(PointerEventData& e) override;

 private:
  Graphic* Target() const;
  void ApplyState(bool instant);
  std::vector<std::function<void()>> listeners_;
  bool pressed_ = false, inside_ = false;
  Color tint_ = Color::White();
  Color from_ = Color::White(), to_ = Color::White();
  float fade_ = 1;
};

}  // namespace engine
