// The signing module over the fake backend and the fake card: the password path's
// request and the one signature form it returns, the card path's request and its
// outcomes, and the account and keypair lookups.
#include <gtest/gtest.h>

#include "core/utils/keccak.h"
#include "modules/signing/module.h"
#include "modules/signing/signature_format.h"
#include "modules/signing/view.h"
#include "tests/modules/authentication/card_dialog_fixture.h"

namespace {

using card_dialog_test::Json;
namespace rq = records::quillet;

// Both halves have the required 64 digits. The capital at the end of kS would show if formatting
// changed the case of r or s.
const std::string kR(64, 'a');
const std::string kS = std::string(63, 'b') + "C";

class SigningModuleTest : public card_dialog_test::CardDialogTest {
 protected:
  // Builds the module on the first call and returns the same view afterwards. A test decides by
  // its first view() call what has already happened when the module starts, such as a profile
  // choice or a card report.
  signing::View& view() {
    if (!m_module)
      m_module = std::make_unique<signing::Module>(events, accountsService, service, transactionService,
                                                   quilletService);
    return *m_module->view();
  }
  void TearDown() override {
    // The module was given the base fixture's events and services, so it is dropped before the
    // base takes those down.
    m_module.reset();
    CardDialogTest::TearDown();
  }
  std::unique_ptr<signing::Module> m_module;
};

TEST(SignatureFormat, GivesTheOneFormOrNothing) {
  // v is read as two hex digits. 00 and 01 are raised by 27, giving 1b and 1c; 1b, 1c and 25 stay
  // as they are, and "1C" comes out in lower case. A leading 0x is accepted on each part. An r of
  // 63 digits, an s of 65, a single-digit v or one that is not hex gives the empty string.
  const struct {
    std::string r, s, v, expected;
  } cases[] = {
      {kR, kS, "00", "0x" + kR + kS + "1b"},
      {kR, kS, "01", "0x" + kR + kS + "1c"},
      {kR, kS, "1b", "0x" + kR + kS + "1b"},
      {kR, kS, "1C", "0x" + kR + kS + "1c"},
      {kR, kS, "25", "0x" + kR + kS + "25"},
      {"0x" + kR, "0x" + kS, "0x01", "0x" + kR + kS + "1c"},
      {kR.substr(1), kS, "00", ""},
      {kR, kS + "0", "00", ""},
      {kR, kS, "0", ""},
      {kR, kS, "zz", ""},
      {kR, kS, "-1", ""},
      // r and s are taken as they come: only their lengths are checked.
      {"0x0x" + kR.substr(2), kS, "00", "0x0x" + kR.substr(2) + kS + "1b"},
  };
  for (const auto& c : cases) EXPECT_EQ(signing::formatSignature(c.r, c.s, c.v), c.expected) << c.r << " " << c.v;
}

TEST_F(SigningModuleTest, SignsWithTheHashedPasswordAndSaysNothingOfItOnARefusal) {
  // The backend sends r, s and v as one text, with or without 0x, and v is its last two digits.
  // "0xsigned" is too short to split and gives an empty answer, not a broken signature.
  const struct {
    std::string backend, expected;
  } cases[] = {
      {"0x" + kR + kS + "00", "0x" + kR + kS + "1b"},
      {"0x" + kR + kS + "01", "0x" + kR + kS + "1c"},
      {"0x" + kR + kS + "1c", "0x" + kR + kS + "1c"},
      {kR + kS + "1b", "0x" + kR + kS + "1b"},
      {"0xsigned", ""},
  };
  for (const auto& c : cases) {
    // dump() adds the JSON quotes, since the scripted reply must be a JSON text and not the bare
    // signature.
    fake_backend::script("wallet_signMessage", Json(c.backend).dump());
    EXPECT_EQ(view().signMessage("0xaa", "secret words", "0xhash").toStdString(), c.expected) << c.backend;
  }
  const auto calls = fake_backend::requests("wallet_signMessage");
  ASSERT_FALSE(calls.empty());
  // Pins the order of the parameters, hash, address, password, and that the password goes out
  // hashed.
  EXPECT_NE(calls[0].find(R"(["0xhash","0xaa",")" + hashPassword("secret words") + "\"]"), std::string::npos)
      << calls[0];

  fake_backend::scriptError("wallet_signMessage", -32000, "wrong password");
  EXPECT_EQ(view().signMessage("0xaa", "bad", "0xhash"), "");
  // A reply that is valid JSON but a number instead of a string counts as no signature, just like
  // the error before it.
  fake_backend::script("wallet_signMessage", "7");
  EXPECT_EQ(view().signMessage("0xaa", "secret words", "0xhash"), "");
  // The refused attempt must not leave the hash of its password in the log, nor may the plain
  // password of the accepted ones appear there.
  EXPECT_EQ(console().find(hashPassword("bad")), std::string::npos);
  EXPECT_EQ(console().find("secret words"), std::string::npos);
}

TEST_F(SigningModuleTest, ACardProfileSendsItsPasswordAsGiven) {
  // Set before the first view() call, so the module is built with the card profile already in
  // place.
  setProfile(true);
  fake_backend::script("wallet_signMessage", Json("0x" + kR + kS + "00").dump());
  EXPECT_EQ(view().signMessage("0xaa", "0x04encryptionkey", "0xhash").toStdString(), "0x" + kR + kS + "1b");
  const auto calls = fake_backend::requests("wallet_signMessage");
  ASSERT_EQ(calls.size(), 1u);
  // The same three parameters as on the ordinary path, but the last is the given text itself:
  // hashing it here would send a different password from the one the card profile supplied.
  EXPECT_EQ(Json::parse(calls[0])["params"], Json::array({"0xhash", "0xaa", "0x04encryptionkey"}));
}

