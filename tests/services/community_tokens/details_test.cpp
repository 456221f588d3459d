// The details of a community's tokens, read in the background through the fake
// backend: what each token's state holds and which calls it costs, pending burns and
// remote destructions, a remote state that cannot be read, and a failed read, which is
// announced so that nothing waits for it.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "platform/backend/fake/fake_backend.h"
#include "records/community_tokens/community_token_event_args.h"
#include "records/community_tokens/community_token_events.h"
#include "services/community_tokens/service.h"
#include "services/transaction/service.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/core/tasks/run_events.h"

namespace {

using Json = nlohmann::ordered_json;
using community_tokens::CommunityTokensDetailsArgs;
using community_tokens::CommunityTokensDetailsFailedArgs;

// Runs a community token service over the scripted fake backend and keeps the event that ends a
// read, either in loaded or in failed. A test scripts the replies first, then calls load(), which
// starts the read and lets events run until one of the two is set, and then compares the rows,
// requests and log lines. The fake backend is shared between tests, so it is reset on both sides
// of each one. The last test builds a second service and calls it directly, without load().
class TokenDetails : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    fake_backend::reset();
    // The handlers cast without a check, so each event name must stay paired with its own argument
    // type. The arguments are copied, because the reference need not outlive the call.
    events->on(community_tokens::kTokenDetailsLoadedEvent,
               [this](const Args& args) { loaded = static_cast<const CommunityTokensDetailsArgs&>(args); });
    events->on(community_tokens::kTokenDetailsLoadingFailedEvent,
               [this](const Args& args) { failed = static_cast<const CommunityTokensDetailsFailedArgs&>(args); });
  }
  void TearDown() override {
    // Users go before what they use: the service, then the pool that ran its reads, then the
    // replies those reads depend on, with log capture last.
    service->destroy();
    pool->shutdown();
    fake_backend::reset();
    LogCapture::TearDown();
  }
  // The details of the community, or the failure, once either has arrived.
  void load() {
    // A failed ASSERT leaves only load(), not the test that called it, which is why the callers
    // assert loaded or failed again before they dereference it.
    ASSERT_TRUE(service->getCommunityTokensDetailsAsync("0xc"));
    // Waiting for either event lets a failed read end the wait as well. The condition holds at
    // once if a former result is still stored, so a test that loads twice must reset both first.
    ASSERT_TRUE(runEventsUntil([&] { return loaded || failed; }));
  }
  static std::vector<std::string> methods() {
    std::vector<std::string> out;
    for (const std::string& request : fake_backend::requests())
      out.push_back(Json::parse(request).value("method", std::string()));
    return out;
  }
  std::size_t logCount(const std::string& text) const {
    std::size_t count = 0;
    for (const auto& line : consoleLines()) count += line.find(text) != std::string::npos;
    return count;
  }

  // Members are initialised in the order they are declared, so events and pool must stay above the
  // service that is built from them.
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(1);
  std::shared_ptr<community_tokens::Service> service = std::make_shared<community_tokens::Service>(
      events, pool, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  std::optional<CommunityTokensDetailsArgs> loaded;
  std::optional<CommunityTokensDetailsFailedArgs> failed;
};

// Neither token has the deployState 2 of the deployed ones below, so the stored supply is shown
// unchanged as what remains and the backend is not asked about the contracts.
TEST_F(TokenDetails, TokensNotDeployedShowTheirSupplyAndCostNoFurtherCall) {
  fake_backend::script("zephelext_getCommunityTokens",
                       R"([{"address":"0xa","supply":"5","deployState":1,"chainId":1,"name":"A"},
                           {"address":"0xb","supply":"7","deployState":0,"name":"B"}])");
  load();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->communityId, "0xc");
  ASSERT_EQ(loaded->communityTokens.size(), 2u);
  EXPECT_EQ(loaded->communityTokens[0].name, "A");
  EXPECT_EQ(loaded->communityTokens[1].name, "B");
  // Json is an ordered_json, whose objects compare as ordered lists, so the order of the keys
  // counts here as well as their values.
  EXPECT_EQ(loaded->communityTokenJsonItems, Json::parse(R"([
      {"address":"0xa","remainingSupply":"5","burnState":2,"remoteDestructedAddresses":[],"destructedAmount":"0","error":""},
      {"address":"0xb","remainingSupply":"7","burnState":2,"remoteDestructedAddresses":[],"destructedAmount":"0","error":""}])"));
  EXPECT_EQ(methods(), std::vector<std::string>{"zephelext_getCommunityTokens"});
  EXPECT_NE(fake_backend::requests().front().find(R"("params":["0xc"])"), std::string::npos);
}

