// Keypair items built from the wallet's keypair records: kinds and icons, the profile
// keypair's face from the logged-in user, chat accounts left out, and the list's order
// and filters, read from recorded JSON as the backend sends it.
#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include <nlohmann/json.hpp>

#include <sstream>
#include <vector>

#include "core/log/log_outputs.h"
#include "core/log/log_sinks.h"
#include "modules/shared_models/key_pair_account_model.h"
#include "modules/shared_models/keypairs.h"
#include "records/accounts/wallet_account_dto.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/wallet_common/currency_amount.h"
#include "tests/support/qt_printers.h"

using namespace shared_models;
using records::accounts::KeypairDto;
using Json = nlohmann::ordered_json;

namespace {

// The address steers the flags, so the tests pick their accounts by name: "wallet" is true for
// "a1" unless it is a chat account, and "hidden" is true for "a3" alone. Addresses such as "p1",
// "k1" and "c1" get false for both.
Json accountJson(const std::string& address, bool chat = false, const std::string& emoji = "") {
  return {{"name", "Account " + address}, {"address", address}, {"mixedcase-address", "0xMixed" + address},
          {"public-key", "0x04" + address}, {"path", "m/44'/60'/0'/0/1"}, {"emoji", emoji},
          {"colorId", "primary"}, {"type", "generated"}, {"operable", "partially"}, {"wallet", !chat && address == "a1"},
          {"chat", chat}, {"hidden", address == "a3"}};
}

// The accounts come as a list of their own: a braced single account given as a Json
// would be that account itself for one compiler and a list of it for another.
std::shared_ptr<KeypairDto> record(const std::string& keyUid, const std::string& type, std::vector<Json> accounts,
                                   const std::string& coldWallet = "") {
  // The xpub is filled in for the exact type "seed" and left empty otherwise, and an empty
  // coldWallet stands for a keypair that has not been migrated. An empty account vector becomes an
  // empty JSON array, not a null, so a record without accounts still goes through the ordinary
  // reader.
  return records::accounts::toKeypairDto(Json{{"key-uid", keyUid}, {"name", "Keys " + keyUid}, {"type", type},
                                              {"derived-from", "0xmaster"}, {"last-used-derivation-index", 7},
                                              {"synced-from", "laptop"}, {"xpub", type == "seed" ? "xpub6" : ""},
                                              {"cold-wallet", coldWallet}, {"accounts", Json(std::move(accounts))}});
}

// Reduces a built list to its key uids in order, so one comparison checks both which items are
// there and where they stand. Items are dereferenced without a check, so the list must hold no
// null item.
QStringList keyUids(const std::vector<KeyPairItemPtr>& items) {
  QStringList out;
  for (const auto& item : items) out << item->getKeyUid();
  return out;
}

// Puts a known logged-in user in place and catches console log lines in m_log. The user profile,
// console sink and log level are shared by the whole process, so whatever SetUp changes TearDown
// has to put back.
class KeypairBuilders : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink keeps a reference to m_log, not a copy. It must therefore be swapped out in
    // TearDown, while the stream still exists. The "%v" pattern writes the bare message, without
    // time or level.
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(m_log);
    sink->set_pattern("%v");
    m_previousSink = vlog::replaceConsoleSink(sink);
    // At Trace the level holds back no message, so a missing line means that the code did not log
    // it.
    m_level = vlog::exchangeConsoleLevel(vlog::Level::Trace);
    global::UserProfile* profile = global::getUserProfile();
    // The uid and public key differ from what accountJson and record produce ("0x04a1", "Keys
    // ..."), which lets a test tell the user's data from the record's.
    profile->setFixedData("user", "0xprofile", "0x04me", false, false);
    profile->setDisplayName("Ada");
    profile->setThumbnailImage("data:image/png;base64,AA");
  }
  void TearDown() override {
    global::destroyUserProfile();
    vlog::replaceConsoleSink(m_previousSink);
    vlog::exchangeConsoleLevel(m_level);
  }
  // Searches everything logged since SetUp. The stream is not emptied within a test, so a match
  // does not tell which of several calls wrote the line.
  bool logged(const std::string& text) const { return m_log.str().find(text) != std::string::npos; }

  std::ostringstream m_log;
  std::shared_ptr<spdlog::sinks::sink> m_previousSink;
  vlog::Level m_level{};
};

