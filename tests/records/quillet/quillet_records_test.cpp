// The card records read from what the card library reports: the status of a status
// change with its parsed state, the counters and metadata, and the exported keys.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "records/quillet/quillet_records.h"

namespace {

using nlohmann::ordered_json;
using namespace records::quillet;

TEST(QuilletRecords, StatesAndTheNumberTheScreensShow) {
  struct Case {
    const char* state;
    int parsed;
    int ui;
  };
  for (const Case& c : {Case{"ready", 16, 10}, Case{"cancelled", 18, 13}, Case{"pairing-error", 10, 14},
                        Case{"internal-error", 2, 0}, Case{"empty-quillet", 11, 11}, Case{"Ready", 0, 0},
                        Case{"no-such-state", 0, 0}}) {
    const QuilletStatusDto status = toQuilletStatusDto(ordered_json{{"state", c.state}});
    EXPECT_EQ(status.state, c.parsed) << c.state;
    EXPECT_EQ(status.uiState, c.ui) << c.state;
  }
  EXPECT_EQ(toQuilletStatusDto(ordered_json{{"state", 16}}).state, 0);
  EXPECT_EQ(quilletStateText(16), "ready");
  EXPECT_EQ(quilletStateText(19), "");
}

TEST(QuilletRecords, StatusReadsEachMemberOfItsKindOnly) {
  const QuilletStatusDto status = toQuilletStatusDto(ordered_json::parse(R"({"state":"authorized",
      "quilletInfo":{"initialized":true,"instanceUID":"00ff","version":"3.1","availableSlots":"4","keyUID":"ab12"},
      "quilletStatus":{"remainingAttemptsPIN":"3","remainingAttemptsPUK":5,"keyInitialized":true,"path":"m/44'"},
      "metadata":{"name":"Card","wallets":[{"path":"m/1","address":"0xa","publicKey":"04bb"},7,{"publicKey":""},{}]}})"));
  EXPECT_TRUE(status.quilletInfo.initialized);
  EXPECT_EQ(status.quilletInfo.instanceUID, "00ff");
  EXPECT_EQ(status.quilletInfo.availableSlots, 0);
  EXPECT_EQ(status.quilletInfo.keyUID, "0xab12");
  EXPECT_EQ(status.quilletStatus.remainingAttemptsPIN, 0);
  EXPECT_EQ(status.quilletStatus.remainingAttemptsPUK, 5);
  EXPECT_EQ(status.metadata.name, "Card");
  ASSERT_EQ(status.metadata.wallets.size(), 4u);
  EXPECT_EQ(status.metadata.wallets[0].publicKey, "0x04bb");
  EXPECT_EQ(status.metadata.wallets[1].address, "");
  EXPECT_EQ(status.metadata.wallets[2].publicKey, "0x") << "an empty key becomes the bare prefix";
  EXPECT_EQ(status.metadata.wallets[3].publicKey, "");
  for (const char* odd : {"[]", "\"ready\"", "null", "5"})
    EXPECT_EQ(toQuilletStatusDto(ordered_json::parse(odd)).metadata.wallets.size(), 0u) << odd;
}

TEST(QuilletRecords, ExportedKeysTakeTheFirstMemberPresent) {
  const QuilletExportedKeysDto keys = toQuilletExportedKeysDto(ordered_json::parse(R"({
      "whisperPrivateKey":{"address":"0xw","publicKey":"04w","privateKey":"0xsecret"},
      "whisperKey":{"address":"0xother"},
      "encryptionKey":{"publicKey":"0x04e"},
      "eip1581":"not an object","eip1581Key":{"address":"0xnever"},
      "extendedPublicKey":{"xpub":"xpub6","publicKey":"04x","chainCode":"0xc","address":"0xx"}})"));
  EXPECT_EQ(keys.whisperKey.address, "0xw");
  EXPECT_EQ(keys.whisperKey.publicKey, "0x04w");
  EXPECT_EQ(keys.whisperKey.privateKey, "0xsecret");
  EXPECT_EQ(keys.encryptionKey.publicKey, "0x04e");
  EXPECT_EQ(keys.eip1581Key.address, "");
  EXPECT_EQ(keys.extendedPublicKey.publicKey, "04x");
  EXPECT_EQ(keys.extendedPublicKey.xpub, "xpub6");
  EXPECT_EQ(toQuilletKeyDto(ordered_json::parse(R"({"publicKey":""})")).publicKey, "0x");
  EXPECT_EQ(toQuilletExportedKeysDto(ordered_json::array()).masterKey.address, "");
  EXPECT_EQ(toQuilletExportedKeysDto(ordered_json::parse(R"({"masterKeyAddress":"0xm"})")).masterKeyAddress, "0xm");
  EXPECT_EQ(toQuilletExportedKeysDto(ordered_json::parse(R"({"masterKeyAddress":7})")).masterKeyAddress, "");
}

// The card keeps its metadata keys without the prefix, but a key that already has
// it must not get a second one; an empty key gets the bare prefix.
TEST(QuilletRecords, MetadataKeysGetThePrefixOnlyWhenTheyLackIt) {
  const struct {
    const char* key;
    const char* expected;
  } cases[] = {{"04bb", "0x04bb"}, {"0x04bb", "0x04bb"}, {"", "0x"}, {"0", "0x0"}};
  for (const auto& c : cases) {
    const auto metadata = toQuilletMetadataDto(ordered_json{{"wallets", ordered_json::array({{{"publicKey", c.key}}})}});
    ASSERT_EQ(metadata.wallets.size(), 1u);
    EXPECT_EQ(metadata.wallets[0].publicKey, c.expected) << c.key;
  }
}

// The metadata accounts the card screens read: the text a JSON writer makes of them,
// for accounts of plain texts and for texts with escapes, beyond ASCII or ill-formed.
TEST(QuilletRecords, MetadataAccountsReadAsTheirJsonText) {
  const auto dumped = [](const std::vector<QuilletWalletDto>& wallets) {
    ordered_json list = ordered_json::array();
    for (const auto& w : wallets) list.push_back({{"path", w.path}, {"address", w.address}, {"publicKey", w.publicKey}});
    return list.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
  };
  const QuilletWalletDto first{"m/44'/60'/0'/0/0", "0x" + std::string(40, 'b'), "0x04" + std::string(128, 'c')};
  const QuilletWalletDto second{"m/44'/60'/0'/0/1", "0xd", "0x04e"};
  const struct {
    const char* name;
    std::vector<QuilletWalletDto> wallets;
  } cases[] = {
      {"none", {}},
      {"one", {first}},
      {"two", {first, second}},
      {"empty texts", {{}, second}},
      {"a quote and a line break", {first, {"m/\"0\"", "0x\n", "0x04"}}},
      {"beyond ASCII", {{"m/ë", "0x1", "0x2"}, first}},
      {"ill-formed", {first, {"m/0", "0x\xff", "0x2"}}},
      {"a control character", {{"m/0\x01", "0x1", "0x2"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(metadataWalletAccountsJson(c.wallets), dumped(c.wallets));
  }
  EXPECT_EQ(metadataWalletAccountsJson({second}), R"([{"path":"m/44'/60'/0'/0/1","address":"0xd","publicKey":"0x04e"}])");
}

}  // namespace