TEST_F(TokenDetails, DeployedTokensReadTheirPendingBurnsDestructionsAndAmounts) {
  // The first token has a limited supply and tokenType 2, the second an infinite supply and
  // tokenType 1. The scripted answers would serve both, so a 0 below means that the answer was not
  // asked for.
  fake_backend::script("zephelext_getCommunityTokens",
                       R"([{"address":"0xAbc","supply":"10","deployState":2,"chainId":1,"tokenType":2},
                           {"address":"0xdef","supply":"9","deployState":2,"chainId":1,"tokenType":1,"infiniteSupply":true}])");
  fake_backend::script("communitytokens_remainingSupply", R"("4")");
  fake_backend::script("communitytokens_remoteDestructedAmount", R"("3")");
  auto destruct = [](const std::string& address, const char* target) {
    return Json{{"type", "RemoteDestructCollectible"},
                {"additionalData", Json{{"chainId", 1}, {"contractAddress", address}, {"addresses", {target}}}.dump()}};
  };
  const Json pending = Json::array({// The burn's "to" differs only in letter case: still this token's.
                                    Json{{"type", "BurnCommunityToken"}, {"network_id", 1}, {"to", "0xabc"}},
                                    // A destruction's contract address must match exactly; of two, the first counts.
                                    destruct("0xabc", "0xnot"), destruct("0xAbc", "0xh1"), destruct("0xAbc", "0xh2")});
  fake_backend::script("wallet_getPendingTransactions", pending.dump());
  load();
  ASSERT_TRUE(loaded);
  // For 0xAbc the pending burn gives burnState 1, and the supply is the 4 read from the backend,
  // not the stored 10. The destruction for 0xabc is passed over, the first for 0xAbc gives 0xh1,
  // and 0xh2 is not added.
  EXPECT_EQ(loaded->communityTokenJsonItems, Json::parse(R"([
      {"address":"0xAbc","remainingSupply":"4","burnState":1,"remoteDestructedAddresses":["0xh1"],"destructedAmount":"3","error":""},
      {"address":"0xdef","remainingSupply":"0","burnState":2,"remoteDestructedAddresses":[],"destructedAmount":"0","error":""}])"));
  // The infinite supply and the asset's destroyed amount are not asked for.
  EXPECT_EQ(fake_backend::requests("communitytokens_remainingSupply").size(), 1u);
  EXPECT_EQ(fake_backend::requests("communitytokens_remoteDestructedAmount").size(), 1u);
  EXPECT_EQ(fake_backend::requests("wallet_getPendingTransactions").size(), 4u);
}

