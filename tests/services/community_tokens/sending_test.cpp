// Signing and sending a community token transaction over the fake backend, with the
// router's signals through the real decoder: a collectible deployment from its fees to
// its stored contract, hashes offered one at a time (a repeated one once), each way
// the flow stops (one error code, the prepared transaction cleared), a route handed
// over a second time, signatures that are not whole, another route's events, and a
// failed store of the owner and master tokens.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "records/signals/community_signals.h"
#include "tests/services/community_tokens/token_transaction_fixture.h"
#include "tests/support/gate.h"

namespace {

using Json = nlohmann::ordered_json;
using records::wallet::SendType;

// Both halves are 64 hexadecimal digits, made of different ones so that swapping them would show.
const std::string kR(64, '1');
const std::string kS(64, '2');
// The full form has 132 characters: the prefix, 64 for r, 64 for s and 2 for v.
const std::string kSignature = "0x" + kR + kS + "1c";
const char* kHash1 = "0x01";
const char* kHash2 = "0x02";

// Plays the two outside parties of a send: the router, whose signals are given as JSON text, and
// the keyholder, whose signatures the tests pass to onSigningResult. The order is prepare,
// authenticate, ask to sign, sign, sent, and the uuid ties the steps together.
class TokenSending : public TokenTransactionTest {
 public:
  // The steps of the table below drive the flow from outside the fixture.
  using TokenServiceTest::paramsOf;
  using TokenTransactionTest::signingRequests;
  using TokenTransactionTest::tokens;

