// Deploying a community's tokens on the local backend, through the community tokens
// service, the transaction service and the community service of the program: the
// owner of a new community deploys its owner and master tokens at no fee, signing by
// password; they are stored, reach deploy state 2 under their contracts, and the
// community gains their permissions; then a collectible deployed the same way reaches
// deploy state 2, and an airdrop of it to the user's own account is reported received
// and held there; a burn of more than is left to mint fails, one within it lowers the
// supply.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>

#include "core/events/event_emitter.h"
#include "core/rpc/rpc_core.h"
#include "core/signals/signal_receivers.h"
#include "core/tasks/thread_pool.h"
#include "records/communities/community_dto.h"
#include "records/communities/community_events.h"
#include "records/community_tokens/community_token_event_args.h"
#include "records/community_tokens/community_token_events.h"
#include "records/signals/signal_events.h"
#include "records/signals/wallet_signal.h"
#include "records/community_tokens/token_transaction.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/community_tokens/service.h"
#include "services/contacts/service.h"
#include "services/currency/service.h"
#include "services/message/service.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/signals/signals_manager.h"
#include "services/token/service.h"
#include "services/transaction/route_suggestion.h"
#include "services/transaction/service.h"
#include "services/transaction/transaction_args.h"
#include "services/wallet_common/currency_amount.h"
#include "tests/core/tasks/run_events.h"
#include "tests/platform/backend/local/birds_community.h"
#include "tests/support/restored_profile.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

// Written in lower case throughout, since the tests compare it as plain text with the receiving
// account of the wallet signal and use it as a key into the balance answers.
const std::string kAccount0 = "0x9858effd232b4033e47d90003d41ec34ecaeda94";

