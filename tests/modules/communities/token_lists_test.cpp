// The portal's token lists over the fake backend: community tokens from the
// communities' metadata (at load, on import, as metadata arrives) and the wallet's
// token groups on the current chains, rebuilt on the token service's events.
#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/utils/token_keys.h"
#include "qml_bridge/token_list_model.h"
#include "records/communities/community_event_args.h"
#include "records/communities/community_events.h"
#include "records/wallet/network_events.h"
#include "services/community_tokens/service.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/token/service.h"
#include "services/token/token_events.h"
#include "tests/modules/communities/communities_fixture.h"

namespace {

using communities_test::CommunitiesModuleTest;
using Json = nlohmann::ordered_json;

const std::string kA = "0x02" + std::string(64, 'a');
const std::string kB = "0x02" + std::string(64, 'b');

// A row as the test reads it: every field, so that a wrong value shows.
std::string rowText(const bridge::TokenListItem& item) {
  return item.key.toStdString() + "|" + item.name.toStdString() + "|" + item.symbol.toStdString() + "|" +
         item.color.toStdString() + "|" + item.icon.toStdString() + "|" + std::to_string(item.category) + "|" +
         item.communityId.toStdString() + "|" + item.supply.toStdString() + "|" +
         (item.infiniteSupply ? "inf" : "fin") + "|" + std::to_string(item.decimals) + "|" +
         std::to_string(item.privilegesLevel);
}
std::vector<std::string> rowsOf(const bridge::TokenListModel& model) {
  std::vector<std::string> rows;
  for (const auto& item : model.items()) rows.push_back(rowText(item));
  return rows;
}

Json metadata(const std::string& symbol, int tokenType, Json addresses, const std::string& name = "",
              const std::string& image = "") {
  return {{"contract_addresses", std::move(addresses)}, {"description", "d"}, {"image", image},
          {"tokenType", tokenType}, {"symbol", symbol}, {"name", name.empty() ? symbol + " name" : name}};
}

Json community(const std::string& id, Json tokensMetadata) {
  return {{"id", id}, {"name", "C" + id.substr(id.size() - 1)}, {"joined", true},
          {"communityTokensMetadata", std::move(tokensMetadata)}};
}

// The community tokens the service keeps: AAA belongs to B only; NFT to A.
Json communityTokenRecords() {
  return Json::array({{{"tokenType", 1}, {"communityId", kB}, {"address", "0xb1"}, {"name", "B's AAA"}, {"symbol", "AAA"},
                       {"supply", "500"}, {"infiniteSupply", false}, {"chainId", 1}, {"deployState", 2},
                       {"privilegesLevel", 1}},
                      {{"tokenType", 2}, {"communityId", kA}, {"address", "0xa1"}, {"name", "NFT"}, {"symbol", "NFT"},
                       {"supply", "7"}, {"infiniteSupply", false}, {"chainId", 1}, {"deployState", 2},
                       {"privilegesLevel", 0}}});
}

// The rows of one community, in list order: the order of communities is the service's table's.
std::vector<std::string> rowsOf(const bridge::TokenListModel& model, const std::string& communityId) {
  std::vector<std::string> rows;
  for (const auto& item : model.items())
    if (item.communityId.toStdString() == communityId) rows.push_back(rowText(item));
  return rows;
}

class TokenListsTest : public CommunitiesModuleTest {
 protected:
  void SetUp() override {
    CommunitiesModuleTest::SetUp();
    fake_backend::script("networks_getFlatEthereumChains",
                         R"([{"chainId":1,"isTest":false,"isActive":true,"enabled":true,"chainName":"Mainnet"},
                             {"chainId":10,"isTest":false,"isActive":true,"enabled":true,"chainName":"Optimism"},
                             {"chainId":5,"isTest":true,"isActive":true,"enabled":true,"chainName":"Goerli"}])");
    networks->init();
    fake_backend::script("zephelext_getAllCommunityTokens", communityTokenRecords().dump());
    communityTokens->getAllCommunityTokensAsync();
    ASSERT_TRUE(runEventsUntil([&] { return communityTokens->communityTokens().size() == 2; }));
    module = std::make_unique<communities::Module>(
        events, sections,
        communities::Module::Services{service, chatService, pool, communityTokens, networks, nullptr, tokens});
    assetsTester = std::make_unique<QAbstractItemModelTester>(&view().tokenListModel());
    collectiblesTester = std::make_unique<QAbstractItemModelTester>(&view().collectiblesListModel());
    module->load();
  }
  void TearDown() override {
    assetsTester.reset();
    collectiblesTester.reset();
    module.reset();
    tokens->destroy();
    communityTokens->destroy();
    CommunitiesModuleTest::TearDown();
  }