  // Computing the fee is what prepares a transaction: the service holds the uuid and the planned
  // token from here on, and authenticateAndTransfer relies on them.
  void prepareCollectible(const std::string& uuid = "u1") {
    tokens->computeDeployCollectiblesFee(uuid, kCommunityId, kAccountA, "Rope", "RP", "", "10", false, true, true, 1,
                                         "");
  }
  // The send type tells the service what was sent. These tests use 11 for a collectible
  // deployment, 12 for the owner and master tokens and 13 for an airdrop.
  static Json sendDetails(const std::string& uuid, int sendType = 11) {
    return {{"uuid", uuid}, {"sendType", sendType}, {"fromChain", 1}, {"toChain", 1}, {"fromAddress", kAccountA}};
  }
  // An empty keyUid stands for an account with no key to sign with, an empty list of hashes for a
  // route with nothing to sign.
  void askToSign(const std::string& uuid, const Json& hashes, const std::string& keyUid = "0xkey") {
    signal("wallet.router.sign-transactions",
           Json{{"sendDetails", sendDetails(uuid)},
                {"signingDetails",
                 {{"address", kAccountA}, {"addressPath", "m/44'/60'/0'/0/0"}, {"keyUid", keyUid}, {"hashes", hashes}}}}
               .dump());
  }
  // By default one transaction was sent, and its toAddress is the contract that a deployment
  // stores.
  void sent(const std::string& uuid, const Json& extra = Json::object(), int sendType = 11,
            const Json& transactions = Json::array({{{"toAddress", "0xC0417AC7"}, {"hash", "0x7a"}, {"fromChain", 1}}})) {
    Json details = sendDetails(uuid, sendType);
    // Extra keys are laid over the plain details, so a caller can add an errorResponse or replace
    // a value that is already there.
    for (const auto& [key, value] : extra.items()) details[key] = value;
    signal("wallet.router.transactions-sent",
           Json{{"sendDetails", details}, {"sentTransactions", transactions}}.dump());
  }
};

// The undisturbed run, step by step. The checks between the steps matter as much as the end: one
// hash is out at a time, and nothing reaches the router before the last signature.
TEST_F(TokenSending, ACollectibleGoesFromItsFeesToItsStoredContract) {
  storeCommunity("Climbers", true);
  prepareCollectible();
  tokens->authenticateAndTransfer();
  EXPECT_EQ(paramsOf("wallet_buildTransactionsFromRoute"), std::vector<std::string>{R"(["u1"])"});

  // The first hash comes twice in the list. It is offered once, and the second hash waits until
  // the first one is signed.
  askToSign("u1", Json::array({kHash1, kHash2, kHash1}));
  ASSERT_EQ(signingRequests(), std::vector<std::string>{kHash1});
  const auto& request = *emitted<community_tokens::SigningRequestedArgs>("communityTokens-signingRequested")[0];
  EXPECT_EQ(request.keyUid, "0xkey");
  EXPECT_EQ(request.path, "m/44'/60'/0'/0/0");
  EXPECT_EQ(request.address, kAccountA);

  tokens->onSigningResult(kSignature);
  ASSERT_EQ(signingRequests(), (std::vector<std::string>{kHash1, kHash2}));
  EXPECT_TRUE(paramsOf("wallet_sendRouterTransactionsWithSignatures").empty());
  // This signature has no 0x prefix and ends in 00 instead of 1c, and it is accepted just as well.
  // As it is the last one awaited, it triggers the send.
  tokens->onSigningResult(kR + kS + "00");
  ASSERT_EQ(paramsOf("wallet_sendRouterTransactionsWithSignatures").size(), 1u);
  const Json handed = Json::parse(paramsOf("wallet_sendRouterTransactionsWithSignatures")[0])[0];
  EXPECT_EQ(handed["uuid"], "u1");
  // Each signature is cut into r, s and v, without the prefix. The v of the first goes from 1c to
  // 01, that is 28 less 27; the 00 of the second stays as it is.
  EXPECT_EQ(handed["signatures"].dump(), Json({{kHash1, {{"r", kR}, {"s", kS}, {"v", "01"}}},
                                               {kHash2, {{"r", kR}, {"s", kS}, {"v", "00"}}}})
                                             .dump());

  // Has to be scripted before sent, because the store request is made while that signal is being
  // handled.
  fake_backend::script("communitytokens_storeDeployedCollectibles",
                       R"({"communityToken":{"tokenType":2,"communityId":")" + kCommunityId +
                           R"(","address":"0xC0417AC7","name":"Rope","symbol":"RP","supply":"10","chainId":1,"deployState":1}})");
  sent("u1");
  ASSERT_EQ(paramsOf("communitytokens_storeDeployedCollectibles").size(), 1u);
  // The parameters are the deploying account, the contract address, the chain, the transaction
  // hash and the planned token, in this order. Address and hash come from the sent transaction,
  // the token from what was prepared.
  const Json stored = Json::parse(paramsOf("communitytokens_storeDeployedCollectibles")[0]);
  EXPECT_EQ(stored[0], kAccountA);
  EXPECT_EQ(stored[1], "0xC0417AC7");
  EXPECT_EQ(stored[2], 1);
  EXPECT_EQ(stored[3], "0x7a");
  EXPECT_EQ(stored[4]["name"], "Rope");
  const auto announced = emitted<community_tokens::CommunityTokenDeploymentArgs>(
      "communityTokens-communityTokenDeploymentStored");
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0]->communityToken.address, "0xC0417AC7");
  EXPECT_EQ(announced[0]->transactionHash, "0x7a");
  EXPECT_EQ(announced[0]->error, "");
  // The stored token joins the service's list at the end, without a new read of the whole list.
  EXPECT_EQ(tokens->communityTokens().back().address, "0xC0417AC7");
  EXPECT_TRUE(transactionErrors().empty());
}

// One way for the flow to stop: run drives it up to the failure, and error is the code that must
// come out.
struct StopCase {
  const char* name;
  std::function<void(TokenSending&)> run;
  const char* error;
  bool prepared = true;  // a collectible's transaction was prepared before the stop
};

// TokenSending is an ordinary fixture, so the parameter interface is added beside it. That gives
// the steps in the table the fixture itself to work on.
class SendingStopsTest : public TokenSending, public ::testing::WithParamInterface<StopCase> {};

