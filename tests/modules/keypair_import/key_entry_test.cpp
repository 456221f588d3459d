// The keypair import's key entry through the fake backend: a typed private key or
// phrase is checked against the keypair by the key UID of its account; only the
// keypair's own secret is offered to the authenticated step, checking a phrase keeps
// the one to import, and address-details requests never share an identity.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "modules/keypair_import/key_entry.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/accounts/service.h"
#include "tests/core/log/log_capture_fixture.h"

namespace {

using Json = nlohmann::ordered_json;

const std::string kKeypair = "0xkeypair";
const std::string kPhrase = "the phrase of the keypair";
const std::string kOtherPhrase = "the phrase of another keypair";
const std::string kKey = "0x00000000000000000000000000000000000000000000000000000000000000aa";
const std::string kOtherKey = "0x00000000000000000000000000000000000000000000000000000000000000bb";
const std::string kNoAccountKey = "0x00000000000000000000000000000000000000000000000000000000000000cc";

// The account the backend makes of a secret: the keypair's own, another keypair's,
// or none at all (empty address).
std::string generated(const std::string& secret, const std::string& own) {
  if (secret == kNoAccountKey) return Json{{"error", "invalid private key"}}.dump();
  const bool mine = secret == own;
  return Json{{"id", ""}, {"privateKey", ""}, {"publicKey", mine ? "0x04mine" : "0x04other"},
              {"address", mine ? "0xaddressofthekeypair" : "0xaddressofanother"},
              {"keyUid", mine ? kKeypair : "0xanother"}, {"mnemonic", ""}, {"derived", Json::object()}}
      .dump();
}

class KeyEntryTest : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    fake_backend::reset();
    fake_backend::onExport("CreateAccountFromMnemonicAndDeriveAccountsForPaths", [](const std::vector<std::string>& args) {
      return generated(Json::parse(args.at(0)).value("mnemonicPhrase", ""), kPhrase);
    });
    fake_backend::onExport("CreateAccountFromPrivateKey", [](const std::vector<std::string>& args) {
      return generated(Json::parse(args.at(0)).value("privateKey", ""), kKey);
    });
    entry.setKeypairKeyUid(kKeypair);
  }
  void TearDown() override {
    pool->shutdown();
    fake_backend::reset();
    LogCapture::TearDown();
  }
  void expectNoSecretLogged() {
    for (const std::string& secret : {kPhrase, kOtherPhrase, kKey, kOtherKey})
      EXPECT_EQ(console().find(secret), std::string::npos) << secret;
  }

  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(1);
  std::shared_ptr<accounts::Service> accounts = std::make_shared<accounts::Service>(events, pool);
  keypair_import::KeyEntry entry{accounts, "wallet-section-module"};
};

TEST_F(KeyEntryTest, APrivateKeyIsMarkedByWhetherItIsTheKeypairs) {
  struct Case {
    std::string key;
    bool checked;
    bool matches;
    std::string address;
    const char* log;
  };
  const Case cases[] = {
      {"", false, false, "", nullptr},
      {kNoAccountKey, false, false, "", "ki_unable to resolve an address from the provided private key"},
      {kOtherKey, true, false, "", "ki_entered private key doesn't refer to a keyapir being imported"},
      {kKey, true, true, "0xaddressofthekeypair", nullptr},
  };
  for (const Case& c : cases) {
    const auto check = entry.changePrivateKey(c.key);
    EXPECT_EQ(check.checked, c.checked) << c.key;
    EXPECT_EQ(check.matches, c.matches) << c.key;
    EXPECT_EQ(check.address, c.address) << c.key;
    EXPECT_EQ(check.publicKey, c.matches ? "0x04mine" : "") << c.key;
    if (c.log) EXPECT_NE(console().find(c.log), std::string::npos) << c.log;
  }
  ASSERT_TRUE(entry.privateKeyToImport().has_value());
  EXPECT_EQ(*entry.privateKeyToImport(), kKey);
  expectNoSecretLogged();
}

// The keys of another keypair are never offered for sending, whatever was typed last.
TEST_F(KeyEntryTest, OnlyTheKeypairsOwnSecretIsOfferedToImport) {
  EXPECT_FALSE(entry.seedPhraseToImport());
  EXPECT_FALSE(entry.privateKeyToImport());
  entry.changeSeedPhrase(kOtherPhrase);
  entry.changePrivateKey(kOtherKey);
  EXPECT_FALSE(entry.seedPhraseToImport());
  EXPECT_FALSE(entry.privateKeyToImport());
  entry.changeSeedPhrase(kPhrase);
  ASSERT_TRUE(entry.seedPhraseToImport());
  EXPECT_EQ(*entry.seedPhraseToImport(), kPhrase);
  // An empty phrase keeps the one entered; another keypair's replaces it and is refused.
  entry.changeSeedPhrase("");
  EXPECT_TRUE(entry.seedPhraseToImport());
  entry.changeSeedPhrase(kOtherPhrase);
  EXPECT_FALSE(entry.seedPhraseToImport());
  // The same secret for another selected keypair is not that keypair's.
  entry.changeSeedPhrase(kPhrase);
  entry.setKeypairKeyUid("0xanother-selected");
  EXPECT_FALSE(entry.seedPhraseToImport());
  expectNoSecretLogged();
}

TEST_F(KeyEntryTest, CheckingAPhraseKeepsTheOneToImport) {
  entry.changeSeedPhrase(kPhrase);
  EXPECT_FALSE(entry.validSeedPhrase(kOtherPhrase));
  EXPECT_FALSE(entry.validSeedPhrase(""));
  ASSERT_TRUE(entry.seedPhraseToImport());
  EXPECT_EQ(*entry.seedPhraseToImport(), kPhrase);
  EXPECT_TRUE(entry.validSeedPhrase(kPhrase));
  expectNoSecretLogged();
}

TEST_F(KeyEntryTest, DetailsRequestsNeverShareAnIdentity) {
  keypair_import::KeyEntry other{accounts, "profile-section-wallet-module"};
  const std::string first = entry.nextDetailsRequestId();
  const std::string second = entry.nextDetailsRequestId();
  const std::string elsewhere = other.nextDetailsRequestId();
  EXPECT_NE(first, second);
  EXPECT_NE(second, elsewhere);
  EXPECT_NE(first, elsewhere);
  EXPECT_FALSE(entry.isLatestDetailsRequest(first));
  EXPECT_TRUE(entry.isLatestDetailsRequest(second));
  EXPECT_FALSE(entry.isLatestDetailsRequest(elsewhere));
  EXPECT_FALSE(other.isLatestDetailsRequest(second));
}

}  // namespace
