#pragma once
// A promotion slot: a UI rect in a scene where the promotion frames take turns,
// one at a time, every changeAdAfterSeconds of game time. The first slot of the
// process makes the promotion canvas; the slot statics below are shared by
// every slot and by the canvas's presentations.
#include "engine/core/math.h"
#include "engine/data/scene_loader.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"

#include <array>
#include <optional>
#include <string>

namespace engine {
class Object;
}

namespace game {

class AppPromoButton;
class AppPromoCanvas;

/// Marks one of the canvas's three frames; its button sits among its descendants.
class AppPromoFrame : public engine::Component {
 public:
  AppPromoButton* button() const;
  /// Its button's GIF player holds a decoded frame (portrait or landscape picture).
  bool HasDecodedGif() const;
  /// Its button's portrait or landscape picture shows some texture.
  bool HasTexture() const;
};

class AppPromoTransform : public engine::Component {
 public:
  /// The frame that is due (0, 1 or 2); every advance steps it on by one, mod 3.
  static inline int ShowAdNumber = 2;
  /// The frames of the persistent canvas; none until the first slot has set up.
  static inline std::optional<std::array<engine::Handle<AppPromoFrame>, 3>> appPromoFramesStatic;
  /// The canvas template (a prefab).
  engine::PrefabRef appPromoCanvasTemplate;
  static inline AppPromoTransform* instance = nullptr;
  /// The canvas clone made last.
  static inline engine::Handle<AppPromoCanvas> appPromoCanvas;
  bool isAndroid = false;
  static inline bool isAppAndroid = false;
  int changeAdAfterSeconds = 5;
  static inline float width = 0, height = 0;
  static inline std::string AppIDStatic;
  /// This game's own store id; the config's /promo/appId when empty.
  std::string AppID;
  static inline engine::Handle<engine::Object> framePosition;
  static inline int changeAdAfterSecondsStatic = 5;
  bool DeletePrefs = false;
  static inline bool DeletePrefsStatic = false;
  /// The slot rotation may run; a presentation needs it false.
  static inline bool isAdActive = true;
  /// This slot has revealed a frame or started its rotation.
  bool showingAds = false;
  /// Some frame has been revealed in a slot.
  static inline bool isAdReadyStatic = false;
  /// A hide came before any frame had been revealed.
  static inline bool hideAfterAdReady = false;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnDestroy() override;

  /// A button's artwork is ready.
  void adReady(int index);
  void showAd() { isAdActive = true; }
  void HideAd() { isAdActive = false; }
  void StopMyCoroutine() { StopAllCoroutines(); }

  /// The slot rotation step: waits `delay` game seconds, then shows the next ready frame.
  /// Any component may run it; it ends when the slot is gone.
  static engine::Co changeAD(engine::Handle<AppPromoTransform> slot, int index, double delay);

  /// Places frame `i` at world position `p` with the slot's size, its parts in their layout.
  static void PresentFrame(int i, engine::Vec2 p);
  /// Sends every frame's button to the parking point.
  static void ParkAllButtons();
  /// Steps ShowAdNumber on and returns it.
  static int Advance();
  /// Frame `i` of the persistent canvas, or nullptr.
  static AppPromoFrame* Frame(int i);
  /// Forgets everything process-wide (tests that start over).
  static void ResetProcessState();

 private:
  engine::Co FrameSetUp();
  bool started_ = false;
};

}  // namespace game
