// The shop driven through the game binary as a player would: from the level's
// start overlay, drag the guns row to gun 10, buy it (or fail to), close the
// shop, and play the level again with the gun in hand.
#include "support/run_game.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ReadJson;
using testsupport::RunGame;
using testsupport::TempDir;

const std::string kShop = "/LevelCanvas/Shop/Content/";
const std::string kPrice = kShop + "BuyButton/PricePlate/PriceLabel";
const std::string kGun = "/player/Graphics/Gun";

struct Wallet {
  int coins;
  bool buys;
};

class ShopScenario : public ::testing::TestWithParam<Wallet> {};

TEST_P(ShopScenario, GunTenCostsNineThousandAndIsInHandNextTime) {
  const Wallet wallet = GetParam();
  TempDir dir("shop_scenario_" + std::to_string(wallet.coins));
  const std::string data = " --data-dir " + (dir / "data");
  ASSERT_EQ(RunGame("prefs set AvailableCoins " + std::to_string(wallet.coins) + data).status, 0);
  auto at = [&](const char* name) { return dir / name; };
  // Two long drags to the left carry the row past its last card; it snaps to gun 10.
  const std::string close = wallet.buys ? "4.0 click CloseButton\n" : "4.0 key Escape down\n4.05 key Escape up\n";
  std::string script = "0.5 click ShopButton\n0.8 click GunsTab\n"
                       "1.0 touch 1200 400 down\n1.1 touch 0 400 up\n"
                       "2.0 touch 1200 400 down\n2.1 touch 0 400 up\n"
                       "3.0 key Up down\n3.05 key Up up\n"  // no jump, no start behind the shop
                       "3.5 report " + at("a.json") + "\n3.6 click BuyButton\n"
                       "3.8 report " + at("b.json") + "\n" + close +
                       "4.5 report " + at("c.json") + "\n"
                       "5.0 key Space down\n5.1 key Space up\n"
                       "6.5 report " + at("d.json") + "\n";
  auto s = dir.Write("s.txt", script);
  auto r = RunGame("--headless --seed 1 --scene Level_1 --seconds 7 --script " + s + data + " --watch " + kPrice +
                   " --watch " + kShop + "BuyButton --watch " + kShop + "SelectedButton --watch " + kGun);
  ASSERT_EQ(r.status, 0) << r.output;
  auto a = ReadJson(at("a.json")), b = ReadJson(at("b.json")), c = ReadJson(at("c.json")), d = ReadJson(at("d.json"));
  EXPECT_EQ(a["ui"], (nlohmann::json{"MainScreen", "Controller", "Shop"}));
  EXPECT_TRUE(a["watch"][kShop + "BuyButton"]["active"]);
  EXPECT_EQ(a["watch"][kPrice]["text"], "9000");
  EXPECT_EQ(b["store"]["AvailableCoins"], wallet.buys ? 0 : wallet.coins);
  EXPECT_EQ(b["store"]["GunStatus_10"], wallet.buys ? 1 : 0);
  EXPECT_EQ(b["store"]["SelectedGun"], wallet.buys ? 10 : 1);
  EXPECT_EQ(b["store"]["SelectedCharacter"], 1);
  EXPECT_EQ(b["watch"][kShop + "SelectedButton"]["active"], wallet.buys);
  int buys = 0, refusals = 0;
  for (auto& ev : b["events"]) {
    buys += ev["kind"] == "sfx" && ev["clip"] == "buy";
    refusals += ev["kind"] == "sfx" && ev["clip"] == "no_money";
  }
  EXPECT_EQ(buys, wallet.buys ? 1 : 0);
  EXPECT_EQ(refusals, wallet.buys ? 0 : 1);
  // Closed, the start overlay is back and the level has not started behind the shop
  // (neither by the clicks and drags nor by the jump key).
  EXPECT_EQ(c["ui"], (nlohmann::json{"MainScreen", "Controller"}));
  EXPECT_EQ(c["game"]["state"], "Menu");
  EXPECT_EQ(d["watch"][kGun]["sprite"], wallet.buys ? "gun/10/held" : "gun/1/held");
}

INSTANTIATE_TEST_SUITE_P(Wallets, ShopScenario, ::testing::Values(Wallet{9000, true}, Wallet{8999, false}));

}  // namespace

namespace {

TEST(ShopScenario, FromTheHomeScreenEscapeClosesTheShopWithoutQuitting) {
  TempDir dir("shop_home");
  auto at = [&](const char* name) { return dir / name; };
  auto s = dir.Write("s.txt", "0.5 click ShopButton\n1.0 report " + at("a.json") +
                                  "\n1.2 key Escape down\n1.25 key Escape up\n2.0 report " + at("b.json") + "\n");
  auto r = RunGame("--headless --scene Menu --seconds 2.5 --script " + s + " --data-dir " + (dir / "data") +
                   " --watch /HomeCanvas/Shop/Content/Preview/Body");
  ASSERT_EQ(r.status, 0) << r.output;
  auto a = ReadJson(at("a.json")), b = ReadJson(at("b.json"));
  // The promotion canvas, made by the home screen's slot, is a screen canvas of its own.
  EXPECT_EQ(a["ui"], (nlohmann::json{"WorldChoose", "MainMenu", "Shop", "AppPromo"}));
  // The preview plays character 1's run.
  EXPECT_EQ(a["watch"]["/HomeCanvas/Shop/Content/Preview/Body"]["sprite"].get<std::string>().rfind("char/1/run_", 0), 0u);
  EXPECT_EQ(b["ui"], (nlohmann::json{"WorldChoose", "MainMenu", "AppPromo"}));
  EXPECT_GT(b["time"]["real"].get<double>(), 1.9);  // still running after the Escape
}

}  // namespace
