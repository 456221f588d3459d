// A dapp's transactions and messages on the local backend: building names the hash to
// sign and fills the transaction in; a send or a raw transaction is taken only with a
// signature by the sender's key (v written either way), never with another key's, a
// malformed one, or one over a changed transaction. A message hashes as the
// signed-message text; typed data hashes as its text; an xpub derives from a phrase.
#include <gtest/gtest.h>

#include <string>

#include "platform/backend/local/transfer_signing.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/key_ring.h"
#include "tests/platform/backend/local/messaging_profile_fixture.h"

namespace {

using namespace local_backend_test;

const std::string kPhrase =
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";
const std::string kPath0 = "m/44'/60'/0'/0/0";
const std::string kPath1 = "m/44'/60'/0'/0/1";
// The phrase's account at kPath0, as every standard wallet derives it.
const std::string kAccount0 = "0x9858effd232b4033e47d90003d41ec34ecaeda94";

class LocalDappTransactions : public MessagingProfile {
 protected:
  LocalDappTransactions() : MessagingProfile("veltrix-dapp-tx", "0x" + std::string(64, 'd')) {}

  // The signature of the hash by the phrase's key at the path, "0x" + r + s + v (00/01).
  static std::string signature(const std::string& hash, const std::string& path) {
    auto ring = keykit::KeyRing::fromPhrase(kPhrase);
    const auto key = ring->derive(path);
    const auto signed_ = local_backend::transfer_signing::sign(key->privateKey, *keykit::fromPrefixedHex(hash));
    return *signed_;
  }
  // The v of a signature written as 27 or 28.
  static std::string highV(std::string signature) {
    const char last = signature.back();
    signature.replace(signature.size() - 2, 2, last == '0' ? "1b" : "1c");
    return signature;
  }

