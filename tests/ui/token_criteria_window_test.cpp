// The token service on the local backend in the logged-in window: after login the
// tokens, prices, market values and details load from the backend's stored figures,
// and a community's token permission resolves its criteria through the service, a
// group key of a known token with its symbol, name, decimals and every chain.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "modules/chat_section/module.h"
#include "modules/chat_section/view.h"
#include "modules/main_module/services.h"
#include "platform/backend/local/token_store.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/token/service.h"
#include "tests/ui/community_window.h"
#include "tests/ui/standin_journal.h"
#include "tests/support/environment.h"

namespace {

using json = nlohmann::ordered_json;
using ui_test::runAction;

// The same id must go into the community action in beforeStart and into openSection, or the
// section under test isn't found.
const QString kHerons = "0x03" + QString(64, '6');
// Chain id, a dash, then the contract address. The second test also passes this one-chain key as a
// permission's key, and it resolves to ETH with 18 decimals.
constexpr const char* kEthOn1 = "1-0x0000000000000000000000000000000000000000";

// Runs the real settings, network and token services inside the community window. The tests read
// results from m_tokens and check the requests behind them in the journal.
class TokenCriteriaWindow : public ui_test::CommunityWindow {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_journalDir.isValid());
    m_journal = m_journalDir.filePath("journal.jsonl").toStdString();
    // Set ahead of the base SetUp, so whatever that starts already finds the journal's path.
    test_env::set("VELTRIX_STANDIN_JOURNAL", m_journal.c_str());
    CommunityWindow::SetUp();
  }
  void TearDown() override {
    // Null when SetUp stopped before addServices ran, as TearDown still runs then. The service is
    // ended before the base tears down, since it was built on the base's m_events and m_pool.
    if (m_tokens) m_tokens->destroy();
    CommunityWindow::TearDown();
    // Cleared so that a later test in this process doesn't inherit a path into a directory that is
    // deleted with this fixture.
    test_env::clear("VELTRIX_STANDIN_JOURNAL");
  }
  void beforeStart() override {
    runAction("community", {{"community",
                             {{"id", kHerons.toStdString()},
                              {"name", "Herons"},
                              {"memberRole", 1},
                              {"chats", {{"general", {{"id", "general"}, {"name", "general"}, {"position", 0}}}}}}}});
    reopen();
  }
  // Each service is initialised before the next one takes it: networks need settings, tokens need
  // both. The fixture keeps the same instances it hands over, so a test sees the state the window
  // works with.
  void addServices(main_module::Services& services) override {
    m_settings = std::make_shared<settings::Service>(m_events);
    m_settings->init();
    m_networks = std::make_shared<network::Service>(m_events, m_settings);
    m_networks->init();
    m_tokens = std::make_shared<token::Service>(m_events, m_pool, m_networks, m_settings);
    m_tokens->init();
    services.settings = m_settings;
    services.network = m_networks;
    services.token = m_tokens;
  }

  // The params of the journal's requests of a method, in order.
  std::vector<json> journalParams(const std::string& method) const { return ui_test::journalParams(m_journal, method); }

  QTemporaryDir m_journalDir;
  std::string m_journal;
  std::shared_ptr<settings::Service> m_settings;
  std::shared_ptr<network::Service> m_networks;
  std::shared_ptr<token::Service> m_tokens;
};