TEST_F(SigningModuleTest, CardSigningSendsItsRequestAsGiven) {
  // The empty arguments are passed on purpose: they must reach the card request as empty strings
  // and not be left out or refused.
  view().startQuilletSigning("", "123456", "0xhash", "m/44'/60'/0'/0/1", "");
  const Json params = cardParams("Sign");
  ASSERT_FALSE(params.is_null());
  // Compares the member names in order, including the storage and log paths, which the caller does
  // not supply.
  EXPECT_EQ(memberNames(params), (std::vector<std::string>{"keyUid", "pin", "txHash", "path", "storageFilePath",
                                                           "pairingPassword", "logEnabled", "logFilePath"}));
  EXPECT_EQ(params["keyUid"], "");
  EXPECT_EQ(params["pin"], "123456");
  EXPECT_EQ(params["txHash"], "0xhash");
  EXPECT_EQ(params["path"], "m/44'/60'/0'/0/1");
  EXPECT_EQ(params["pairingPassword"], "");
  EXPECT_EQ(params["logEnabled"], false);
}

TEST_F(SigningModuleTest, CardSignaturesBecomeOneSuccessOrOneError) {
  // Calling view() here builds the module before the first event is emitted; a module built later
  // would miss it.
  QSignalSpy success(&view(), &signing::View::quilletSignSuccess);
  QSignalSpy failure(&view(), &signing::View::quilletSignError);
  // The card gives v as a number: 0 becomes 1b, and 28, which is 0x1c, stays 1c. 257 is 0x101, and
  // the expected 1c is what its low byte 01 gives. An error text wins even beside a well-formed r
  // and s, and a bad or empty signature without an error text still ends in an error signal.
  const struct {
    std::string error, r, s;
    std::int64_t v;
    QString success, failure;
  } cases[] = {
      {"", "0x" + kR, "0x" + kS, 0, QString::fromStdString("0x" + kR + kS + "1b"), ""},
      {"", kR, kS, 28, QString::fromStdString("0x" + kR + kS + "1c"), ""},
      {"", kR, kS, 257, QString::fromStdString("0x" + kR + kS + "1c"), ""},
      {"", kR.substr(1), kS, 0, "", "invalid signature from the card"},
      {"", "", "", 0, "", "invalid signature from the card"},
      {"wrong pin", kR, kS, 0, "", "wrong pin"},
  };
  for (const auto& c : cases) {
    success.clear();
    failure.clear();
    rq::QuilletSignArgs result;
    result.error = c.error;
    result.r = c.r;
    result.s = c.s;
    result.v = c.v;
    // The signals are counted straight after this call, so the result has to reach the view before
    // emitEvent returns.
    events->emitEvent(rq::kQuilletSignFinishedEvent, result);
    // An empty failure text marks the cases that expect success. Both branches also require the
    // other signal to stay silent, so a result is never reported twice.
    if (c.failure.isEmpty()) {
      ASSERT_EQ(success.count(), 1) << c.r;
      EXPECT_EQ(failure.count(), 0);
      EXPECT_EQ(success[0][0].toString(), c.success);
    } else {
      EXPECT_EQ(success.count(), 0) << c.r;
      ASSERT_EQ(failure.count(), 1);
      EXPECT_EQ(failure[0][0].toString(), c.failure);
    }
  }
}

// The signing dialog asks for the PIN with the attempts left shown from its start: a
// card put in before the dialog was made reported itself already.
TEST_F(SigningModuleTest, ACardPutInBeforeTheModuleShowsItsStateAtOnce) {
  // Both reports come before the first view() call, so the module cannot have heard them as
  // events. The later one must win: card-2 with 1 attempt, not the first card with 3.
  reportCard("ready", 3);
  reportCard("ready", 1, "card-2");
  EXPECT_EQ(view().getQuilletState(), "ready");
  EXPECT_EQ(view().getQuilletUid(), "card-2");
  EXPECT_EQ(view().getRemainingPinAttempts(), 1);
  // The spy starts after the module has taken over the initial state, so the single count belongs
  // to the change from 1 to 0.
  QSignalSpy attempts(&view(), &signing::View::remainingPinAttemptsChanged);
  reportCard("blocked-pin", 0, "card-2");
  EXPECT_EQ(view().getQuilletState(), "blocked-pin");
  EXPECT_EQ(view().getRemainingPinAttempts(), 0);
  EXPECT_EQ(attempts.count(), 1);
}

TEST_F(SigningModuleTest, LooksUpAccountsAndKeypairsOfTheWallet) {
  start();
  EXPECT_EQ(view().getAccountNameByAddress(QString::fromStdString(wallet_account_test::kSeedA)), "Seed A");
  // An address that no account has gives an empty name rather than an error.
  EXPECT_EQ(view().getAccountNameByAddress("0x0000000000000000000000000000000000000bad"), "");
  EXPECT_TRUE(view().isKeypairMigratedToColdWallet("0xkey"));
  EXPECT_FALSE(view().isKeypairMigratedToColdWallet(QString::fromStdString(wallet_account_test::kProfileUid)));
  rq::QuilletStatusArgs status;
  // The event carries the state as a number, and the view turns 17 into the text "authorized".
  status.status.state = 17;
  status.status.quilletStatus.remainingAttemptsPIN = 2;
  events->emitEvent(rq::kQuilletStateUpdatedEvent, status);
  // Reads through the property system, as QML does. An unknown property name would give an empty
  // text, so a renamed property fails here too.
  EXPECT_EQ(view().property("quilletState").toString(), "authorized");
  EXPECT_EQ(view().property("remainingPinAttempts").toLongLong(), 2);
}

}  // namespace