  static const json& txText() {
    static const json tx{{"from", "0x9858EfFD232B4033E47d90003D41EC34EcaEda94"},
                         {"to", "0x000000000000000000000000000000000000dead"},
                         {"value", "0x16345785d8a0000"}};
    return tx;
  }
};

TEST_F(LocalDappTransactions, BuildingNamesOneHashAndFillsTheTransactionIn) {
  const json built = result("wallet_buildTransaction", json::array({1, txText().dump()}));
  ASSERT_TRUE(built.is_object());
  const std::string hash = built.value("messageToSign", std::string());
  EXPECT_EQ(hash.size(), 66u);
  EXPECT_TRUE(keykit::fromPrefixedHex(hash));
  ASSERT_TRUE(built["txArgs"].is_object());
  EXPECT_EQ(built["txArgs"]["from"], kAccount0);
  EXPECT_EQ(built["txArgs"]["value"], "0x16345785d8a0000");
  EXPECT_EQ(built["txArgs"]["gas"], "0x5208");
  // The filled transaction handed back builds the same hash; another chain does not.
  EXPECT_EQ(result("wallet_buildTransaction", json::array({1, built["txArgs"].dump()}))["messageToSign"], hash);
  EXPECT_NE(result("wallet_buildTransaction", json::array({11155111, built["txArgs"].dump()}))["messageToSign"], hash);

  for (const json& refused : {json::array({1, "not json"}), json::array({1, R"({"to":"0x00"})"}),
                              json::array({"1", txText().dump()}), json::array({1})})
    EXPECT_TRUE(call("wallet_buildTransaction", refused).contains("error")) << refused.dump();
}

TEST_F(LocalDappTransactions, OnlyTheSendersSignatureSendsOrMakesARawTransaction) {
  const json built = result("wallet_buildTransaction", json::array({1, txText().dump()}));
  const std::string hash = built["messageToSign"];
  const std::string txArgs = built["txArgs"].dump();
  const std::string own = signature(hash, kPath0);

  for (const std::string& accepted : {own.substr(2), own, highV(own).substr(2)}) {
    const json sent = result("wallet_sendTransactionWithSignature",
                             json::array({1, "WalletConnectTransfer", txArgs, accepted}));
    ASSERT_TRUE(sent.is_string()) << accepted;
    EXPECT_EQ(sent.get<std::string>().size(), 66u);
    const json raw = result("wallet_buildRawTransaction", json::array({1, txArgs, accepted}));
    ASSERT_TRUE(raw.is_object()) << accepted;
    EXPECT_TRUE(keykit::fromPrefixedHex(raw.value("rawTx", std::string())));
  }

  json changed = built["txArgs"];
  changed["value"] = "0x1";
  const struct {
    std::string tx, signature, why;
  } refused[] = {
      {txArgs, signature(hash, kPath1).substr(2), "another key"},
      {changed.dump(), own.substr(2), "a changed transaction"},
      {txArgs, own.substr(2, 128), "no v"},
      {txArgs, own.substr(2, 128) + "05", "a v that is no recovery id"},
      {txArgs, std::string(130, 'z'), "no hex"},
      {txArgs, "", "nothing"},
  };
  for (const auto& c : refused) {
    EXPECT_TRUE(call("wallet_sendTransactionWithSignature", json::array({1, "WalletConnectTransfer", c.tx, c.signature}))
                    .contains("error"))
        << c.why;
    EXPECT_TRUE(call("wallet_buildRawTransaction", json::array({1, c.tx, c.signature})).contains("error")) << c.why;
  }
}

TEST_F(LocalDappTransactions, MessagesHashAsTheSignedMessageText) {
  const struct {
    std::string message, hash;
  } cases[] = {
      {"0x6869", "0x0d52783c4cbad7ebaf7eb943fc648f5282a52070442fc18d8dd16ddb2fcbaf66"},
      {"0x48656C6C6F20576F726C64", "0xa1de988600a42c4b4ab089b619297c17d53cffae5d5120d82d8a92d0bb3b78f2"},
      {"Hello World", "0xa1de988600a42c4b4ab089b619297c17d53cffae5d5120d82d8a92d0bb3b78f2"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(result("wallet_hashMessageEIP191", json::array({c.message})), c.hash) << c.message;
  EXPECT_TRUE(call("wallet_hashMessageEIP191", json::array({1})).contains("error"));
}

TEST_F(LocalDappTransactions, TypedDataHashesAsItsTextAndAnXpubDerivesFromAPhrase) {
  for (auto* exportFn : {&HashTypedData, &HashTypedDataV4}) {
    std::string empty;
    const json reply = json::parse(take(exportFn(empty.data())));
    EXPECT_EQ(reply["result"], "0xc5d2460186f7233c927e7db2dcc703c0e500b653ca82273b7bfad8045d85a470");
    std::string text = R"({"types":{},"primaryType":"Mail"})";
    const json typed = json::parse(take(exportFn(text.data())));
    EXPECT_EQ(typed["result"].get<std::string>().size(), 66u);
  }
  std::string request = json{{"mnemonic", kPhrase}, {"passphrase", ""}, {"path", "m/44'/60'/0'"}}.dump();
  const json xpub = json::parse(take(DeriveExtendedPublicKeyAtPath(request.data())));
  // The account-level xpub of the phrase (worked out apart from the key kit).
  EXPECT_EQ(xpub["result"],
            "xpub6DCoCpSuQZB2jawqnGMEPS63ePKWkwWPH4TU45Q7LPXWuNd8TMtVxRrgjtEshuqpK3mdhaWHPFsBngh5GFZaM6si3yZdUsT8ddYM3PwnATt");
  std::string bad = json{{"mnemonic", "not a phrase"}, {"passphrase", ""}, {"path", "m/44'/60'/0'"}}.dump();
  EXPECT_TRUE(json::parse(take(DeriveExtendedPublicKeyAtPath(bad.data()))).contains("error"));
  std::string badPath = json{{"mnemonic", kPhrase}, {"passphrase", ""}, {"path", "q/1"}}.dump();
  EXPECT_TRUE(json::parse(take(DeriveExtendedPublicKeyAtPath(badPath.data()))).contains("error"));
}

}  // namespace
