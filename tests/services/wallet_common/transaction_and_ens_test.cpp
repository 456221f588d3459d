// The transaction record and the ENS lookups through the fake backend.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/utils/amounts.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/wallet_common/ens_lookups.h"
#include "services/wallet_common/transaction_dto.h"

namespace {

using namespace wallet_common;
using Json = nlohmann::ordered_json;

// Checks how a transaction record is read from JSON and how ENS names are completed and looked up.
// The two halves treat bad input in opposite ways: reading a transaction throws a ValueError,
// which readFailure turns into its message for the tests, whereas the lookups return an empty text
// for every failure tried here. The lookup tests script the fake backend's replies and then read
// back the requests to see which name was really sent.
std::optional<std::string> readFailure(const std::string& text) {
  try {
    toTransactionDto(Json::parse(text));
  } catch (const ValueError& error) {
    // Copied, since the message does not outlive the exception.
    return std::string(error.what());
  }
  return std::nullopt;
}

TEST(TransactionDto, TheValueIsADecimalTextReadExactlyWhenItIsDigits) {
  struct Case {
    const char* value;
    std::string hex;
  };
  // The 78-digit value is 2^256 - 1, the largest that fits, and gives 64 times f; the refused text
  // further down is one more. The row for 1.5 takes its expectation from floatToUInt256 itself, so
  // it shows that this path is used without fixing how a tie is rounded.
  const Case cases[] = {
      {"0", "0x0"},
      {"1000000000000000000", "0xde0b6b3a7640000"},
      // Longer than a double holds: the digits come out exact, not those of the float.
      {"123456789012345678901234567890", "0x18ee90ff6c373e0ee4e3f0ad2"},
      {"115792089237316195423570985008687907853269984665640564039457584007913129639935", "0x" + std::string(64, 'f')},
      // A fraction goes through the double's nearest integer.
      {"1.5", "0x" + floatToUInt256(1.5).toHex()},
      {"2.4", "0x2"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(toTransactionDto(Json{{"value", c.value}})->value, c.hex) << c.value;
  // Beyond 256 bits an error, never a wrapped value.
  EXPECT_TRUE(readFailure(
      R"({"value":"115792089237316195423570985008687907853269984665640564039457584007913129639936"})"));
}

TEST(TransactionDto, FailuresAndFieldsOfTheWrongKind) {
  // A decimal text under "value" is mandatory: missing, a number, empty or not numeric all fail,
  // as does a node that is not an object. A token id that is present but not hexadecimal fails
  // even when the value is good.
  for (const char* text : {R"({})", R"({"value":1})", R"({"value":""})", R"({"value":"abc"})", R"([1])", "null",
                           R"({"value":"1","tokenId":"0xzz"})"})
    EXPECT_TRUE(readFailure(text)) << text;
  // The optional fields are read by kind: timestamp and network_id want numbers and gasLimit wants
  // a text, so these three, given the other way round, keep their defaults without an error. The
  // token id "1f" is hexadecimal even without a prefix, hence 31.
  const auto tx = toTransactionDto(Json::parse(
      R"({"value":"1","timestamp":"1700000000","network_id":"10","tokenId":"1f","hash":"0xH","from":"0xF","to":"0xT",
          "gasPrice":"0x1","gasLimit":21000,"type":"eth","multi_transaction_id":7,"additionalData":"ad","data":"0x",
          "symbol":"ETH"})"));
  EXPECT_EQ(tx->timestamp, UInt256());
  EXPECT_EQ(tx->networkId, 0);
  EXPECT_EQ(tx->tokenId, UInt256(31));
  EXPECT_EQ(tx->hash, "0xH");
  EXPECT_EQ(tx->from, "0xF");
  EXPECT_EQ(tx->to, "0xT");
  EXPECT_EQ(tx->gasPrice, "0x1");
  EXPECT_EQ(tx->gasLimit, "");
  EXPECT_EQ(tx->type, "eth");
  EXPECT_EQ(tx->multiTransactionId, 7);
  EXPECT_EQ(tx->additionalData, "ad");
  EXPECT_EQ(tx->symbol, "ETH");
  EXPECT_EQ(toTransactionDto(Json::parse(R"({"value":"1","tokenId":"0x1f","timestamp":5,"network_id":10})"))->tokenId,
            UInt256(31));
  // The counterpart of the record above: given as JSON numbers, the timestamp and the network id
  // are taken over.
  EXPECT_EQ(toTransactionDto(Json::parse(R"({"value":"1","timestamp":5})"))->timestamp, UInt256(5));
  EXPECT_EQ(toTransactionDto(Json::parse(R"({"value":"1","network_id":10})"))->networkId, 10);
  // An absent token id is zero, while a malformed one is an error.
  EXPECT_EQ(toTransactionDto(Json::parse(R"({"value":"1"})"))->tokenId, UInt256());
}

TEST(PendingTransactionType, TextsAndOutOfRange) {
  EXPECT_EQ(pendingTransactionTypeText(PendingTransactionType::Unknown), "Unknown");
  EXPECT_EQ(pendingTransactionTypeText(PendingTransactionType::RemoteDestructCollectible), "RemoteDestructCollectible");
  EXPECT_EQ(pendingTransactionTypeText(PendingTransactionType::WalletConnectTransfer), "WalletConnectTransfer");
  // A number that matches no type gives an empty text instead of an error, so a caller can pass on
  // a raw value.
  EXPECT_EQ(pendingTransactionTypeText(static_cast<PendingTransactionType>(13)), "");
}

// A name that ends in lower-case ".eth" is left alone; any other gets the parent domain appended.
// Nothing is trimmed, lowered or refused: "alice.ETH" counts as lacking the suffix, spaces stay,
// and an empty name becomes the bare parent domain.
TEST(EnsNames, NormalisedWithTheParentDomain) {
  EXPECT_EQ(ensParentDomain(), ".veltrix.eth");
  EXPECT_EQ(normalizeEnsName("alice"), "alice.veltrix.eth");
  EXPECT_EQ(normalizeEnsName("alice.eth"), "alice.eth");
  EXPECT_EQ(normalizeEnsName("alice.ETH"), "alice.ETH.veltrix.eth");
  EXPECT_EQ(normalizeEnsName(".eth"), ".eth");
  EXPECT_EQ(normalizeEnsName(""), ".veltrix.eth");
  EXPECT_EQ(normalizeEnsName(" Bob "), " Bob .veltrix.eth");
}

// Resets on both sides, because the fake backend is shared by the process: neither do old scripts
// reach this test nor its own the next one.
class EnsLookups : public ::testing::Test {
 protected:
  void SetUp() override { fake_backend::reset(); }
  void TearDown() override { fake_backend::reset(); }
};

TEST_F(EnsLookups, AskTheBackendAndSwallowEveryFailure) {
  fake_backend::script("ens_addressOf", R"("0xabc")");
  fake_backend::script("ens_publicKeyOf", R"("0x04key")");
  EXPECT_EQ(ensAddressOf(1, "alice"), "0xabc");
  EXPECT_EQ(ensPublicKeyOf(10, "bob.eth"), "0x04key");
  // The request carries the chain id and then the completed name: "alice" goes out as
  // "alice.veltrix.eth", while "bob.eth" already has its suffix and goes out unchanged.
  const auto sent = Json::parse(fake_backend::requests("ens_addressOf").at(0));
  EXPECT_EQ(sent["params"], Json::parse(R"([1,"alice.veltrix.eth"])"));
  EXPECT_EQ(Json::parse(fake_backend::requests("ens_publicKeyOf").at(0))["params"],
            Json::parse(R"([10,"bob.eth"])"));
  // Scripting a method again replaces its earlier reply. From here on a null, a number, a backend
  // error and a reply that is no JSON all end in the same empty text, so a caller cannot tell a
  // name without an entry from a failed lookup.
  fake_backend::script("ens_addressOf", "null");
  EXPECT_EQ(ensAddressOf(1, "alice"), "");
  fake_backend::script("ens_addressOf", "5");
  EXPECT_EQ(ensAddressOf(1, "alice"), "");
  fake_backend::scriptError("ens_addressOf", -32000, "no resolver");
  EXPECT_EQ(ensAddressOf(1, "alice"), "");
  fake_backend::scriptReply("ens_publicKeyOf", "not json");
  EXPECT_EQ(ensPublicKeyOf(1, "alice"), "");
}

}  // namespace