// Brings the services up on a restored profile holding one new community. Handlers subscribed in
// SetUp copy each outcome into a member, so a test starts an action, runs events until that member
// is filled, then checks it.
class TokenDeploymentRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps apart the directories of test processes running at the same time; the
    // removal after it clears what an earlier process with the same id may have left behind.
    m_dir = fs::temp_directory_path() / ("veltrix-token-deployment-road-" + std::to_string(::getpid()));
    fs::remove_all(m_dir);
    restored_profile::restore(m_dir);
    // A fatal assertion inside restore only returns from restore, so without this check the setup
    // would go on with no usable profile.
    if (HasFatalFailure()) return;
    installBackendCallbacks();
    // Backend signals reach the manager from here on, and it shares its emitter with the services.
    // This comes before the community is created, so signals of the creation already have a
    // receiver.
    setSignalReceivers(&manager, nullptr);
    const json created =
        callPrivateRPC("zephelext_createCommunity", json::array({local_backend_test::birdsCommunityRequest()})).result;
    // The id is taken from the creation's answer, as each later call names the community by it.
    m_community = created["communities"][0]["id"].get<std::string>();

    records::settings::SettingsDto dto;
    dto.currency = "usd";
    settingsService->setSettings(std::move(dto));
    // The services are started in the order they depend on each other: the community tokens
    // service is built from the four before it and so comes last.
    network->init();
    tokens->init();
    transactions->init();
    communities->init();
    communityTokens->init();
    bool imported = false;
    // Subscribed before the request below, so that an import finishing early is not missed and the
    // wait does not run out.
    events->once(records::communities::kCommunityDataImported, [&](const Args&) { imported = true; });
    communities->requestCommunityInfo(m_community, false, true, std::chrono::milliseconds(0));
    // A failure here ends SetUp, and googletest then skips the test body but still runs TearDown.
    ASSERT_TRUE(runEventsUntil([&] { return imported; }));

    // Answers pile up instead of replacing each other; signAndSend looks at the last one and tells
    // by its uuid whether it is the one asked for.
    events->on(transaction::kSuggestedRoutesReadyEvent,
               [this](const transaction::RoutesReadyArgs& args) { answers.push_back(args); });
    // The signature is only kept here. It goes back to the service from signAndSend, outside this
    // handler, once the wait there sees it.
    events->on(community_tokens::kSigningRequestedEvent, [this](const community_tokens::SigningRequestedArgs& args) {
      // The window's password prompt: the hash signed by the account's key.
      const auto [signature, error] = transactions->signMessage(args.address, hashPassword("pw"), args.txHash);
      EXPECT_EQ(error, "");
      pendingSignature = signature;
    });
    // An error recorded here ends the wait for a signature in signAndSend, so the failure shows
    // its own text and not a bare timeout.
    events->on(community_tokens::kTransactionErrorEvent,
               [this](const community_tokens::TransactionErrorArgs& args) { errors.push_back(args.error); });
    // This and the handlers below overwrite the previous outcome, so a test waiting for a second
    // outcome of the same kind has to reset the member first.
    events->on(community_tokens::kOwnerTokenDeployStatusEvent,
               [this](const community_tokens::OwnerTokenDeployedStatusArgs& args) { ownerStatus = args; });
    events->on(community_tokens::kTokenDeployStatusEvent,
               [this](const community_tokens::CommunityTokenDeployedStatusArgs& args) { tokenStatus = args; });
    events->on(community_tokens::kOwnerTokenDeploymentStoredEvent,
               [this](const community_tokens::OwnerTokenDeploymentArgs& args) { ownerStored = args; });
    events->on(community_tokens::kTokenDeploymentStoredEvent,
               [this](const community_tokens::CommunityTokenDeploymentArgs& args) { tokenStored = args; });
    events->on(community_tokens::kAirdropStatusEvent,
               [this](const community_tokens::AirdropArgs& args) { airdropStatus = int(args.status); });
    // The token record is copied with the status, so the supply can be checked as the event
    // reported it, apart from what the service holds.
    events->on(community_tokens::kTokenBurnStatusEvent, [this](const community_tokens::RemoteDestructArgs& args) {
      burnStatus = int(args.status);
      burnt = args.communityToken;
    });
    // Wallet signals of other types pass through here too and are ignored. The check for an empty
    // account list is needed because front() requires at least one element.
    events->on(signal_records::kWalletSignal, [this](const signal_records::WalletSignal& signal) {
      if (signal.eventType == "wallet-community-token-received" && !signal.accounts.empty())
        received = signal.accounts.front();
    });
  }
  // Signals are cut off first, so none arrives at a service being destroyed. Services go before
  // those they were built from, then the pool, then the login; the directory is removed last, when
  // the profile stored in it is logged out.
  void TearDown() override {
    setSignalReceivers(nullptr, nullptr);
    communityTokens->destroy();
    communities->destroy();
    messages->destroy();
    chats->destroy();
    contacts->destroy();
    transactions->destroy();
    tokens->destroy();
    pool->shutdown();
    restored_profile::take(Logout());
    startup::releaseProcessState();
    fs::remove_all(m_dir);
  }

  // Waits for the fee answer of `uuid`, then signs and sends it as the window does.
  void signAndSend(const std::string& uuid) {
    // Comparing the uuid matters from the second call on: when "rope" is asked for, the last
    // answer is still the one for "owner", and a check for any answer at all would pass at once.
    ASSERT_TRUE(runEventsUntil([&] { return !answers.empty() && answers.back().uuid == uuid; })) << uuid;
    ASSERT_EQ(answers.back().errCode, "") << answers.back().errDescription;
    ASSERT_TRUE(answers.back().totalNative);
    // The local backend charges nothing, so the native total is exactly zero and can be compared
    // without a tolerance.
    EXPECT_EQ(answers.back().totalNative->amount(), 0.0);
    // This leads to the signing request, whose handler in SetUp fills pendingSignature while
    // events run below.
    communityTokens->authenticateAndTransfer();
    ASSERT_TRUE(runEventsUntil([&] { return !pendingSignature.empty() || !errors.empty(); }));
    // The list is not cleared between calls, so an error reported late by an earlier step of the
    // same test also stops here.
    ASSERT_TRUE(errors.empty()) << errors.front();
    // Copied and cleared before it is handed over. If the old signature stayed, the next call's
    // wait would end at once and send it for a different hash.
    const std::string signature = pendingSignature;
    pendingSignature.clear();
    // Returns without waiting for the transaction; the caller waits for the outcome event that
    // fits its action.
    communityTokens->onSigningResult(signature);
  }

  // The owner and master tokens of the community, deployed and stored.
  void deployOwnerTokens() {
    // The short form for tests that need the owner tokens only as a starting point. Its assertions
    // return from this helper alone, so the caller has to check HasFatalFailure before going on.
    communityTokens->computeDeployTokenOwnerFee("owner", m_community, kAccount0, "", "", "", "", "", "", 1, "", "0x04");
    signAndSend("owner");
    ASSERT_TRUE(runEventsUntil([&] { return ownerStatus.has_value(); }));
    ASSERT_EQ(ownerStatus->deployState, 2);
    // The community's update with the owner and master permissions comes as a signal of
    // its own after the outcome: a deployment of the community's tokens needs it.
    ASSERT_TRUE(runEventsUntil([&] { return communityTokens->getOwnerAndMasterTokenAddresses(m_community, 1).isDeployed; }));
  }
  // The balance entry of the token in the account's wallet balances; null when none.
  static json walletBalance(const std::string& account, const std::string& contract) {
    // The answer is an object keyed by account, each holding a list of token entries.
    const json balances = callPrivateRPC("wallet_fetchOrGetCachedWalletBalances", json::array({json::array({account}), true})).result;
    const auto of = balances.find(account);
    // An account missing from the answer gives null just as a missing token does, so callers need
    // only test is_null().
    if (of == balances.end()) return json();
    // Addresses are compared as exact text, so the contract must be spelled as the backend spells
    // it.
    for (const json& entry : *of)
      if (entry.value("tokenAddress", "") == contract) return entry;
    return json();
  }
  // Looks the contract up in the wallet's token list instead of its balances: a token can be
  // listed whether or not an account holds it. Gives null when no entry has the address.
  static json listedToken(const std::string& contract) {
    const json tokens = callPrivateRPC("wallet_getTokensForActiveNetworksMode", json::array()).result;
    for (const json& token : tokens)
      if (token.value("address", "") == contract) return token;
    return json();
  }

  fs::path m_dir;
  std::string m_community;
  // From here on the order of declaration matters. Members are initialised top to bottom, and each
  // service is handed pointers made above it; moved above one of them, a service would be built
  // from a pointer not yet constructed.
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(2);
  SignalsManager manager{events};
  std::shared_ptr<settings::Service> settingsService = std::make_shared<settings::Service>(events);
  std::shared_ptr<network::Service> network = std::make_shared<network::Service>(events, settingsService);
  std::shared_ptr<token::Service> tokens = std::make_shared<token::Service>(events, pool, network, settingsService);
  std::shared_ptr<currency::Service> currencies =
      std::make_shared<currency::Service>(events, pool, tokens, settingsService);
  std::shared_ptr<transaction::Service> transactions =
      std::make_shared<transaction::Service>(events, pool, currencies, network, settingsService, tokens);
  std::shared_ptr<contacts::Service> contacts = std::make_shared<contacts::Service>(events, pool, nullptr, nullptr);
  std::shared_ptr<chat::Service> chats = std::make_shared<chat::Service>(events, pool, contacts);
  std::shared_ptr<message::Service> messages =
      std::make_shared<message::Service>(events, pool, chats, contacts, nullptr, nullptr, nullptr);
  std::shared_ptr<community::Service> communities =
      std::make_shared<community::Service>(events, pool, chats, nullptr, messages);
  std::shared_ptr<community_tokens::Service> communityTokens = std::make_shared<community_tokens::Service>(
      events, pool, network, transactions, tokens, settingsService, nullptr, nullptr, communities, currencies);

  // These members are filled by the handlers of SetUp while runEventsUntil runs, and the tests
  // read them afterwards.
  std::vector<transaction::RoutesReadyArgs> answers;
  std::string pendingSignature;
  std::vector<std::string> errors;
  // An empty optional means that the outcome has not arrived yet, which is what the waits test
  // for.
  std::optional<community_tokens::OwnerTokenDeployedStatusArgs> ownerStatus;
  std::optional<community_tokens::CommunityTokenDeployedStatusArgs> tokenStatus;
  std::optional<community_tokens::OwnerTokenDeploymentArgs> ownerStored;
  std::optional<community_tokens::CommunityTokenDeploymentArgs> tokenStored;
  std::optional<int> airdropStatus;
  std::optional<int> burnStatus;
  // Written together with burnStatus, so it means something only once that has a value.
  community_tokens::CommunityTokenDto burnt;
  // Empty until a signal of a received community token names an account.
  std::string received;
};

