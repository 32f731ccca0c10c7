// The promotion service client against a fake service: the request chain and
// its stored keys, the candidate list shared by every button, the artwork
// step, taps, and a service that answers badly or not at all.
#include "game/promo/app_promo_button.h"

#include <regex>
#include <set>

#include "game/promo/promo_test_support.h"

namespace game {
namespace {

using engine::Prefs;
using promotest::PromoTest;
using Names = std::vector<std::string>;

// Runs promotion buttons against a fake service and checks the requests sent, the keys stored and
// the pages opened. A new button registers the game and the device, asks whether promotion is on,
// then asks for a category and the candidate list. The chosen candidate leads to its artwork and
// orientation, and any failed step ends the chain. Answers must be set before MakeButton, and the
// request log is read after RunUntil or Settle. Preferences and the static candidate list outlive
// a button, so tests that need a first start clear them between cases.
class PromoClientTest : public PromoTest {};

TEST_F(PromoClientTest, AFreshInstallRegistersThenPromotesAndASecondStartGoesStraightToSwitchedOn) {
  AppPromoButton* b = MakeButton(0);
  // The button can be ready while another answer is still on its way, so the wait also asks for no
  // pending requests; otherwise the log could be short of eight.
  ASSERT_TRUE(RunUntil([&] { return !ready.empty() && engine::Http::Pending() == 0; }));
  std::vector<std::string> got = service.Take();
  ASSERT_EQ(got.size(), 8u);
  const std::string game = "AppID=com_DOT_castledash_DOT_game";
  EXPECT_EQ(got[0], "registernewappid?" + game);
  // The device ID differs from run to run, so only its alphabet is checked: letters and digits.
  EXPECT_TRUE(std::regex_match(got[1], std::regex("registerappiddeviceid\\?" + game + "&DeviceID=[0-9a-zA-Z]+")))
      << got[1];
  EXPECT_EQ(got[2], "getisadenabledfromappid?" + game);
  EXPECT_EQ(got[3], "getcategoryidfromourappid?" + game);
  EXPECT_TRUE(std::regex_match(got[4], std::regex("getallappidsfromdeviceid\\?DeviceID=[0-9a-zA-Z]+&CategoryID=2")))
      << got[4];
  // Artwork URL and orientation go out together; the artwork comes last.
  const std::string promoted = b->ClickedAppID;
  EXPECT_EQ((std::set<std::string>{got[5], got[6], got[7]}),
            (std::set<std::string>{"getimagefromappid?PromoAppID=" + promoted,
                                   "getorientationfromappid?PromoAppID=" + promoted, "art/pic.gif"}));
  // The set above ignores order. This one order must hold, because the artwork's address is the
  // answer to the first request.
  EXPECT_LT(std::find(got.begin(), got.end(), "getimagefromappid?PromoAppID=" + promoted) - got.begin(),
            std::find(got.begin(), got.end(), "art/pic.gif") - got.begin());
  EXPECT_EQ(ready, (std::vector<int>{0}));

  EXPECT_EQ(Prefs::GetInt("IsNewAppIDRegistered"), 1);
  EXPECT_EQ(Prefs::GetInt("IsDeviceRegistered"), 1);
  EXPECT_EQ(Prefs::GetString("AppIDPlayerPrefs"), "com_DOT_castledash_DOT_game");
  // The page is a fixed prefix plus the candidate with each _DOT_ turned back into a dot, so
  // com_DOT_a would end in idcom.a.
  EXPECT_EQ(b->resultString, "https://apps.example/app/id" + std::regex_replace(promoted, std::regex("_DOT_"), "."));
  // The key ends in the button's index, here 0.
  EXPECT_EQ(Prefs::GetString("PromoStoreURL0"), b->resultString);

  // The next start of the game: registration is remembered.
  world.Clear();
  // Dropping the static list plays the part of a new process, while the preferences stay as a real
  // restart would find them.
  AppPromoButton::splittedAppIDsArray.reset();
  MakeButton(1);
  Settle();
  Names again = service.TakeNames();
  // Two fewer than the eight of the first start: both registration requests are gone.
  ASSERT_EQ(again.size(), 6u);
  EXPECT_EQ(Names(again.begin(), again.begin() + 3),
            (Names{"getisadenabledfromappid", "getcategoryidfromourappid", "getallappidsfromdeviceid"}));
  EXPECT_EQ((std::set<std::string>(again.begin() + 3, again.end())),
            (std::set<std::string>{"getimagefromappid", "getorientationfromappid", "art/pic.gif"}));
}

TEST_F(PromoClientTest, OnlyARawOneRegistersOrSwitchesPromotionOn) {
  struct Case {
    std::string registerAnswer, enabledAnswer;
    // The requests expected up to the point where the chain stops.
    Names requests;
    bool registered, enabled;
  };
  const Names full = {"registernewappid", "registerappiddeviceid", "getisadenabledfromappid",
                      "getcategoryidfromourappid", "getallappidsfromdeviceid"};
  // The fourth and fifth rows are registered but not enabled, because registration is stored
  // before the promotion switch is asked for.
  const Case cases[] = {
      {"1", "1", full, true, true},
      {"\"1\"", "1", {"registernewappid"}, false, false},  // the comparison uses the raw body
      {"0", "1", {"registernewappid"}, false, false},
      {"1", "0", {"registernewappid", "registerappiddeviceid", "getisadenabledfromappid"}, true, false},
      {"1", "\"1\"", {"registernewappid", "registerappiddeviceid", "getisadenabledfromappid"}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.registerAnswer + " / " + c.enabledAnswer);
    // A remembered registration would skip the first two requests and spoil the next row.
    Prefs::DeleteAll();
    service.Answer("registernewappid", c.registerAnswer);
    service.Answer("getisadenabledfromappid", c.enabledAnswer);
    service.Answer("getallappidsfromdeviceid", "[\"0\"]");  // the chain stops before any artwork
    AppPromoButton* b = MakeButton(0);
    Settle();
    Names names = service.TakeNames();
    // With promotion on, the chain goes one step further and asks for the orientation of candidate
    // "0". Only a longer log is cut to five, so a missing request still fails the comparison.
    if (c.enabled && names.size() > c.requests.size()) names.resize(c.requests.size());
    EXPECT_EQ(names, c.requests);
    EXPECT_EQ(Prefs::GetInt("IsNewAppIDRegistered"), c.registered ? 1 : 0);
    EXPECT_EQ(b->isAdEnabled, c.enabled);
    // Being switched off hides both pictures. A chain that stopped at registration never got that
    // answer, so nothing is checked there.
    if (c.registered && !c.enabled) {
      EXPECT_FALSE(b->portraitButton->activeSelf());
      EXPECT_FALSE(b->LandScapeButton->activeSelf());
    }
    world.Clear();
    AppPromoButton::splittedAppIDsArray.reset();
  }
}

TEST_F(PromoClientTest, TheCandidateListIsParsedPieceByPiece) {
  struct Case {
    std::string body;
    Names ids;
  };
  const Case cases[] = {
      {R"(["com_DOT_a","com_DOT_b"])", {"com_DOT_a", "com_DOT_b"}},
      {"[]", {""}},  // one empty entry
      {R"(["a", "b"])", {"a", " b"}},  // blanks are not trimmed
      {R"(["a",,"b",])", {"a", "", "b", ""}},
      {"[\"a\",\n]", {"a"}},  // a piece that is exactly one line feed goes
      {"[\"a\n\",\"\n\"]", {"a\n"}},
      {"[\n]", {}},
      {R"(["q\"uote[d]"])", {"q\\uoted"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(AppPromoButton::ParseCandidateList(c.body), c.ids);
  }
  // Splitting alone keeps the piece that is just a line feed; ParseCandidateList is the step that
  // drops it.
  EXPECT_EQ(AppPromoButton::SplitCandidateList("[\"a\",\n]"), (Names{"a", "\n"}));
}

TEST_F(PromoClientTest, ButtonsShareOneListAndTheLastEntryIsDrawnOnlyWhenAlone) {
  service.Answer("getallappidsfromdeviceid", R"(["com_DOT_first","com_DOT_second"])");
  std::vector<AppPromoButton*> buttons;
  // Each button has made its choice before the next one is created, so the order of choices does
  // not hang on the timing of the answers.
  for (int i = 0; i < 3; ++i) {
    buttons.push_back(MakeButton(i));
    ASSERT_TRUE(RunUntil([&] { return !buttons.back()->ClickedAppID.empty(); }));
    // A later answer from the service never replaces the list of the process.
    service.Answer("getallappidsfromdeviceid", R"(["com_DOT_other"])");
  }
  // With two entries the last is passed over, so button 0 takes the first and removes it. The
  // remaining entry is then alone, goes to both later buttons and stays in the list.
  EXPECT_EQ(buttons[0]->ClickedAppID, "com_DOT_first");
  EXPECT_EQ(buttons[1]->ClickedAppID, "com_DOT_second");
  EXPECT_EQ(buttons[2]->ClickedAppID, "com_DOT_second");
  EXPECT_EQ(*AppPromoButton::splittedAppIDsArray, (Names{"com_DOT_second"}));
  EXPECT_EQ(buttons[2]->resultString, "https://apps.example/app/idcom.second");
}

TEST_F(PromoClientTest, AnEmptyOrZeroCandidateIsChosenButNoArtworkIsAskedFor) {
  struct Case {
    std::string body, chosen, page;
  };
  // The page is still built from the choice: an empty one leaves just the prefix, and "0" gives
  // id0.
  const Case cases[] = {
      {"[]", "", "https://apps.example/app/id"},
      {R"(["0"])", "0", "https://apps.example/app/id0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    Prefs::DeleteAll();
    service.Answer("getallappidsfromdeviceid", c.body);
    AppPromoButton* b = MakeButton(0);
    Settle();
    Names names = service.TakeNames();
    ASSERT_FALSE(names.empty());
    // The orientation is asked for even without artwork, and it is the last request of the chain.
    EXPECT_EQ(names.back(), "getorientationfromappid");
    EXPECT_EQ(std::count(names.begin(), names.end(), "getimagefromappid"), 0);
    EXPECT_EQ(b->ClickedAppID, c.chosen);
    EXPECT_EQ(b->resultString, c.page);
    EXPECT_EQ(Prefs::GetString("PromoStoreURL0"), c.page);
    // A button reports itself ready only once it has artwork to show.
    EXPECT_TRUE(ready.empty());
    world.Clear();
    AppPromoButton::splittedAppIDsArray.reset();
  }
}

TEST_F(PromoClientTest, WithoutCandidatesATapStillHasThePageLastStoredOrTheDefault) {
  service.Status("getallappidsfromdeviceid", 500);
  struct Case {
    std::string stored, page;
  };
  // In the second row the stored page begins with a quote and a bracket. Both are stripped before
  // use, so the page starts at https.
  const Case cases[] = {
      {"", "https://apps.example/app/idcom.fallback"},
      {"\"[https://apps.example/app/id42", "https://apps.example/app/id42"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Prefs::DeleteAll();
    // Stored before the button exists, so that the button finds it when it starts.
    if (!c.stored.empty()) Prefs::SetString("PromoStoreURL0", c.stored);
    AppPromoButton* b = MakeButton(0);
    Settle();
    EXPECT_EQ(b->resultString, c.page);
    Names names = service.TakeNames();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), "getallappidsfromdeviceid");
    world.Clear();
  }
}

TEST_F(PromoClientTest, ArtworkWithGifAnywhereInItsUrlPlaysAsAGifAndAStillImageShowsOnBothPictures) {
  struct Case {
    std::string path, orientation;
    bool gif, portrait;
  };
  // The second row has gif only in the query and still counts as a GIF. Orientation is accepted
  // with or without quotes, but its case matters.
  const Case cases[] = {
      {"/art/pic.gif", "\"Landscape\"", true, false},
      {"/art/pic?kind=gif", "\"Portrait\"", true, true},
      {"/art/pic.png", "Portrait", false, true},
      {"/art/pic.png", "portrait", false, false},  // anything but "Portrait" is landscape
  };
  // The artwork comes after the orientation, as it does with any real service (one request later).
  service.Delay("art", 0.2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " " + c.orientation);
    // The address is sent in quotes, and imageURL is expected without them.
    service.Answer("getimagefromappid", "\"" + service.server.Url(c.path) + "\"");
    service.Answer("getorientationfromappid", c.orientation);
    // An entry left by the previous row would end the wait below at once, before this button has
    // loaded anything.
    ready.clear();
    AppPromoButton* b = MakeButton(0);
    ASSERT_TRUE(RunUntil([&] { return !ready.empty(); }));
    EXPECT_EQ(b->isGifReady, c.gif);
    EXPECT_EQ(b->isPortrait, c.portrait);
    EXPECT_EQ(b->portraitButton->activeSelf(), c.portrait);
    EXPECT_EQ(b->LandScapeButton->activeSelf(), !c.portrait);
    EXPECT_EQ(b->imageURL, service.server.Url(c.path));
    // The frame component sits on the button's parent, not on the button itself.
    auto* frame = b->object().parent()->GetComponent<AppPromoFrame>();
    EXPECT_EQ(frame->HasDecodedGif(), c.gif);
    EXPECT_TRUE(frame->HasTexture());
    if (!c.gif) {
      // Both pictures hold the same texture, so whichever of them is active shows the artwork.
      EXPECT_EQ(b->RimagePortrait->dynamicTexture(), b->RimageLandScape->dynamicTexture());
    }
    // The button takes the layout's share of its frame.
    engine::Vec2 size = b->object().GetComponent<engine::RectTransform>()->size();
    EXPECT_EQ(size.x, c.portrait ? 200 : 300);
    EXPECT_EQ(size.y, c.portrait ? 300 : 200);
    world.Clear();
    AppPromoButton::splittedAppIDsArray.reset();
  }
}