// Comparing with a vector of one element also checks the number: a step that reported its failure
// twice would not pass.
TEST_P(SendingStopsTest, EachStopIsOneErrorAndClearsThePreparedTransaction) {
  storeCommunity("Climbers", true);
  // The error is told while the transaction is still there; it is cleared after.
  std::vector<community_tokens::ContractAction> actionsAtError;
  // Reads the prepared action from within the event. Looking after the run would show None in
  // every case and say nothing about the order of telling and clearing.
  events->on(community_tokens::kTransactionErrorEvent,
             [&](const community_tokens::TransactionErrorArgs&) { actionsAtError.push_back(tokens->tempValues().contractAction); });
  GetParam().run(*this);
  EXPECT_EQ(transactionErrors(), std::vector<std::string>{GetParam().error});
  // Where nothing was prepared there is no action to see, so None is expected even at the moment
  // of the error.
  EXPECT_EQ(actionsAtError, std::vector<community_tokens::ContractAction>{
                                GetParam().prepared ? community_tokens::ContractAction::Deploy
                                                    : community_tokens::ContractAction::None});
  EXPECT_EQ(tokens->tempValues().uuid, "");
  EXPECT_EQ(tokens->tempValues().contractAction, community_tokens::ContractAction::None);
  EXPECT_TRUE(tokens->tempValues().signatures.empty());
}

// The cases follow the flow from start to end. The last argument makes each case's name part of
// the test name, so names have to be unique and consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Steps, SendingStopsTest,
    ::testing::Values(
        StopCase{"nothing_prepared", [](TokenSending& t) { t.tokens->authenticateAndTransfer(); },
                 community_tokens::kTxErrorFailedToStart, false},
        StopCase{"route_handed_over_twice",
                 [](TokenSending& t) {
                   t.prepareCollectible();
                   t.tokens->authenticateAndTransfer();
                   // The second call ends the flow with an error, but it must not build the route
                   // a second time; the single build request shows that.
                   t.tokens->authenticateAndTransfer();
                   EXPECT_EQ(TokenSending::paramsOf("wallet_buildTransactionsFromRoute").size(), 1u);
                 },
                 community_tokens::kTxErrorFailedToStart},
        StopCase{"the_router_cannot_build",
                 [](TokenSending& t) {
                   fake_backend::scriptError("wallet_buildTransactionsFromRoute", -32000, "no route");
                   t.prepareCollectible();
                   t.tokens->authenticateAndTransfer();
                 },
                 community_tokens::kTxErrorFailedToPrepare},
        StopCase{"no_hashes_to_sign",
                 [](TokenSending& t) {
                   t.prepareCollectible();
                   t.tokens->authenticateAndTransfer();
                   t.askToSign("u1", Json::array());
                 },
                 community_tokens::kTxErrorFailedToPrepareSigning},
        StopCase{"no_signing_key",
                 [](TokenSending& t) {
                   t.prepareCollectible();
                   t.tokens->authenticateAndTransfer();
                   // There is a hash to sign here, so the empty key uid alone is what stops the
                   // flow.
                   t.askToSign("u1", Json::array({kHash1}), "");
                 },
                 community_tokens::kTxErrorFailedToPrepareSigning},
        StopCase{"empty_signature_after_a_first_one",
                 [](TokenSending& t) {
                   t.prepareCollectible();
                   t.tokens->authenticateAndTransfer();
                   t.askToSign("u1", Json::array({kHash1, kHash2}));
                   t.tokens->onSigningResult(kSignature);
                   // An empty result means that no signature was given. The one collected before
                   // does not help: the flow ends, and the test's common checks find the
                   // signatures cleared.
                   t.tokens->onSigningResult("");
                 },
                 community_tokens::kTxErrorSigningIncomplete},
        // A signature of another length leaves its hash unsigned: it is asked for again,
        // until the user gives up.
        StopCase{"signature_too_short_then_none",
                 [](TokenSending& t) {
                   t.prepareCollectible();
                   t.tokens->authenticateAndTransfer();
                   t.askToSign("u1", Json::array({kHash1}));
                   // This is 66 characters long where a whole signature has 132, or 130 without
                   // its prefix.
                   t.tokens->onSigningResult("0x" + kR);
                   EXPECT_EQ(t.signingRequests(), (std::vector<std::string>{kHash1, kHash1}));
                   t.tokens->onSigningResult("");
                 },
                 community_tokens::kTxErrorSigningIncomplete},
        // One of the right length goes to the router as it is, and the router judges it.
        StopCase{"signature_not_hexadecimal",
                 [](TokenSending& t) {
                   fake_backend::scriptError("wallet_sendRouterTransactionsWithSignatures", -32000, "bad signature");
                   t.prepareCollectible();
                   t.tokens->authenticateAndTransfer();
                   t.askToSign("u1", Json::array({kHash1}));
                   // The length is right, 128 and 2 characters after the prefix, but z is no
                   // hexadecimal digit. The request to the router is still made, and its refusal
                   // becomes the error.
                   t.tokens->onSigningResult("0x" + std::string(128, 'z') + "1b");
                   EXPECT_EQ(TokenSending::paramsOf("wallet_sendRouterTransactionsWithSignatures").size(), 1u);
                 },
                 community_tokens::kTxErrorFailedToSend},
        StopCase{"router_refuses_the_signatures",
                 [](TokenSending& t) {
                   fake_backend::scriptError("wallet_sendRouterTransactionsWithSignatures", -32000, "bad signature");
                   t.prepareCollectible();
                   t.tokens->authenticateAndTransfer();
                   t.askToSign("u1", Json::array({kHash1}));
                   t.tokens->onSigningResult(kSignature);
                 },
                 community_tokens::kTxErrorFailedToSend},
        StopCase{"router_reports_a_failed_send",
                 [](TokenSending& t) {
                   t.prepareCollectible();
                   t.tokens->authenticateAndTransfer();
                   // The failure arrives inside the send details. No signing comes before it, so
                   // this error is handled whichever step the flow has reached.
                   t.sent("u1", Json{{"errorResponse", {{"code", "E"}, {"details", "nonce too low"}}}});
                 },
                 community_tokens::kTxErrorFailedToSend},
        StopCase{"a_deployment_sent_without_its_transaction",
                 [](TokenSending& t) {
                   t.prepareCollectible();
                   t.tokens->authenticateAndTransfer();
                   t.askToSign("u1", Json::array({kHash1}));
                   t.tokens->onSigningResult(kSignature);
                   // Everything was signed and handed over, but the list of sent transactions is
                   // empty. There is no contract address to store, so the store request is not
                   // made and the flow ends with an error.
                   t.sent("u1", Json::object(), 11, Json::array());
                   EXPECT_TRUE(TokenSending::paramsOf("communitytokens_storeDeployedCollectibles").empty());
                 },
                 community_tokens::kTxErrorFailedToSend}),
    [](const auto& info) { return std::string(info.param.name); });

