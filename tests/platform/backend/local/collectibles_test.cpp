// The local backend's collectibles: the default account's seeded collectibles in
// pages, their details and socials as wallet events, the kept preferences and asset
// size, and a peer's gift through Echo's "/collectible", announced as an ownership change.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

#include "tests/platform/backend/local/messaging_profile_fixture.h"

namespace {

using namespace local_backend_test;

// Spelled in mixed case on purpose: the owned-collectibles replies give the address back just so,
// while the ownership-change event below carries it in lower case.
const std::string kDefault = "0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed";

class LocalCollectibles : public MessagingProfile {
 protected:
  LocalCollectibles() : MessagingProfile("veltrix-collectibles", "0x" + std::string(64, 'd')) {}
  void SetUp() override {
    MessagingProfile::SetUp();
    // The tests then ask for the collectibles of this same address.
    result("settings_saveSetting", json::array({"address", kDefault}));
  }
  // Empty lists narrow nothing: with this filter the tests get all the seeded collectibles, those
  // with a community and those without.
  static json filter() {
    return {{"collectible_ids", json::array()}, {"community_ids", json::array()},
            {"community_privileges_levels", json::array()}, {"filter_community", 0}};
  }
  json event(const std::string& type) {
    return waitFor("wallet", [&](const json& e) { return e["type"] == type; });
  }
  // Asks for one page and returns it parsed. The call itself answers null; the page follows in a
  // wallet event, as JSON text inside "message", hence the second parse. Earlier signals are
  // dropped first, so that the event of a previous page can't be taken for this one; a test must
  // therefore have read any signal it still needs before it calls this.
  json page(std::int64_t offset, std::int64_t limit, std::int64_t requestId = 2) {
    clearSignals();
    EXPECT_EQ(result("wallet_getOwnedCollectiblesAsync",
                     json::array({requestId, json::array({1, 10}), json::array({kDefault}), filter(), offset, limit, 1,
                                  {{"fetch_type", 0}, {"max_cache_age_seconds", 0}}})),
              json());
    const json done = event("wallet-owned-collectibles-filtering-done");
    EXPECT_EQ(done["requestId"], requestId);
    EXPECT_EQ(done["accounts"], json::array({kDefault}));
    return done.is_object() ? json::parse(done["message"].get<std::string>()) : json();
  }
  // Keeps the page's order, so comparing the result checks the order as well as the names.
  static std::vector<std::string> names(const json& page) {
    std::vector<std::string> out;
    for (const auto& c : page["collectibles"]) out.push_back(c["collectible_data"]["name"]);
    return out;
  }
};

TEST_F(LocalCollectibles, TheSeededCollectiblesComeInThePageAsked) {
  const json all = page(0, 50);
  EXPECT_EQ(names(all), (std::vector<std::string>{"Ape #1", "Ape #2", "Founder Badge"}));
  EXPECT_EQ(all["offset"], 0);
  // Three collectibles fit in a limit of 50, so nothing is left for a further page.
  EXPECT_EQ(all["hasMore"], false);
  EXPECT_EQ(all["errorCode"], 1);
  // Chain ids are numbers in the request but text as the keys of this object; both chains asked
  // for have an entry.
  EXPECT_EQ(all["ownershipStatus"][kDefault]["1"]["state"], 1);
  EXPECT_EQ(all["ownershipStatus"][kDefault]["10"]["state"], 1);
  const json& ape = all["collectibles"][0];
  EXPECT_EQ(ape["data_type"], 1);
  EXPECT_EQ(ape["collection_data"]["name"], "Veltrix Apes");
  EXPECT_EQ(ape["collectible_data"]["traits"].size(), 2u);
  EXPECT_TRUE(ape["collectible_data"]["image_url"].get<std::string>().starts_with("file:///"));
  EXPECT_EQ(ape["ownership"][0]["address"], kDefault);
  EXPECT_EQ(all["collectibles"][2]["community_data"]["name"], "Veltrix Club");

  // Offset 1 skips "Ape #1" and limit 1 takes "Ape #2"; "Founder Badge" is still to come, so
  // hasMore is true.
  const json second = page(1, 1, 1);
  EXPECT_EQ(names(second), (std::vector<std::string>{"Ape #2"}));
  EXPECT_EQ(second["offset"], 1);
  EXPECT_EQ(second["hasMore"], true);
  // Text stands where the list of chains belongs, which is answered with JSON-RPC's code for
  // invalid parameters.
  EXPECT_EQ(call("wallet_getOwnedCollectiblesAsync", json::array({2, "x"}))["error"]["code"], -32602);
}

// The permission bits of the path itself, a symbolic link not being followed. A path that can't be
// read gives 0, which equals neither mode expected below, so a missing file fails the check.
unsigned modeOf(const std::filesystem::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The pictures are the owner's alone, as the database beside them: made so under a
// umask that opens new files to everyone, and closed again where a folder made open
// by `chmod -R go+rX` holds them.
TEST_F(LocalCollectibles, ThePicturesAreTheOwnersAloneAlsoWhenFoundOpen) {
  // With 022 a plainly created file would get 0644 and a folder 0755, so the modes checked below
  // can't come from a strict umask of whoever runs the test. The umask belongs to the whole
  // process and is put back right after the page.
  const mode_t before = ::umask(022);
  const json all = page(0, 50);
  ::umask(before);
  const std::string url = all["collectibles"][0]["collectible_data"]["image_url"];
  const std::filesystem::path picture = url.substr(std::string("file://").size());
  const std::filesystem::path folder = picture.parent_path();
  std::ifstream in(picture, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  EXPECT_TRUE(bytes.starts_with("P6\n128 128\n255\n")) << bytes.substr(0, 20);
  // A binary PPM: 15 bytes of header, then three bytes for each of 128 by 128 pixels, 49167 in
  // all.
  EXPECT_EQ(bytes.size(), std::string("P6\n128 128\n255\n").size() + 128u * 128u * 3u);
  EXPECT_EQ(modeOf(folder), 0700u);
  EXPECT_EQ(modeOf(picture), 0600u);

  ::chmod(folder.c_str(), 0755);
  for (const auto& entry : std::filesystem::directory_iterator(folder)) ::chmod(entry.path().c_str(), 0644);
  // Asking for the page again is what closes the folder and its files.
  page(0, 50, 3);
  EXPECT_EQ(modeOf(folder), 0700u);
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    EXPECT_EQ(modeOf(entry.path()), 0600u) << entry.path();
}

TEST_F(LocalCollectibles, DetailsSocialsAndKeptPreferences) {
  page(0, 50);
  clearSignals();
  // A collectible is named by its contract and its token together; the token is text, not a
  // number.
  const json id = {{"contractID", {{"chainID", 1}, {"address", "0xa9e5000000000000000000000000000000000001"}}},
                   {"tokenID", "2"}};
  EXPECT_EQ(result("wallet_getCollectiblesByUniqueIDAsync", json::array({0, json::array({id}), 2})), json());
  const json details = event("wallet-get-collectibles-details-done");
  EXPECT_EQ(details["requestId"], 0);
  const json message = json::parse(details["message"].get<std::string>());
  ASSERT_EQ(message["collectibles"].size(), 1u);
  EXPECT_EQ(message["collectibles"][0]["collectible_data"]["name"], "Ape #2");
  // The 2 that ended the request's parameters, where the pages ask with 1.
  EXPECT_EQ(message["collectibles"][0]["data_type"], 2);
  EXPECT_EQ(message["errorCode"], 1);

  EXPECT_EQ(result("wallet_fetchCollectionSocialsAsync", json::array({id["contractID"]})), json());
  const json socials = json::parse(event("wallet-get-collection-socials-done")["message"].get<std::string>());
  EXPECT_EQ(socials["socials"]["twitter_handle"], "veltrixapes");
  // This request carries no request id; the contract in the answer tells which collection it is
  // for.
  EXPECT_EQ(socials["id"], id["contractID"]);

  EXPECT_EQ(result("accounts_getCollectiblePreferences", json::array()), json::array());
  const json preferences = json::array({{{"type", 1}, {"key", "1-0xa9e5-1"}, {"position", 0}, {"visible", false}}});
  EXPECT_EQ(result("accounts_updateCollectiblePreferences", json::array({preferences})), json());
  EXPECT_EQ(result("wallet_setMaxCollectibleAssetSize", json::array({10485760})), json());
  // Opening the profile again shows that the preferences were stored with it and not just held in
  // memory.
  reopen();
  EXPECT_EQ(result("accounts_getCollectiblePreferences", json::array()), preferences);
}

TEST_F(LocalCollectibles, APeersGiftIsAnnouncedAndListed) {
  page(0, 50);
  clearSignals();
  result("chat_createOneToOneChat", json::array({"", m_echo, ""}));
  // Nova is the peer, "Comet" the collectible's name, and the remaining words, "Star Gifts", the
  // collection's.
  result("zephelext_sendChatMessage", json::array({{{"chatId", m_echo}, {"text", "/collectible Nova Comet Star Gifts"}}}));
  const json change = event("wallet-collectibles-ownership-update-finished");
  ASSERT_TRUE(change.is_object());
  EXPECT_EQ(change["chainId"], 1);
  EXPECT_EQ(change["accounts"][0], "0x5aaeb6053f3e94c9b9a09f33669435e7ef1beaed");
  const json added = json::parse(change["message"].get<std::string>());
  ASSERT_EQ(added["added"].size(), 1u);
  EXPECT_TRUE(added["removed"].empty());
  const json all = page(0, 50);
  // The gift comes after the seeded collectibles, hence index 3 below.
  EXPECT_EQ(names(all), (std::vector<std::string>{"Ape #1", "Ape #2", "Founder Badge", "Comet"}));
  EXPECT_EQ(all["collectibles"][3]["collection_data"]["name"], "Star Gifts");
  // The id announced is the one listed, so a client can find the new collectible by it.
  EXPECT_EQ(all["collectibles"][3]["id"], added["added"][0]);
}

}  // namespace
