/*
 * Animates a button between a rest pose, recorded once in Start, and a pressed pose worked out
 * from it. The pointer events all end in two methods: onClick tweens to the pressed pose and hides
 * the shadow, OnButtonUp tweens back and shows it. OnDisable puts the pose back at once, without a
 * tween. All three leave the pose alone until Start has run.
 */
#include "game/frontend/button_effect.h"

#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/shadow.h"

namespace game {

using engine::Tween;
using engine::Vec2;

// The motions run on real time so that buttons answer on the pause panel too.

bool ButtonEffect::Scales() const {
  return effectType == EffectType::zoomOut || effectType == EffectType::zoomIn ||
         effectType == EffectType::moveUpZoomIn;
}

bool ButtonEffect::Shifts() const {
  return effectType == EffectType::moveDown || effectType == EffectType::moveUp ||
         effectType == EffectType::moveUpZoomIn;
}

void ButtonEffect::Start() {
  actualScale = object().localScale();
  // A UI element's place is its anchored position: it survives the layout
  // moving the element when the screen changes size.
  if (auto* rt = GetComponent<engine::RectTransform>()) actualPos = rt->anchoredPosition();
  else actualPos = object().localPosition();
  // Flips the sign once, so the press code can add moveValue for both directions: 10 becomes -10
  // and the button goes down.
  if (effectType == EffectType::moveDown) moveValue = -moveValue;
  _shadow = GetComponent<engine::Shadow>();
  isShadowEffectPresent = static_cast<bool>(_shadow);
  started_ = true;
}

void ButtonEffect::MoveTo(Vec2 pos) {
  if (GetComponent<engine::RectTransform>()) Tween::Anchored(&object(), pos, kDuration).SetUnscaled();
  else Tween::MoveLocal(&object(), pos, kDuration).SetUnscaled();
}

// Must write the same kind of position that Start read, anchored or local, or the button would
// land elsewhere.
void ButtonEffect::SetPos(Vec2 pos) {
  if (auto* rt = GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition(pos);
  else object().SetLocalPosition(pos);
}

void ButtonEffect::ShowShadow(bool on) {
  if (isShadowEffectPresent && _shadow) _shadow->SetEnabled(on);
}

void ButtonEffect::onClick() {
  // Before Start the rest pose holds only defaults, and a motion based on it would send the button
  // to the wrong place and size.
  if (!started_) return;
  if (Moves()) {
    // Stops a release motion still under way, which would otherwise pull against the new one.
    Tween::Kill(&object());
    // The factor applies to the rest scale, not the current one, so repeated presses don't add up:
    // a rest scale of 2 gives 1.8 for zoomOut and 3 for the zooming-in effects.
    const float zoom = effectType == EffectType::zoomOut ? 0.9f : 1.5f;
    if (Scales()) Tween::Scale(&object(), actualScale * zoom, kDuration).SetUnscaled();
    if (Shifts()) MoveTo(actualPos + Vec2{0, moveValue});
    // Stays set after a release too, because the tween back may not have finished; OnDisable
    // clears it once the pose is restored.
    awayFromRest_ = true;
  }
  ShowShadow(false);
}

void ButtonEffect::OnButtonUp() {
  if (!started_) return;
  if (Moves()) {
    Tween::Kill(&object());
    if (Scales()) Tween::Scale(&object(), actualScale, kDuration).SetUnscaled();
    if (Shifts()) MoveTo(actualPos);
  }
  ShowShadow(true);
}

void ButtonEffect::OnDisable() {
  // A button hidden mid-motion (its panel closed by the click) comes back at rest.
  isButtonClicked = 0;
  if (!started_) return;
  if (awayFromRest_) {
    // The tween goes first, so that it can't move the button again after the pose is set.
    Tween::Kill(&object());
    if (Scales()) object().SetLocalScale(actualScale);
    if (Shifts()) SetPos(actualPos);
    awayFromRest_ = false;
  }
  ShowShadow(true);
}

void ButtonEffect::OnPointerDown(engine::PointerEventData&) {
  isButtonClicked = 1;
  onClick();
}

void ButtonEffect::OnPointerUp(engine::PointerEventData&) {
  isButtonClicked = 0;
  OnButtonUp();
}

// A click may follow a pointer-up that has already released the button; the second call just heads
// for the same rest pose again.
void ButtonEffect::OnPointerClick(engine::PointerEventData&) { OnButtonUp(); }

void ButtonEffect::OnPointerExit(engine::PointerEventData&) { OnButtonUp(); }

// Leaving the button releases it but keeps isButtonClicked at 1, so a finger that slides back on
// while held presses it again. Without a press, entering does nothing.
void ButtonEffect::OnPointerEnter(engine::PointerEventData&) {
  if (isButtonClicked == 1) onClick();
}

void ButtonEffect::OnBeginDrag(engine::PointerEventData&) { onClick(); }

void ButtonEffect::OnPointerCancel(engine::PointerEventData&) { OnButtonUp(); }

CD_REGISTER_COMPONENT(ButtonEffect, "ButtonEffect") {
  r.Field("effectType", &ButtonEffect::effectType);
  r.Field("moveValue", &ButtonEffect::moveValue);
  r.Method("onClick", &ButtonEffect::onClick);
  r.Method("OnButtonUp", &ButtonEffect::OnButtonUp);
}

}  // namespace game