TEST_F(KeypairBuilders, ASeedRecordLeavesOutChatAccountsAndObservesTheLast) {
  // "a2" is the chat account and sits in the middle, so leaving it out moves "a3" from position 2
  // of the record to position 1 of the model. The name, derivation data and sync source below are
  // the fixed values that record() writes.
  const auto item = makeKeyPairItem(*record("0xseed", "seed", {accountJson("a1"), accountJson("a2", true),
                                                               accountJson("a3", false, "🐱")}));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->getPairType(), 1);
  EXPECT_EQ(item->getIcon(), "key_pair_seed_phrase");
  EXPECT_EQ(item->getPubKey(), "0x04a1") << "the first account's key";
  EXPECT_EQ(item->getName(), "Keys 0xseed");
  EXPECT_EQ(item->getDerivedFrom(), "0xmaster");
  EXPECT_EQ(item->getLastUsedDerivationIndex(), 7);
  EXPECT_EQ(item->getSyncedFrom(), "laptop");
  EXPECT_TRUE(item->getDerivesFromXpub());
  EXPECT_FALSE(item->getMigratedToColdWallet());
  const auto& accounts = item->getAccountsModel()->items();
  ASSERT_EQ(accounts.size(), 2u);
  // Compares pointers: the observed account is the very object in the model, not an equal copy. It
  // is "a3", the last one added.
  EXPECT_EQ(item->observedAccount(), accounts[1]);

  const auto& first = accounts[0];
  EXPECT_EQ(first->getAddress(), "a1");
  EXPECT_EQ(first->getMixedcaseAddress(), "0xMixeda1");
  EXPECT_EQ(first->getPubKey(), "0x04a1");
  EXPECT_EQ(first->getPath(), "m/44'/60'/0'/0/1");
  EXPECT_EQ(first->getColorId(), "PRIMARY");  // as the reader keeps it
  EXPECT_EQ(first->getOperability(), "partially");
  EXPECT_EQ(first->getIcon(), "wallet") << "no emoji";
  // True because accountJson sets "wallet" for "a1"; "a3" lacks it and is checked as the opposite
  // case below.
  EXPECT_TRUE(first->getIsDefaultAccount());
  EXPECT_FALSE(first->hideFromTotalBalance());
  EXPECT_TRUE(first->getBalanceFetched());
  // The record holds no balance, yet the account already has a balance object with amount 0 and
  // counts as fetched, so a reader of it meets no null.
  ASSERT_NE(first->balance(), nullptr);
  EXPECT_EQ(first->balance()->amount(), 0.0);
  EXPECT_EQ(accounts[1]->getIcon(), "") << "an emoji, so no icon";
  EXPECT_EQ(accounts[1]->getEmoji(), QString::fromUtf8("🐱"));
  EXPECT_TRUE(accounts[1]->hideFromTotalBalance());
  EXPECT_FALSE(accounts[1]->getIsDefaultAccount());
}

TEST_F(KeypairBuilders, KindsAndIconsFollowTheRecordTypeExactly) {
  struct Case {
    std::string type;
    qlonglong pairType;
    QString icon;
  };
  // Types are matched by exact spelling: "Seed" falls to -1 just like "watch" and the empty type.
  // An unknown type still yields an item, with an empty icon, rather than null. "profile" has a
  // kind of its own, 0, and no icon either.
  for (const Case& c : {Case{"seed", 1, "key_pair_seed_phrase"}, Case{"key", 2, "objects"}, Case{"profile", 0, ""},
                        Case{"watch", -1, ""}, Case{"", -1, ""}, Case{"Seed", -1, ""}}) {
    SCOPED_TRACE(c.type);
    const auto item = makeKeyPairItem(*record("0xk", c.type, {accountJson("a1")}), true);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getPairType(), c.pairType);
    EXPECT_EQ(item->getIcon(), c.icon);
  }
}

