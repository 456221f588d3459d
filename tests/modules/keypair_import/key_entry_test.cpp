// The keypair import's key entry through the fake backend: a typed private key or
// phrase is checked against the keypair by the key UID of its account; the last key
// and phrase entered or checked are kept as typed, with the key UID of the account of
// the last of them, and address-details requests are named by their second.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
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
  EXPECT_EQ(entry.privateKey(), kKey);
  EXPECT_EQ(entry.generatedKeyUid(), kKeypair);
  expectNoSecretLogged();
}

// What is kept for the authenticated step is the last entered, whoever's it is: the key
// and the phrase each in its own place, the key UID of the account of the last secret
// in one. An empty phrase or key keeps what was there; checking a phrase keeps it.
TEST_F(KeyEntryTest, TheLastSecretEnteredIsKeptWithItsAccountsKeyUid) {
  struct Case {
    const char* name;
    std::function<void()> enter;
    std::string phrase;
    std::string key;
    std::string keyUid;
  } cases[] = {
      {"another keypair's phrase", [&] { entry.changeSeedPhrase(kOtherPhrase); }, kOtherPhrase, "", "0xanother"},
      {"the keypair's key", [&] { entry.changePrivateKey(kKey); }, kOtherPhrase, kKey, kKeypair},
      {"an empty phrase", [&] { entry.changeSeedPhrase(""); }, kOtherPhrase, kKey, kKeypair},
      {"the keypair's phrase checked", [&] { EXPECT_TRUE(entry.validSeedPhrase(kPhrase)); }, kPhrase, kKey, kKeypair},
      {"another keypair's phrase checked", [&] { EXPECT_FALSE(entry.validSeedPhrase(kOtherPhrase)); }, kOtherPhrase,
       kKey, "0xanother"},
      {"a key no account comes of", [&] { entry.changePrivateKey(kNoAccountKey); }, kOtherPhrase, kNoAccountKey, ""},
      {"an empty phrase checked", [&] { EXPECT_FALSE(entry.validSeedPhrase("")); }, "", kNoAccountKey, ""},
      {"an empty key", [&] { entry.changePrivateKey(""); }, "", kNoAccountKey, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.enter();
    EXPECT_EQ(entry.seedPhrase(), c.phrase);
    EXPECT_EQ(entry.privateKey(), c.key);
    EXPECT_EQ(entry.generatedKeyUid(), c.keyUid);
  }
  expectNoSecretLogged();
}

// A details request is named by the second it starts in, in decimal: the answers the
// popup takes are those of its latest request's second.
TEST_F(KeyEntryTest, ADetailsRequestIsNamedByItsSecond) {
  const auto seconds = [] {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  EXPECT_FALSE(entry.isLatestDetailsRequest(""));
  const auto before = seconds();
  const std::string id = entry.nextDetailsRequestId();
  const auto after = seconds();
  ASSERT_FALSE(id.empty());
  EXPECT_EQ(id.find_first_not_of("0123456789"), std::string::npos) << id;
  EXPECT_GE(std::stoll(id), before);
  EXPECT_LE(std::stoll(id), after);
  EXPECT_TRUE(entry.isLatestDetailsRequest(id));
  EXPECT_FALSE(entry.isLatestDetailsRequest(std::to_string(before - 1)));
  EXPECT_FALSE(entry.isLatestDetailsRequest("someone-else"));
}

}  // namespace