// The router's signals reach this service for other sends too, and the uuid is what separates
// them. With nothing prepared the service's own uuid is empty, so an empty uuid in a signal would
// match it if the two were merely compared.
TEST_F(TokenSending, AnotherRoutesEventsChangeNothing) {
  storeCommunity("Climbers", true);
  // Nothing prepared: a request without a route's uuid is not this flow's either.
  askToSign("", Json::array({kHash1}));
  EXPECT_TRUE(signingRequests().empty());
  prepareCollectible();
  tokens->authenticateAndTransfer();
  askToSign("wallet-send", Json::array({kHash1}));
  sent("wallet-send");
  EXPECT_TRUE(signingRequests().empty());
  EXPECT_TRUE(transactionErrors().empty());
  EXPECT_TRUE(paramsOf("communitytokens_storeDeployedCollectibles").empty());
  // The prepared transaction is still there, ready to go on once its own signals come.
  EXPECT_EQ(tokens->tempValues().uuid, "u1");
}

TEST_F(TokenSending, ASignatureWhileNoneIsAwaitedIsIgnored) {
  storeCommunity("Climbers", true);
  prepareCollectible();
  // No hash has been offered yet, so there is nothing this signature could belong to. It is no
  // error, and the prepared transaction stays.
  tokens->onSigningResult(kSignature);
  EXPECT_TRUE(transactionErrors().empty());
  EXPECT_TRUE(paramsOf("wallet_sendRouterTransactionsWithSignatures").empty());
  // A signature for a hash of an earlier start, come after the route was built anew,
  // awaits nothing: the new route is not sent without its signatures.
  tokens->authenticateAndTransfer();
  askToSign("u1", Json::array({kHash1}));
  // Preparing u2 drops the wait for the hash of u1. Were it kept, the late signature below would
  // count as the last one awaited and set off a send for the new route.
  prepareCollectible("u2");
  tokens->authenticateAndTransfer();
  tokens->onSigningResult(kSignature);
  EXPECT_TRUE(paramsOf("wallet_sendRouterTransactionsWithSignatures").empty());
}

