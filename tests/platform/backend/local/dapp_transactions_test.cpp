// A dapp's transactions and messages on the local backend: building names the hash to
// sign (of the unsigned EIP-1559 or EIP-155 transaction) and fills the transaction in; a
// send or a raw transaction is taken only with a signature by the sender's key (v
// written either way), never with another key's, a malformed one, or one over a changed
// transaction, and the raw transaction is the signed one a chain takes. A message hashes
// as the signed-message text; typed data as EIP-712 gives it; an xpub derives from a
// phrase.
#include <gtest/gtest.h>

#include <string>

#include "platform/backend/local/transfer_signing.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/keccak.h"
#include "platform/keykit/key_ring.h"
#include "platform/keykit/quantity.h"
#include "platform/keykit/transaction.h"
#include "tests/platform/backend/local/messaging_profile_fixture.h"

namespace {

using namespace local_backend_test;

const std::string kPhrase =
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";
const std::string kPath0 = "m/44'/60'/0'/0/0";
const std::string kPath1 = "m/44'/60'/0'/0/1";
// The phrase's account at kPath0, as every standard wallet derives it.
const std::string kAccount0 = "0x9858effd232b4033e47d90003d41ec34ecaeda94";

keykit::Bytes quantity(const std::string& text) { return keykit::shortest(keykit::parseUnsigned(text).value()); }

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

  // The same signature with s reflected into the upper half of the curve order: it
  // recovers the same signer, but no chain takes it.
  static std::string highS(const std::string& signature) {
    const keykit::Bytes order = *keykit::fromHex("fffffffffffffffffffffffffffffffebaaedce6af48a03bbfd25e8cd0364141");
    keykit::Bytes s = *keykit::fromHex(signature.substr(66, 64));
    int borrow = 0;
    for (int i = 31; i >= 0; --i) {
      const int d = order[i] - s[i] - borrow;
      s[i] = static_cast<std::uint8_t>((d + 256) % 256);
      borrow = d < 0;
    }
    return signature.substr(0, 66) + keykit::toHex(s) + (signature.back() == '0' ? "01" : "00");
  }

