// The authentication module over the fake backend and the fake card: the password
// check and its report, the card's key export with its request and both outcomes, the
// card state mirror, the keypair item, and what the module's end releases.
#include <gtest/gtest.h>

#include "core/utils/keccak.h"
#include "modules/authentication/module.h"
#include "modules/authentication/view.h"
#include "modules/shared_models/key_pair_item.h"
#include "records/wallet/wallet_event_args.h"
#include "tests/modules/authentication/card_dialog_fixture.h"

namespace {

using card_dialog_test::Json;
namespace rq = records::quillet;

// Drives the authentication module through its view, as QML would, and watches what comes out:
// backend and card requests, events on the shared emitter, and the view's signals. Input arrives
// from the other side as emitted events or as card reports sent through the card service. The
// module is built on first use, so a test can set the scene before it exists. Events are emitted
// synchronously, and the expectations follow directly; just the card request has to be waited for.
class AuthenticationModuleTest : public card_dialog_test::CardDialogTest {
 protected:
  // Builds the module at the first call and returns the same one afterwards. A test that needs
  // something to happen before the module exists must do it before its first call of module() or
  // view().
  authentication::Module& module() {
    if (!m_module)
      m_module = std::make_unique<authentication::Module>(events, accountsService, service, quilletService);
    return *m_module;
  }
  // Dereferences the module's view, which is null after destroy(); a test that has destroyed the
  // module has to go through m_module instead.
  authentication::View& view() { return *module().view(); }
  // The module goes first, while the profile and the card call that the base class takes down are
  // still in place.
  void TearDown() override {
    m_module.reset();
    CardDialogTest::TearDown();
  }
  std::unique_ptr<authentication::Module> m_module;
};

// The check and the report are the window's two steps: the module answers the check
// from the backend and reports what it is given, each on its own.
TEST_F(AuthenticationModuleTest, PasswordCheckAsksTheBackendAndEachReportGoesOutAsGiven) {
  const auto reports = record(records::wallet::kPasswordProvidedEvent);
  // Answers true just when the first parameter equals the hash of "right", so the test also fails
  // if the module sends the password in clear text. The reply repeats the request's id.
  fake_backend::onRpc("accounts_verifyPassword", [](const std::string& request) -> fake_backend::Reply {
    const Json parsed = Json::parse(request);
    const bool right = parsed["params"][0] == hashPassword("right");
    return R"({"jsonrpc":"2.0","id":)" + parsed["id"].dump() + R"(,"result":)" + (right ? "true" : "false") + "}";
  });

  EXPECT_FALSE(view().verifyPassword("wrong"));
  EXPECT_TRUE(view().verifyPassword("right"));
  view().passwordProvided("0xseed", "right");
  // No check was ever made for this key, and the third report repeats the first: reports are
  // neither verified nor merged, so three calls give three events.
  view().passwordProvided("0xother", "never checked");
  view().passwordProvided("0xseed", "right");
  // Stops the test on any other count, since the loop below indexes the three expected pairs by
  // the reports' size.
  ASSERT_EQ(reports->size(), 3u);
  const std::pair<std::string, std::string> expected[] = {
      {"0xseed", "right"}, {"0xother", "never checked"}, {"0xseed", "right"}};
  for (std::size_t i = 0; i < reports->size(); ++i) {
    EXPECT_EQ((*reports)[i].keyUid, expected[i].first) << i;
    EXPECT_EQ((*reports)[i].password, expected[i].second) << i;
  }
  // The password has been checked and reported by now, and must not have reached the log output.
  EXPECT_EQ(console().find("right"), std::string::npos) << console();

  // A backend error counts as a failed check, even for the password that was accepted above.
  fake_backend::scriptError("accounts_verifyPassword", -32000, "backend down");
  EXPECT_FALSE(view().verifyPassword("right"));
}

TEST_F(AuthenticationModuleTest, CardExportAsksForTheKeysOfTheProfileByDefault) {
  // An empty key uid stands for the logged-in profile's, while "0xkey" is sent as given. The chat
  // key flag adds a second path after the first, so the rows expect one path and then two.
  const struct {
    const char* keyUid;
    bool exportChatKey;
    std::string sentUid;
    std::vector<std::string> paths;
  } cases[] = {
      {"", false, wallet_account_test::kProfileUid, {"m/43'/60'/1581'/1'/0"}},
      {"0xkey", true, "0xkey", {"m/43'/60'/1581'/1'/0", "m/43'/60'/1581'/0'/0"}},
  };
  for (const auto& c : cases) {
    // cardParams() stops waiting as soon as it finds an export request, so one left from the
    // previous row would be taken for this row's.
    fake_card::reset();
    view().startQuilletAuthentication(c.keyUid, "123456", c.exportChatKey, "pairing");
    const Json params = cardParams("ExportPublicKey");
    // The params stay null if no request came, and indexing them below would then be invalid.
    ASSERT_FALSE(params.is_null());
    // The JSON type keeps insertion order, so this compares the order of the members as well as
    // their names. The two file paths are checked by name alone.
    EXPECT_EQ(memberNames(params), (std::vector<std::string>{"keyUid", "paths", "exportPrivate", "exportMasterAddr",
                                                             "pin", "storageFilePath", "pairingPassword", "logEnabled",
                                                             "logFilePath"}));
    EXPECT_EQ(params["keyUid"], c.sentUid);
    EXPECT_EQ(params["paths"].get<std::vector<std::string>>(), c.paths);
    EXPECT_EQ(params["exportPrivate"], true);
    EXPECT_EQ(params["exportMasterAddr"], false);
    EXPECT_EQ(params["pin"], "123456");
    EXPECT_EQ(params["pairingPassword"], "pairing");
    EXPECT_EQ(params["logEnabled"], false);
  }
}

TEST_F(AuthenticationModuleTest, ExportOutcomesBecomeOneSuccessOrOneError) {
  QSignalSpy success(&view(), &authentication::View::quilletAuthSuccess);
  QSignalSpy failure(&view(), &authentication::View::quilletAuthError);
  const rq::QuilletKeyDto encryption{"0xe", "0x04enc", "encPriv"};
  const rq::QuilletKeyDto chat{"0xc", "0x04chat", "chatPriv"};
  // Success carries the first key's public part and the second key's private part, with an empty
  // string when the second key is absent. No keys at all is an error with a fixed text, and a
  // reported error wins even when a key came along with it.
  const struct {
    std::string error;
    std::vector<rq::QuilletKeyDto> keys;
    QStringList success;
    QString failure;
  } cases[] = {
      {"", {encryption, chat}, {"0x04enc", "chatPriv"}, ""},
      {"", {encryption}, {"0x04enc", ""}, ""},
      {"", {}, {}, "failed to export keys from the quillet"},
      {"wrong pin", {encryption}, {}, "wrong pin"},
  };
  for (const auto& c : cases) {
    success.clear();
    failure.clear();
    rq::QuilletPublicKeysArgs result;
    result.error = c.error;
    result.exportedKeys = c.keys;
    events->emitEvent(rq::kQuilletExportPublicKeysFinishedEvent, result);
    // An empty failure text marks a row that expects success; the other signal must then stay
    // silent.
    if (c.failure.isEmpty()) {
      ASSERT_EQ(success.count(), 1);
      EXPECT_EQ(failure.count(), 0);
      EXPECT_EQ(success[0][0].toString(), c.success[0]);
      EXPECT_EQ(success[0][1].toString(), c.success[1]);
    } else {
      EXPECT_EQ(success.count(), 0);
      ASSERT_EQ(failure.count(), 1);
      EXPECT_EQ(failure[0][0].toString(), c.failure);
    }
  }
  // The chat private key went out in a signal, but must not appear in the log output.
  EXPECT_EQ(console().find("chatPriv"), std::string::npos);
}

TEST_F(AuthenticationModuleTest, CardStateMirrorAnnouncesOnlyWhatChanged) {
  // Calling view() here builds the module, so it is already listening when the first status is
  // emitted.
  QSignalSpy state(&view(), &authentication::View::quilletStateChanged);
  QSignalSpy uid(&view(), &authentication::View::quilletUidChanged);
  QSignalSpy attempts(&view(), &authentication::View::remainingPinAttemptsChanged);
  rq::QuilletStatusArgs status;
  status.status.state = 16;
  status.status.quilletInfo.instanceUID = "card-1";
  status.status.quilletStatus.remainingAttemptsPIN = 3;
  events->emitEvent(rq::kQuilletStateUpdatedEvent, status);
  EXPECT_EQ(view().getQuilletState(), "ready");
  EXPECT_EQ(view().getQuilletUid(), "card-1");
  EXPECT_EQ(view().getRemainingPinAttempts(), 3);
  // The same status again must raise no signal. With the change from 3 to 2 attempts after it,
  // three events give one state change, one uid change and two attempts changes.
  events->emitEvent(rq::kQuilletStateUpdatedEvent, status);
  status.status.quilletStatus.remainingAttemptsPIN = 2;
  events->emitEvent(rq::kQuilletStateUpdatedEvent, status);
  EXPECT_EQ(state.count(), 1);
  EXPECT_EQ(uid.count(), 1);
  EXPECT_EQ(attempts.count(), 2);
  // This state reads as an empty string, and going from "ready" to empty counts as the second
  // state change.
  status.status.state = 19;
  events->emitEvent(rq::kQuilletStateUpdatedEvent, status);
  EXPECT_EQ(view().property("quilletState").toString(), "");
  EXPECT_EQ(state.count(), 2);
}

// The card reports only its changes: a dialog made after the card went in shows the
// card's last report at once, and follows the reports after it.
TEST_F(AuthenticationModuleTest, ACardPutInBeforeTheModuleShowsItsStateAtOnce) {
  reportCard("connecting-card", 3, "card-0");
  reportCard("ready", 2);
  // The first use of view() in this test, so the module is built after both reports. It must show
  // the second one: "card-1" with 2 attempts, not "card-0" with 3.
  EXPECT_EQ(view().getQuilletState(), "ready");
  EXPECT_EQ(view().getQuilletUid(), "card-1");
  EXPECT_EQ(view().getRemainingPinAttempts(), 2);
  reportCard("blocked-pin", 0);
  EXPECT_EQ(view().getQuilletState(), "blocked-pin");
  EXPECT_EQ(view().getRemainingPinAttempts(), 0);
}

TEST_F(AuthenticationModuleTest, KeypairItemIsOneObjectShowingTheLastKnownKeypair) {
  QSignalSpy changed(&view(), &authentication::View::keyPairForProcessingChanged);
  EXPECT_FALSE(view().getKeyPairForProcessingVariant().isValid());
  EXPECT_TRUE(view().isKeypairMigratedToColdWallet("0xkey"));
  EXPECT_FALSE(view().isKeypairMigratedToColdWallet("0xseed"));
  EXPECT_FALSE(view().isKeypairMigratedToColdWallet("0xnobody"));

  // An unknown key uid before any known one creates no item and announces nothing.
  view().buildKeyPairForProcessing("0xnobody");
  EXPECT_FALSE(view().getKeyPairForProcessingVariant().isValid());
  EXPECT_EQ(changed.count(), 0);
  view().buildKeyPairForProcessing("0xseed");
  // The pointer is kept to show that the next build refills this same object instead of replacing
  // it, so a QML reference to it stays valid.
  QObject* item = view().getKeyPairForProcessingVariant().value<QObject*>();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->property("name").toString(), "Seed");
  view().buildKeyPairForProcessing("0xkey");
  EXPECT_EQ(view().property("keyPairForProcessing").value<QObject*>(), item);
  EXPECT_EQ(item->property("name").toString(), "Key");
  EXPECT_TRUE(item->property("migratedToColdWallet").toBool());
  // An unknown key uid leaves the last keypair on show. The change count is therefore 2, one for
  // "0xseed" and one for "0xkey", although the object stayed the same.
  view().buildKeyPairForProcessing("0xnobody");
  EXPECT_EQ(item->property("name").toString(), "Key");
  EXPECT_EQ(changed.count(), 2);
}

