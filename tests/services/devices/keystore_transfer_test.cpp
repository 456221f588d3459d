// Keystore transfer between devices through the fake backend: which keypairs the
// selection takes and why it refuses one, the sender's configuration and the
// backend's answer read into a connection string or an error, and the receiver's
// import on a worker whose success makes exactly the keypairs whose keystore files
// arrived fully operable, and whose refusal is announced. The password goes hashed
// (as given on a card profile) and is never logged.
#include "tests/services/wallet_account/wallet_account_fixture.h"

#include "core/utils/keccak.h"
#include "records/devices/local_pairing_status.h"
#include "records/signals/local_pairing_signal.h"
#include "records/signals/signal_events.h"
#include "services/devices/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"

namespace {

using namespace wallet_account_test;
using records::wallet::KeypairsArgs;

// Puts a devices service on the events, pool, settings and wallet service of the base fixture, so
// that a signal emitted on events reaches it and an import it finishes can be read back from
// service.
class KeystoreTransferTest : public WalletAccountTest {
 protected:
  void SetUp() override {
    WalletAccountTest::SetUp();
    fake_backend::script("accounts_getKeypairs", transferKeypairsJson());
    onCard(false);
  }
  // The user profile is process-wide, so the card flag a test sets would carry over into the next
  // one; it is put back here. The devices service is destroyed before the base fixture takes down
  // what the two share.
  void TearDown() override {
    onCard(false);
    devicesService->destroy();
    WalletAccountTest::TearDown();
  }
  // Sets the same profile with the card flag as the one thing that varies, so a test can switch it
  // between two exports.
  static void onCard(bool value) {
    global::getUserProfile()->setFixedData("Ada", QString::fromStdString(kProfileUid), "0x04", value, true);
  }
  // Reads the first argument of the latest export call, so after several exports a test sees the
  // newest configuration; a null Json means no export was asked for.
  static Json exportConfig() {
    const auto calls = fake_backend::calls("GetConnectionStringForExportingKeypairsKeystores");
    return calls.empty() ? Json() : Json::parse(calls.back().args.at(0));
  }