// A pending destruction whose data cannot be read costs the remote state of every token
// whose scan reaches it: one that matched an earlier destruction keeps its targets.
TEST_F(TokenDetails, AnUnreadablePendingDestructionCostsTheStateOfTheTokensItReaches) {
  fake_backend::script("zephelext_getCommunityTokens",
                       R"([{"address":"0xa","supply":"10","deployState":2,"chainId":1,"tokenType":2},
                           {"address":"0xb","supply":"8","deployState":2,"chainId":1,"tokenType":2}])");
  fake_backend::script("communitytokens_remainingSupply", R"("6")");
  fake_backend::script("communitytokens_remoteDestructedAmount", R"("3")");
  // The scan for 0xa stops at the first entry and never sees the second. The scan for 0xb passes
  // the first, which names another contract, and fails on the second, which has no addresses, so
  // it does not reach the readable 0xh in the third.
  fake_backend::script("wallet_getPendingTransactions",
                       Json::array({Json{{"type", "RemoteDestructCollectible"},
                                         {"additionalData", R"({"chainId":1,"contractAddress":"0xa","addresses":["0xh0"]})"}},
                                    Json{{"type", "RemoteDestructCollectible"},
                                         {"additionalData", R"({"chainId":1,"contractAddress":"0xb"})"}},
                                    Json{{"type", "RemoteDestructCollectible"},
                                         {"additionalData", R"({"chainId":1,"contractAddress":"0xb","addresses":["0xh"]})"}}})
                           .dump());
  load();
  ASSERT_TRUE(loaded);
  // 0xb keeps the supply of 6, which does not depend on the scan, but falls back to no targets and
  // an amount of 0, although 3 is scripted.
  EXPECT_EQ(loaded->communityTokenJsonItems, Json::parse(R"([
      {"address":"0xa","remainingSupply":"6","burnState":2,"remoteDestructedAddresses":["0xh0"],"destructedAmount":"3","error":""},
      {"address":"0xb","remainingSupply":"6","burnState":2,"remoteDestructedAddresses":[],"destructedAmount":"0","error":""}])"));
  EXPECT_EQ(logCount("Remote token state retrieval error"), 1u);
}

// A backend answer that cannot be read costs the token its remote state only.
TEST_F(TokenDetails, ARemoteStateThatCannotBeReadCostsOnlyThatState) {
  fake_backend::script("zephelext_getCommunityTokens",
                       R"([{"address":"0xa","supply":"10","deployState":2,"chainId":1,"tokenType":2},
                           {"address":"0xb","supply":"8","deployState":1,"chainId":1}])");
  fake_backend::script("communitytokens_remainingSupply", R"("6")");
  fake_backend::script("wallet_getPendingTransactions", "[]");
  fake_backend::scriptError("communitytokens_remoteDestructedAmount", -32000, "no chain");
  load();
  ASSERT_TRUE(loaded);
  // The read still ends in loaded and the row's error stays empty; the failure shows only in the
  // log. 0xb is not deployed, so it asks for no remote state and keeps its 8.
  EXPECT_EQ(loaded->communityTokenJsonItems, Json::parse(R"([
      {"address":"0xa","remainingSupply":"6","burnState":2,"remoteDestructedAddresses":[],"destructedAmount":"0","error":""},
      {"address":"0xb","remainingSupply":"8","burnState":2,"remoteDestructedAddresses":[],"destructedAmount":"0","error":""}])"));
  EXPECT_EQ(logCount("Remote token state retrieval error"), 1u);
}

TEST_F(TokenDetails, AFailedReadIsAnnouncedAndLogged) {
  struct Case {
    const char* name;
    void (*script)();
    const char* error;
  };
  const Case cases[] = {
      {"backend error", [] { fake_backend::scriptError("zephelext_getCommunityTokens", -32000, "no db"); },
       "Error getCommunityTokens"},
      {"unreadable reply",
       [] { fake_backend::scriptReply("zephelext_getCommunityTokens", std::string(R"({"jsonrpc":"2.0","id":1,"result")")); },
       "Error getCommunityTokens"},
      {"a token whose supply is no number",
       [] {
         // The first character of "ten" is rejected, which gives the [t] in the message. One such
         // token fails the whole read: the valid 0xb beside it is not delivered either.
         fake_backend::script("zephelext_getCommunityTokens",
                              R"([{"address":"0xa","supply":"ten","deployState":1},{"address":"0xb","supply":"8","deployState":1}])");
       },
       "[t] is not a decimal character"},
  };
  for (const Case& c : cases) {
    // Both results of the case before must go, or load() would return at once and the checks would
    // see the old failure.
    loaded.reset();
    failed.reset();
    c.script();
    load();
    EXPECT_FALSE(loaded) << c.name;
    ASSERT_TRUE(failed) << c.name;
    EXPECT_EQ(failed->communityId, "0xc") << c.name;
    EXPECT_EQ(failed->error.rfind(c.error, 0), 0u) << c.name << ": " << failed->error;
  }
  EXPECT_EQ(logCount("Error getting community tokens details"), 3u);
}

}  // namespace