TEST_F(TokenDeploymentRoad, OwnerTokensThenACollectibleAreDeployedAirdroppedAndBurnt) {
  const std::regex address("0x[0-9a-f]{40}");
  // The steps are spelled out instead of calling deployOwnerTokens, because this test also checks
  // the stored record that comes before the deployment's outcome.
  communityTokens->computeDeployTokenOwnerFee("owner", m_community, kAccount0, "", "", "", "", "", "", 1, "", "0x04");
  signAndSend("owner");
  ASSERT_TRUE(runEventsUntil([&] { return ownerStored.has_value(); }));
  EXPECT_EQ(ownerStored->error, "");
  EXPECT_EQ(ownerStored->ownerToken.symbol, "OWNBIR");
  // The record is stored in state 1 while the transaction is still open; the status event awaited
  // next brings state 2.
  EXPECT_EQ(ownerStored->ownerToken.deployState, 1);
  ASSERT_TRUE(runEventsUntil([&] { return ownerStatus.has_value(); }));
  EXPECT_EQ(ownerStatus->deployState, 2);
  EXPECT_EQ(ownerStatus->communityId, m_community);
  EXPECT_TRUE(std::regex_match(ownerStatus->ownerContractAddress, address)) << ownerStatus->ownerContractAddress;
  EXPECT_TRUE(std::regex_match(ownerStatus->masterContractAddress, address)) << ownerStatus->masterContractAddress;
  // The community names both contracts in its token-owner and token-master permissions.
  ASSERT_TRUE(runEventsUntil([&] { return communityTokens->getOwnerAndMasterTokenAddresses(m_community, 1).isDeployed; }));
  // The address read from the community has to be the one the status event gave, so the permission
  // refers to the contract really deployed.
  EXPECT_EQ(communityTokens->getOwnerAndMasterTokenAddresses(m_community, 1).ownerTokenAddress,
            ownerStatus->ownerContractAddress);
  // The service's own record, looked up by chain and contract, must have moved on from state 1 as
  // well, not just the event's copy.
  EXPECT_EQ(communityTokens->getCommunityTokenBy(1, ownerStatus->ownerContractAddress).deployState, 2);

  // The supply of "10" is what the later numbers rest on: the airdrop mints 2, which leaves 10 - 2
  // = 8 that can still be burnt.
  communityTokens->computeDeployCollectiblesFee("rope", m_community, kAccount0, "Rope", "RP", "Knots", "10", false,
                                                true, true, 1, "");
  signAndSend("rope");
  ASSERT_TRUE(runEventsUntil([&] { return tokenStored.has_value(); }));
  EXPECT_EQ(tokenStored->error, "");
  ASSERT_TRUE(runEventsUntil([&] { return tokenStatus.has_value(); }));
  EXPECT_EQ(tokenStatus->deployState, 2);
  // The contract address is already known when the record is stored and must not change by the
  // time it is deployed.
  EXPECT_EQ(tokenStatus->contractAddress, tokenStored->communityToken.address);
  EXPECT_TRUE(std::regex_match(tokenStatus->contractAddress, address)) << tokenStatus->contractAddress;
  EXPECT_EQ(communityTokens->getCommunityTokenBy(1, tokenStatus->contractAddress).deployState, 2);
  // The community lists the three tokens' metadata, the collectible's last.
  ASSERT_TRUE(runEventsUntil([&] {
    const auto community = communities->getCommunityById(m_community);
    return community && community->communityTokensMetadata.size() == 3;
  }));
  const auto metadata = communities->getCommunityById(m_community)->communityTokensMetadata;
  EXPECT_EQ(metadata[0].symbol, "OWNBIR");
  EXPECT_EQ(metadata[1].symbol, "TMBIR");
  EXPECT_EQ(metadata[2].symbol, "RP");
  // The addresses are kept by chain id, so 1 selects the contract on the chain deployed to.
  EXPECT_EQ(metadata[2].contractAddresses.find(1)->second, tokenStatus->contractAddress);

  // Loaded again, the backend keeps the deployed records.
  const json stored = callPrivateRPC("zephelext_getAllCommunityTokens", json::array()).result;
  ASSERT_EQ(stored.size(), 3u);
  for (const json& token : stored) EXPECT_EQ(token["deployState"], 2) << token.dump();

  // A token's unique key is its chain id, an underscore and its contract address, as in "1_0x...".
  const std::string key = "1_" + tokenStatus->contractAddress;
  // The raw string pieces join into two JSON texts: [{"contractUniqueKey":"1_0x...","amount":"2"}]
  // for the tokens and ["0x9858..."] for the receivers. The quotes around the inserted values
  // belong to the raw pieces on either side.
  communityTokens->computeAirdropFee("drop", m_community, R"([{"contractUniqueKey":")" + key + R"(","amount":"2"}])",
                                     R"([")" + kAccount0 + R"("])", kAccount0);
  signAndSend("drop");
  // The transaction's status and the wallet's signal arrive separately, so the wait asks for both
  // and relies on neither coming first.
  ASSERT_TRUE(runEventsUntil([&] { return airdropStatus.has_value() && !received.empty(); }));
  EXPECT_EQ(*airdropStatus, 2);
  EXPECT_EQ(received, kAccount0);
  EXPECT_TRUE(errors.empty());
  // The holders of the collectible are who the airdrop minted to: two pieces here.
  const json owners = callPrivateRPC("wallet_getCollectibleOwnersByContractAddress",
                                     json::array({1, tokenStatus->contractAddress})).result;
  // Two pieces show up as token ids 1 and 2 with a balance of 1 each, not as one entry of 2. With
  // ordered_json the order of the keys counts in the comparison too.
  EXPECT_EQ(owners.value("owners", json()),
            (json{{{"ownerAddress", kAccount0},
                   {"tokenBalances", {{{"tokenId", "1"}, {"balance", "1"}}, {{"tokenId", "2"}, {"balance", "1"}}}}}}));
  // A collectible's pieces are the wallet's collectibles, not a token balance.
  EXPECT_TRUE(walletBalance(kAccount0, tokenStatus->contractAddress).is_null());
  EXPECT_TRUE(listedToken(tokenStatus->contractAddress).is_null());

  // Eight of the ten are left to mint: burning nine fails and changes nothing, burning
  // eight leaves a supply of two with nothing left to mint.
  const json remaining = json::array({1, tokenStatus->contractAddress});
  EXPECT_EQ(callPrivateRPC("communitytokens_remainingSupply", remaining).result, "8");
  // Nine is one more than the eight left. The fee answer and the signing still succeed, as
  // signAndSend asserts, and the refusal shows only as the transaction's outcome.
  communityTokens->computeBurnFee("burn9", key, "9", kAccount0);
  signAndSend("burn9");
  ASSERT_TRUE(runEventsUntil([&] { return burnStatus.has_value(); }));
  EXPECT_EQ(*burnStatus, int(community_tokens::ContractTransactionState::Failed));
  EXPECT_EQ(callPrivateRPC("communitytokens_remainingSupply", remaining).result, "8");
  // Without the reset the next wait would end at once on the failed outcome of the first burn.
  burnStatus.reset();
  communityTokens->computeBurnFee("burn8", key, "8", kAccount0);
  signAndSend("burn8");
  ASSERT_TRUE(runEventsUntil([&] { return burnStatus.has_value(); }));
  EXPECT_EQ(*burnStatus, int(community_tokens::ContractTransactionState::Completed));
  // Burning 8 of 10 leaves 2, just the pieces already airdropped. The event's token, the service's
  // record and the backend's remaining supply must agree on that.
  EXPECT_EQ(burnt.supply.toDecimal(), "2");
  EXPECT_EQ(communityTokens->getCommunityTokenBy(1, tokenStatus->contractAddress).supply.toDecimal(), "2");
  EXPECT_EQ(callPrivateRPC("communitytokens_remainingSupply", remaining).result, "0");
}

