// The accounts backend calls through the fake backend: what each key conversion
// sends and how it reads the reply, the account objects of the JSON-RPC calls, and
// the two conversions that never fail.
#include <gtest/gtest.h>

#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/errors.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/backend_calls/accounts_calls.h"

namespace {

using nlohmann::ordered_json;
namespace backend = backend_calls;

// Checks the calls at both ends: the tests script what the backend answers, then compare the
// recorded arguments and the value, error or exception the caller gets. scriptExport answers the
// key, mnemonic and alias functions with raw text, while script and scriptError answer JSON-RPC
// methods. A key function's reply may be plain text, which is the result, or JSON, which is read
// as a refusal. Recorded calls pile up within a test, so some checks take the last call or compare
// counts.
const std::string kKeyHex = "04" + std::string(128, 'a');
// 132 characters: the 0x prefix and 130 digits, of which the first two are 04.
const std::string kUncompressed = "0x" + kKeyHex;

// What a call writes to standard output.
class CapturedOutput {
 public:
  // Members are initialised in the order they are declared, so m_out must stay above m_old: its
  // buffer is handed to std::cout here, and rdbuf returns the previous one.
  CapturedOutput() : m_old(std::cout.rdbuf(m_out.rdbuf())) {}
  // The old buffer goes back before m_out is destroyed; otherwise std::cout would write to a
  // buffer that no longer exists.
  ~CapturedOutput() { std::cout.rdbuf(m_old); }
  std::string text() const { return m_out.str(); }