TEST_F(KeypairBuilders, TheProfileKeypairShowsTheLoggedInUser) {
  // The record itself would give the name "Keys 0xprofile" and the key "0x04a1". For the profile
  // type both give way to the user set in SetUp, and the image comes from there too.
  const auto item = makeKeyPairItem(*record("0xprofile", "profile", {accountJson("a1")}));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->getPubKey(), "0x04me");
  EXPECT_EQ(item->getName(), "Ada");
  EXPECT_EQ(item->getImage(), "data:image/png;base64,AA");
  EXPECT_EQ(item->getIcon(), "");
}

TEST_F(KeypairBuilders, ARecordWithoutAccountsGivesNoItemAndIsLogged) {
  EXPECT_EQ(makeKeyPairItem(*record("0xempty", "seed", {})), nullptr);
  EXPECT_TRUE(logged("there must not be any keypair without accounts"));
  EXPECT_TRUE(logged("0xempty"));
  // The list builder passes over the record that gives no item and goes on with the next, so one
  // bad record does not cost the others.
  const auto items = makeKeyPairItems({record("0xempty", "seed", {}), record("0xa", "seed", {accountJson("a1")})},
                                      false, false);
  EXPECT_EQ(keyUids(items), QStringList({"0xa"}));
  // A record with nothing but chat accounts is a different case from an empty one: it has an
  // account, so an item is made, but its model stays empty and nothing is observed.
  const auto onlyChat = makeKeyPairItem(*record("0xchat", "seed", {accountJson("a1", true)}));
  ASSERT_NE(onlyChat, nullptr);
  EXPECT_EQ(onlyChat->getAccountsModel()->getCount(), 0);
  EXPECT_EQ(onlyChat->observedAccount(), nullptr) << "no account was ever added";
}

TEST_F(KeypairBuilders, TheProfileComesFirstAndTheFiltersDropWhatTheySay) {
  // The profile stands second here so that its move to the front shows. "0xK" is the one private
  // key record and "0xC" the one with a cold wallet, so each filter has exactly one record to
  // drop.
  const std::vector<std::shared_ptr<KeypairDto>> records{
      record("0xA", "seed", {accountJson("a1")}), record("0xP", "profile", {accountJson("p1")}),
      record("0xK", "key", {accountJson("k1")}), record("0xC", "seed", {accountJson("c1")}, "veltrix-quillet")};
  struct Case {
    bool excludeMigrated;
    bool excludePrivateKey;
    QStringList expected;
  };
  // The records after the profile keep their given order: A, P, K, C becomes P, A, K, C. Excluding
  // private keys takes out K, excluding migrated ones takes out C, and both together leave P, A.
  for (const Case& c : {Case{false, false, {"0xP", "0xA", "0xK", "0xC"}}, Case{false, true, {"0xP", "0xA", "0xC"}},
                        Case{true, false, {"0xP", "0xA", "0xK"}}, Case{true, true, {"0xP", "0xA"}}}) {
    SCOPED_TRACE(testing::Message() << c.excludeMigrated << c.excludePrivateKey);
    EXPECT_EQ(keyUids(makeKeyPairItems(records, c.excludeMigrated, c.excludePrivateKey)), c.expected);
  }
}

TEST_F(KeypairBuilders, AMigratedProfileIsDroppedAndAnEmptyListIsLogged) {
  // Coming first does not exempt the profile from the migrated filter. It is the sole record here,
  // so the result is empty, which is what brings out the log line.
  const auto items = makeKeyPairItems({record("0xP", "profile", {accountJson("p1")}, "veltrix-quillet")}, true, true);
  EXPECT_TRUE(items.empty());
  EXPECT_TRUE(logged("sm_there is no any key pair for the logged in user that is not already migrated to a quillet"));
}

}  // namespace