  // This initialiser runs when the fixture is constructed, before SetUp, and reads members of the
  // base class, which is built earlier.
  std::shared_ptr<devices::Service> devicesService =
      std::make_shared<devices::Service>(events, pool, settings, nullptr, service);
};

TEST_F(KeystoreTransferTest, TheSelectionTakesTheKeypairsThatMayGoThatWay) {
  start();
  struct Case {
    std::vector<std::string> keyUids;
    bool forExport;
    // Compared even when error is set, because a refusal does not empty what was selected before
    // it.
    std::vector<std::string> taken;
    std::string error;
  };
  const std::string card = "keypair is migrated to a quillet or refers to a profile keypair";
  // No key UIDs means every keypair fit for the direction, while a given list is checked one by
  // one: a UID given twice is taken twice, and the first refusal ends the walk. In the last row
  // kLackingUid is taken, "0xnone" does not resolve, and kOtherLackingUid is left out although it
  // could be imported.
  const Case cases[] = {
      {{}, true, {kPartialUid, kSeedUid}, ""},
      {{}, false, {kLackingUid, kOtherLackingUid}, ""},
      {{kLackingUid}, false, {kLackingUid}, ""},
      {{kSeedUid, kSeedUid}, true, {kSeedUid, kSeedUid}, ""},
      {{kLackingUid}, true, {}, "cannot export non operable keypair"},
      {{kSeedUid}, false, {}, "keypair is already fully or partially operable"},
      {{kPartialUid}, false, {}, "keypair is already fully or partially operable"},
      {{kProfileUid}, true, {}, card},
      {{kKeyUid}, true, {}, card},
      {{kLackingUid, "0xnone", kOtherLackingUid}, false, {kLackingUid}, "cannot resolve keypair for provided keyUid"},
  };
  for (const Case& c : cases) {
    const auto selection = devicesService->selectKeypairsForKeystoreTransfer(c.keyUids, c.forExport);
    EXPECT_EQ(selection.keyUids, c.taken) << c.error;
    EXPECT_EQ(selection.error, c.error);
  }
}

TEST_F(KeystoreTransferTest, AnExportSendsTheChosenKeypairAloneAndReadsTheAnswer) {
  start();
  // The answer is bare text and not JSON, which is how a connection string is told from an error
  // object.
  fake_backend::scriptExport("GetConnectionStringForExportingKeypairsKeystores", "vxp1:abc");
  const auto exported = devicesService->getConnectionStringForExportingKeypairsKeystores({kSeedUid}, "secret");
  EXPECT_EQ(exported.connectionString, "vxp1:abc");
  EXPECT_EQ(exported.error, "");
  const Json config = exportConfig();
  EXPECT_EQ(config["senderConfig"]["keypairsToExport"], Json::array({kSeedUid}));
  EXPECT_EQ(config["senderConfig"]["password"], hashPassword("secret"));
  EXPECT_EQ(config["senderConfig"]["loggedInKeyUid"], kProfileUid);
  // A sender is given the profile's own directory under the keystore; the import test expects the
  // directory above it.
  const std::string path = config["senderConfig"]["keystorePath"];
  EXPECT_TRUE(path.ends_with("/data/keystore/" + kProfileUid)) << path;
  EXPECT_EQ(config["serverConfig"], (Json{{"timeout", 300000}}));
  ASSERT_TRUE(devicesService->localPairingStatus());
  EXPECT_EQ(devicesService->localPairingStatus()->pairingType, devices::PairingType::KeypairSync);
  EXPECT_EQ(devicesService->localPairingStatus()->mode, devices::LocalPairingMode::Sender);

  struct Answer {
    std::string text;
    std::string connectionString;
    std::string error;
  };
  // In none of these rows does the JSON become a connection string. The error is passed on when it
  // is text; the number 5, a missing error and an array all leave both fields empty.
  const Answer answers[] = {{R"({"error":"no keys here"})", "", "no keys here"},
                            {R"({"error":5})", "", ""},
                            {R"({})", "", ""},
                            {R"([1])", "", ""}};
  for (const Answer& a : answers) {
    fake_backend::scriptExport("GetConnectionStringForExportingKeypairsKeystores", a.text);
    const auto answer = devicesService->getConnectionStringForExportingKeypairsKeystores({}, "secret");
    EXPECT_EQ(answer.connectionString, a.connectionString) << a.text;
    EXPECT_EQ(answer.error, a.error) << a.text;
  }
  // Without a key UID, every keypair that may go; a card profile's password as given.
  onCard(true);
  devicesService->getConnectionStringForExportingKeypairsKeystores({}, "card-given");
  EXPECT_EQ(exportConfig()["senderConfig"]["keypairsToExport"], Json::array({kPartialUid, kSeedUid}));
  EXPECT_EQ(exportConfig()["senderConfig"]["password"], "card-given");
  // Nothing in this test body clears the console, so these two checks cover the exports above, for
  // the password in plain and in hashed form.
  EXPECT_EQ(console().find("secret"), std::string::npos);
  EXPECT_EQ(console().find(hashPassword("secret")), std::string::npos);
}

TEST_F(KeystoreTransferTest, ARefusedExportAsksTheBackendNothing) {
  start();
  const std::size_t before = fake_backend::calls("GetConnectionStringForExportingKeypairsKeystores").size();
  // The key UID alone would be accepted here, so the refusal comes from the empty password; the
  // next call has a password and fails on the selection.
  EXPECT_EQ(devicesService->getConnectionStringForExportingKeypairsKeystores({kSeedUid}, "").error,
            "emtpy password provided");
  EXPECT_EQ(devicesService->getConnectionStringForExportingKeypairsKeystores({kLackingUid}, "secret").error,
            "cannot export non operable keypair");
  EXPECT_EQ(fake_backend::calls("GetConnectionStringForExportingKeypairsKeystores").size(), before);
  EXPECT_FALSE(devicesService->localPairingStatus());
}

TEST_F(KeystoreTransferTest, AnImportMakesTheKeypairsWhoseFilesArrivedFullyOperable) {
  start();
  devicesService->init();
  const auto imported = record<KeypairsArgs>(records::wallet::kImportedKeypairsEvent);
  fake_backend::scriptExport("InputConnectionStringForImportingKeypairsKeystores", R"({"error":""})");
  // An empty return says the import was started, not that it worked; the outcome comes later from
  // the worker through the event loop.
  EXPECT_EQ(devicesService->inputConnectionStringForImportingKeystore({}, "vxp1:abc", "secret"), "");
  ASSERT_TRUE(devicesService->localPairingStatus());
  EXPECT_EQ(devicesService->localPairingStatus()->mode, devices::LocalPairingMode::Receiver);
  // Of the two keypairs asked for, the backend reports one as received.
  signal_records::LocalPairingSignal received(SignalType::LocalPairing);
  received.eventType = devices::LocalPairingEventType::EventReceivedKeystoreFiles;
  received.action = devices::LocalPairingAction::ActionKeystoreFilesTransfer;
  received.keystoreFiles = {kLackingUid};
  // Emitted before the event loop runs again, so the service already knows which files arrived
  // when it handles the worker's success.
  events->emitEvent(signal_records::kLocalPairingSignal, received);
  ASSERT_TRUE(runEventsUntil([&] { return !imported->empty(); }));
  const auto calls = fake_backend::calls("InputConnectionStringForImportingKeypairsKeystores");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].args.at(0), "vxp1:abc");
  const Json config = Json::parse(calls[0].args.at(1));
  // The empty list given above was widened to both keypairs that lack their keystores, yet just
  // the one named in the signal turns fully operable further down.
  EXPECT_EQ(config["receiverConfig"]["keypairsToImport"], Json::array({kLackingUid, kOtherLackingUid}));
  EXPECT_EQ(config["receiverConfig"]["password"], hashPassword("secret"));
  EXPECT_TRUE(config["receiverConfig"]["keystorePath"].get<std::string>().ends_with("/data/keystore"));
  EXPECT_EQ(config["clientConfig"], Json::object());
  ASSERT_EQ((*imported)[0].keypairs.size(), 1u);
  EXPECT_EQ((*imported)[0].keypairs[0]->keyUid, kLackingUid);
  EXPECT_EQ(service->getAccountByAddress(kLacking)->operable, "fully");
  EXPECT_EQ(service->getAccountByAddress(kOtherLacking)->operable, "no");
  EXPECT_NE(console().find("keystore files successfully transferred"), std::string::npos);
  EXPECT_EQ(console().find(hashPassword("secret")), std::string::npos);
}