namespace {

// What the token rows show while transactions are pending: the burn state and the
// targets of a remote destruction, read from the transaction service's pending
// transactions of the token's chain and contract.
TEST_F(TokenDetails, TheBurnStateAndTheDestructionTargetsFollowThePendingTransactions) {
  // The fixture's own service has no transaction service, so these lookups need a second one that
  // does; both share the fixture's events and pool.
  auto transactions = std::make_shared<transaction::Service>(events, pool, nullptr, nullptr, nullptr, nullptr);
  auto tokens = std::make_shared<community_tokens::Service>(events, pool, nullptr, transactions, nullptr, nullptr,
                                                            nullptr, nullptr, nullptr, nullptr);
  const auto destruct = [](std::int64_t chainId, const std::string& address, const char* target) {
    return Json{{"type", "RemoteDestructCollectible"},
                {"network_id", chainId},
                {"additionalData",
                 Json{{"chainId", chainId}, {"contractAddress", address}, {"addresses", {target}}}.dump()}};
  };
  struct Case {
    const char* name;
    Json pending;
    std::uint8_t burnState;
    std::vector<std::string> targets;
  };
  // The rows are read for contract 0xAbc on chain 1. A burn matches by chain and by address in any
  // letter case, a destruction by the exact address, and of two matching destructions the first
  // counts. In the last row additionalData is a bare array that names no contract, so chain and
  // contract come from the transaction's network_id and to.
  const Case cases[] = {
      {"nothing pending", Json::array(), 2, {}},
      {"a burn of this token, its address in other letters, and a destruction of it",
       Json::array({Json{{"type", "BurnCommunityToken"}, {"network_id", 1}, {"to", "0xabc"}}, destruct(1, "0xAbc", "0xh1"),
                    destruct(1, "0xAbc", "0xh2")}),
       1, {"0xh1"}},
      {"a burn and a destruction of the same contract on another chain, a destruction of another case",
       Json::array({Json{{"type", "BurnCommunityToken"}, {"network_id", 10}, {"to", "0xAbc"}}, destruct(10, "0xAbc", "0xh1"),
                    destruct(1, "0xabc", "0xh2")}),
       2, {}},
      {"a transfer to the contract is no burn; a destruction that lists its addresses alone",
       Json::array({Json{{"type", "WalletTransfer"}, {"network_id", 1}, {"to", "0xAbc"}},
                    Json{{"type", "RemoteDestructCollectible"}, {"network_id", 1}, {"to", "0xAbc"},
                         {"additionalData", R"(["0xh3","0xh4"])"}}}),
       2, {"0xh3", "0xh4"}},
  };
  // Each pending transaction as the backend lists it, with its value.
  const auto listed = [](Json pending) {
    for (Json& transaction : pending) transaction["value"] = "0";
    return pending.dump();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake_backend::script("wallet_getPendingTransactions", listed(c.pending));
    EXPECT_EQ(tokens->getCommunityTokenBurnState(1, "0xAbc"), c.burnState);
    EXPECT_EQ(tokens->getRemoteDestructedAddresses(1, "0xAbc"), c.targets);
  }
  // Data that cannot be read is logged, and names no target.
  fake_backend::script("wallet_getPendingTransactions",
                       listed(Json::array({Json{{"type", "RemoteDestructCollectible"}, {"network_id", 1}, {"to", "0xAbc"},
                                                {"additionalData", "not json"}}})));
  // The parse error stays inside the lookup: the caller gets an empty list, the same as when
  // nothing is pending.
  EXPECT_TRUE(tokens->getRemoteDestructedAddresses(1, "0xAbc").empty());
  EXPECT_EQ(logCount("Error getting contract owner"), 1u);
  // TearDown destroys only the fixture's service, so this one must be destroyed here, before the
  // pool is shut down.
  tokens->destroy();
}

}  // namespace
