/*
 * Shows a strip of numbered spots and walks a marker to the selected level before opening it.
 * Start picks the visible window, fills in textures, labels and locks, scrolls the strip and
 * starts a two-second walk. The end of the walk calls LoadLevel, which calls LoadScene after a
 * short wait. LoadScene reads the selected level from the store again instead of using the field.
 */
#include "game/frontend/level_progress.h"

#include "engine/object/registry.h"
#include "engine/object/world.h"
#include "engine/platform/application.h"
#include "engine/render/screen.h"
#include "engine/store/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/level_numbers.h"
#include "game/core/store_keys.h"

#include <algorithm>
#include <cstdint>

namespace game {

using engine::Prefs;

namespace {
constexpr engine::Vec2 kMarkerOffset{50, 100};

// An index outside the list gives null just like an empty handle, so the lists may differ in
// length and callers need only one check.
template <class T>
T* At(const std::vector<engine::Handle<T>>& v, int i) {
  return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)].Get() : nullptr;
}
}  // namespace

LevelProgress::Window LevelProgress::WindowFor(int selectedLevel) {
  // A missing selected level counts as the first: there is no level 0.
  const int level = std::max(1, selectedLevel);
  // Stages are sets of four: levels 1 to 4 are stage 1, level 5 begins stage 2.
  const int stage = (level - 1) / 4 + 1;
  Window w;
  if (stage < 4) {
    w.first = 1;
    w.targetIcon = level - 1;
    w.startIcon = std::max(0, level - 2);  // level 1 has no spot before it
  } else {
    // From stage 4 on the window slides so the selected set is the last of three. Level 14 is in
    // stage 4: first is 5, the remainder 2 gives target icon 9, and 5 + 9 is 14 again. Level 16
    // has remainder 0 and takes icon 11, the last one.
    w.first = 4 * (stage - 3) + 1;
    int r = level % 4;
    w.targetIcon = r != 0 ? r + 7 : 11;
    w.startIcon = w.targetIcon - 1;
  }
  return w;
}

std::string LevelProgress::Label(int64_t level) { return (level < 10 ? "0" : "") + std::to_string(level); }

// The offset is in canvas units, so it is multiplied by the root canvas's scale, or by 1 without a
// canvas. A missing icon gives the zero point.
engine::Vec2 LevelProgress::MarkerPointAt(int icon) const {
  engine::Object* o = At(levelIcons, icon);
  if (!o) return {};
  engine::Canvas* c = engine::Canvas::RootOf(*o);
  return o->position() + kMarkerOffset * (c ? c->scaleFactor() : 1.0f);
}

void LevelProgress::Start() {
  bool english = Prefs::GetInt(keys::kSelectedLanguage, 0) == 0;
  for (auto& t : rwTitleBgs)
    if (t) t->object().SetActive(english);
  totalLevelsInSet = 4;
  if (engine::Application::isMobilePlatform() || !testLevel) selectedLevel = Prefs::GetInt(keys::kSelectedLevel, 0);

  const Window win = WindowFor(selectedLevel);
  const int stage = (std::max(1, selectedLevel) - 1) / 4 + 1;
  const int slots = static_cast<int>(rwBgs.size());
  const int themes = static_cast<int>(newBgs.size());
  // An empty theme list skips the loop, which also keeps the modulo below from dividing by zero.
  for (int k = 0; k < slots && themes > 0; ++k) {
    // From the fourth stage on, the last slot shows the selected set's theme.
    int index = stage < 4 ? k : (stage - (slots - 1 - k)) % themes;
    if (stage < 4 && index >= themes) index %= themes;
    if (auto* bg = At(rwBgs, k)) bg->SetTexture(newBgs[static_cast<size_t>(index)]);
    if (auto* title = At(rwTitleBgs, k); title && index < static_cast<int>(titleBgs.size()))
      title->SetTexture(titleBgs[static_cast<size_t>(index)]);
  }
  // Level 1 is always open, also with nothing stored (after the progress was erased).
  const int reached = std::max(1, selectedLevel);
  for (int l = 0; l < static_cast<int>(levelIcons.size()); ++l) {
    // Wide: a stored level near the top of the int range still numbers its neighbours.
    const int64_t c = int64_t{win.first} + l;
    // Locks are only switched off, so a spot beyond the reached level keeps the lock state of the
    // scene and gets an empty label.
    bool open = c <= reached;
    std::string text = open ? Label(c) : "";
    if (auto* t = At(levelLabels, l)) t->SetText(text);
    if (auto* t = At(depthTexts, l)) t->SetText(text);
    if (auto* lock = At(locks, l); lock && open) lock->SetActive(false);
  }
  if (player) player->SetPosition(MarkerPointAt(win.startIcon));
  // Scroll the strip so the target lands at 40 % of the screen, never past its start.
  if (engine::Object* target = At(levelIcons, win.targetIcon)) {
    // With a screen 1000 wide and the target at x 700, the strip moves left by 300 and the target
    // lands at 400.
    engine::Vec2 p = object().position();
    p.x -= target->position().x - 0.4f * static_cast<float>(engine::Screen::width());
    object().SetPosition(p);
    if (auto* rt = GetComponent<engine::RectTransform>(); rt && rt->anchoredPosition().x > 0)
      rt->SetAnchoredPosition({0, rt->anchoredPosition().y});
  }
  // The end point is measured after the scroll, because scrolling the strip moves the icons.
  engine::Tween::Move(player.Get(), MarkerPointAt(win.targetIcon), 2)
      .SetEase(engine::Ease::InOutQuad)
      .OnComplete(this, "LoadLevel");
  if (!player) LoadLevel();
}

void LevelProgress::LoadLevel() { Invoke("LoadScene", 0.6); }

void LevelProgress::LoadScene() {
  // After the last level scene the numbering starts again at 1.
  int level = LevelSceneNumber(Prefs::GetInt(keys::kSelectedLevel, 0), Prefs::GetInt(keys::kTotalLevels, 0));
  object().world().LoadScene("Level_" + std::to_string(std::max(1, level)));
}

// The tween and Invoke find LoadLevel and LoadScene by these strings, so a renamed method must be
// changed in both places.
CD_REGISTER_COMPONENT(LevelProgress, "LevelProgress") {
  r.Field("rwBgs", &LevelProgress::rwBgs);
  r.Field("rwTitleBgs", &LevelProgress::rwTitleBgs);
  r.Field("levelIcons", &LevelProgress::levelIcons);
  r.Field("levelLabels", &LevelProgress::levelLabels);
  r.Field("depthTexts", &LevelProgress::depthTexts);
  r.Field("locks", &LevelProgress::locks);
  r.Field("player", &LevelProgress::player);
  r.Field("selectedLevel", &LevelProgress::selectedLevel);
  r.Field("newBgs", &LevelProgress::newBgs);
  r.Field("titleBgs", &LevelProgress::titleBgs);
  r.Field("testLevel", &LevelProgress::testLevel);
  r.Method("LoadLevel", &LevelProgress::LoadLevel);
  r.Method("LoadScene", &LevelProgress::LoadScene);
}

}  // namespace game