  // The phrase's account as the profile's own, with what the wallet seeds it with: 1.5 ETH on chain 1.
  void fundAccount0() { result("settings_saveSetting", json::array({"address", kAccount0})); }
  // The account's ether on the chain, in wei, as the wallet reads it.
  std::string etherOf(const std::string& address, std::int64_t chainId) {
    const json all = result("wallet_fetchOrGetCachedWalletBalances", json::array({json::array({address}), false}));
    for (const json& balance : all.value(address, json::array()))
      if (balance["tokenChainId"] == chainId && balance["tokenAddress"] == "0x0000000000000000000000000000000000000000")
        return balance["rawBalance"].get<std::string>();
    return "none";
  }
  // The transaction built, signed by the phrase's first account and sent on chain 1: its hash.
  std::string buildSignAndSend(const json& tx, json* filled = nullptr) {
    const json built = result("wallet_buildTransaction", json::array({1, tx.dump()}));
    if (filled) *filled = built["txArgs"];
    return result("wallet_sendTransactionWithSignature",
                  json::array({1, "WalletConnectTransfer", built["txArgs"].dump(), signature(built["messageToSign"], kPath0)}))
        .get<std::string>();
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
  // The hash of the unsigned EIP-1559 transaction at the default fees and nonce.
  keykit::Transaction expected;
  expected.chainId = 1;
  expected.maxPriorityFeePerGas = quantity("1000000000");
  expected.maxFeePerGas = quantity("2000000000");
  expected.gas = quantity("21000");
  expected.to = *keykit::fromHex("000000000000000000000000000000000000dead");
  expected.value = quantity("100000000000000000");
  EXPECT_EQ(hash, "0x" + keykit::toHex(keykit::signingHash(expected)));
  // The filled transaction handed back builds the same hash; another chain does not.
  EXPECT_EQ(result("wallet_buildTransaction", json::array({1, built["txArgs"].dump()}))["messageToSign"], hash);
  EXPECT_NE(result("wallet_buildTransaction", json::array({11155111, built["txArgs"].dump()}))["messageToSign"], hash);

  json badValue = txText();
  badValue["value"] = "lots";
  json badRecipient = txText();
  badRecipient["to"] = "0x00";
  json badData = txText();
  badData["data"] = "0xabc";
  for (const json& refused : {json::array({1, "not json"}), json::array({1, R"({"to":"0x00"})"}),
                              json::array({"1", txText().dump()}), json::array({1}), json::array({0, txText().dump()}),
                              json::array({1, badValue.dump()}), json::array({1, badRecipient.dump()}),
                              json::array({1, badData.dump()})})
    EXPECT_TRUE(call("wallet_buildTransaction", refused).contains("error")) << refused.dump();
}

TEST_F(LocalDappTransactions, OnlyTheSendersSignatureSendsOrMakesARawTransaction) {
  fundAccount0();
  const json built = result("wallet_buildTransaction", json::array({1, txText().dump()}));
  const std::string hash = built["messageToSign"];
  const std::string txArgs = built["txArgs"].dump();
  const std::string own = signature(hash, kPath0);

  // Every form of the sender's signature makes the raw transaction and its hash; the first
  // sends it, and the same transaction once more is refused, its nonce spent.
  std::string sentHash;
  for (const std::string& accepted : {own.substr(2), own, highV(own).substr(2)}) {
    const json sent = sentHash.empty() ? result("wallet_sendTransactionWithSignature",
                                                json::array({1, "WalletConnectTransfer", txArgs, accepted}))
                                       : json(sentHash);
    ASSERT_TRUE(sent.is_string()) << accepted;
    EXPECT_EQ(sent.get<std::string>().size(), 66u);
    sentHash = sent.get<std::string>();
    const json again = call("wallet_sendTransactionWithSignature", json::array({1, "WalletConnectTransfer", txArgs, accepted}));
    EXPECT_EQ(again["error"].value("message", ""), "nonce too low: the sender has sent a transaction with this nonce")
        << again.dump();
    const json raw = result("wallet_buildRawTransaction", json::array({1, txArgs, accepted}));
    ASSERT_TRUE(raw.is_object()) << accepted;
    // The raw transaction is the signed EIP-1559 one: it reads back to the sender, the
    // chain and the fields, and its hash is the one the send answered.
    const auto bytes = keykit::fromPrefixedHex(raw.value("rawTx", std::string()));
    ASSERT_TRUE(bytes) << raw.dump();
    const auto read = keykit::decodeSignedTransaction(*bytes);
    ASSERT_TRUE(read) << raw.dump();
    EXPECT_EQ(read->sender, kAccount0);
    EXPECT_EQ(read->transaction.type, keykit::TransactionType::DynamicFee);
    EXPECT_EQ(read->transaction.chainId, 1u);
    EXPECT_EQ(keykit::toHex(read->transaction.to), "000000000000000000000000000000000000dead");
    EXPECT_EQ(keykit::quantityText(read->transaction.value), "0x16345785d8a0000");
    EXPECT_EQ("0x" + keykit::toHex(keykit::signingHash(read->transaction)), hash);
    EXPECT_EQ(sent, "0x" + keykit::toHex(read->hash));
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
      {txArgs, highS(own).substr(2), "s in the upper half of the order"},
      {txArgs, "", "nothing"},
  };
  for (const auto& c : refused) {
    EXPECT_TRUE(call("wallet_sendTransactionWithSignature", json::array({1, "WalletConnectTransfer", c.tx, c.signature}))
                    .contains("error"))
        << c.why;
    EXPECT_TRUE(call("wallet_buildRawTransaction", json::array({1, c.tx, c.signature})).contains("error")) << c.why;
  }
}

// A dapp's transaction without a nonce takes the sender's next one, as the router's
// sends do, so a second one is another transaction; a sent one takes its value and its
// highest fee from the balance and is the newest row of the sender's activity.
// One the balance cannot pay is refused and moves nothing.
TEST_F(LocalDappTransactions, ASentTransactionTakesTheNextNonceAndMovesItsValueAndFee) {
  fundAccount0();
  ASSERT_EQ(etherOf(kAccount0, 1), "1500000000000000000");
  json first;
  const std::string firstHash = buildSignAndSend(txText(), &first);
  EXPECT_EQ(first["nonce"], "0x0");
  // 0.1 ETH and 21,000 gas at 2 gwei at most.
  EXPECT_EQ(etherOf(kAccount0, 1), "1399958000000000000");
  json second;
  const std::string secondHash = buildSignAndSend(txText(), &second);
  EXPECT_EQ(second["nonce"], "0x1");
  EXPECT_NE(secondHash, firstHash);
  EXPECT_EQ(etherOf(kAccount0, 1), "1299916000000000000");
  // Another chain counts its own nonces.
  EXPECT_EQ(result("wallet_buildTransaction", json::array({10, txText().dump()}))["txArgs"]["nonce"], "0x0");

  json tooMuch = txText();
  tooMuch["value"] = "0x1bc16d674ec80000";  // 2 ETH
  const json built = result("wallet_buildTransaction", json::array({1, tooMuch.dump()}));
  const json refused = call("wallet_sendTransactionWithSignature",
                            json::array({1, "WalletConnectTransfer", built["txArgs"].dump(),
                                         signature(built["messageToSign"], kPath0)}));
  EXPECT_EQ(refused["error"].value("message", ""), "insufficient balance") << refused.dump();
  EXPECT_EQ(etherOf(kAccount0, 1), "1299916000000000000");
  EXPECT_EQ(result("wallet_buildTransaction", json::array({1, txText().dump()}))["txArgs"]["nonce"], "0x2");

  clearSignals();
  const std::int64_t session =
      result("wallet_startActivityFilterSessionV2", json::array({json::array({kAccount0}), json::array({1}), json::object(), 10}))
          .get<std::int64_t>();
  const json done = waitFor("wallet", [&](const json& e) {
    return e["type"] == "wallet-activity-filtering-done" && e["requestId"] == session;
  });
  ASSERT_TRUE(done.is_object());
  const json page = json::parse(done["message"].get<std::string>());
  ASSERT_GE(page["activities"].size(), 2u) << page.dump();
  const json& newest = page["activities"][0];
  EXPECT_EQ(newest["transaction"]["hash"], secondHash) << newest.dump();
  EXPECT_EQ(newest["activityType"], 0);
  EXPECT_EQ(newest["sender"], kAccount0);
  EXPECT_EQ(newest["recipient"], "0x000000000000000000000000000000000000dead");
  EXPECT_EQ(newest["amountOut"], "0x16345785d8a0000");
  EXPECT_EQ(page["activities"][1]["transaction"]["hash"], firstHash);
}

// EIP-155's published example as a dapp sends it: the hash to sign and the signed raw
// transaction are the published ones, byte for byte.
TEST_F(LocalDappTransactions, ALegacyTransactionIsEip155sExample) {
  const std::string key = "0x4646464646464646464646464646464646464646464646464646464646464646";
  const json tx{{"from", "0x9d8A62f656a8d1615C1294fd71e9CFb3E4855A4F"}, {"to", "0x3535353535353535353535353535353535353535"},
                {"value", "0xde0b6b3a7640000"}, {"gas", "0x5208"}, {"gasPrice", "0x4a817c800"}, {"nonce", "0x9"}};
  const json built = result("wallet_buildTransaction", json::array({1, tx.dump()}));
  EXPECT_EQ(built["messageToSign"], "0xdaf5a779ae972f972197303d7b574746c7ef83eadac0f2791ad23db92e4c8e53");
  EXPECT_FALSE(built["txArgs"].contains("maxFeePerGas")) << built.dump();
  const auto signature = local_backend::transfer_signing::sign(*keykit::fromPrefixedHex(key),
                                                               *keykit::fromPrefixedHex(built["messageToSign"].get<std::string>()));
  const json raw = result("wallet_buildRawTransaction", json::array({1, built["txArgs"].dump(), *signature}));
  EXPECT_EQ(raw["rawTx"],
            "0xf86c098504a817c800825208943535353535353535353535353535353535353535880de0b6b3a76400008025a028ef61340bd939bc2195fe5375"
            "67866003e1a15d3c71ff63e1590620aa636276a067cbe9d8997f761aecb703304b3800ccf555c9f3dc64214b297fb1966a3b6d83");
}

// Which envelope a dapp's transaction gets: EIP-1559 when it gives EIP-1559 fees or the
// chain is one of the backend's networks, legacy when it gives a gas price alone or the
// chain is unknown; the fees given are kept.
TEST_F(LocalDappTransactions, TheEnvelopeFollowsTheFeesGivenAndTheChain) {
  const struct {
    std::int64_t chainId;
    json fees;
    keykit::TransactionType type;
    json expectedFees;
    const char* what;
  } cases[] = {
      {1, json::object(), keykit::TransactionType::DynamicFee,
       {{"maxFeePerGas", "0x77359400"}, {"maxPriorityFeePerGas", "0x3b9aca00"}}, "no fees on a known chain"},
      {11155111, {{"maxFeePerGas", "0x1"}, {"maxPriorityFeePerGas", "0x1"}}, keykit::TransactionType::DynamicFee,
       {{"maxFeePerGas", "0x1"}, {"maxPriorityFeePerGas", "0x1"}}, "EIP-1559 fees"},
      {1, {{"gasPrice", "0x5"}}, keykit::TransactionType::Legacy, {{"gasPrice", "0x5"}}, "a gas price alone"},
      {1, {{"gasPrice", "0x5"}, {"maxFeePerGas", "0x7"}}, keykit::TransactionType::DynamicFee,
       {{"maxFeePerGas", "0x7"}, {"maxPriorityFeePerGas", "0x3b9aca00"}}, "a gas price beside a max fee"},
      {424242, json::object(), keykit::TransactionType::Legacy, {{"gasPrice", "0x77359400"}}, "no fees on an unknown chain"},
      {424242, {{"maxPriorityFeePerGas", "0x2"}}, keykit::TransactionType::DynamicFee,
       {{"maxFeePerGas", "0x77359400"}, {"maxPriorityFeePerGas", "0x2"}}, "a priority fee on an unknown chain"},
  };
  for (const auto& c : cases) {
    json tx = txText();
    tx["nonce"] = "0x7";
    for (const auto& [name, value] : c.fees.items()) tx[name] = value;
    const json built = result("wallet_buildTransaction", json::array({c.chainId, tx.dump()}));
    for (const char* fee : {"gasPrice", "maxFeePerGas", "maxPriorityFeePerGas"})
      EXPECT_EQ(built["txArgs"].value(fee, json()), c.expectedFees.value(fee, json())) << c.what << " " << fee;
    const std::string own = signature(built["messageToSign"], kPath0);
    const json raw = result("wallet_buildRawTransaction", json::array({c.chainId, built["txArgs"].dump(), own}));
    const auto read = keykit::decodeSignedTransaction(*keykit::fromPrefixedHex(raw.value("rawTx", std::string("0x"))));
    ASSERT_TRUE(read) << c.what;
    EXPECT_EQ(read->transaction.type, c.type) << c.what;
    EXPECT_EQ(read->transaction.chainId, static_cast<std::uint64_t>(c.chainId)) << c.what;
    EXPECT_EQ(keykit::toUint64(read->transaction.nonce), 7u) << c.what;
    EXPECT_EQ(read->sender, kAccount0) << c.what;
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

TEST_F(LocalDappTransactions, TypedDataHashesAsEip712AndAnXpubDerivesFromAPhrase) {
  // EIP-712's example: its digest in either version, and the signature of the
  // example's key (keccak256("cow")) recovers to the example's address.
  json mail = json::parse(R"({
    "types": {
      "EIP712Domain": [{"name":"name","type":"string"},{"name":"version","type":"string"},
                       {"name":"chainId","type":"uint256"},{"name":"verifyingContract","type":"address"}],
      "Person": [{"name":"name","type":"string"},{"name":"wallet","type":"address"}],
      "Mail": [{"name":"from","type":"Person"},{"name":"to","type":"Person"},{"name":"contents","type":"string"}]
    },
    "primaryType": "Mail",
    "domain": {"name":"Ether Mail","version":"1","chainId":1,"verifyingContract":"0xCcCCccccCCCCcCCCCCCcCcCccCcCCCcCcccccccC"},
    "message": {"from":{"name":"Cow","wallet":"0xCD2a3d9F938E13CD947Ec05AbC7FE734Df8DD826"},
                "to":{"name":"Bob","wallet":"0xbBbBBBBbbBBBbbbBbbBbbbbBBbBbbbbBbBbbBBbB"},"contents":"Hello, Bob!"}
  })");
  const std::string digest = "0xbe609aee343fb3c4b28e1df9e632fca64fcfaede20f02e86244efddf30957bd2";
  for (auto* exportFn : {&HashTypedData, &HashTypedDataV4}) {
    std::string text = mail.dump();
    const json reply = json::parse(take(exportFn(text.data())));
    EXPECT_EQ(reply, json({{"jsonrpc", "2.0"}, {"id", 0}, {"result", digest}}));
    for (std::string refused : {std::string(), std::string(R"({"types":{},"primaryType":"Mail"})"), std::string("[")}) {
      const json error = json::parse(take(exportFn(refused.data())));
      EXPECT_TRUE(error.contains("error") && !error.contains("result")) << refused << ": " << error.dump();
    }
  }
  const keykit::Digest cow = keykit::keccak256(std::string_view("cow"));
  const auto signed_ = local_backend::transfer_signing::sign(keykit::Bytes(cow.begin(), cow.end()),
                                                             *keykit::fromPrefixedHex(digest));
  EXPECT_EQ(local_backend::transfer_signing::recoverAddress(*keykit::fromPrefixedHex(digest), signed_->substr(2, 64),
                                                            signed_->substr(66, 64), signed_->substr(130, 2)),
            "0xcd2a3d9f938e13cd947ec05abc7fe734df8dd826");
  // A list of recipients is typed data of version 4 only.
  mail["types"]["Mail"][1]["type"] = "Person[]";
  mail["message"]["to"] = json::array({mail["message"]["to"]});
  std::string listed = mail.dump();
  EXPECT_TRUE(json::parse(take(HashTypedDataV4(listed.data()))).contains("result"));
  EXPECT_TRUE(json::parse(take(HashTypedData(listed.data()))).contains("error"));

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