TEST_F(PromoClientTest, TwoQuickTapsOpenThePageOnceAndATapAfterTheClickAnswerCountsAgain) {
  AppPromoButton* b = MakeButton(0);
  ASSERT_TRUE(RunUntil([&] { return !ready.empty(); }));
  // Throws away the requests made while loading, so that only those caused by taps are counted.
  service.Take();
  b->OpenURL();
  // This tap comes before the first one's click answer, while didOpenURL is still set, so it sends
  // nothing and opens nothing.
  b->OpenURL();
  Settle();
  Names names = service.TakeNames();
  // Sorting makes the check independent of which of the tap's two requests is logged first.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (Names{"appidclickcount", "appiddeviceidconversioncount"}));
  EXPECT_EQ(opened, (Names{b->resultString}));
  EXPECT_FALSE(b->didOpenURL);
  b->OpenURL();
  Settle();
  // The answer has cleared the guard, so this tap sends its own two requests and opens the page a
  // second time.
  EXPECT_EQ(service.TakeNames().size(), 2u);
  EXPECT_EQ(opened.size(), 2u);

  // A failed click answer clears the guard too.
  service.Status("appidclickcount", 500);
  // If only a good answer cleared the guard, one server error would leave the button ignoring
  // taps.
  b->OpenURL();
  Settle();
  EXPECT_FALSE(b->didOpenURL);
}