TEST_F(AuthenticationModuleTest, DestroyReleasesTheViewAndEveryCardReport) {
  module();
  EXPECT_TRUE(module().getModuleAsVariant().isValid());
  m_module->destroy();
  EXPECT_FALSE(m_module->getModuleAsVariant().isValid());
  EXPECT_EQ(m_module->view(), nullptr);
  rq::QuilletStatusArgs status;
  status.status.state = 16;
  events->emitEvent(rq::kQuilletStateUpdatedEvent, status);  // reaches nothing
  // Empty args would make a living module report a failed export, as the outcomes test shows. Here
  // the view is gone, so a handler still connected would have nothing to report to.
  events->emitEvent(rq::kQuilletExportPublicKeysFinishedEvent, rq::QuilletPublicKeysArgs{});
  m_module.reset();
}

TEST(AuthenticationInterface, OperationsWithoutAnImplementationSaySo) {
  authentication::AccessInterface base;
  // Caught by hand because the message must name the operation, which EXPECT_THROW cannot check.
  try {
    base.stopQuilletAuthentication();
    FAIL() << "no error";
  } catch (const ValueError& error) {
    EXPECT_STREQ(error.what(), "No implementation available: stopQuilletAuthentication");
  }
  EXPECT_THROW(base.verifyPassword("x"), ValueError);
}

}  // namespace
