// The local backend's sticker market: two seeded packs with PNG images on disk,
// installing (an unknown pack, or a priced one not bought, refused), the recents
// newest first, uninstalling with the pack's recents, all kept across a reopening; a
// sent sticker carries its image; the router prices only a purchase of a priced pack
// paid in full in the Veltrix token to the market.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/platform/backend/local/messaging_profile_fixture.h"

namespace {

using namespace local_backend_test;

class LocalStickers : public MessagingProfile {
 protected:
  LocalStickers() : MessagingProfile("veltrix-stickers", "0x" + std::string(64, '7')) {}
  static std::vector<std::string> hashesOf(const json& stickers) {
    std::vector<std::string> hashes;
    for (const auto& s : stickers) hashes.push_back(s["hash"].get<std::string>() + "/" + s["packID"].get<std::string>());
    return hashes;
  }
};

TEST_F(LocalStickers, TheMarketHasTwoPacksWithImagesOnDisk) {
  const json market = result("stickers_market", json::array({1}));
  ASSERT_EQ(market.size(), 2u);
  EXPECT_EQ(market[0]["id"], "1");
  EXPECT_EQ(market[1]["id"], "2");
  for (const auto& pack : market) {
    EXPECT_EQ(pack["status"], 0);
    EXPECT_TRUE(pack["price"].is_string());
    ASSERT_EQ(pack["stickers"].size(), 3u);
    for (const auto& sticker : pack["stickers"]) {
      EXPECT_EQ(sticker["packID"], pack["id"]);
      const std::string url = sticker["url"];
      ASSERT_TRUE(url.starts_with("file://") && url.ends_with("?v=1")) << url;
      const std::string path = url.substr(7, url.size() - 11);
      std::ifstream png(path, std::ios::binary);
      char magic[8] = {};
      png.read(magic, 8);
      EXPECT_EQ(std::string(magic + 1, 3), "PNG") << path;
    }
  }
  EXPECT_EQ(result("stickers_pending", json::array()), json::object());
  const std::string address = result("stickers_stickerMarketAddress", json::array({1}));
  EXPECT_EQ(address.size(), 42u);
  EXPECT_EQ(address.substr(0, 2), "0x");
}

TEST_F(LocalStickers, InstalledPacksAndRecentsStayAndGoWithTheirPack) {
  EXPECT_EQ(result("stickers_installed", json::array()), json::object());
  EXPECT_TRUE(call("stickers_install", json::array({1, "9"})).contains("error"));
  // The priced pack goes in only once it is bought.
  EXPECT_TRUE(call("stickers_install", json::array({1, "2"})).contains("error"));
  EXPECT_EQ(result("stickers_install", json::array({1, "1"})), json());
  json installed = result("stickers_installed", json::array());
  ASSERT_EQ(installed.size(), 1u);
  EXPECT_EQ(installed["1"]["status"], 1);
  EXPECT_EQ(result("stickers_market", json::array({1}))[0]["status"], 1);
  EXPECT_EQ(result("stickers_market", json::array({1}))[1]["status"], 0);

  const json pack1 = installed["1"]["stickers"];
  const json pack2 = result("stickers_market", json::array({1}))[1]["stickers"];
  result("stickers_addRecent", json::array({"1", pack1[0]["hash"]}));
  result("stickers_addRecent", json::array({"2", pack2[1]["hash"]}));
  result("stickers_addRecent", json::array({"1", pack1[0]["hash"]}));
  EXPECT_TRUE(call("stickers_addRecent", json::array({"2", pack1[1]["hash"]})).contains("error"));
  const auto recents = hashesOf(result("stickers_recent", json::array()));
  ASSERT_EQ(recents.size(), 2u);
  EXPECT_EQ(recents[0], pack1[0]["hash"].get<std::string>() + "/1");

  reopen();
  EXPECT_EQ(result("stickers_installed", json::array()).size(), 1u);
  EXPECT_EQ(hashesOf(result("stickers_recent", json::array())), recents);

  EXPECT_EQ(result("stickers_uninstall", json::array({"1"})), json());
  EXPECT_EQ(result("stickers_installed", json::array()), json::object());
  EXPECT_EQ(hashesOf(result("stickers_recent", json::array())), (std::vector<std::string>{recents[1]}));
}

// The route of a purchase: the priced pack (its id in hexadecimal), its whole price
// in VLX, to the market.
// Anything else is refused; a purchase that fits is priced (its route answered as a
// signal, here one that finds no funds, as this profile holds no account).
TEST_F(LocalStickers, ThePurchaseRouteNamesAPricedPackPaidInFullToTheMarket) {
  const std::string market = result("stickers_stickerMarketAddress", json::array({1}));
  const std::string vlx = "veltrix";
  const std::string price = "0x4563918244f40000";  // 5 VLX
  auto input = [&](const char* uuid, const char* pack, const std::string& amount, const std::string& token,
                   const std::string& to) {
    return json{{"uuid", uuid}, {"sendType", 4},  {"addrFrom", "0x5aaeb6053f3e94c9b9a09f33669435e7ef1beaed"},
                {"addrTo", to}, {"fromChainID", 1}, {"toChainID", 1}, {"amountIn", amount}, {"tokenKey", token},
                {"packID", pack}};
  };
  const json refused[] = {
      input("s1", "0x9", price, vlx, market),             // no such pack
      input("s2", "0x1", "0x0", vlx, market),             // a free pack is installed, not bought
      input("s3", "0x2", "0x1", vlx, market),             // less than the price
      input("s4", "0x2", price, "eth-native", market),    // not the market's token
      input("s5", "0x2", price, vlx, "0x" + std::string(40, '1')),  // not the market
      input("s6", "", price, vlx, market),                // no pack at all
      input("s7", "2", price, vlx, market),               // the id not in hexadecimal
  };
  for (const json& request : refused)
    EXPECT_TRUE(call("wallet_getSuggestedRoutesAsync", json::array({request})).contains("error")) << request.dump();
  EXPECT_FALSE(call("wallet_getSuggestedRoutesAsync", json::array({input("s8", "0x2", price, vlx, market)})).contains("error"));
}

TEST_F(LocalStickers, ASentStickerCarriesItsImage) {
  const json sticker = result("stickers_market", json::array({1}))[0]["stickers"][2];
  const json sent = result("zephelext_sendChatMessage",
                           json::array({{{"chatId", quietChat()}, {"text", "You can see a nice sticker here!"},
                                         {"contentType", 2}, {"sticker", {{"hash", sticker["hash"]}, {"pack", 1}}}}}));
  const json message = sent["messages"][0];
  EXPECT_EQ(message["contentType"], 2);
  EXPECT_EQ(message["sticker"], (json{{"hash", sticker["hash"]}, {"pack", 1}, {"url", sticker["url"]}}));
}

}  // namespace
