// The community tokens service between the real transaction service and community
// service over the fake backend: a community whose owner and master tokens may be
// deployed, its stored tokens, the router's route requests as sent, and every fee
// answer, signing request, transaction error and stored deployment the flow emits.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "records/communities/community_events.h"
#include "records/community_tokens/community_token_event_args.h"
#include "records/community_tokens/community_token_events.h"
#include "records/community_tokens/token_transaction.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/community_tokens/service.h"
#include "tests/services/community_tokens/community_key_conversion.h"
#include "services/contacts/service.h"
#include "services/message/service.h"
#include "tests/core/tasks/run_events.h"
#include "tests/services/transaction/transaction_fixture.h"

// Wires the token service to live contacts, chat, message, community and transaction services that
// share one emitter and one thread pool, so a test can follow a deployment from the fee question
// to the signing request. SetUp scripts the backend, loads the two stored tokens and then starts
// recording the events of the flow. A test stores a community through storeCommunity, acts on
// `tokens`, and reads the results back with the helpers, which return what was recorded in order.
inline const std::string kCommunityId = "0x02" + std::string(64, 'c');
inline constexpr const char* kOwnerContract = "0x0000000000000000000000000000000000000a01";
inline constexpr const char* kMasterContract = "0x0000000000000000000000000000000000000a02";

// The community's stored tokens on chain 1: a collectible and an asset.
inline const std::string kStoredTokens = R"([
  {"tokenType":2,"communityId":")" + kCommunityId + R"(","address":"0xC011","name":"Rope","symbol":"RP","supply":"10","chainId":1,"deployState":2,"privilegesLevel":2},
  {"tokenType":1,"communityId":")" + kCommunityId + R"(","address":"0xa55e7","name":"Chalk","symbol":"CH","supply":"1000","chainId":1,"deployState":2,"privilegesLevel":2}])";

// The token service under test is `tokens`; the inherited `service` is a different one and is only
// passed to it. The emitter, pool, networks, settings and currencies also come from the base, so
// its SetUp has to run first and its TearDown last.
class TokenTransactionTest : public TransactionServiceTest {
 protected:
  void SetUp() override {
    TransactionServiceTest::SetUp();
    community_tokens_test::scriptCommunityKeyConversion();
    fake_backend::script("zephelext_getAllCommunityTokens", kStoredTokens);
    // A null result lets the build and send calls end without an error, so a test has to script
    // them only when it wants another answer.
    fake_backend::script("wallet_buildTransactionsFromRoute", "null");
    fake_backend::script("wallet_sendRouterTransactionsWithSignatures", "null");
    tokens->init();
    // Waits for both records of kStoredTokens. A record added there needs this count raised, or
    // the wait is never met.
    ASSERT_TRUE(runEventsUntil([&] { return tokens->communityTokens().size() == 2; }));
    // The type given to keep has to be the one that emitted later asks for under the same event
    // name.
    keep<community_tokens::SigningRequestedArgs>("communityTokens-signingRequested");
    keep<community_tokens::TransactionErrorArgs>("communityTokens-transactionError");
    keep<community_tokens::CommunityTokenDeploymentArgs>("communityTokens-communityTokenDeploymentStored");
    keep<community_tokens::OwnerTokenDeploymentArgs>("communityTokens-ownerTokenDeploymentStored");
  }
  // Users go before what they use: tokens holds communities, communities holds messages and chats,
  // messages holds chats and contacts, and chats holds contacts.
  void TearDown() override {
    tokens->destroy();
    communities->destroy();
    messages->destroy();
    chats->destroy();
    contacts->destroy();
    TransactionServiceTest::TearDown();
  }

  // Stores the community under `name`, its owner and master tokens deployed on chain 1
  // or not yet.
  void storeCommunity(const std::string& name, bool tokensDeployed) {
    nlohmann::ordered_json community{{"id", kCommunityId}, {"name", name}};
    if (tokensDeployed) {
      // The contract address is filed under the chain id as a text key, so {"1": address} means
      // deployed on chain 1.
      const auto permission = [](const char* id, int type, const char* address) {
        return nlohmann::ordered_json{
            {"id", id}, {"type", type}, {"token_criteria", {{{"contract_addresses", {{"1", address}}}}}}};
      };
      // Each permission is keyed by its own id, and its type goes with its contract: 6 with the
      // owner's, 5 with the master's. Without these entries the community has no token contracts.
      community["tokenPermissions"] = {{"po", permission("po", 6, kOwnerContract)},
                                       {"pm", permission("pm", 5, kMasterContract)}};
    }
    // The reply serves one fetch, so each call of storeCommunity brings its own community.
    fake_backend::scriptOnce("zephelext_fetchCommunity", community.dump());
    bool stored = false;
    // Connected before the request, so the event cannot be missed.
    events->once(records::communities::kCommunityDataImported, [&](const Args&) { stored = true; });
    communities->requestCommunityInfo(kCommunityId, false, true, std::chrono::milliseconds(0));
    ASSERT_TRUE(runEventsUntil([&] { return stored; }));
  }

  // Every route request sent, in order.
  static std::vector<nlohmann::ordered_json> routeRequests() {
    std::vector<nlohmann::ordered_json> requests;
    // The parameters are a list whose first entry is the request object; at(0) throws if the list
    // is empty.
    for (const auto& params : paramsOf("wallet_getSuggestedRoutesAsync"))
      requests.push_back(nlohmann::ordered_json::parse(params).at(0));
    return requests;
  }
  // Shared pointers keep the args alive after the emission, so they can be examined at the end of
  // a test.
  std::vector<std::shared_ptr<const transaction::RoutesReadyArgs>> feeAnswers() const {
    return emitted<transaction::RoutesReadyArgs>("suggestedRoutesReady");
  }
  std::vector<std::string> transactionErrors() const {
    std::vector<std::string> errors;
    for (const auto& args : emitted<community_tokens::TransactionErrorArgs>("communityTokens-transactionError"))
      errors.push_back(args->error);
    return errors;
  }
  std::vector<std::string> signingRequests() const {
    std::vector<std::string> hashes;
    for (const auto& args : emitted<community_tokens::SigningRequestedArgs>("communityTokens-signingRequested"))
      hashes.push_back(args->txHash);
    return hashes;
  }

  // Each service is built from the ones above it, so this order has to stay.
  std::shared_ptr<contacts::Service> contacts = std::make_shared<contacts::Service>(events, pool, nullptr, nullptr);
  std::shared_ptr<chat::Service> chats = std::make_shared<chat::Service>(events, pool, contacts);
  std::shared_ptr<message::Service> messages =
      std::make_shared<message::Service>(events, pool, chats, contacts, nullptr, nullptr, nullptr);
  std::shared_ptr<community::Service> communities =
      std::make_shared<community::Service>(events, pool, chats, nullptr, messages);
  // The eighth argument, the activity center, is null here, so ownership notifications cannot be
  // tested on this fixture.
  std::shared_ptr<community_tokens::Service> tokens = std::make_shared<community_tokens::Service>(
      events, pool, networks, transactions, service, settings, nullptr, nullptr, communities, currencies);
};