TEST_F(KeystoreTransferTest, AFailedOrRefusedImportChangesNothing) {
  start();
  const auto imported = record<KeypairsArgs>(records::wallet::kImportedKeypairsEvent);
  // Both refusals are returned by the call itself: the first from the selection, the second from
  // the empty password, since kLackingUid may be imported.
  EXPECT_EQ(devicesService->inputConnectionStringForImportingKeystore({kSeedUid}, "vxp1:abc", "secret"),
            "keypair is already fully or partially operable");
  EXPECT_EQ(devicesService->inputConnectionStringForImportingKeystore({kLackingUid}, "vxp1:abc", ""),
            "emtpy password provided");
  EXPECT_FALSE(devicesService->localPairingStatus());
  EXPECT_TRUE(fake_backend::calls("InputConnectionStringForImportingKeypairsKeystores").empty());

  // A refusal is logged and announced with its reason; a reply that does not read is
  // only logged; an "error" that is no text is a success, with no keystore files here.
  struct Reply {
    std::string text;
    std::string log;
    std::string property;  // a property of the log line
    std::vector<std::string> announced;  // the errors of "importedKeypairs", in order
  };
  const Reply replies[] = {{R"({"error":"no device answered this connection string"})",
                            "failed to start transferring keystore files", "errorDescription=",
                            {"no device answered this connection string"}},
                           {"not json", "unexpected error", "msg=", {}},
                           {R"({"result":""})", "unexpected error", "msg=", {}},
                           {R"({"error":5})", "keystore files successfully transferred", "", {}}};
  for (const Reply& r : replies) {
    imported->clear();
    // Two rows wait for "unexpected error", so text left over from an earlier row would end the
    // wait below too soon.
    clearConsole();
    fake_backend::scriptExport("InputConnectionStringForImportingKeypairsKeystores", r.text);
    // Calls pile up over the rows, so each row is measured against the count just before it.
    const std::size_t calls = fake_backend::calls("InputConnectionStringForImportingKeypairsKeystores").size();
    EXPECT_EQ(devicesService->inputConnectionStringForImportingKeystore({}, "vxp1:abc", "secret"), "");
    ASSERT_TRUE(runEventsUntil([&] { return console().find(r.log) != std::string::npos; })) << r.text << console();
    EXPECT_EQ(fake_backend::calls("InputConnectionStringForImportingKeypairsKeystores").size(), calls + 1);
    const auto lines = consoleLinesWith(r.log);
    ASSERT_EQ(lines.size(), 1u) << console();
    // The last row has an empty property, which find locates at position 0, so for that row the
    // check asks nothing beyond the line itself.
    EXPECT_NE(lines[0].find(r.property), std::string::npos) << lines[0];
    std::vector<std::string> announced;
    for (const auto& args : *imported) {
      EXPECT_TRUE(args.keypairs.empty()) << r.text;
      announced.push_back(args.error);
    }
    EXPECT_EQ(announced, r.announced) << r.text;
  }
  EXPECT_EQ(service->getAccountByAddress(kLacking)->operable, "no");
}

}  // namespace