// An asset of the community airdropped to the user's own account is in that account's
// wallet balances as the community's token, with what was minted to it; a second
// airdrop adds to it.
TEST_F(TokenDeploymentRoad, AnAssetAirdroppedToOnesOwnAccountIsInItsWalletBalances) {
  deployOwnerTokens();
  // A fatal failure in the helper only left the helper, so the test has to stop itself here.
  if (HasFatalFailure()) return;
  communityTokens->computeDeployAssetsFee("coin", m_community, kAccount0, "Seed", "SEED", "Bird seed", "1000", false, 1,
                                          "");
  signAndSend("coin");
  ASSERT_TRUE(runEventsUntil([&] { return tokenStatus.has_value(); }));
  ASSERT_EQ(tokenStatus->deployState, 2);
  const std::string contract = tokenStatus->contractAddress;
  // Taken before the first airdrop, so the balance found later can only come from it.
  EXPECT_TRUE(walletBalance(kAccount0, contract).is_null()) << "nothing is held before the airdrop";

  const std::string key = "1_" + contract;
  // Both outcomes are cleared first, since the second airdrop would otherwise be taken as finished
  // on the first one's results. The account both sends and receives.
  const auto airdrop = [&](const std::string& uuid, const std::string& amount) {
    received.clear();
    airdropStatus.reset();
    communityTokens->computeAirdropFee(uuid, m_community,
                                       R"([{"contractUniqueKey":")" + key + R"(","amount":")" + amount + R"("}])",
                                       R"([")" + kAccount0 + R"("])", kAccount0);
    signAndSend(uuid);
    ASSERT_TRUE(runEventsUntil([&] { return airdropStatus.has_value() && !received.empty(); }));
  };
  airdrop("drop1", "3");
  if (HasFatalFailure()) return;
  // What the holders list for the account is what its balances show.
  const json held = callPrivateRPC("wallet_getBalancesByChain",
                                   json::array({json::array({1}), json::array({kAccount0}), json::array({contract})}))
                        .result;
  // The answer is nested by chain, account and contract, and holds the amount as hexadecimal text
  // with a "0x" in front.
  const std::string heldHex = held["1"][kAccount0][contract].get<std::string>();
  const json balance = walletBalance(kAccount0, contract);
  ASSERT_FALSE(balance.is_null());
  EXPECT_EQ(balance.value("tokenChainId", 0), 1);
  // The fallback is true, so an entry lacking the field fails the check instead of passing
  // unnoticed. The other fallbacks here are likewise values that do not match.
  EXPECT_EQ(balance.value("hasError", true), false);
  const std::string raw = balance.value("rawBalance", "");
  ASSERT_FALSE(raw.empty());
  EXPECT_NE(raw, "0");
  // One side is hexadecimal and the other decimal text, so both are compared as numbers: "0x1e"
  // without its first two characters and "30" are both 30. std::stoull throws above 64 bits, so
  // the airdropped amounts have to stay below about 1.8e19 in raw units.
  EXPECT_EQ(std::stoull(heldHex.substr(2), nullptr, 16), std::stoull(raw)) << heldHex << " " << raw;

  const json token = listedToken(contract);
  ASSERT_FALSE(token.is_null());
  EXPECT_EQ(token.value("symbol", ""), "SEED");
  EXPECT_EQ(token.value("name", ""), "Seed");
  EXPECT_EQ(token.value("chainId", 0), 1);
  EXPECT_EQ(token["communityData"].value("id", ""), m_community);
  EXPECT_FALSE(token["communityData"].value("name", "").empty());

  airdrop("drop2", "3");
  if (HasFatalFailure()) return;
  // The same amount is dropped again, so the raw balance must be exactly twice the first one. This
  // holds whatever number of decimals the token has.
  EXPECT_EQ(walletBalance(kAccount0, contract).value("rawBalance", ""), std::to_string(2 * std::stoull(raw)));
}

}  // namespace
