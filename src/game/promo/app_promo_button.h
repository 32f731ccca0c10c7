#pragma once
// One promotion frame's client of the promotion web service: registers this
// game and this device, asks whether promotion is on, draws an application
// from the candidate list all buttons share, fetches its artwork and
// orientation, and reports impressions, clicks and conversions. Every step is
// a timed sequence around one web request; a failed step ends its chain
// silently (the next start tries again).
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "game/core/store_keys.h"
#include "game/services/notification.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Object;
class RawImage;
struct HttpResponse;
}  // namespace engine

namespace game {

class AppPromoButton : public engine::Component {
 public:
  int adNumber = 0;
  engine::Handle<engine::RawImage> RimagePortrait;
  engine::Handle<engine::RawImage> RimageLandScape;
  engine::Handle<engine::Object> RimageLandScapeBackground;
  engine::Handle<engine::Object> RimagePortraitBackground;
  bool isGifReady = false;
  engine::Handle<engine::Object> portraitButton;
  engine::Handle<engine::Object> LandScapeButton;
  /// Store page a tap opens.
  std::string resultString;
  /// The promoted application, as the service listed it ("_DOT_" form).
  std::string ClickedAppID;
  /// This game's id in service form.
  std::string AppID;
  std::string BaseUrl;
  std::string BaseUrlForApp;
  std::string defaultAppID;
  static inline const std::string IsDeviceRegistered = keys::kIsDeviceRegistered;
  static inline const std::string IsNewAppIDRegistered = keys::kIsNewAppIdRegistered;
  bool isAdEnabled = false;
  /// Stored key of this button's last store page URL (one per button).
  std::string savedURLPlayerPref;
  bool isPortrait = false;
  static inline const std::string AppIDPlayerPrefs = keys::kAppId;
  engine::Handle<engine::Object> currentTransform;
  /// Raised with adNumber when the artwork is ready.
  static inline Notification<int> adReadyEvent;
  std::string imageURL;
  int PromoAppDetailsIndex1 = 0;
  /// The candidate ids: built once per process, shared by every button.
  static inline std::optional<std::vector<std::string>> splittedAppIDsArray;
  bool didOpenURL = false;

  void Start() override;
  /// A tap on either layout: sends the click and the conversion and opens the store page.
  void OpenURL();
  /// Fetches the artwork at `url` for frame `index` and shows it (a GIF through its player).
  engine::Co GetTexture(std::string url, int index);
  /// Reports that this button's frame was shown.
  engine::Co IncreaseImpressionCount();
  /// Development control: erases the whole settings store.
  void deletePrefs();

  /// The pieces of a candidate list: quotes and brackets removed, split at
  /// every comma (empty pieces kept, nothing trimmed).
  static std::vector<std::string> SplitCandidateList(std::string_view body);
  /// The candidates of a list: its pieces without those that are exactly one line feed.
  static std::vector<std::string> ParseCandidateList(std::string_view body);
  /// The device id in service form: ASCII letters and digits only.
  static std::string ServiceDeviceId(std::string_view deviceId);
  /// Opens promoted store pages: http(s) with a host, or an app store link.
  static bool IsOpenableLink(std::string_view url);
  /// Where buttons and frames wait out of every camera's view.
  static constexpr float kParkX = 3453, kParkY = 3453, kParkZ = 3455;

  // Request steps, in chain order.
  engine::Co RegisterGame();
  engine::Co RegisterDevice();
  engine::Co AskPromotionOn();
  engine::Co AskCategory();
  engine::Co AskCandidates(std::string categoryId);
  engine::Co AskArtworkUrl(std::string promoId, int index);
  engine::Co AskOrientation(std::string promoId);

 private:
  engine::Co SendClick();
  engine::Co SendConversion();
  std::string DeviceId() const;
  std::string Query(std::string_view path, std::initializer_list<std::pair<std::string_view, std::string>> params) const;
  void SizeTo(float wFactor, float hFactor);
  void ShowLayout(bool portrait);
  void ReadyStep();
};

}  // namespace game