TEST_F(TokenCriteriaWindow, TokensAndTheirFiguresLoadAfterLogin) {
  ASSERT_TRUE(runEventsUntil([&] { return m_tokens->getTokensByGroupKey("usdx").size() == 2; }));
  // Market values and details have separate flags, so both must be down before the figures are
  // compared.
  ASSERT_TRUE(runEventsUntil([&] {
    return !m_tokens->getTokensMarketValuesLoading() && !m_tokens->getTokensDetailsLoading();
  }));
  EXPECT_DOUBLE_EQ(m_tokens->getTokenPrice(kEthOn1), 2000.0);
  EXPECT_GT(m_tokens->getTokenMarketValues(kEthOn1).marketCap, 0.0);
  EXPECT_EQ(m_tokens->getTokenDetails(kEthOn1).assetWebsiteUrl, "https://ethereum.org");
  EXPECT_EQ(m_tokens->getTokenByGroupKeyAndChainId("veltrix", 10)->symbol(), "VLX");
  // The start-up calls, each once.
  EXPECT_EQ(journalParams("wallet_getTokensOfInterestForActiveNetworksMode").size(), 1u);
  EXPECT_EQ(journalParams("wallet_getAllTokens").size(), 1u);
  EXPECT_EQ(journalParams("wallet_isChainSupportedForSwapViaParaswap").size(), 2u);
  ASSERT_EQ(journalParams("wallet_fetchPrices").size(), 1u);
  // The one price request names no token: its first list is empty and the second holds the
  // currency.
  EXPECT_EQ(journalParams("wallet_fetchPrices")[0].dump(), R"([[],["USD"]])");
  // "wallet.token-lists.updated" refreshes with all tokens and reads the token lists.
  m_manager.receiveSignal(R"({"type":"wallet.token-lists.updated","event":{}})");
  // Both waits want exact totals. Start-up already made one wallet_getAllTokens call, so the
  // refresh brings it to 2, while the token lists go from 0 to 1.
  ASSERT_TRUE(runEventsUntil([&] { return journalParams("wallet_getAllTokenLists").size() == 1; }));
  ASSERT_TRUE(runEventsUntil([&] { return journalParams("wallet_getAllTokens").size() == 2; }));
}

TEST_F(TokenCriteriaWindow, APermissionsGroupKeyResolvesToItsTokensOnEveryChain) {
  // The criteria are resolved from the loaded tokens; a key without tokens ends the save in
  // failure, as the last step shows.
  ASSERT_TRUE(runEventsUntil([&] { return m_tokens->getTokensByGroupKey("usdx").size() == 2; }));
  chat_section::Module* section = openSection(kHerons);
  ASSERT_NE(section, nullptr);
  chat_section::View& view = *section->view();
  view.createOrEditCommunityTokenPermission(
      "", 1,
      QString(R"([{"key":"usdx","amount":"5","type":1},{"key":")") + kEthOn1 + R"(","amount":"1","type":0}])", "",
      false);
  ASSERT_TRUE(runEventsUntil([&] { return !journalParams("zephelext_createCommunityTokenPermission").empty(); }));
  // First request, first parameter.
  const json criteria = journalParams("zephelext_createCommunityTokenPermission")[0][0]["tokenCriteria"];
  ASSERT_EQ(criteria.size(), 2u) << criteria.dump();
  EXPECT_EQ(criteria[0]["symbol"], "USDX");
  EXPECT_EQ(criteria[0]["name"], "USDX Dollar");
  EXPECT_EQ(criteria[0]["decimals"], 6);
  // Compared as text, so order counts: ordered_json keeps insertion order, and chain "1" must come
  // before "10".
  EXPECT_EQ(criteria[0]["contract_addresses"].dump(),
            json({{"1", std::string(local_backend::usdxAddress(1))}, {"10", std::string(local_backend::usdxAddress(10))}})
                .dump());
  // The amount arrives as entered; scaled by the 6 decimals it would read 5000000.
  EXPECT_EQ(criteria[0]["amountInWei"], "5");
  EXPECT_EQ(criteria[1]["symbol"], "ETH");
  EXPECT_EQ(criteria[1]["decimals"], 18);
  // A group key no token has ends the save with the creation failure.
  view.createOrEditCommunityTokenPermission("", 1, R"([{"key":"nothing-here","amount":"1","type":1}])", "", false);
  // Read without waiting, because the failure is settled inside the call itself.
  EXPECT_FALSE(view.getPermissionSaveInProgress());
  EXPECT_EQ(view.getErrorSavingPermission(), "Failed to create permission. Please try again.");
  // Still the one request from the first save: the unknown key stopped the second before anything
  // was sent.
  EXPECT_EQ(journalParams("zephelext_createCommunityTokenPermission").size(), 1u);
}

}  // namespace