TEST_F(PromoClientTest, OnlyWebAndStoreLinksAreOpened) {
  struct Case {
    std::string link;
    bool opens;
  };
  const Case cases[] = {
      {"https://apps.example/app/id1", true},
      {"http://play.example/details?id=com.a", true},
      {"market://details?id=com.a", true},
      {"itms-apps://apps.example/app/id1", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"https://", false},
      {"intent://details#Intent;end", false},
      {"", false},
  };
  service.Answer("registernewappid", "0");  // the chain stops at once and leaves the page alone
  AppPromoButton* b = MakeButton(0);
  Settle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    opened.clear();
    // Replaces the page directly, so the rows test the link check alone and not how a page is
    // built.
    b->resultString = c.link;
    b->OpenURL();
    // Waits for the click answer; a guard still set would swallow the next row's tap.
    Settle();
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
  }
}

TEST_F(PromoClientTest, QueryValuesAreEncodedSoNoAnswerCanChangeWhatIsAsked) {
  // The value holds the separators of a query string. Encoded, & becomes %26, = becomes %3D and
  // the blank becomes %20, so it stays one value.
  service.Answer("getcategoryidfromourappid", "\"a&b=c d\"");
  service.Answer("getallappidsfromdeviceid", R"(["x&AppID=evil"])");
  MakeButton(0);
  Settle();
  Names got = service.Take();
  // Gives the first request that begins with the prefix, or an empty string. A request that was
  // never sent therefore fails the checks below.
  auto find = [&](const std::string& prefix) {
    for (auto& r : got)
      if (r.rfind(prefix, 0) == 0) return r;
    return std::string();
  };
  EXPECT_NE(find("getallappidsfromdeviceid").find("&CategoryID=a%26b%3Dc%20d"), std::string::npos);
  EXPECT_EQ(find("getimagefromappid"), "getimagefromappid?PromoAppID=x%26AppID%3Devil");
  // The characters the protocol itself produces pass unchanged.
  EXPECT_EQ(AppPromoButton::ServiceDeviceId("3f2a-9C_1 x.Y"), "3f2a9C1xY");
}

