/*
 * Runs one promotion frame as a chain of coroutines, where a step sends a web request, waits for
 * the answer and starts what follows: registration of game and device, the on/off question, the
 * category, the draw of a candidate, then its artwork and orientation side by side. Start picks
 * the entry point from two stored flags, so registrations already done are skipped. Buttons draw
 * from one static candidate list, and a draw removes its entry while others remain. The candidate
 * step also sets resultString, the page a tap opens; taps send their counts outside the chain.
 */
#include "game/promo/app_promo_button.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/net/http.h"
#include "engine/object/object.h"
#include "engine/object/registry.h"
#include "engine/platform/application.h"
#include "engine/platform/config.h"
#include "engine/platform/random.h"
#include "engine/render/image_bytes.h"
#include "engine/store/prefs.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "game/promo/app_promo_transform.h"
#include "game/promo/gif_player.h"

#include <functional>
#include <memory>

namespace game {
namespace {

using engine::Prefs;

// Default body limit for the service's short text answers; GetTexture passes its own limit for
// artwork.
constexpr size_t kTextBodyBytes = 64 * 1024;
constexpr int kStillMaxSide = 2048;

std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so a replacement is never scanned again.
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

std::string Without(std::string s, std::string_view chars) {
  std::erase_if(s, [&](char c) { return chars.find(c) != std::string_view::npos; });
  return s;
}

// Dots are swapped for a marker and back: "com.a.b" becomes "com_DOT_a_DOT_b". An id already in
// service form has no dots left and passes unchanged, so applying this twice does no harm.
std::string ToService(std::string id) { return ReplaceAll(std::move(id), ".", "_DOT_"); }
std::string FromService(std::string id) { return ReplaceAll(std::move(id), "_DOT_", "."); }

// One web request a sequence waits for. The answer lands here even when the
// sequence was stopped meanwhile; then nobody reads it.
struct Answer {
  bool done = false;
  engine::HttpResponse res;
};

// Sends the request at once and returns the record its answer will fill. The callback shares
// ownership of that record, so it can still write after the caller has dropped its pointer. The
// optional after runs once the answer is stored, without needing a coroutine to wait for it.
std::shared_ptr<Answer> Get(const std::string& url, size_t cap = kTextBodyBytes, std::function<void()> after = {}) {
  auto a = std::make_shared<Answer>();
  engine::HttpRequest r;
  r.url = url;
  r.maxBodyBytes = cap;
  r.timeoutSeconds = engine::Config::GetDouble("/promo/requestTimeoutSeconds", 10);
  engine::Http::Send(std::move(r), [a, after = std::move(after)](const engine::HttpResponse& res) {
    // The response is stored before done is set, so a sequence that sees done reads a complete
    // answer.
    a->res = res;
    a->done = true;
    if (after) after();
  });
  return a;
}

engine::detail::WaitAwaiter Until(const std::shared_ptr<Answer>& a) {
  // The condition holds its own shared pointer, which keeps the record alive for as long as the
  // wait does.
  return engine::WaitUntil([a] { return a->done; });
}

void SetActive(const engine::Handle<engine::Object>& o, bool on) {
  if (o) o->SetActive(on);
}

void SetSize(engine::Object* o, float w, float h) {
  if (!o) return;
  if (auto* rt = o->GetComponent<engine::RectTransform>()) rt->SetSize({w, h});
}

}  // namespace

// ------------------------------------------------------------------ helpers

std::vector<std::string> AppPromoButton::SplitCandidateList(std::string_view body) {
  // Removing quotes and brackets first leaves plain text to cut: ["a","b"] becomes a,b and gives
  // two pieces. An empty body still gives one empty piece, because the tail after the last comma
  // is added even when it is empty.
  std::string text = Without(std::string(body), "\"[]");
  std::vector<std::string> pieces;
  size_t from = 0;
  for (;;) {
    size_t comma = text.find(',', from);
    pieces.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  return pieces;
}

std::vector<std::string> AppPromoButton::ParseCandidateList(std::string_view body) {
  std::vector<std::string> ids = SplitCandidateList(body);
  // Only a piece equal to a single line feed goes; an id with a line feed attached stays as it is.
  std::erase(ids, "\n");
  return ids;
}

std::string AppPromoButton::ServiceDeviceId(std::string_view deviceId) {
  std::string out;
  // Explicit ASCII ranges keep the result independent of the locale: "AB-12" gives "AB12", and
  // bytes outside ASCII are dropped.
  for (unsigned char c : deviceId)
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) out += static_cast<char>(c);
  return out;
}

bool AppPromoButton::IsOpenableLink(std::string_view url) {
  if (engine::IsHttpUrl(url)) return true;
  for (std::string_view store : {"market://details?id=", "itms-apps://"})
    if (url.size() > store.size() && url.substr(0, store.size()) == store) return true;
  return false;
}

std::string AppPromoButton::DeviceId() const { return ServiceDeviceId(engine::Application::DeviceUniqueIdentifier()); }

std::string AppPromoButton::Query(std::string_view path,
                                  std::initializer_list<std::pair<std::string_view, std::string>> params) const {
  // Values are percent-encoded: the ids the service hands out pass unchanged,
  // anything else cannot change what the request asks.
  std::string url = BaseUrl + std::string(path);
  // The first pair is joined with ? and later ones with &, giving path?AppID=x&DeviceID=y. Keys
  // are written as they are, so they must be literals that need no encoding.
  char sep = '?';
  for (auto& [key, value] : params) {
    url += sep;
    url += key;
    url += '=';
    url += engine::UrlEncode(value);
    sep = '&';
  }
  return url;
}

// Sizes this object as a fraction of its parent: with a 900 by 600 parent, factors 2/3 and 1 give
// 600 by 600. Without a parent that has a RectTransform the size stays as it was.
void AppPromoButton::SizeTo(float wFactor, float hFactor) {
  engine::Object* parent = object().parent();
  auto* prt = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
  if (!prt) return;
  engine::Vec2 s = prt->size();
  SetSize(gameObject(), s.x * wFactor, s.y * hFactor);
}

void AppPromoButton::ShowLayout(bool portrait) {
  SetActive(portraitButton, portrait);
  SetActive(LandScapeButton, !portrait);
}

// ------------------------------------------------------------------ start

void AppPromoButton::Start() {
  // The erase comes before the flags are read below, so the entry point is chosen from the cleared
  // store.
  if (AppPromoTransform::DeletePrefsStatic) Prefs::DeleteAll();
  using engine::Config;
  const bool android = AppPromoTransform::isAppAndroid;
  BaseUrl = Config::GetString(android ? "/promo/baseUrlAndroid" : "/promo/baseUrl");
  BaseUrlForApp = Config::GetString(android ? "/promo/storeUrlAndroid" : "/promo/storeUrl");
  defaultAppID = Config::GetString(android ? "/promo/defaultAppIdAndroid" : "/promo/defaultAppId");
  // The service expects ids without dots, so the id is converted once here and the queries use it
  // directly.
  AppID = ToService(AppPromoTransform::AppIDStatic);

  if (engine::Object* parent = object().parent())
    if (auto* prt = parent->GetComponent<engine::RectTransform>()) {
      engine::Vec2 s = prt->size();
      const float w = s.x, h = s.y;
      if (RimagePortrait) SetSize(RimagePortrait->gameObject(), w * 2 / 3, h);
      // With a 900 by 600 parent the portrait button becomes 600 by 600 and the landscape button
      // 900 by 400.
      SetSize(portraitButton.Get(), w * 2 / 3, h);
      if (RimageLandScape) SetSize(RimageLandScape->gameObject(), w, h * 2 / 3);
      SetSize(RimageLandScapeBackground.Get(), w, h * 2 / 3);
      SetSize(RimagePortraitBackground.Get(), w, h * 2 / 3);
      SetSize(LandScapeButton.Get(), w, h * 2 / 3);
    }

  currentTransform = gameObject();
  // The frame waits off screen at the parking position while its requests run.
  object().SetPosition({kParkX, kParkY});
  object().SetLocalZ(kParkZ);

  // An unregistered game starts from the beginning. With the game registered, the device flag
  // decides between asking about promotion and registering the device first.
  if (Prefs::GetInt(IsNewAppIDRegistered) == 0) StartCoroutine(RegisterGame());
  else if (Prefs::GetInt(IsDeviceRegistered) != 0) StartCoroutine(AskPromotionOn());
  else StartCoroutine(RegisterDevice());
}

// ------------------------------------------------------------------ the chain

engine::Co AppPromoButton::RegisterGame() {
  auto a = Get(Query("registernewappid", {{"AppID", AppID}}));
  co_await Until(a);
  if (!a->res.ok()) co_return;
  // The log drops quotes, so a refused quoted answer looks the same there as an accepted 1.
  engine::Log(Without(a->res.body, "\""));
  if (a->res.body != "1") co_return;  // the raw body: a quoted "1" is a refusal
  // Stored only after the service accepts, so a failed or refused attempt is repeated at the next
  // start.
  Prefs::SetInt(IsNewAppIDRegistered, 1);
  if (Prefs::GetInt(IsDeviceRegistered) != 0) co_return;
  StartCoroutine(RegisterDevice());
  Prefs::SetString(AppIDPlayerPrefs, AppID);
}

engine::Co AppPromoButton::RegisterDevice() {
  auto a = Get(Query("registerappiddeviceid", {{"AppID", AppID}, {"DeviceID", DeviceId()}}));
  co_await Until(a);
  if (!a->res.ok()) co_return;
  // Any successful response counts as registered; unlike RegisterGame, this step does not read the
  // body.
  Prefs::SetInt(IsDeviceRegistered, 1);
  StartCoroutine(AskPromotionOn());
}

engine::Co AppPromoButton::AskPromotionOn() {
  auto a = Get(Query("getisadenabledfromappid", {{"AppID", AppID}}));
  co_await Until(a);
  if (!a->res.ok()) co_return;
  engine::Log(Without(a->res.body, "\""));
  // Compared with its quotes still in place, as in RegisterGame: only a bare 1 turns promotion on,
  // and any other body hides both layouts.
  if (a->res.body == "1") {
    isAdEnabled = true;
    StartCoroutine(AskCategory());
  } else {
    isAdEnabled = false;
    SetActive(portraitButton, false);
    SetActive(LandScapeButton, false);
  }
}

engine::Co AppPromoButton::AskCategory() {
  auto a = Get(Query("getcategoryidfromourappid", {{"AppID", AppID}}));
  co_await Until(a);
  if (!a->res.ok()) co_return;
  std::string category = Without(a->res.body, "\"");
  engine::Log(category);
  StartCoroutine(AskCandidates(category));
}

engine::Co AppPromoButton::AskCandidates(std::string categoryId) {
  auto a = Get(Query("getallappidsfromdeviceid", {{"DeviceID", DeviceId()}, {"CategoryID", Without(categoryId, "\"")}}));
  co_await Until(a);
  if (!a->res.ok()) {
    // No artwork is asked for: this frame stays hidden, but a tap still has a page.
    resultString = Without(Prefs::GetString(savedURLPlayerPref, BaseUrlForApp + FromService(defaultAppID)), "\"[");
    co_return;
  }
  // The first successful answer in the process fills the shared list. Buttons that come later
  // still make the request, but use its body only if the list has not been built.
  if (!splittedAppIDsArray) {
    for (const std::string& piece : SplitCandidateList(a->res.body)) engine::Log(piece);
    splittedAppIDsArray = ParseCandidateList(a->res.body);
  }
  // The reference is taken after the wait and no co_await follows, so another button cannot change
  // the list while it is in use.
  auto& ids = *splittedAppIDsArray;
  if (!ids.empty()) {
    // The last entry is drawn only once it is the only one left, and then by everyone.
    int index = engine::Random::Range(0, static_cast<int>(ids.size()) - 1);
    // Copied out before the erase below, which would otherwise shift another id into this slot.
    // From three ids the draws leave two, then one, and that one is never removed.
    ClickedAppID = ids[static_cast<size_t>(index)];
    if (ids.size() > 1) ids.erase(ids.begin() + index);
    // Both requests start together and their answers may come in either order.
    StartCoroutine(AskArtworkUrl(ToService(ClickedAppID), adNumber));
    StartCoroutine(AskOrientation(ToService(ClickedAppID)));
  }
  resultString = BaseUrlForApp + FromService(ClickedAppID);
  // Saved under this button's own key, for the fallback above when a later candidate request
  // fails.
  Prefs::SetString(savedURLPlayerPref, resultString);
}

engine::Co AppPromoButton::AskArtworkUrl(std::string promoId, int index) {
  // An id of 0 or an empty one, which an empty list piece can produce, has no artwork to ask for.
  if (promoId == "0" || promoId.empty()) co_return;
  auto a = Get(Query("getimagefromappid", {{"PromoAppID", promoId}}));
  co_await Until(a);
  if (!a->res.ok()) co_return;
  StartCoroutine(GetTexture(Without(a->res.body, "\""), index));
}

engine::Co AppPromoButton::AskOrientation(std::string promoId) {
  auto a = Get(Query("getorientationfromappid", {{"PromoAppID", promoId}}));
  co_await Until(a);
  if (!a->res.ok()) co_return;
  // Only the exact word Portrait selects the portrait layout; any other successful answer means
  // landscape.
  isPortrait = Without(a->res.body, "\"") == "Portrait";
  ShowLayout(isPortrait);
}

// ------------------------------------------------------------------ artwork

engine::Co AppPromoButton::GetTexture(std::string url, int index) {
  imageURL = url;
  PromoAppDetailsIndex1 = index;
  auto a = Get(url, GifPlayer::kMaxDownloadBytes);
  co_await Until(a);
  if (!a->res.ok()) co_return;

  // The format is decided from the address text, not from the downloaded bytes.
  const bool gif = url.find("gif") != std::string::npos;
  std::shared_ptr<engine::Texture> still;
  if (!gif) {
    std::string why;
    // Decoded before anything is switched on, so refused artwork leaves the frame as it was.
    still = engine::TextureFromPngBytes(a->res.body, kStillMaxSide, &why);
    if (!still) {
      engine::Log("promotion artwork refused: " + url + " (" + why + ")");
      co_return;
    }
  }
  if (auto* anim = GetComponent<engine::Animator>()) anim->StartPlayback();
  if (RimagePortrait) RimagePortrait->gameObject()->SetActive(true);
  if (RimageLandScape) RimageLandScape->gameObject()->SetActive(true);
  SetActive(RimageLandScapeBackground, true);
  SetActive(RimagePortraitBackground, true);

  if (gif) {
    isGifReady = true;
    // Only the picture for the current orientation plays the GIF, and only if its object carries a
    // GifPlayer.
    engine::RawImage* picture = isPortrait ? RimagePortrait.Get() : RimageLandScape.Get();
    if (auto* player = picture ? picture->gameObject()->GetComponent<GifPlayer>() : nullptr) {
      player->fileName = url;
      player->autoPlay = true;
      engine::Handle<AppPromoButton> self(this);
      // The callback may run after this button is gone, so it holds a handle and checks it rather
      // than keeping a raw this. It is set before the bytes are handed over, so it is in place
      // whenever the player reports ready.
      player->onReady = [self] {
        if (AppPromoButton* b = self.Get()) b->ReadyStep();
      };
      player->InitializeFromBytes(std::move(a->res.body));  // the bytes just fetched: no second download
    }
    if (isPortrait) {
      SizeTo(2.0f / 3, 1);
      ShowLayout(true);
    } else {
      ShowLayout(false);
      SizeTo(1, 2.0f / 3);
    }
    co_return;
  }
  if (RimagePortrait) RimagePortrait->gameObject()->SetActive(true);
  // Both pictures get the texture, so a later change of layout has it at hand.
  if (RimagePortrait) RimagePortrait->SetTexture(still);
  if (RimageLandScape) RimageLandScape->SetTexture(still);
  if (isPortrait) {
    SizeTo(2.0f / 3, 1);
    ShowLayout(true);
    // A still is ready as soon as it is set, so the event is raised here; a GIF leaves that to
    // onReady.
    ReadyStep();
  } else {
    ShowLayout(false);
    ReadyStep();
    SizeTo(1, 2.0f / 3);
  }
}

void AppPromoButton::ReadyStep() {
  // Listeners hear of the artwork before the parent is switched off and on again.
  adReadyEvent.Raise(adNumber);
  if (engine::Object* parent = object().parent()) {
    parent->SetActive(false);
    parent->SetActive(true);
  }
}

// ------------------------------------------------------------------ counts and taps

engine::Co AppPromoButton::IncreaseImpressionCount() {
  auto a = Get(Query("appidimpressioncount",
                     {{"AppID", AppID}, {"PromoAppID", ToService(ClickedAppID)}, {"DeviceID", DeviceId()}}));
  // The answer is not examined; a failed count changes nothing in this object.
  co_await Until(a);
}

void AppPromoButton::OpenURL() {
  // Further taps are ignored until the click request is answered, so a double tap is counted once.
  if (didOpenURL) return;
  didOpenURL = true;
  const std::string promo = ToService(ClickedAppID), device = DeviceId();
  // Plain requests, not sequences: a frame hidden meanwhile must not leave the guard set.
  engine::Handle<AppPromoButton> self(this);
  auto click = Get(Query("appidclickcount", {{"AppID", AppID}, {"PromoAppID", promo}, {"DeviceID", device}}),
                   kTextBodyBytes, [self] {
                     // Clears the guard from the request's own callback, and only if the button
                     // still exists by then.
                     if (AppPromoButton* b = self.Get()) b->didOpenURL = false;
                   });
  (void)click;
  (void)Get(Query("appiddeviceidconversioncount", {{"AppID", AppID}, {"PromoAppID", promo}, {"DeviceID", device}}));
  // resultString is built from text the service sent, so its form is checked before it goes to the
  // platform.
  if (IsOpenableLink(resultString)) engine::Application::OpenURL(resultString, true);
  else engine::Log("promotion link refused: " + resultString);
}

void AppPromoButton::deletePrefs() { Prefs::DeleteAll(); }

// The service addresses and AppID are not registered, since Start fills them in on each run.
CD_REGISTER_COMPONENT(AppPromoButton, "AppPromoButton") {
  r.Field("adNumber", &AppPromoButton::adNumber);
  r.Field("RimagePortrait", &AppPromoButton::RimagePortrait);
  r.Field("RimageLandScape", &AppPromoButton::RimageLandScape);
  r.Field("RimageLandScapeBackground", &AppPromoButton::RimageLandScapeBackground);
  r.Field("RimagePortraitBackground", &AppPromoButton::RimagePortraitBackground);
  r.Field("portraitButton", &AppPromoButton::portraitButton);
  r.Field("LandScapeButton", &AppPromoButton::LandScapeButton);
  r.Field("savedURLPlayerPref", &AppPromoButton::savedURLPlayerPref);
  r.Field("resultString", &AppPromoButton::resultString);
  r.Field("ClickedAppID", &AppPromoButton::ClickedAppID);
  r.Method("OpenURL", &AppPromoButton::OpenURL);
  r.Method("IncreaseImpressionCount", &AppPromoButton::IncreaseImpressionCount);
  r.Method("deletePrefs", &AppPromoButton::deletePrefs);
}

}  // namespace game