 private:
  std::ostringstream m_out;
  std::streambuf* m_old;
};

class AccountsBackendCallsTest : public ::testing::Test {
 protected:
  void SetUp() override { fake_backend::reset(); }
  void TearDown() override { fake_backend::reset(); }
};

TEST_F(AccountsBackendCallsTest, CompressPkSendsTheBareDigitsAfterTheCodec) {
  fake_backend::scriptExport("MultiformatSerializePublicKey", "zQ3shExample");
  // The key with and without 0x must give the same call, so the prefix is not sent twice.
  for (const std::string& key : {kUncompressed, kKeyHex}) {
    const auto response = backend::compressPk(key);
    EXPECT_EQ(response.result, "zQ3shExample");
    EXPECT_EQ(response.error, nullptr);
  }
  const auto calls = fake_backend::calls("MultiformatSerializePublicKey");
  ASSERT_EQ(calls.size(), 2u);
  // The codec e701 goes between the 0x and the 130 digits, and the leading 04 is kept.
  for (const auto& call : calls) EXPECT_EQ(call.args, (std::vector<std::string>{"0xe701" + kKeyHex, "z"}));
}

TEST_F(AccountsBackendCallsTest, DecompressPkReadsTheMultiformatReply) {
  // An uncompressed key needs no call; one character short it does.
  EXPECT_EQ(backend::decompressPk(kUncompressed).result, kUncompressed);
  // A key that is already uncompressed comes back as it was, without a call.
  EXPECT_TRUE(fake_backend::calls("MultiformatDeserializePublicKey").empty());
  struct Case {
    const char* reply;
    std::string result;
  };
  // The first reply is f, then the codec e701, then 04abcd: the prefix and codec are cut off and
  // 0x is put in front. The second has neither, so it only gains the 0x.
  for (const Case& c : {Case{"fe70104abcd", "0x04abcd"}, Case{"04abcd", "0x04abcd"}}) {
    fake_backend::scriptExport("MultiformatDeserializePublicKey", c.reply);
    // The first 130 of the 132 characters, which is 0x and 128 digits, no longer pass for an
    // uncompressed key, so the backend is asked.
    EXPECT_EQ(backend::decompressPk(kUncompressed.substr(0, 130)).result, c.result) << c.reply;
  }
  EXPECT_EQ(fake_backend::calls("MultiformatDeserializePublicKey").front().args.at(1), "f");
}

TEST_F(AccountsBackendCallsTest, ARefusalIsTheErrorAndJsonWithoutOneRaises) {
  struct Case {
    const char* reply;
    const char* message;
  };
  // An error that is not a string still counts as a refusal, but its message is empty. Callers
  // must therefore test the error pointer, not the message.
  for (const Case& c : {Case{R"({"error":"invalid public key"})", "invalid public key"},
                        Case{R"({"error":5})", ""}}) {
    fake_backend::scriptExport("CompressPublicKey", c.reply);
    const auto response = backend::compressCommunityKey("0x02ab");
    ASSERT_NE(response.error, nullptr) << c.reply;
    EXPECT_EQ(response.error->message, c.message);
    EXPECT_TRUE(response.result.is_null());
  }
  fake_backend::scriptExport("DecompressPublicKey", R"({"key":"0x04"})");
  // JSON without an error member is neither a key nor a refusal, so it raises instead of filling
  // the response.
  EXPECT_THROW(backend::decompressCommunityKey("0x02ab"), ValueError);
}

TEST_F(AccountsBackendCallsTest, ConversionsThatNeverFailWriteOneLine) {
  fake_backend::scriptExport("MultiformatSerializePublicKey", R"({"error":"bad key"})");
  {
    CapturedOutput out;
    EXPECT_EQ(backend::toCompressedPk("0x04"), "");
    // The refusal is not passed to the caller: it gets an empty string, and the reason goes to
    // standard output.
    EXPECT_EQ(out.text(), "error compressPk: bad key\n");
  }
  // An array has no error member, so compressPk raises; toCompressedPk catches that and prints a
  // line of another form.
  fake_backend::scriptExport("MultiformatSerializePublicKey", R"([1])");
  {
    CapturedOutput out;
    EXPECT_EQ(backend::toCompressedPk("0x04"), "");
    // rfind from position 0 finds the text only at the start, so the exception's own wording after
    // it is left open.
    EXPECT_EQ(out.text().rfind("error: `compressPk` ValueError  msg: ", 0), 0u) << out.text();
  }
  // A community key goes to the chat key form, a chat key to the community form.
  fake_backend::scriptExport("DecompressPublicKey", kUncompressed);
  fake_backend::scriptExport("MultiformatSerializePublicKey", "zQ3shChat");
  // The key goes through two calls: DecompressPublicKey gives the full key, which is then
  // serialised with the codec in front.
  EXPECT_EQ(backend::switchCommunityKeyCompression("0x02" + std::string(64, 'a')), "zQ3shChat");
  EXPECT_EQ(fake_backend::calls("MultiformatSerializePublicKey").back().args.at(0), "0xe701" + kKeyHex);
  const std::string chatKey = "zQ3sh" + std::string(44, 'A');
  // Read back as f, e701 and the 130 digits, this reply becomes 0x and the digits, which is
  // exactly what CompressPublicKey receives below.
  fake_backend::scriptExport("MultiformatDeserializePublicKey", "fe701" + kKeyHex);
  fake_backend::scriptExport("CompressPublicKey", "0x02community");
  EXPECT_EQ(backend::switchCommunityKeyCompression(chatKey), "0x02community");
  EXPECT_EQ(fake_backend::calls("CompressPublicKey").back().args.at(0), kUncompressed);

  // A key whose first conversion fails gives nothing in either direction, not the
  // second conversion of an empty key (which the serialiser would answer with a key).
  const std::size_t serialised = fake_backend::calls("MultiformatSerializePublicKey").size();
  // The conversions above have already been recorded, so the counts are taken now and must be the
  // same after the failures.
  const std::size_t compressed = fake_backend::calls("CompressPublicKey").size();
  fake_backend::scriptExport("DecompressPublicKey", R"({"error":"invalid public key"})");
  fake_backend::scriptExport("MultiformatDeserializePublicKey", R"({"error":"invalid multiformat"})");
  {
    // Keeps the lines printed by the two failed conversions out of the test's own output.
    CapturedOutput out;
    EXPECT_EQ(backend::switchCommunityKeyCompression("0x02" + std::string(64, 'a')), "");
    EXPECT_EQ(backend::switchCommunityKeyCompression(chatKey), "");
  }
  EXPECT_EQ(fake_backend::calls("MultiformatSerializePublicKey").size(), serialised);
  EXPECT_EQ(fake_backend::calls("CompressPublicKey").size(), compressed);
}

TEST_F(AccountsBackendCallsTest, AccountCallsSendTheirObjectsInOrder) {
  for (const char* m : {"accounts_addAccount", "accounts_updateAccount", "wallet_addressDetails",
                        "accounts_deleteKeypair"})
    fake_backend::script(m, "null");
  backend::AccountFields account{"Savings", "0xabc", "m/44'/60'/0'/0/1", "0x04pk", "0xuid", "generated", "sky",
                                 "🐷", true};
  backend::addAccount("0xhash", account);
  // The two flags are the wallet and chat members, which addAccount sends as false.
  backend::updateAccount(account, true, true);
  backend::getAddressDetails("0xabc", {1, 10});
  backend::deleteKeypair("0xuid", "0xhash");
  const auto params = [](const char* method) {
    // Takes the first request of the method. Parsing into the ordered type keeps the members as
    // sent, so the dumps below check their order too.
    return ordered_json::parse(fake_backend::requests(method).at(0))["params"];
  };
  const ordered_json added = params("accounts_addAccount");
  EXPECT_EQ(added[0], "0xhash");
  EXPECT_EQ(added[1].dump(),
            R"({"address":"0xabc","key-uid":"0xuid","wallet":false,"chat":false,"type":"generated",)"
            R"("path":"m/44'/60'/0'/0/1","public-key":"0x04pk","name":"Savings","emoji":"🐷","colorId":"sky",)"
            R"("hidden":true})");
  const ordered_json updated = params("accounts_updateAccount");
  // An update sends the account object alone, with no password hash before it, unlike the add.
  ASSERT_EQ(updated.size(), 1u);
  EXPECT_TRUE(updated[0]["wallet"].get<bool>());
  EXPECT_TRUE(updated[0]["chat"].get<bool>());
  // The caller gives only the address and the chains; the timeout of 3000 is added by the call.
  EXPECT_EQ(params("wallet_addressDetails").dump(),
            R"([{"address":"0xabc","chainIds":[1,10],"timeoutInMilliseconds":3000}])");
  EXPECT_EQ(params("accounts_deleteKeypair").dump(), R"(["0xuid","0xhash"])");
  // This replaces the null reply scripted at the start, and the backend's error then reaches the
  // caller as an exception, not as a response with an error.
  fake_backend::scriptError("accounts_deleteKeypair", -32000, "no such keypair");
  EXPECT_THROW(backend::deleteKeypair("0xuid", "0xhash"), RpcException);
}

TEST_F(AccountsBackendCallsTest, DerivationRequestAndReply) {
  fake_backend::scriptExport("CreateAccountFromMnemonicAndDeriveAccountsForPaths", R"({"keyUid":"0xk"})");
  const auto response =
      backend::createAccountFromMnemonicAndDeriveAccountsForPaths("one two", {"m/43'/60'/1581'/0'/0"});
  EXPECT_EQ(response.result["keyUid"], "0xk");
  // The passphrase member is sent even though the caller gives none, as an empty string.
  EXPECT_EQ(fake_backend::calls("CreateAccountFromMnemonicAndDeriveAccountsForPaths").at(0).args.at(0),
            R"({"mnemonicPhrase":"one two","paths":["m/43'/60'/1581'/0'/0"],"Bip39Passphrase":""})");
  fake_backend::scriptExport("CreateAccountFromMnemonicAndDeriveAccountsForPaths", "not json");
  // This reply has to be JSON, so plain text raises; which exception it is stays open.
  EXPECT_ANY_THROW(backend::createAccountFromMnemonicAndDeriveAccountsForPaths("one two", {}));
  fake_backend::scriptExport("GenerateAlias", "Plain Little Fox");
  // An alias is the opposite: the plain text itself is the result.
  EXPECT_EQ(backend::generateAlias("0x04").result, "Plain Little Fox");
}

}  // namespace