TEST_F(PromoClientTest, ABadServiceEndsTheChainQuietlyAndNeverHoldsAFrame) {
  struct Case {
    const char* name;
    std::function<void(promotest::FakeService&)> spoil;
    std::string base;  // empty: the fake service
  };
  // The candidates row sends 52,428,800 bytes of x without a comma or a bracket. The last row
  // leaves the service alone and changes the address instead.
  const Case cases[] = {
      {"garbage artwork URL", [](auto& s) { s.Answer("getimagefromappid", "\x01\xff{{not a link"); }, ""},
      {"50 MB of candidates", [](auto& s) { s.Answer("getallappidsfromdeviceid", std::string(50 << 20, 'x')); }, ""},
      {"garbage artwork", [](auto& s) { s.gif = "GIF89a\x10\x00\x10\x00garbage"; }, ""},
      {"server error", [](auto& s) { s.Status("registernewappid", 503); }, ""},
      {"slow answer", [](auto& s) { s.Delay("registernewappid", 4); }, ""},
      {"closed port", [](auto&) {}, "closed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Several rows spoil the registration request, which a remembered registration would never
    // send.
    Prefs::DeleteAll();
    c.spoil(service);
    // The address must change before MakeButton starts the chain. It is not put back inside the
    // loop, so a row added after this one would meet the closed port too.
    if (c.base == "closed")
      engine::Config::LoadFromJson(engine::Config::Root(),
                                   {{"promo", {{"baseUrl", "http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()) +
                                                               "/prod/"}}}});
    MakeButton(0);
    // Frames keep coming while the request is on its way.
    for (int i = 0; i < 30; ++i) Frame();
    Settle();
    // More frames after everything has settled give a late result the chance to show up before the
    // check.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_TRUE(ready.empty());
    world.Clear();
    AppPromoButton::splittedAppIDsArray.reset();
    // The slow row's delay would otherwise hold up the registration of the row after it.
    service.Delay("registernewappid", 0);
  }
}

}  // namespace
}  // namespace game
