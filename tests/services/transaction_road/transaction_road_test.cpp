// The transaction service on the local backend, after the restore of a profile from a
// standard phrase with a second account: a route for 1 ETH from Account 1 to it on
// chain 1 comes with its fees and time class, is built, each hash is signed by the
// profile's password and the route sent; the transfer is reported sent with its hash
// and later successful, and both balances moved. A wrong password signs nothing, and a
// route without its signatures sends nothing. What is signed and sent is a real EIP-1559
// transaction: the hash to sign is its unsigned hash and the sent hash that of the
// signed transaction, the sender's next send taking the next nonce. Accounts of keypairs imported from a
// phrase or a private key sign with the profile's password too, and only with it.
#include <gtest/gtest.h>

// The simulated card before Qt, whose keyword macros its member names would meet.
#include "platform/card/card_scenario.h"
#include "platform/card/simulated_card.h"

#include <QSignalSpy>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "core/config/environment.h"
#include "core/config/process_state.h"
#include "core/events/event_emitter.h"
#include "core/rpc/rpc_core.h"
#include "core/signals/signal_receivers.h"
#include "core/tasks/thread_pool.h"
#include "core/utils/keccak.h"
#include "core/utils/signature.h"
#include "modules/signing/module.h"
#include "modules/signing/view.h"
#include "platform/backend/local/transfer_signing.h"
#include "platform/backend/veltrix_backend.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/keccak.h"
#include "platform/keykit/quantity.h"
#include "platform/keykit/transaction.h"
#include "services/global/process_objects.h"
#include "services/currency/service.h"
#include "services/network/service.h"
#include "services/quillet/service.h"
#include "services/settings/service.h"
#include "services/signals/signals_manager.h"
#include "services/token/service.h"
#include "services/transaction/route_suggestion.h"
#include "services/transaction/service.h"
#include "services/transaction/transaction_args.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/core/tasks/run_events.h"
#include "tests/support/restored_profile.h"
#include "tests/support/environment.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;
using records::wallet::SendType;

// The phrase's accounts at m/44'/60'/0'/0/0 and /1, as every standard wallet derives them.
const std::string kAccount0 = "0x9858effd232b4033e47d90003d41ec34ecaeda94";
const std::string kAccount1 = "0x6fac4d18c912343bf86fa7049364dd4e424ab9c0";

using restored_profile::take;

class TransactionRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::temp_directory_path() / ("veltrix-transaction-road-" + std::to_string(::getpid()));
    fs::remove_all(m_dir);
    restored_profile::restore(m_dir);
    if (HasFatalFailure()) return;
    const json settings = callPrivateRPC("settings_getSettings", json::array()).result;
    const std::string keyUid = settings.value("key-uid", std::string());
    callPrivateRPC("accounts_addAccount",
                   json::array({hashPassword("pw"),
                                {{"address", kAccount1}, {"key-uid", keyUid}, {"name", "Savings"}, {"type", "generated"},
                                 {"colorId", "army"}, {"emoji", ""}, {"path", "m/44'/60'/0'/0/1"}, {"position", 1},
                                 {"wallet", false}, {"chat", false}, {"hidden", false}}}));
    records::settings::SettingsDto dto;
    dto.currency = "usd";
    settingsService->setSettings(std::move(dto));
    installBackendCallbacks();
    setSignalReceivers(&manager, nullptr);
    network->init();
    tokens->init();
    transactions->init();
    for (const char* name : {"suggestedRoutesReady", "signRouterTransactions", "transactionSent", "transactionStatusChanged"})
      events->on(name, [this, name](const Args& args) { onEvent(name, args); });
  }
  void TearDown() override {
    setSignalReceivers(nullptr, nullptr);
    transactions->destroy();
    tokens->destroy();
    pool->shutdown();
    take(Logout());
    startup::releaseProcessState();
    fs::remove_all(m_dir);
  }

  void onEvent(const std::string& name, const Args& args) {
    if (name == "suggestedRoutesReady") routes = std::make_shared<transaction::RoutesReadyArgs>(argsAs<transaction::RoutesReadyArgs>(args));
    if (name == "signRouterTransactions") signing = argsAs<transaction::SigningRequestArgs>(args).data;
    if (name == "transactionSent") sent.push_back(argsAs<transaction::RouterTransactionArgs>(args));
    if (name == "transactionStatusChanged") statuses.push_back(argsAs<transaction::RouterTransactionArgs>(args));
  }

  // The raw ETH balance of an account on chain 1, as the backend keeps it.
  static std::string etherOf(const std::string& account) {
    const json balances = callPrivateRPC("wallet_fetchOrGetCachedWalletBalances", json::array({json::array({account}), true})).result;
    for (const json& entry : balances.value(account, json::array()))
      if (entry.value("tokenChainId", 0) == 1 && entry.value("tokenAddress", std::string()) == "0x0000000000000000000000000000000000000000")
        return entry.value("rawBalance", std::string());
    return "0";
  }

  void requestRoute() {
    transactions->suggestedRoutes("u1", SendType::Transfer, kAccount0, kAccount1, "eth-native", false,
                                  "1000000000000000000", "", "", 1, 1, 0, "", {});
    ASSERT_TRUE(runEventsUntil([&] { return routes != nullptr; }));
  }
  void build(const std::string& uuid = "u1") {
    ASSERT_EQ(transactions->buildTransactionsForRoute(uuid), "");
    ASSERT_TRUE(runEventsUntil([&] { return signing != nullptr; }));
  }

  // Ether from the first account to the second on chain 1 at the route's medium fee of
  // 2 gwei (1 gwei to the validator) and 21000 gas, as the chain takes it.
  static keykit::Transaction etherTransfer(std::uint64_t nonce, std::uint64_t wei) {
    keykit::Transaction tx;
    tx.chainId = 1;
    tx.nonce = keykit::fromUint64(nonce);
    tx.maxPriorityFeePerGas = keykit::fromUint64(1'000'000'000);
    tx.maxFeePerGas = keykit::fromUint64(2'000'000'000);
    tx.gas = keykit::fromUint64(21000);
    tx.to = *keykit::fromPrefixedHex(kAccount1);
    tx.value = keykit::fromUint64(wei);
    return tx;
  }

  fs::path m_dir;
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(2);
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  SignalsManager manager{events};
  std::shared_ptr<settings::Service> settingsService = std::make_shared<settings::Service>(events);
  std::shared_ptr<network::Service> network = std::make_shared<network::Service>(events, settingsService);
  std::shared_ptr<token::Service> tokens = std::make_shared<token::Service>(events, pool, network, settingsService);
  std::shared_ptr<currency::Service> currency = std::make_shared<currency::Service>(events, pool, tokens, settingsService);
  std::shared_ptr<transaction::Service> transactions =
      std::make_shared<transaction::Service>(events, pool, currency, network, settingsService, tokens);
  std::shared_ptr<transaction::RoutesReadyArgs> routes;
  std::shared_ptr<const records::router::RouterSignTransactionsDto> signing;
  std::vector<transaction::RouterTransactionArgs> sent;
  std::vector<transaction::RouterTransactionArgs> statuses;
};

TEST_F(TransactionRoad, ATransferBetweenTwoAccountsGoesFromRouteToSuccess) {
  requestRoute();
  EXPECT_EQ(routes->errCode, "");
  const auto& route = *routes->suggestedRoutes;
  ASSERT_EQ(route.best.size(), 1u);
  EXPECT_EQ(route.best[0]->bridgeName, "Transfer");
  EXPECT_EQ(route.best[0]->amountOut, UInt256(1'000'000'000'000'000'000ULL));
  EXPECT_EQ(route.best[0]->estimatedTime, 1);  // 15 s
  EXPECT_DOUBLE_EQ(route.gasTimeEstimate->totalFeesInNativeCrypto, 0.000042);  // 2 gwei x 21000
  ASSERT_EQ(route.toNetworks.size(), 1u);
  EXPECT_EQ(route.toNetworks[0]->chainId, 1);

  build();
  ASSERT_TRUE(signing->signingDetails);
  EXPECT_EQ(signing->signingDetails->address, kAccount0);
  EXPECT_EQ(signing->signingDetails->addressPath, "m/44'/60'/0'/0/0");
  ASSERT_EQ(signing->signingDetails->hashes.size(), 1u);
  const keykit::Transaction expected = etherTransfer(0, 1'000'000'000'000'000'000ULL);
  EXPECT_EQ(signing->signingDetails->hashes[0], "0x" + keykit::toHex(keykit::signingHash(expected)));
  backend_calls::Signatures signatures;
  std::string signed_;
  for (const std::string& hash : signing->signingDetails->hashes) {
    const auto [signature, error] = transactions->signMessage(kAccount0, hashPassword("pw"), hash);
    ASSERT_EQ(error, "");
    ASSERT_TRUE(std::regex_match(signature, std::regex("0x[0-9a-f]{128}0[01]"))) << signature;
    const SignatureParts parts = splitSignature(signature);
    signatures.push_back({hash, {parts.r, parts.s, parts.v}});
    signed_ = signature;
  }
  ASSERT_EQ(transactions->sendSignedRouteTransactions("u1", signatures), "");
  ASSERT_TRUE(runEventsUntil([&] { return !sent.empty(); }));
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].status, "Sending");
  ASSERT_TRUE(sent[0].sentTransaction);
  const auto signature = local_backend::transfer_signing::readSignature(signed_.substr(2, 64), signed_.substr(66, 64),
                                                                        signed_.substr(130, 2));
  ASSERT_TRUE(signature);
  EXPECT_EQ(sent[0].sentTransaction->hash,
            "0x" + keykit::toHex(keykit::keccak256(keykit::signedEnvelope(expected, *signature))));
  ASSERT_TRUE(runEventsUntil([&] { return !statuses.empty(); }));
  EXPECT_EQ(statuses[0].status, "Success");
  EXPECT_EQ(statuses[0].sentTransaction->hash, sent[0].sentTransaction->hash);
  // 1.5 ETH less 1 ETH and 42000 gwei of fees; the second account got the 1 ETH.
  EXPECT_EQ(etherOf(kAccount0), "499958000000000000");
  EXPECT_EQ(etherOf(kAccount1), "1000000000000000000");

  // The account's next transaction, of 0.1 ETH, takes the next nonce.
  routes.reset();
  signing.reset();
  transactions->suggestedRoutes("u2", SendType::Transfer, kAccount0, kAccount1, "eth-native", false,
                                "100000000000000000", "", "", 1, 1, 0, "", {});
  ASSERT_TRUE(runEventsUntil([&] { return routes != nullptr; }));
  build("u2");
  ASSERT_EQ(signing->signingDetails->hashes.size(), 1u);
  EXPECT_EQ(signing->signingDetails->hashes[0], "0x" + keykit::toHex(keykit::signingHash(etherTransfer(1, 100'000'000'000'000'000ULL))));
}

TEST_F(TransactionRoad, AWrongPasswordSignsNothingAndNothingIsSent) {
  const fs::path journal = m_dir / "journal.jsonl";
  test_env::set("VELTRIX_STANDIN_JOURNAL", journal.c_str());
  requestRoute();
  build();
  const std::string hash = signing->signingDetails->hashes.at(0);
  const auto [signature, error] = transactions->signMessage(kAccount0, hashPassword("wrong"), hash);
  EXPECT_EQ(signature, "");
  EXPECT_NE(error.find("invalid password"), std::string::npos) << error;
  // Without the signature, and with one by another key, the route is not sent.
  EXPECT_NE(transactions->sendSignedRouteTransactions("u1", {}), "");
  const auto [other, otherError] = transactions->signMessage(kAccount1, hashPassword("pw"), hash);
  ASSERT_EQ(otherError, "");
  const SignatureParts parts = splitSignature(other);
  EXPECT_NE(transactions->sendSignedRouteTransactions("u1", {{hash, {parts.r, parts.s, parts.v}}}).find("invalid signature"),
            std::string::npos);
  EXPECT_TRUE(sent.empty());
  test_env::clear("VELTRIX_STANDIN_JOURNAL");
  // The journal of the calls names the password checks and signings, never the password.
  std::ifstream in(journal);
  const std::string lines((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(lines.find("wallet_signMessage"), std::string::npos);
  EXPECT_NE(lines.find("<redacted>"), std::string::npos);
  EXPECT_EQ(lines.find(hashPassword("wrong")), std::string::npos);
  EXPECT_EQ(lines.find(hashPassword("pw")), std::string::npos);
  EXPECT_EQ(etherOf(kAccount0), "1500000000000000000");
  EXPECT_EQ(etherOf(kAccount1), "0");
}

TEST_F(TransactionRoad, ARouteTheSenderCannotPayComesWithAnErrorResponse) {
  transactions->suggestedRoutes("u2", SendType::Transfer, kAccount0, kAccount1, "eth-native", false,
                                "5000000000000000000", "", "", 1, 1, 0, "", {});
  ASSERT_TRUE(runEventsUntil([&] { return routes != nullptr; }));
  EXPECT_EQ(routes->errCode, "WR-005");
  EXPECT_EQ(routes->errDescription, "insufficient balance");
  EXPECT_TRUE(routes->suggestedRoutes->best.empty());
}

}  // namespace

namespace {

// A fee mode or custom gas for the route's path is kept with the route and comes back
// as its next answer, with the fee it sets; sending charges that fee.
TEST_F(TransactionRoad, FeeModeAndCustomGasComeBackInTheNextRouteAndAreCharged) {
  requestRoute();
  EXPECT_EQ(routes->bestRoute[0]->txFee, UInt256(42'000'000'000'000ULL));  // 2 gwei x 21000

  routes.reset();
  EXPECT_EQ(transactions->setFeeMode(2, "u1", "Transfer", 1, false, ""), "");
  ASSERT_TRUE(runEventsUntil([&] { return routes != nullptr; }));
  ASSERT_EQ(routes->bestRoute.size(), 1u);
  EXPECT_EQ(routes->bestRoute[0]->txFee, UInt256(63'000'000'000'000ULL));  // 3 gwei x 21000
  EXPECT_EQ(routes->bestRoute[0]->txMaxFeesPerGas, UInt256(3'000'000'000ULL));

  routes.reset();
  EXPECT_EQ(transactions->setCustomTxDetails(0, 30000, "1000000000", "1000000000", "0", "u1", "Transfer", 1, false, ""),
            "");
  ASSERT_TRUE(runEventsUntil([&] { return routes != nullptr; }));
  ASSERT_EQ(routes->bestRoute.size(), 1u);
  EXPECT_EQ(routes->bestRoute[0]->txFee, UInt256(30'000'000'000'000ULL));  // 1 gwei x 30000
  EXPECT_EQ(routes->bestRoute[0]->txGasFeeMode, 3);
  EXPECT_NE(transactions->setFeeMode(9, "u1", "Transfer", 1, false, ""), "");

  const UInt256 before = parseUInt256(etherOf(kAccount0));
  build();
  backend_calls::Signatures signatures;
  for (const auto& hash : signing->signingDetails->hashes) {
    const auto [signature, error] = transactions->signMessage(kAccount0, hashPassword("pw"), hash);
    ASSERT_EQ(error, "");
    const SignatureParts parts = splitSignature(signature);
    signatures.emplace_back(hash, backend_calls::SignatureTriple{parts.r, parts.s, parts.v});
  }
  ASSERT_EQ(transactions->sendSignedRouteTransactions("u1", signatures), "");
  ASSERT_TRUE(runEventsUntil([&] { return !sent.empty(); }));
  EXPECT_EQ(parseUInt256(etherOf(kAccount0)),
            before - UInt256(1'000'000'000'000'000'000ULL) - UInt256(30'000'000'000'000ULL));
}

}  // namespace

namespace {

// A keypair whose keys went to a card: its transfer is built for the card to sign, the
// signing module has the simulated card (holding the keypair's phrase) sign the hash
// with the PIN, and the backend takes the card's signature and moves the balances. A
// wrong PIN gives the card's error and no signature.
const std::string kCardPhrase = "legal winner thank year wave sausage worth useful legal winner thank yellow";

class CardTransactionRoad : public TransactionRoad {
 protected:
  void SetUp() override {
    TransactionRoad::SetUp();
    quillet::SimulatedCard::instance().useScenario(quillet::CardScenario::fromText(
        R"({"card":{"present":true,"instanceUID":"00ff00ff00ff00ff00ff00ff00ff00ff","phrase":")" + kCardPhrase +
        R"(","pin":"123456","puk":"123456789012","pinAttempts":3,"pukAttempts":5,"name":"Card"},"delayMs":0})"));
    callPrivateRPC("accounts_addKeypairViaSeedPhrase",
                   json::array({kCardPhrase, hashPassword("pw"), "Card keys", "",
                                {{"name", "On card"}, {"path", "m/44'/60'/0'/0/0"}, {"emoji", ""}, {"colorId", "army"}}}));
    for (const json& keypair : callPrivateRPC("accounts_getKeypairs", json::array()).result)
      if (keypair.value("name", std::string()) == "Card keys") {
        m_cardKeyUid = keypair["key-uid"];
        m_cardAccount = keypair["accounts"][0]["address"];
      }
    ASSERT_FALSE(m_cardAccount.empty());
    callPrivateRPC("accounts_migrateNonProfileKeypairToColdWallet", json::array({m_cardKeyUid, hashPassword("pw"), "Card"}));
  }
  void TearDown() override {
    m_signer.reset();
    m_card.reset();
    quillet::SimulatedCard::instance().useScenario(std::nullopt);
    TransactionRoad::TearDown();
  }

  // 0.5 ETH from Account 1 to the card's account, signed with the password.
  void fundCardAccount() {
    transactions->suggestedRoutes("fund", SendType::Transfer, kAccount0, m_cardAccount, "eth-native", false,
                                  "500000000000000000", "", "", 1, 1, 0, "", {});
    ASSERT_TRUE(runEventsUntil([&] { return routes != nullptr; }));
    ASSERT_EQ(transactions->buildTransactionsForRoute("fund"), "");
    ASSERT_TRUE(runEventsUntil([&] { return signing != nullptr; }));
    EXPECT_FALSE(signing->signingDetails->signOnQuillet);
    const auto [signature, error] =
        transactions->signMessage(kAccount0, hashPassword("pw"), signing->signingDetails->hashes.at(0));
    ASSERT_EQ(error, "");
    const SignatureParts parts = splitSignature(signature);
    ASSERT_EQ(transactions->sendSignedRouteTransactions("fund", {{signing->signingDetails->hashes.at(0),
                                                                   {parts.r, parts.s, parts.v}}}),
              "");
    ASSERT_TRUE(runEventsUntil([&] { return !sent.empty(); }));
    routes.reset();
    signing.reset();
    sent.clear();
  }

  std::string m_cardKeyUid;
  std::string m_cardAccount;
  std::shared_ptr<quillet::Service> m_card = std::make_shared<quillet::Service>(events, pool);
  std::unique_ptr<signing::Module> m_signer =
      std::make_unique<signing::Module>(events, nullptr, nullptr, transactions, m_card);
};

TEST_F(CardTransactionRoad, TheCardSignsATransferFromItsAccountWithThePin) {
  fundCardAccount();
  transactions->suggestedRoutes("card", SendType::Transfer, m_cardAccount, kAccount0, "eth-native", false,
                                "100000000000000000", "", "", 1, 1, 0, "", {});
  ASSERT_TRUE(runEventsUntil([&] { return routes != nullptr; }));
  ASSERT_EQ(routes->errCode, "");
  ASSERT_EQ(transactions->buildTransactionsForRoute("card"), "");
  ASSERT_TRUE(runEventsUntil([&] { return signing != nullptr; }));
  const auto& details = *signing->signingDetails;
  EXPECT_TRUE(details.signOnQuillet);
  EXPECT_EQ(details.keyUid, m_cardKeyUid);
  const std::string hash = details.hashes.at(0);

  QSignalSpy signed_(m_signer->view(), &signing::View::quilletSignSuccess);
  QSignalSpy refused(m_signer->view(), &signing::View::quilletSignError);
  m_signer->view()->startQuilletSigning(QString::fromStdString(details.keyUid), "000000", QString::fromStdString(hash),
                                        QString::fromStdString(details.addressPath), "");
  ASSERT_TRUE(runEventsUntil([&] { return refused.count() == 1; }));
  EXPECT_EQ(signed_.count(), 0);

  m_signer->view()->startQuilletSigning(QString::fromStdString(details.keyUid), "123456", QString::fromStdString(hash),
                                        QString::fromStdString(details.addressPath), "");
  ASSERT_TRUE(runEventsUntil([&] { return signed_.count() == 1; }));
  const std::string signature = signed_[0][0].toString().toStdString();
  ASSERT_TRUE(std::regex_match(signature, std::regex("0x[0-9a-f]{128}1[bc]"))) << signature;
  const SignatureParts parts = splitSignature(signature);
  ASSERT_EQ(transactions->sendSignedRouteTransactions("card", {{hash, {parts.r, parts.s, parts.v}}}), "");
  ASSERT_TRUE(runEventsUntil([&] { return !statuses.empty(); }));
  EXPECT_EQ(statuses[0].status, "Success");
  // 0.5 ETH less 0.1 ETH and 42000 gwei of fees.
  EXPECT_EQ(etherOf(m_cardAccount), "399958000000000000");
}

}  // namespace

namespace {

// Keypairs other than the profile's: one imported from a phrase, one from a private key.
// Each signs with this profile's password only. A wrong one gives no signature, the
// backend's refusal reaches the caller (the transaction service's error, the signing
// module's log), and the right one typed next signs a hash that recovers to the
// account. Neither password text reaches the log.
const std::string kImportedPhrase = "legal winner thank year wave sausage worth useful legal winner thank yellow";
const std::string kImportedKey = "0x0000000000000000000000000000000000000000000000000000000000000001";
const std::string kImportedKeyAccount = "0x7e5f4552091a69125d5dfcb7b8c2659029395bdf";

class ImportedKeypairSigning : public TransactionRoad {
 protected:
  void SetUp() override {
    TransactionRoad::SetUp();
    if (HasFatalFailure()) return;
    callPrivateRPC("accounts_addKeypairViaSeedPhrase",
                   json::array({kImportedPhrase, hashPassword("pw"), "Imported", "",
                                {{"name", "Imported"}, {"path", "m/44'/60'/0'/0/0"}, {"emoji", ""}, {"colorId", "army"}}}));
    callPrivateRPC("accounts_addKeypairViaPrivateKey",
                   json::array({kImportedKey, hashPassword("pw"), "Key", {{"name", "Key"}, {"path", "m"}}}));
    for (const json& keypair : callPrivateRPC("accounts_getKeypairs", json::array()).result)
      if (keypair.value("name", std::string()) == "Imported") m_phraseAccount = keypair["accounts"][0]["address"];
    ASSERT_FALSE(m_phraseAccount.empty());
  }
  void TearDown() override {
    m_signer.reset();
    global::destroyUserProfile();
    TransactionRoad::TearDown();
  }

  static std::optional<std::string> signerOf(const std::string& hash, const std::string& signature) {
    if (signature.size() != 132) return std::nullopt;
    const auto bytes = keykit::fromPrefixedHex(hash);
    if (!bytes) return std::nullopt;
    return local_backend::transfer_signing::recoverAddress(*bytes, signature.substr(2, 64), signature.substr(66, 64),
                                                           signature.substr(130, 2));
  }

  std::string m_phraseAccount;
  std::shared_ptr<quillet::Service> m_card = std::make_shared<quillet::Service>(events, pool);
  std::unique_ptr<signing::Module> m_signer =
      std::make_unique<signing::Module>(events, nullptr, nullptr, transactions, m_card);
};

TEST_F(ImportedKeypairSigning, AWrongPasswordSignsNothingAndSaysSoAndTheRightOneThenSigns) {
  const std::string hash = "0x" + std::string(62, '0') + "2a";
  ConsoleCapture log;
  for (const std::string& account : {m_phraseAccount, kImportedKeyAccount}) {
    SCOPED_TRACE(account);
    const auto [refused, error] = transactions->signMessage(account, hashPassword("wrong"), hash);
    EXPECT_EQ(refused, "");
    EXPECT_NE(error.find("invalid password"), std::string::npos) << error;

    log.clear();
    const QString address = QString::fromStdString(account);
    EXPECT_EQ(m_signer->view()->signMessage(address, "wrong", QString::fromStdString(hash)), "");
    EXPECT_FALSE(log.linesWith("invalid password").empty()) << log.text();

    const std::string signature =
        m_signer->view()->signMessage(address, "pw", QString::fromStdString(hash)).toStdString();
    ASSERT_TRUE(std::regex_match(signature, std::regex("0x[0-9a-f]{128}1[bc]"))) << signature;
    EXPECT_EQ(signerOf(hash, signature), account);
  }
  for (const std::string& secret : {std::string("wrong"), hashPassword("wrong"), hashPassword("pw")})
    EXPECT_EQ(log.text().find(secret), std::string::npos) << secret;
}

}  // namespace