// An airdrop puts no new contract on the chain, so nothing is stored or announced once it is sent.
// Unlike the stops above, the prepared values stay as they are.
TEST_F(TokenSending, ASentAirdropWaitsForItsOutcome) {
  storeCommunity("Climbers", true);
  tokens->computeAirdropFee("u1", "", R"([{"contractUniqueKey":"1_0xc011","amount":"2"}])",
                            std::string(R"([")") + kAccountB + R"("])", kAccountA);
  tokens->authenticateAndTransfer();
  askToSign("u1", Json::array({kHash1}));
  tokens->onSigningResult(kSignature);
  sent("u1", Json::object(), 13);
  EXPECT_TRUE(transactionErrors().empty());
  // The base type is enough here, since only the absence of the event is checked.
  EXPECT_TRUE(emitted<Args>("communityTokens-communityTokenDeploymentStored").empty());
  EXPECT_EQ(tokens->tempValues().uuid, "u1");
}

// When the store fails, the tokens are announced as they were planned, together with the error
// text, and both enter the service's list. They have no address, because that would have come with
// the backend's answer.
TEST_F(TokenSending, AFailedOwnerTokenStoreAnnouncesTheTokensAsPlanned) {
  storeCommunity("Crag", false);
  // The answer is a JSON value, so the quotes are part of it.
  fake_backend::script("zephelext_createCommunityTokenDeploymentSignature", R"("0x5164")");
  fake_backend::scriptError("communitytokens_storeDeployedOwnerToken", -32000, "database is locked");
  tokens->computeDeployTokenOwnerFee("u1", kCommunityId, kAccountA, "", "", "", "", "", "", 1, "", "0x04me");
  tokens->authenticateAndTransfer();
  askToSign("u1", Json::array({kHash1}));
  tokens->onSigningResult(kSignature);
  sent("u1", Json::object(), 12);
  const auto announced =
      emitted<community_tokens::OwnerTokenDeploymentArgs>("communityTokens-ownerTokenDeploymentStored");
  ASSERT_EQ(announced.size(), 1u);
  // Names and symbols are made from the community's name, as the fee call left them blank: the
  // first three letters of Crag in capitals give CRA, with OWN before it for the owner token and
  // TM for the master token.
  EXPECT_EQ(announced[0]->ownerToken.symbol, "OWNCRA");
  EXPECT_EQ(announced[0]->ownerToken.name, "Owner-Crag");
  EXPECT_EQ(announced[0]->ownerToken.communityId, kCommunityId);
  EXPECT_EQ(announced[0]->masterToken.symbol, "TMCRA");
  EXPECT_EQ(announced[0]->masterToken.tokenType, records::wallet::TokenType::ERC721);
  EXPECT_EQ(announced[0]->ownerToken.address, "");
  EXPECT_NE(announced[0]->error.find("database is locked"), std::string::npos);
  EXPECT_EQ(tokens->communityTokens().size(), 2u);
}

// Calls the store step directly with a send type that deploys nothing. The outcome is still
// announced, with an error naming the type, the transaction hash and a blank token, so a listener
// is not left waiting.
TEST_F(TokenSending, ADeploymentOfAnotherSendTypeIsNotStored) {
  tokens->storeDeployedContract(SendType::CommunityMintTokens, kAccountA, "0xto", 1, "0x7a", {});
  const auto announced = emitted<community_tokens::CommunityTokenDeploymentArgs>(
      "communityTokens-communityTokenDeploymentStored");
  ASSERT_EQ(announced.size(), 1u);
  EXPECT_EQ(announced[0]->error, "unexpected send type CommunityMintTokens");
  EXPECT_EQ(announced[0]->transactionHash, "0x7a");
  EXPECT_EQ(announced[0]->communityToken.name, "");
}

// A collectible of the community as the backend lists it.
Json listedCollectible(const char* address, const char* name, int deployState = 1) {
  // The state 1 stands for a deployment still under way, which is what the tests below start from.
  return Json{{"tokenType", 2}, {"communityId", kCommunityId}, {"address", address}, {"name", name},
              {"supply", "10"}, {"chainId", 1}, {"deployState", deployState}};
}

// Compares the addresses letter by letter and ignores the chain; the tokens listed here are all on
// chain 1.
bool knows(const community_tokens::Service& service, const char* address) {
  for (const auto& token : service.communityTokens())
    if (token.address == address) return true;
  return false;
}

// The chain's confirmation of a collectible's deployment, as its signal brings it.
void confirmDeployment(community_tokens::Service& service, const char* address, const char* hash) {
  signal_records::CommunityTokenTransactionStatusChangedSignal deployed;
  deployed.sendType = 11;
  deployed.success = true;
  deployed.hash = hash;
  // Starts from the service's own entry and changes nothing but the state, as the chain's report
  // would. The token therefore has to be in the list before this is called.
  deployed.communityToken = service.getCommunityTokenBy(1, address);
  deployed.communityToken.deployState = std::uint8_t(community_tokens::DeployState::Deployed);
  service.onCommunityTokenTransactionStatusChanged(deployed);
}

std::uint8_t deployStateOf(const community_tokens::Service& service, const char* address) {
  return service.getCommunityTokenBy(1, address).deployState;
}

// Tokens keep their state as a plain byte, so the enumerator is cast once here for the
// comparisons.
constexpr auto kDeployed = std::uint8_t(community_tokens::DeployState::Deployed);

// The reads of the whole list answer `list`, each once the gate is open; `reading` is set
// when one has arrived.
void holdListReads(const std::shared_ptr<Gate>& gate, const std::shared_ptr<std::atomic<bool>>& reading, const Json& list) {
  // The handler copies its captures: the shared pointers keep gate and flag alive for as long as
  // the backend holds it. The flag is raised before the wait, which tells the test that the read
  // is under way while its answer is held back.
  fake_backend::onRpc("zephelext_getAllCommunityTokens", [=](const std::string& request) -> fake_backend::Reply {
    *reading = true;
    gate->wait();
    // The id is taken from the request, so every read gets a reply that belongs to it.
    return Json{{"jsonrpc", "2.0"}, {"id", Json::parse(request).at("id")}, {"result", list}}.dump();
  });
}

// A read of the whole list that was asked before a deployment was stored and answers
// after it leaves the stored token in the list (its holders and airdrops are asked for
// by it); once every such read has answered, a read's answer is the list again.
TEST_F(TokenSending, AListReadAskedBeforeADeploymentWasStoredKeepsTheStoredToken) {
  auto gate = std::make_shared<Gate>();
  auto reading = std::make_shared<std::atomic<bool>>(false);
  holdListReads(gate, reading, Json::array({listedCollectible("0x01d", "Old")}));
  tokens->getAllCommunityTokensAsync();
  // Without this wait the store below could come before the read has even started, and the test
  // would no longer cover the overlap it is about.
  ASSERT_TRUE(runEventsUntil([&] { return reading->load(); }));

  fake_backend::script("communitytokens_storeDeployedCollectibles",
                       Json{{"communityToken", listedCollectible("0xC0417AC7", "Rope")}}.dump());
  // The token is known as soon as this returns, while the held read, whose list lacks it, has yet
  // to answer.
  tokens->storeDeployedContract(SendType::CommunityDeployCollectibles, kAccountA, "0xC0417AC7", 1, "0x7a", {});
  ASSERT_TRUE(knows(*tokens, "0xC0417AC7"));
  // The chain confirms the deployment before the read answers.
  confirmDeployment(*tokens, "0xC0417AC7", "0x7a");
  // Now the old list lands. It names only 0x01d, and that address turning up shows that the answer
  // was taken in before the checks that follow.
  gate->release();
  ASSERT_TRUE(runEventsUntil([&] { return knows(*tokens, "0x01d"); })) << "the read answers";
  ASSERT_TRUE(knows(*tokens, "0xC0417AC7"));
  EXPECT_EQ(tokens->getCommunityTokenBy(1, "0xC0417AC7").name, "Rope");
  EXPECT_EQ(deployStateOf(*tokens, "0xC0417AC7"), kDeployed) << "kept as confirmed";

  // Asked after the store, a read that lists the token no more takes it away.
  fake_backend::script("zephelext_getAllCommunityTokens", Json::array({listedCollectible("0x02d", "Other")}).dump());
  // The new script replaces the held answer. This read started after the store, so its list counts
  // in full: 0x02d comes in, and both the stored token and 0x01d go.
  tokens->getAllCommunityTokensAsync();
  ASSERT_TRUE(runEventsUntil([&] { return knows(*tokens, "0x02d"); }));
  EXPECT_FALSE(knows(*tokens, "0xC0417AC7"));
  EXPECT_FALSE(knows(*tokens, "0x01d"));
}

// The same overlap as above, for changes to tokens already listed: the late answer must neither
// bring back a removed token nor set a confirmed one back to its earlier state.
TEST_F(TokenSending, AListReadAskedBeforeARemovalOrAnOutcomeDoesNotUndoThem) {
  // Two tokens under way, known from a first read.
  const Json listed = Json::array({listedCollectible("0xA1", "Anchor"), listedCollectible("0xB2", "Buoy")});
  fake_backend::script("zephelext_getAllCommunityTokens", listed.dump());
  tokens->getAllCommunityTokensAsync();
  ASSERT_TRUE(runEventsUntil([&] { return knows(*tokens, "0xA1") && knows(*tokens, "0xB2"); }));

  // The next read answers with the list as it was then (and a token the backend had
  // meanwhile, by which the test sees the answer land), but only after the user removed
  // one token and the chain confirmed the other.
  Json older = listed;
  // The extra token is in neither the first list nor the changes made below, so only the late
  // answer can bring it.
  older.push_back(listedCollectible("0xD4", "Dock"));
  auto gate = std::make_shared<Gate>();
  auto reading = std::make_shared<std::atomic<bool>>(false);
  holdListReads(gate, reading, older);
  tokens->getAllCommunityTokensAsync();
  ASSERT_TRUE(runEventsUntil([&] { return reading->load(); }));
  fake_backend::script("zephelext_removeCommunityToken", "null");
  // Both changes happen while the read is held. The checks after them make sure that they took
  // effect, so that the last two expectations really test what the answer does to them.
  tokens->removeCommunityToken(kCommunityId, 1, "0xA1");
  confirmDeployment(*tokens, "0xB2", "0xb2");
  ASSERT_FALSE(knows(*tokens, "0xA1"));
  ASSERT_EQ(deployStateOf(*tokens, "0xB2"), kDeployed);

  gate->release();
  // 0xD4 arriving proves that the old list was applied. Without this wait the checks below would
  // pass simply because nothing had landed yet.
  ASSERT_TRUE(runEventsUntil([&] { return knows(*tokens, "0xD4"); })) << "the read answers";
  EXPECT_FALSE(knows(*tokens, "0xA1")) << "the removed token came back";
  EXPECT_EQ(deployStateOf(*tokens, "0xB2"), kDeployed) << "the confirmed token went back to under way";
}

}  // namespace
