// Making a keypair fully operable from its phrase or private key through the fake
// backend: the secret goes as given with the password in its backend form (the backend
// judges it), the accounts of the keypair of the key UID given become fully operable
// and "importedKeypairs" is announced; a refusal is the backend's error text. Neither
// secret nor password is logged.
#include "tests/services/wallet_account/wallet_account_fixture.h"

#include "core/utils/keccak.h"
#include "services/accounts/service.h"

namespace {

using namespace wallet_account_test;
using records::wallet::KeypairsArgs;

const std::string kPhrase = "seed words of the seed keypair";
const std::string kOtherPhrase = "seed words of another keypair";
const std::string kKey = "0x00000000000000000000000000000000000000000000000000000000000000aa";
const std::string kOtherKey = "0x00000000000000000000000000000000000000000000000000000000000000bb";

// The generated account the accounts service reads for a secret: its key UID.
std::string generated(const std::string& keyUid) {
  // A reply with every field except the key UID left blank or fixed, so the two export handlers
  // below differ only in the keypair they name for a secret.
  return Json{{"id", ""}, {"privateKey", ""}, {"publicKey", "0x04"}, {"address", "0x01"}, {"keyUid", keyUid},
              {"mnemonic", ""}, {"derived", Json::object()}}
      .dump();
}

// The seed keypair starts here with accounts that are not operable, and the service is rebuilt
// around a real accounts service. SetUp leaves the service not started, so a test can still script
// replies before it calls start().
class FullOperabilityTest : public WalletAccountTest {
 protected:
  void SetUp() override {
    WalletAccountTest::SetUp();
    // The seed keypair's accounts lack their keys here.
    std::string keypairs = keypairsJson();
    // Matches a key-uid directly followed by a path, then edits the first operable mark after it.
    // The search resumes at the edited mark, so each round moves forward and the loop ends when no
    // further match is found.
    for (std::string::size_type at = 0; (at = keypairs.find(R"("key-uid":")" + kSeedUid + R"(","path")", at)) != std::string::npos;) {
      const auto operable = keypairs.find(R"("operable":"fully")", at);
      // 18 is the length of "operable":"fully" with its quotes: 10 for the name, 1 for the colon,
      // 7 for the value. The replacement is 15 long, so the text shrinks and positions past it
      // would be stale; the mark's own start stays valid. An account without a fully operable mark
      // after it would make replace throw, or would take the mark of a later one.
      keypairs.replace(operable, 18, R"("operable":"no")");
      at = operable;
    }
    fake_backend::script("accounts_getKeypairs", keypairs);
    // kPhrase yields the seed keypair's UID and any other phrase yields 0xother, so a test can
    // pass a secret that belongs to a different keypair than the UID it names.
    fake_backend::onExport("CreateAccountFromMnemonicAndDeriveAccountsForPaths", [](const std::vector<std::string>& args) {
      const Json request = Json::parse(args.at(0));
      return generated(request.value("mnemonicPhrase", "") == kPhrase ? kSeedUid : "0xother");
    });
    fake_backend::onExport("CreateAccountFromPrivateKey", [](const std::vector<std::string>& args) {
      return generated(Json::parse(args.at(0)).value("privateKey", "") == kKey ? kKeyUid : "0xother");
    });
    fake_backend::script("accounts_makeSeedPhraseKeypairFullyOperable", "null");
    fake_backend::script("accounts_makePrivateKeyKeypairFullyOperable", "null");
    // Replaces the service the base fixture made, this time with the accounts service passed in.
    // It has to happen before start(), which works on whatever the member holds then.
    service = std::make_shared<wallet_account::Service>(events, pool, settings, accounts, nullptr, networks, nullptr);
  }
  static std::vector<std::string> sent(const char* method) { return fake_backend::requests(method); }