  // The community service's start with these communities; waits for the portal to list them.
  void loadCommunities(const Json& list) {
    fake_backend::script("zephelext_communityTags", "[]");
    fake_backend::script("zephelext_communities", list.dump());
    fake_backend::script("zephelext_getCommunitiesSettings", "[]");
    fake_backend::script("zephelext_allNonApprovedCommunitiesRequestsToJoin", "[]");
    fake_backend::script("zephelext_collapsedCommunityCategories", "null");
    bool loaded = false;
    events->once(records::communities::kCommunityDataLoaded, [&](const Args&) { loaded = true; });
    service->init();
    ASSERT_TRUE(runEventsUntil([&] { return loaded; }));
  }
  // The token groups the wallet knows; asked for by the view's slot, ended by the service's event.
  void loadTokenGroups(const Json& walletTokens) {
    fake_backend::script("wallet_getTokensForActiveNetworksMode", walletTokens.dump());
    QSignalSpy loading(&view(), &communities::View::tokenListLoadingChanged);
    view().loadTokenList();
    EXPECT_TRUE(view().property("tokenListLoading").toBool());
    ASSERT_TRUE(runEventsUntil([&] { return !view().property("tokenListLoading").toBool(); }));
    EXPECT_EQ(loading.count(), 2) << "on, then off";
    for (const char* line : {"loadTokenList - setting tokenListLoading to true and fetching",
                             "onAllTokenGroupsLoaded - building tokens from wallet",
                             "onAllTokenGroupsLoaded - setting tokenListLoading to false"})
      EXPECT_TRUE(logged(line)) << line;
  }
  static std::string key(std::int64_t chainId, const std::string& address) {
    return createTokenKey(chainId, address);
  }

  std::shared_ptr<settings::Service> settingsService = std::make_shared<settings::Service>(events);
  std::shared_ptr<network::Service> networks = std::make_shared<network::Service>(events, settingsService);
  std::shared_ptr<token::Service> tokens = std::make_shared<token::Service>(events, pool, networks, settingsService);
  std::shared_ptr<community_tokens::Service> communityTokens = std::make_shared<community_tokens::Service>(
      events, pool, networks, nullptr, tokens, nullptr, nullptr, nullptr, service, nullptr);
  std::unique_ptr<QAbstractItemModelTester> assetsTester;
  std::unique_ptr<QAbstractItemModelTester> collectiblesTester;
};

// Metadata of two communities: assets and collectibles in metadata order, a type that is
// neither skipped, a match found among every community's tokens, an empty contract table.
TEST_F(TokenListsTest, CommunityMetadataFillsTheAssetAndCollectibleListsOnce) {
  loadCommunities(Json::array(
      {community(kA, Json::array({metadata("AAA", 1, {{"10", "0xaa1"}, {"1", "0xaa2"}}, "A coin", "https://i/a.png"),
                                  metadata("NFT", 2, {{"1", "0xa1"}}), metadata("ENS", 5, {{"1", "0xe"}}),
                                  metadata("ZZZ", 1, Json::object())})),
       community(kB, Json::array({metadata("AAA", 1, {{"1", "0xb1"}}, "B coin")}))}));
  // A's AAA takes B's token's supply and level: the match is by symbol over all communities.
  const std::vector<std::string> assetsOfA{"10-0xaa1|A coin|AAA||https://i/a.png|0|" + kA + "|500|fin|18|1",
                                           "|ZZZ name|ZZZ|||0|" + kA + "|1|inf|18|2"};
  const std::vector<std::string> assetsOfB{"1-0xb1|B coin|AAA|||0|" + kB + "|500|fin|18|1"};
  const std::vector<std::string> collectibles{"1-0xa1|NFT name|NFT|||0|" + kA + "|7|fin|0|0"};
  EXPECT_EQ(rowsOf(view().tokenListModel(), kA), assetsOfA);
  EXPECT_EQ(rowsOf(view().tokenListModel(), kB), assetsOfB);
  EXPECT_EQ(view().tokenListModel().items().size(), 3u);
  EXPECT_EQ(rowsOf(view().collectiblesListModel()), collectibles);

  // The community again, as an import brings it: nothing new to add.
  storeCommunity(community(kA, Json::array({metadata("AAA", 1, {{"1", "0xaa2"}}), metadata("NFT", 2, {{"1", "0xa1"}}),
                                            metadata("NEW", 2, {{"1", "0xa9"}})}))
                     .dump());
  EXPECT_EQ(rowsOf(view().tokenListModel(), kA), assetsOfA);
  EXPECT_EQ(view().tokenListModel().items().size(), 3u);
  ASSERT_EQ(view().collectiblesListModel().items().size(), 2u);
  EXPECT_EQ(rowText(view().collectiblesListModel().items()[1]), "1-0xa9|NEW name|NEW|||0|" + kA + "|1|inf|0|2");
}

