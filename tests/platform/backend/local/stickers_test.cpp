// The local backend's sticker market: two seeded packs with PNG images on disk,
// installing (an unknown pack refused), the recents newest first, uninstalling with
// the pack's recents, all kept across a reopening; a sent sticker carries its image.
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
  EXPECT_EQ(result("stickers_install", json::array({1, "2"})), json());
  EXPECT_EQ(result("stickers_install", json::array({1, "1"})), json());
  json installed = result("stickers_installed", json::array());
  ASSERT_EQ(installed.size(), 2u);
  EXPECT_EQ(installed.begin().key(), "2");
  EXPECT_EQ(installed["1"]["status"], 1);
  EXPECT_EQ(result("stickers_market", json::array({1}))[1]["status"], 1);

  const json pack1 = installed["1"]["stickers"], pack2 = installed["2"]["stickers"];
  result("stickers_addRecent", json::array({"1", pack1[0]["hash"]}));
  result("stickers_addRecent", json::array({"2", pack2[1]["hash"]}));
  result("stickers_addRecent", json::array({"1", pack1[0]["hash"]}));
  EXPECT_TRUE(call("stickers_addRecent", json::array({"2", pack1[1]["hash"]})).contains("error"));
  const auto recents = hashesOf(result("stickers_recent", json::array()));
  ASSERT_EQ(recents.size(), 2u);
  EXPECT_EQ(recents[0], pack1[0]["hash"].get<std::string>() + "/1");

  reopen();
  EXPECT_EQ(result("stickers_installed", json::array()).size(), 2u);
  EXPECT_EQ(hashesOf(result("stickers_recent", json::array())), recents);

  EXPECT_EQ(result("stickers_uninstall", json::array({"1"})), json());
  installed = result("stickers_installed", json::array());
  EXPECT_EQ(installed.size(), 1u);
  EXPECT_TRUE(installed.contains("2"));
  EXPECT_EQ(hashesOf(result("stickers_recent", json::array())), (std::vector<std::string>{recents[1]}));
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