  // Initialized once the base fixture is constructed but before SetUp runs, so it takes the events
  // and pool as they are at that moment. Replacing either of them in a test would leave this
  // service on the old one.
  std::shared_ptr<accounts::Service> accounts = std::make_shared<accounts::Service>(events, pool);
};

// The checks follow the call with no event loop run between, so the request, the new marks and the
// announcement must be done by the time it returns. The empty string returned means success.
TEST_F(FullOperabilityTest, TheKeypairsOwnPhraseMakesItFullyOperable) {
  start();
  ASSERT_EQ(service->getAccountByAddress(kSeedA)->operable, "no");
  const auto imported = record<KeypairsArgs>(records::wallet::kImportedKeypairsEvent);
  EXPECT_EQ(service->makeSeedPhraseKeypairFullyOperable(kSeedUid, kPhrase, "secret", true), "");
  ASSERT_EQ(sent("accounts_makeSeedPhraseKeypairFullyOperable").size(), 1u);
  // The phrase comes first and the password second; with the last argument true the password is
  // sent in its hashed form.
  EXPECT_EQ(params(sent("accounts_makeSeedPhraseKeypairFullyOperable")[0]), Json::array({kPhrase, hashPassword("secret")}));
  ASSERT_EQ(imported->size(), 1u);
  ASSERT_EQ((*imported)[0].keypairs.size(), 1u);
  EXPECT_EQ((*imported)[0].keypairs[0]->keyUid, kSeedUid);
  EXPECT_EQ(service->getAccountByAddress(kSeedA)->operable, "fully");
  EXPECT_EQ(service->getAccountByAddress(kSeedB)->operable, "fully");
  EXPECT_EQ(console().find(kPhrase), std::string::npos);
  EXPECT_EQ(console().find("secret"), std::string::npos);
  // The hash is looked for as well as the typed password, since the hash is what the backend
  // accepts and would be just as sensitive in a log.
  EXPECT_EQ(console().find(hashPassword("secret")), std::string::npos);
}

// The secret is not weighed here: it goes as given, and the keypair marked is the one of
// the key UID given; one the wallet does not know is logged and nothing is announced.
TEST_F(FullOperabilityTest, TheSecretGoesAsGivenAndTheGivenKeypairIsMarked) {
  start();
  const auto imported = record<KeypairsArgs>(records::wallet::kImportedKeypairsEvent);
  // The first case names the seed keypair but gives a phrase whose generated UID is 0xother, and
  // the seed keypair is still marked. The second gives the seed keypair's own phrase under an
  // unknown UID: the request still goes out and the call still returns an empty string, but
  // nothing is marked.
  struct Case {
    std::string keyUid;
    std::string phrase;
    std::vector<std::string> marked;
  } cases[] = {{kSeedUid, kOtherPhrase, {kSeedUid}}, {"0xnobody", kPhrase, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keyUid);
    // The recorder and the console are emptied for each case, while the fake backend's requests
    // keep piling up; that is why the requests are compared with a count taken before the call.
    imported->clear();
    clearConsole();
    const auto before = sent("accounts_makeSeedPhraseKeypairFullyOperable").size();
    EXPECT_EQ(service->makeSeedPhraseKeypairFullyOperable(c.keyUid, c.phrase, "secret", true), "");
    const auto requests = sent("accounts_makeSeedPhraseKeypairFullyOperable");
    ASSERT_EQ(requests.size(), before + 1);
    EXPECT_EQ(params(requests.back()), Json::array({c.phrase, hashPassword("secret")}));
    std::vector<std::string> marked;
    for (const auto& args : *imported)
      for (const auto& keypair : args.keypairs) marked.push_back(keypair->keyUid);
    EXPECT_EQ(marked, c.marked);
    // Demands the log line exactly when nothing is marked: absent for the seed keypair, present
    // for 0xnobody.
    EXPECT_EQ(console().find("there is no known keypair") != std::string::npos, c.marked.empty()) << console();
    EXPECT_EQ(console().find(c.phrase), std::string::npos);
  }
  EXPECT_EQ(service->getAccountByAddress(kSeedA)->operable, "fully");
}

TEST_F(FullOperabilityTest, APrivateKeyGoesWithThePasswordAsGivenWhenNotHashing) {
  start();
  EXPECT_EQ(service->makePrivateKeyKeypairFullyOperable(kKeyUid, kKey, "card-given", false), "");
  ASSERT_EQ(sent("accounts_makePrivateKeyKeypairFullyOperable").size(), 1u);
  // With the last argument false the password reaches the backend unchanged, as needed when it is
  // already in the form the backend expects.
  EXPECT_EQ(params(sent("accounts_makePrivateKeyKeypairFullyOperable")[0]), Json::array({kKey, "card-given"}));
  EXPECT_EQ(service->getAccountByAddress(kImported)->operable, "fully");
  EXPECT_EQ(console().find(kKey), std::string::npos);
}

TEST_F(FullOperabilityTest, ARefusalOrNoPasswordLeavesTheKeypairAsItWas) {
  start();
  const auto imported = record<KeypairsArgs>(records::wallet::kImportedKeypairsEvent);
  // Both calls answer a missing password with this same text, so the two expectations share it.
  const std::string missing = "for making a private key keypair fully operable, password must be provided";
  EXPECT_EQ(service->makeSeedPhraseKeypairFullyOperable(kSeedUid, kPhrase, "", true), missing);
  EXPECT_EQ(service->makePrivateKeyKeypairFullyOperable(kKeyUid, kKey, "", true), missing);
  // An empty password is turned down before the backend is asked, so no phrase request may exist
  // yet.
  EXPECT_TRUE(sent("accounts_makeSeedPhraseKeypairFullyOperable").empty());

  // Takes the place of the null reply scripted in SetUp, so from here the backend refuses the
  // phrase.
  fake_backend::scriptError("accounts_makeSeedPhraseKeypairFullyOperable", -32000, "invalid password");
  const std::string error = service->makeSeedPhraseKeypairFullyOperable(kSeedUid, kPhrase, "wrong", true);
  EXPECT_NE(error.find("invalid password"), std::string::npos) << error;
  // Covers the two attempts without a password and the refused one together, as the recorder was
  // never cleared.
  EXPECT_TRUE(imported->empty());
  EXPECT_EQ(service->getAccountByAddress(kSeedA)->operable, "no");
  EXPECT_NE(console().find("makeSeedPhraseKeypairFullyOperable"), std::string::npos);
  EXPECT_EQ(console().find(kPhrase), std::string::npos);
}

}  // namespace