// Metadata arriving one entry at a time: matched only among that community's tokens.
TEST_F(TokenListsTest, MetadataThatArrivesIsAddedToItsListOnce) {
  struct Case {
    std::string communityId;
    std::string symbol;
    int tokenType;
    std::string asset;        // the row added to the assets, or none
    std::string collectible;  // the row added to the collectibles, or none
  };
  const std::vector<Case> cases{
      // B's token of that symbol belongs to another community: no match for A.
      {kA, "AAA", 1, "|AAA name|AAA|||0|" + kA + "|1|inf|18|2", ""},
      {kB, "AAA", 1, "|AAA name|AAA|||0|" + kB + "|500|fin|18|1", ""},
      {kA, "NFT", 2, "", "|NFT name|NFT|||0|" + kA + "|7|fin|0|0"},
      {kA, "NFT", 2, "", ""},  // already listed
      {kA, "AAA", 1, "", ""},  // already listed
      {kA, "ENS", 5, "", ""},  // neither an asset nor a collectible
  };
  for (const Case& c : cases) {
    const auto assetsBefore = view().tokenListModel().items().size();
    const auto collectiblesBefore = view().collectiblesListModel().items().size();
    records::communities::CommunityTokenMetadataArgs args;
    args.communityId = c.communityId;
    args.tokenMetadata.symbol = c.symbol;
    args.tokenMetadata.name = c.symbol + " name";
    args.tokenMetadata.tokenType = records::wallet::TokenType(c.tokenType);
    events->emitEvent(records::communities::kCommunityTokenMetadataAdded, args);
    const auto expect = [&](const bridge::TokenListModel& model, std::size_t before, const std::string& row) {
      if (row.empty()) {
        EXPECT_EQ(model.items().size(), before) << c.symbol;
        return;
      }
      ASSERT_EQ(model.items().size(), before + 1) << c.symbol;
      EXPECT_EQ(rowText(model.items().back()), row);
    };
    expect(view().tokenListModel(), assetsBefore, c.asset);
    expect(view().collectiblesListModel(), collectiblesBefore, c.collectible);
  }
}

// The wallet's groups on the current chains, then the community rows kept from metadata.
TEST_F(TokenListsTest, TokenGroupsOnTheCurrentChainsRebuildTheAssetList) {
  loadCommunities(Json::array({community(kA, Json::array({metadata("AAA", 1, {{"1", "0xaa"}}),
                                                         metadata("KEEP", 1, {{"1", "0xk"}}),
                                                         metadata("NFT", 2, {{"1", "0xa1"}})}))}));
  const auto token = [](const std::string& group, const std::string& address, std::int64_t chainId,
                        const std::string& symbol, const std::string& communityId = {}) {
    return Json{{"crossChainId", group}, {"address", address}, {"name", symbol + " on " + std::to_string(chainId)},
                {"symbol", symbol}, {"decimals", 6}, {"chainId", chainId},
                {"communityData", {{"id", communityId}, {"name", ""}, {"color", ""}, {"image", ""}}}};
  };
  // Groups come sorted by name: "AAA on 1", "Dai on 1", "Gor on 5", "Usd on 10".
  loadTokenGroups(Json::array({token("usd", "0xu10", 10, "Usd"), token("usd", "0xu5", 5, "Usd"),
                               token("gor", "0xg", 5, "Gor"), token("dai", "0xd1", 1, "Dai"),
                               token("aaa", "0xaa", 1, "AAA", kA), token("aaa", "0xaa10", 10, "AAA"),
                               token("aaa", "0xaa5", 5, "AAA", kB)}));
  const std::vector<std::string> expected{
      // One item per community token on a current chain, none for the group; the
      // level of A's own AAA (none kept: 2).
      key(1, "0xaa") + "|AAA on 1|AAA|||2|" + kA + "|1|inf|6|2",
      "dai|Dai on 1|Dai|||2||1|inf|6|2",
      // A group wholly on a chain that is not current (5 is a test chain) gives nothing.
      "usd|Usd on 10|Usd|||2||1|inf|6|2",
      // The metadata's AAA of A came again from the groups: only KEEP is carried over.
      "1-0xk|KEEP name|KEEP|||0|" + kA + "|1|inf|18|2"};
  std::vector<std::string> rows = rowsOf(view().tokenListModel());
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(view().collectiblesListModel().items().size(), 1u) << "the collectibles are not rebuilt";

  // A rebuild gives the same rows in the same order.
  QSignalSpy reset(&view().tokenListModel(), &QAbstractItemModel::modelReset);
  events->emitEvent(token::kTokensListUpdated, Args());
  EXPECT_EQ(reset.count(), 1);
  EXPECT_EQ(rowsOf(view().tokenListModel()), rows);

  // Chain 10 leaves: its only group goes at the next rebuild.
  fake_backend::script("networks_getFlatEthereumChains",
                       R"([{"chainId":1,"isTest":false,"isActive":true,"enabled":true},
                           {"chainId":10,"isTest":false,"isActive":false,"enabled":true}])");
  networks->fetchNetworks();
  events->emitEvent(records::wallet::kNetworkEnabledUpdated, Args());
  rows.erase(rows.begin() + 2);
  EXPECT_EQ(rowsOf(view().tokenListModel()), rows);

  // Other groups load: their rows replace the wallet part, the community rows stay.
  loadTokenGroups(Json::array({token("eur", "0xe1", 1, "Eur")}));
  EXPECT_EQ(rowsOf(view().tokenListModel()),
            (std::vector<std::string>{"eur|Eur on 1|Eur|||2||1|inf|6|2", rows[0], rows.back()}));
}

}  // namespace
