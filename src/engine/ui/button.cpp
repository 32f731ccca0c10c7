/*
 * Drives the look and the clicks of a button. The pointer handlers record hover and press flags
 * and call ApplyState, which picks a colour or sprite for the present state. Update repeats that
 * call, so a change of interactable, here or in a group above, shows without any notice, and then
 * advances a running fade. Pointer clicks and clicks from code both end in Click, which checks the
 * state again before calling anything.
 */
#include "engine/ui/button.h"

#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "engine/time/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

#include <algorithm>

namespace engine {

CD_REGISTER_COMPONENT(Button, "Button") {
  r.Field("interactable", &Button::interactable);
  r.Field("clickSound", &Button::clickSound);
  r.Field("transition", &Button::transition);
  r.Field("targetGraphic", &Button::targetGraphic);
  r.Field("normalColor", &Button::normalColor);
  r.Field("highlightedColor", &Button::highlightedColor);
  r.Field("pressedColor", &Button::pressedColor);
  r.Field("disabledColor", &Button::disabledColor);
  r.Field("fadeDuration", &Button::fadeDuration);
  r.Field("highlightedSprite", &Button::highlightedSprite);
  r.Field("pressedSprite", &Button::pressedSprite);
  r.Field("disabledSprite", &Button::disabledSprite);
  r.Field("onClick", &Button::onClick);
  r.Field("hitPadding", &Button::hitPadding);
  r.Method("SetInteractable", &Button::SetInteractable);
  r.Method("Click", &Button::Click);
}

Graphic* Button::Target() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return GetComponent<Graphic>();
}

// Walks from the button's own object to the root. A disabled group does not count, and
// ignoreParentGroups ends the walk only after that group's own flag has been checked.
bool Button::IsInteractable() const {
  if (!interactable) return false;
  for (const Object* o = gameObject(); o; o = o->parent()) {
    if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) {
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) break;
    }
  }
  return true;
}

void Button::Awake() { ApplyState(true); }

void Button::OnDisable() {
  pressed_ = inside_ = false;
  ApplyState(true);
}

void Button::ApplyState(bool instant) {
  bool on = IsInteractable();
  Graphic* g = Target();
  if (!g) return;
  Color want = !on ? disabledColor : isPressed() ? pressedColor : inside_ ? highlightedColor : normalColor;
  if (transition == ButtonTransition::kColorTint) {
    // to_ holds the goal, so repeated calls from Update do not restart a fade. A new goal starts
    // from the present tint_, so a fade cut short changes course without a jump.
    if (want != to_ || instant) {
      from_ = instant ? want : tint_;
      to_ = want;
      fade_ = instant || fadeDuration <= 0 ? 1.0f : 0.0f;
      if (fade_ >= 1) tint_ = want;
    }
    g->SetStateTint(tint_);
  } else {
    g->SetStateTint(Color::White());
  }
  if (auto* img = dynamic_cast<Image*>(g)) {
    SpriteRef swap;
    if (transition == ButtonTransition::kSpriteSwap) {
      if (!on) swap = disabledSprite;
      else if (isPressed()) swap = pressedSprite;
      else if (inside_) swap = highlightedSprite;
    }
    img->SetOverrideSprite(swap);
  }
}

void Button::Update() {
  ApplyState(false);
  if (transition == ButtonTransition::kColorTint && fade_ < 1) {
    // With fadeDuration 0.1, a frame of 0.02 s adds 0.2, so the fade takes about five frames.
    fade_ = std::min(1.0f, fade_ + Time::unscaledDeltaTime() / fadeDuration);
    tint_ = Color::Lerp(from_, to_, fade_);
    if (Graphic* g = Target()) g->SetStateTint(tint_);
  }
}

void Button::OnPointerDown(PointerEventData&) {
  pressed_ = true;
  inside_ = true;
  ApplyState(false);
}

void Button::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  ApplyState(false);
}

void Button::OnPointerEnter(PointerEventData&) {
  inside_ = true;
  ApplyState(false);
}

void Button::OnPointerExit(PointerEventData&) {
  inside_ = false;
  ApplyState(false);
}

void Button::OnPointerClick(PointerEventData&) { Click(); }

void Button::Click() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  if (clickSound && onAnyClick) onAnyClick(*this);
  InvokeAll(onClick);
  if (listeners_.empty()) return;
  // A listener may add or clear listeners while it runs; looping over a copy keeps the iteration
  // valid.
  auto copy = listeners_;
  for (auto& fn : copy) fn();
}

}  // namespace engine
