// The Settings wallet page on the fake backend: it loads once its accounts have, lists
// the accounts by position and groups them by keypair with the watch-only ones last,
// selects by address, and makes the page's changes. A stored move sends the positions
// of the accounts at the two rows, gaps and all; a refused delete, rename or move ends
// in one operationFailed; no password or hash reaches a log line. The page also opens
// the keypair import popup (modes 1 to 6 only, the previous one gone first), follows
// pairings and the auto-apply setting, and hands the RPC statistics over whole.
#include "modules/profile_section/wallet/module.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

#include "core/utils/keccak.h"
#include "modules/profile_section/io_interface.h"
#include "modules/profile_section/wallet/accounts/model.h"
#include "modules/profile_section/wallet/accounts/view.h"
#include "modules/profile_section/wallet/view.h"
#include "modules/shared_models/key_pair_account_model.h"
#include "modules/shared_models/key_pair_model.h"
#include "records/devices/device_events.h"
#include "records/devices/local_pairing_status.h"
#include "records/settings/settings_event_args.h"
#include "records/settings/settings_events.h"
#include "records/wallet/wallet_event_args.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "tests/core/tasks/run_events.h"
#include "tests/services/wallet_account/wallet_account_fixture.h"

namespace {

using namespace wallet_account_test;
using profile_section::wallet::accounts::Model;

// The deletion test types this password and then searches the whole console output for it and for
// its hash.
const std::string kPassword = "Secret horse 42";

// Counts the page's load report. The other reports keep the bodies they have in the interface.
struct SectionProbe : profile_section::AccessInterface {
  int walletLoaded = 0;
  void walletModuleDidLoad() override { ++walletLoaded; }
};

// Positions with gaps: Account 1 at 2, Seed B at 4, Seed A at 7, the watched one at 11.
std::string gappedKeypairs() {
  // The backend lists Seed A before Seed B although B has the lower position, so the page must
  // sort by itself. The chat account at position 0 must not show up among the accounts. The
  // profile keypair is called "Ada" here, while the user profile says "ada".
  return "[" R"({"key-uid":")" + kProfileUid +
         R"(","name":"Ada","type":"profile","derived-from":"0xmaster","cold-wallet":"","accounts":[)" +
         account(kChat, kProfileUid, "Chat", 0, R"("chat":true,"path":"m/43'/60'/1581'/0'/0")") + "," +
         account(kDefault, kProfileUid, "Account 1", 2, R"("wallet":true)") + "]}," + R"({"key-uid":")" +
         kSeedUid + R"(","name":"Seed","type":"seed","cold-wallet":"","accounts":[)" +
         account(kSeedA, kSeedUid, "Seed A", 7) + "," + account(kSeedB, kSeedUid, "Seed B", 4) + "]}]";
}

// A watched address belongs to no keypair, hence the empty key UID, and it comes from a request of
// its own.
std::string gappedWatchOnly() { return "[" + account(kWatch, "", "Watched", 11, R"("type":"watch","path":"")") + "]"; }

class ProfileWalletModuleTest : public WalletAccountTest {
 protected:
  void SetUp() override {
    WalletAccountTest::SetUp();
    // The user profile is shared by the whole process; dropping it first makes the next line fill
    // a new one and not one left by another test.
    global::destroyUserProfile();
    global::getUserProfile()->setFixedData("ada", QString::fromStdString(kProfileUid), "0x04", false, false);
    fake_backend::script("accounts_getKeypairs", gappedKeypairs());
    fake_backend::script("accounts_getWatchOnlyAccounts", gappedWatchOnly());
    // The scripts above must be in place by now, since init reads the accounts into the service
    // that the page is then built on.
    service->init();
    module = std::make_unique<profile_section::wallet::Module>(section, events, nullptr, service, settings, networks,
                                                                nullptr);
    // The models exist before the page is loaded. Fetching them now lets the testers watch the
    // filling itself and not only its result.
    accounts = view()->property("accountsModule").value<QObject*>();
    ASSERT_NE(accounts, nullptr);
    flat = qobject_cast<Model*>(accounts->property("accounts").value<QObject*>());
    ASSERT_NE(flat, nullptr);
    flatTester = std::make_unique<QAbstractItemModelTester>(flat, QAbstractItemModelTester::FailureReportingMode::Fatal);
    keypairs = qobject_cast<shared_models::KeyPairModel*>(accounts->property("keyPairModel").value<QObject*>());
    ASSERT_NE(keypairs, nullptr);
    keypairsTester =
        std::make_unique<QAbstractItemModelTester>(keypairs, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Comes last, after both testers are attached.
    module->load();
  }
  void TearDown() override {
    // The testers point at models that belong to the page, so they go before it does.
    flatTester.reset();
    keypairsTester.reset();
    if (module) module->destroy();
    module.reset();
    // Leaves no profile behind for tests that share the process.
    global::destroyUserProfile();
    WalletAccountTest::TearDown();
  }

  // The page hands out its view as a variant, the way QML gets it, so the tests cast it back.
  profile_section::wallet::View* view() const {
    return qobject_cast<profile_section::wallet::View*>(module->getModuleAsVariant().value<QObject*>());
  }
  profile_section::wallet::accounts::View* accountsView() const {
    return qobject_cast<profile_section::wallet::accounts::View*>(accounts);
  }
  QStringList flatNames() const {
    QStringList out;
    for (const auto& item : flat->items()) out << item->name();
    return out;
  }
  QStringList keypairNames() const {
    QStringList out;
    for (const auto& item : keypairs->items()) out << item->getName();
    return out;
  }

  SectionProbe section;
  std::unique_ptr<profile_section::wallet::Module> module;
  // These three pointers are borrowed from the page and are valid only until the module is reset.
  QObject* accounts = nullptr;
  Model* flat = nullptr;
  shared_models::KeyPairModel* keypairs = nullptr;
  std::unique_ptr<QAbstractItemModelTester> flatTester;
  std::unique_ptr<QAbstractItemModelTester> keypairsTester;
};

TEST_F(ProfileWalletModuleTest, LoadsOnceItsAccountsHaveAndGroupsThem) {
  EXPECT_EQ(section.walletLoaded, 1);
  EXPECT_TRUE(module->isLoaded());
  // By position 2, 4, 7 and 11; the chat account at 0 is left out.
  EXPECT_EQ(flatNames(), (QStringList{"Account 1", "Seed B", "Seed A", "Watched"}));
  // The profile keypair first, the watch-only group last.
  EXPECT_EQ(keypairNames(), (QStringList{"ada", "Seed", ""}));
  // The backend sends no such keypair: the page itself makes this group for the watched addresses,
  // which is why its name is empty.
  const auto& group = *keypairs->items().back();
  EXPECT_EQ(group.getPairType(), shared_models::WatchOnly);
  EXPECT_EQ(group.getIcon(), "show");
  ASSERT_EQ(group.getAccountsModel()->items().size(), 1u);
  EXPECT_EQ(group.getAccountsModel()->items()[0]->getName(), "Watched");
  EXPECT_TRUE(group.getAccountsModel()->items()[0]->getBalanceFetched());
  // Names compare exactly; the group's empty name counts.
  EXPECT_TRUE(accountsView()->keypairNameExists("Seed"));
  EXPECT_FALSE(accountsView()->keypairNameExists("seed"));
  EXPECT_TRUE(accountsView()->keypairNameExists(""));
  // The list object stays; the keypair model comes in a new variant each time.
  EXPECT_EQ(accountsView()->getAccounts(), accountsView()->getAccounts());
}

TEST_F(ProfileWalletModuleTest, SelectionFollowsTheAddressAndTheRefreshes) {
  QSignalSpy keypairChanged(accountsView(), &profile_section::wallet::accounts::View::selectedKeyPairChanged);
  QSignalSpy accountChanged(accountsView(), &profile_section::wallet::accounts::View::selectedAccountChanged);
  const auto selectedName = [&](const char* property) {
    QObject* item = accountsView()->property(property).value<QObject*>();
    return item ? item->property("name").toString() : QStringLiteral("<none>");
  };
  // Upper-casing also turns 0x into 0X, so the prefix is put back. What remains shows that the
  // address is found whatever the case of its letters.
  accountsView()->setSelectedAccount(QString::fromStdString(kSeedA).toUpper().replace("0X", "0x"));
  EXPECT_EQ(selectedName("selectedAccount"), "Seed A");
  EXPECT_EQ(selectedName("selectedKeyPair"), "Seed");
  accountsView()->setSelectedAccount(QString::fromStdString(kWatch));
  EXPECT_EQ(selectedName("selectedKeyPair"), "");
  EXPECT_EQ(accountsView()->property("selectedKeyPair").value<QObject*>()->property("pairType").toLongLong(), 3);
  // An address that no account has clears both selections and does not keep the last one.
  accountsView()->setSelectedAccount("0xnone");
  EXPECT_EQ(selectedName("selectedAccount"), "<none>");
  EXPECT_EQ(selectedName("selectedKeyPair"), "<none>");
  // Three selections so far, and each announced the keypair and the account once.
  EXPECT_EQ(keypairChanged.count(), 3);
  EXPECT_EQ(accountChanged.count(), 3);
  // A refresh points the selection at the new items.
  accountsView()->setSelectedAccount(QString::fromStdString(kSeedB));
  QObject* before = accountsView()->property("selectedAccount").value<QObject*>();
  // The refresh builds new items, so a selection left alone would still point at an old one.
  module->accountsModule()->refreshWalletAccounts();
  QObject* after = accountsView()->property("selectedAccount").value<QObject*>();
  ASSERT_NE(after, nullptr);
  // Another object with the same name: the selection was looked up again among the new items.
  EXPECT_NE(after, before);
  EXPECT_EQ(after->property("name").toString(), "Seed B");
}

struct StoredMove {
  qlonglong fromRow;
  qlonglong toRow;
  // The request carries positions and not rows, so each pair is what the accounts at the two rows
  // hold.
  const char* sent;  // the params of the request
};

TEST_F(ProfileWalletModuleTest, AStoredMoveSendsThePositionsAtTheRows) {
  fake_backend::script("accounts_moveWalletAccount", "null");
  // The empty list brings no new positions, so each round below starts from the same order.
  fake_backend::script("accounts_getAccounts", "[]");
  // The rows hold the positions 2, 4, 7 and 11. Moving row 0 to row 2 therefore sends [2,7], row 3
  // to row 0 sends [11,2] and row 1 to row 2 sends [4,7].
  for (const StoredMove& c : {StoredMove{0, 2, "[2,7]"}, StoredMove{3, 0, "[11,2]"}, StoredMove{1, 2, "[4,7]"}}) {
    const auto before = fake_backend::requests("accounts_moveWalletAccount").size();
    accountsView()->moveAccountFinally(c.fromRow, c.toRow);
    const auto sent = fake_backend::requests("accounts_moveWalletAccount");
    ASSERT_EQ(sent.size(), before + 1) << c.sent;
    EXPECT_EQ(params(sent.back()).dump(), c.sent);
  }
  // Rows the list does not have send nothing and say so.
  QSignalSpy failed(accountsView(), &profile_section::wallet::accounts::View::operationFailed);
  // The list has rows 0 to 3, so 4 is just past the end; the next call tries a target before the
  // start.
  accountsView()->moveAccountFinally(4, 0);
  accountsView()->moveAccountFinally(0, -1);
  // Still the three requests of the loop.
  EXPECT_EQ(fake_backend::requests("accounts_moveWalletAccount").size(), 3u);
  ASSERT_EQ(failed.count(), 2);
  EXPECT_EQ(failed.at(0).at(0).toString(), "moveAccountFinally");
}

TEST_F(ProfileWalletModuleTest, ARefusedMoveSaysSoAndPutsTheStoredOrderBack) {
  // Collects the events emitted from here on, so the count below belongs to this move alone.
  const auto positions = record<Args>(records::wallet::kPositionUpdatedEvent);
  fake_backend::scriptError("accounts_moveWalletAccount", -32000, "locked");
  QSignalSpy failed(accountsView(), &profile_section::wallet::accounts::View::operationFailed);
  QSignalSpy resets(flat, &QAbstractItemModel::modelReset);
  // This step changes only the shown list: the row moves and nothing is reset. The stored move is
  // the separate call below.
  accountsView()->moveAccount(0, 3);
  EXPECT_EQ(flatNames(), (QStringList{"Seed B", "Seed A", "Watched", "Account 1"}));
  accountsView()->moveAccountFinally(0, 3);
  ASSERT_EQ(failed.count(), 1);
  EXPECT_EQ(failed.at(0).at(0).toString(), "moveAccountFinally");
  EXPECT_TRUE(failed.at(0).at(1).toString().contains("locked"));
  // The event is emitted although the backend refused, since the list has to be put back after a
  // failed move as well.
  EXPECT_EQ(positions->size(), 1u);
  // The old order comes from the accounts the service already knows and not from another request.
  EXPECT_TRUE(fake_backend::requests("accounts_getAccounts").empty());
  // The one reset is the refill that undoes the shown move.
  EXPECT_EQ(resets.count(), 1);
  EXPECT_EQ(flatNames(), (QStringList{"Account 1", "Seed B", "Seed A", "Watched"}));
  EXPECT_NE(console().find("moveAccountFinally"), std::string::npos);
}

TEST_F(ProfileWalletModuleTest, RenamingAKeypair) {
  const auto renamed = record<records::wallet::KeypairArgs>(records::wallet::kKeypairNameChangedEvent);
  QSignalSpy failed(accountsView(), &profile_section::wallet::accounts::View::operationFailed);
  fake_backend::script("accounts_updateKeypairName", "null");
  accountsView()->renameKeypair(QString::fromStdString(kSeedUid), "Savings");
  ASSERT_EQ(fake_backend::requests("accounts_updateKeypairName").size(), 1u);
  // The parameters are the key UID and then the new name.
  EXPECT_EQ(params(fake_backend::requests("accounts_updateKeypairName")[0]).dump(),
            Json::array({kSeedUid, "Savings"}).dump());
  EXPECT_EQ(keypairNames(), (QStringList{"ada", "Savings", ""}));
  // The service's own record has the new name too, so a later refill would not bring the old one
  // back.
  EXPECT_EQ(service->getKnownKeypairByKeyUid(kSeedUid)->name, "Savings");
  ASSERT_EQ(renamed->size(), 1u);
  // The old name travels with the event, because the record no longer holds it by then.
  EXPECT_EQ((*renamed)[0].oldKeypairName, "Seed");

  // Refused: the name stays everywhere and the page hears why, once.
  fake_backend::scriptError("accounts_updateKeypairName", -32000, "keypair not found");
  accountsView()->renameKeypair(QString::fromStdString(kSeedUid), "Other");
  // The record changes only once the backend has agreed, so a refusal leaves nothing to undo.
  EXPECT_EQ(service->getKnownKeypairByKeyUid(kSeedUid)->name, "Savings");
  EXPECT_EQ(keypairNames(), (QStringList{"ada", "Savings", ""}));
  EXPECT_EQ(renamed->size(), 1u);
  ASSERT_EQ(failed.count(), 1);
  EXPECT_EQ(failed.at(0).at(0).toString(), "renameKeypair");
  EXPECT_TRUE(failed.at(0).at(1).toString().contains("keypair not found"));
  // An unknown key UID asks nothing of the backend.
  accountsView()->renameKeypair("0xnone", "X");
  // One accepted and one refused rename were sent; the unknown key UID added no third request.
  EXPECT_EQ(fake_backend::requests("accounts_updateKeypairName").size(), 2u);
  // Nothing was sent, but the page still hears of the failure.
  EXPECT_EQ(failed.count(), 2);
  EXPECT_NE(console().find("there is no known keypair"), std::string::npos);
}

TEST_F(ProfileWalletModuleTest, DeletingAKeypairAndItsAccounts) {
  const auto deleted = record<records::wallet::KeypairArgs>(records::wallet::kKeypairDeletedEvent);
  QSignalSpy failed(accountsView(), &profile_section::wallet::accounts::View::operationFailed);
  // A wrong password: the backend refuses, everything stays, the page hears it.
  fake_backend::scriptError("accounts_deleteKeypair", -32000, "invalid password");
  // The password is not judged on the page's side: the request goes out, and the refusal comes
  // from the backend.
  accountsView()->deleteKeypair(QString::fromStdString(kSeedUid), "wrong");
  ASSERT_EQ(failed.count(), 1);
  EXPECT_EQ(failed.at(0).at(0).toString(), "deleteKeypair");
  EXPECT_TRUE(failed.at(0).at(1).toString().contains("invalid password"));
  EXPECT_EQ(keypairNames(), (QStringList{"ada", "Seed", ""}));
  EXPECT_TRUE(deleted->empty());

  fake_backend::script("accounts_deleteKeypair", "null");
  fake_backend::script("accounts_getAccounts", "[]");
  QSignalSpy resets(flat, &QAbstractItemModel::modelReset);
  accountsView()->deleteKeypair(QString::fromStdString(kSeedUid), QString::fromStdString(kPassword));
  const auto sent = fake_backend::requests("accounts_deleteKeypair");
  // The refused attempt counts as well, so the accepted request is sent[1].
  ASSERT_EQ(sent.size(), 2u);
  // The backend gets the hash of the password, never the password itself.
  EXPECT_EQ(params(sent[1]).dump(), Json::array({kSeedUid, hashPassword(kPassword)}).dump());
  // The Seed keypair has two accounts, Seed A and Seed B.
  EXPECT_EQ(resets.count(), 2);  // once per account
  ASSERT_EQ(deleted->size(), 1u);
  EXPECT_EQ((*deleted)[0].keyPairName, "Seed");
  // Both of the keypair's accounts are gone, and the other two keep their order.
  EXPECT_EQ(flatNames(), (QStringList{"Account 1", "Watched"}));
  // Only the refused attempt is in here; the successful deletion reports no failure.
  EXPECT_EQ(failed.count(), 1);

  // A refused account deletion is heard as well.
  fake_backend::scriptError("accounts_deleteAccount", -32000, "invalid password");
  // The watched account is still listed afterwards, as the row goes only when the backend agrees.
  accountsView()->deleteAccount(QString::fromStdString(kWatch), QString::fromStdString(kPassword));
  ASSERT_EQ(failed.count(), 2);
  EXPECT_EQ(failed.at(1).at(0).toString(), "deleteAccount");
  EXPECT_EQ(flatNames(), (QStringList{"Account 1", "Watched"}));

  // Neither the password nor its hash is in any line.
  const std::string lines = console();
  // The lines were read after all three deletions, so both the refused and the accepted ones are
  // covered.
  EXPECT_EQ(lines.find(kPassword), std::string::npos);
  EXPECT_EQ(lines.find(hashPassword(kPassword)), std::string::npos);
  // The hash of the refused password must not be logged either.
  EXPECT_EQ(lines.find(hashPassword("wrong")), std::string::npos);
}

TEST_F(ProfileWalletModuleTest, TheWalletsEventsChangeTheItemsInPlace) {
  // Looks an account up in the keypair groups on each call and gives null when none has the
  // address. The pointer is borrowed from the current items, so it is asked for anew and not kept
  // across events.
  const auto accountItem = [&](const std::string& address) -> shared_models::KeyPairAccountItem* {
    for (const auto& keypair : keypairs->items())
      for (const auto& account : keypair->getAccountsModel()->items())
        if (account->getAddress() == QString::fromStdString(address)) return account.get();
    return nullptr;
  };
  // The spies start after the page has been filled. That no reset is counted until the last step
  // shows that the changes before it are made in place.
  QSignalSpy resets(flat, &QAbstractItemModel::modelReset);
  QSignalSpy changed(flat, &QAbstractItemModel::dataChanged);
  QSignalSpy selection(accountsView(), &profile_section::wallet::accounts::View::selectedAccountChanged);

  // An account's new look: its row names the changed roles, its keypair item follows.
  // The colour stays the one its record reads (upper case).
  fake_backend::script("accounts_updateAccount", "null");
  // The result is an error text, empty on success. "PRIMARY" names the colour the account already
  // has, so only the emoji counts as changed.
  ASSERT_EQ(service->updateWalletAccount(kSeedB, "Seed B", "PRIMARY", "🦊"), "");
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0).at(2).value<QList<int>>(), QList<int>{Model::Emoji});
  EXPECT_EQ(accountItem(kSeedB)->getEmoji(), "🦊");

  // A watched address hidden from the total changes in the watch-only group.
  service->updateWatchAccountHiddenFromTotalBalance(kWatch, true);
  // Reached through the same lookup, since the watch-only group is one of the keypair model's
  // items.
  EXPECT_TRUE(accountItem(kWatch)->hideFromTotalBalance());

  // Keypairs made operable: only without an error, and never the selection's rows.
  records::wallet::KeypairsArgs imported;
  imported.keypairs.push_back(service->getKnownKeypairByKeyUid(kSeedUid));
  imported.error = "refused";
  // Set by hand to a value that differs from the record's, so it shows whether the event touched
  // the item.
  accountItem(kSeedA)->setOperability("no");
  events->emitEvent(records::wallet::kImportedKeypairsEvent, imported);
  // The event named the right keypair, but its error made the page leave the item alone.
  EXPECT_EQ(accountItem(kSeedA)->getOperability(), "no");
  EXPECT_EQ(selection.count(), 0);
  imported.error.clear();
  events->emitEvent(records::wallet::kImportedKeypairsEvent, imported);
  // The same keypairs without the error bring the item back to what its record says.
  EXPECT_EQ(accountItem(kSeedA)->getOperability(), "fully");

  // A card change that failed rebuilds nothing; balances of no address touch nothing.
  wallet_account::QuilletMigrationArgs card;
  // The success flag has not been set yet, so this is the failed change.
  events->emitEvent(wallet_account::kNewQuilletSetEvent, card);
  wallet_account::TokensRebuiltArgs rebuilt;
  // It carries no address, so there is no item whose balance could change.
  events->emitEvent(wallet_account::kTokensRebuiltEvent, rebuilt);
  EXPECT_EQ(resets.count(), 0);
  card.success = true;
  events->emitEvent(wallet_account::kAllQuilletsDeletedEvent, card);
  // A card change that succeeded refills the list, and this is the only reset of the whole test.
  EXPECT_EQ(resets.count(), 1);
}

TEST_F(ProfileWalletModuleTest, TheKeypairImportPopupTakesOnlyItsSixModes) {
  QSignalSpy changed(view(), &profile_section::wallet::View::keypairImportModuleChanged);
  QSignalSpy destroyed(view(), &profile_section::wallet::View::destroyKeypairImportPopup);
  EXPECT_FALSE(view()->getKeypairImportModule().isValid());
  // With no popup open this does nothing; in particular QML is not told to close one.
  module->destroyKeypairImportPopup();
  EXPECT_EQ(destroyed.count(), 0);
  // The values just outside 1 to 6 on either side, and a negative one.
  for (qlonglong mode : {0LL, 7LL, -1LL}) view()->runKeypairImportPopup(QString::fromStdString(kSeedUid), mode);
  EXPECT_EQ(changed.count(), 0);
  EXPECT_FALSE(view()->getKeypairImportModule().isValid());
  const auto refused = consoleLinesWith("unknown keypair import mode");
  // One line for each refused mode, and each of them logged as an error.
  ASSERT_EQ(refused.size(), 3u);
  for (const std::string& line : refused) EXPECT_NE(line.find("ERR"), std::string::npos) << line;

  view()->runKeypairImportPopup(QString::fromStdString(kSeedUid), 1);
  // A QPointer turns null by itself when its object is deleted, which lets the test see the moment
  // of release below.
  QPointer<QObject> first = view()->getKeypairImportModule().value<QObject*>();
  ASSERT_FALSE(first.isNull());
  // Opened again, the held popup is replaced, not closed: QML is told of the new module
  // once, and the old one is released after the call.
  changed.clear();
  view()->runKeypairImportPopup(QString::fromStdString(kSeedUid), 1);
  QObject* second = view()->getKeypairImportModule().value<QObject*>();
  ASSERT_NE(second, nullptr);
  // The first module still exists at this point, so two different pointers really mean two
  // modules.
  EXPECT_NE(second, first.data());
  EXPECT_EQ(changed.count(), 1);
  // The close signal stays silent: a replacement must not shut the popup that has just been opened
  // again.
  EXPECT_EQ(destroyed.count(), 0);
  // The release waits for the event loop, so events must run before the pointer can turn null.
  ASSERT_TRUE(runEventsUntil([&] { return first.isNull(); })) << "the replaced popup is never released";
  module->destroyKeypairImportPopup();
  EXPECT_FALSE(view()->getKeypairImportModule().isValid());
  // Closing the popup is what sends the signal, once.
  EXPECT_EQ(destroyed.count(), 1);
}

TEST_F(ProfileWalletModuleTest, PairingsAutoApplyAndStatistics) {
  QSignalSpy paired(view(), &profile_section::wallet::View::hasPairedDevicesChanged);
  // Only a finished pairing can add a paired device; the error and the transfer still under way
  // announce nothing, so the three events make one signal.
  for (auto state : {devices::LocalPairingState::Error, devices::LocalPairingState::Transferring,
                     devices::LocalPairingState::Finished}) {
    devices::LocalPairingStatus status(devices::PairingType::AppSync, devices::LocalPairingMode::Receiver);
    status.state = state;
    events->emitEvent(devices::kLocalPairingStatusUpdateEvent, status);
  }
  EXPECT_EQ(paired.count(), 1);
  fake_backend::script("accounts_hasPairedDevices", "true");
  // Each read asks the backend again, so the answer follows the script without any signal in
  // between.
  EXPECT_TRUE(view()->property("hasPairedDevices").toBool());
  fake_backend::script("accounts_hasPairedDevices", "\"yes\"");
  // Only a JSON true counts as yes; the text "yes" is no bool and reads as false.
  EXPECT_FALSE(view()->property("hasPairedDevices").toBool());

  QSignalSpy autoApply(view(), &profile_section::wallet::View::autoApplyKeypairMigrationsChanged);
  fake_backend::script("settings_saveSetting", "null");
  view()->setAutoApplyKeypairMigrations(true);
  view()->setAutoApplyKeypairMigrations(true);  // the same value is saved and said again
  EXPECT_EQ(autoApply.count(), 2);
  EXPECT_TRUE(view()->property("autoApplyKeypairMigrations").toBool());
  EXPECT_EQ(fake_backend::requests("settings_saveSetting").size(), 2u);
  fake_backend::scriptError("settings_saveSetting", -32000, "locked");
  view()->setAutoApplyKeypairMigrations(false);
  // A refused save neither changes the value nor announces one, so the count and the switch stay
  // as they were.
  EXPECT_EQ(autoApply.count(), 2);
  EXPECT_TRUE(view()->property("autoApplyKeypairMigrations").toBool());

  fake_backend::script("rpcstats_getStats", R"({"total":3})");
  const QString stats = view()->getRpcStats();
  // The whole reply is handed over as text, with its JSON-RPC envelope around the result.
  EXPECT_TRUE(stats.contains("\"jsonrpc\"")) << stats.toStdString();
  EXPECT_TRUE(stats.contains(R"("result":{"total":3})")) << stats.toStdString();
  fake_backend::scriptError("wallet_refetchTxHistory", -32000, "offline");
  // The call gives the page nothing back; its failure shows up only in the log.
  view()->refetchTxHistory();
  EXPECT_EQ(fake_backend::requests("wallet_refetchTxHistory").size(), 1u);
  EXPECT_NE(console().find("offline"), std::string::npos);
}

}  // namespace

namespace {

// The application's start on empty services (no bus, no wallet): the page loads and
// answers as nothing is there, and every change is refused without a crash.
TEST(ProfileWalletModuleWithoutServicesTest, LoadsAndRefusesChanges) {
  SectionProbe section;
  // Everything but the section is null, so each path used below has to cope with a service that is
  // not there.
  profile_section::wallet::Module module(section, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  module.load();
  // The load is reported all the same; otherwise a section waiting for this page would wait
  // forever.
  EXPECT_EQ(section.walletLoaded, 1);
  // With no collectibles to show, the page hands out an invalid variant.
  EXPECT_FALSE(module.getCollectiblesModel().isValid());
  auto* view = qobject_cast<profile_section::wallet::View*>(module.getModuleAsVariant().value<QObject*>());
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->getHasPairedDevices());
  EXPECT_FALSE(view->getAutoApplyKeypairMigrations());
  auto* accounts = qobject_cast<profile_section::wallet::accounts::View*>(view->getAccountsModule().value<QObject*>());
  ASSERT_NE(accounts, nullptr);
  QSignalSpy failed(accounts, &profile_section::wallet::accounts::View::operationFailed);
  accounts->deleteKeypair("0xuid", "pw");
  accounts->renameKeypair("0xuid", "X");
  accounts->moveAccountFinally(0, 1);
  accounts->deleteAccount("0xaddr", "pw");
  // Each of the four calls ends in one operationFailed, so the page hears of the refusal even with
  // no service to ask.
  EXPECT_EQ(failed.count(), 4);
  module.destroy();
}

// The page and its accounts part let go of their handlers in delete; the services'
// own stay.
TEST_F(ProfileWalletModuleTest, DeleteTakesThePagesHandlersAlong) {
  // Counts two events that the page follows itself and two that matter to its accounts part.
  const auto counts = [this] {
    return std::vector<std::size_t>{events->handlerCount(::devices::kLocalPairingStatusUpdateEvent),
                                    events->handlerCount(records::settings::kAutoApplyKeypairMigrationsUpdated),
                                    events->handlerCount(records::wallet::kAccountSavedEvent),
                                    events->handlerCount(records::wallet::kKeypairNameChangedEvent)};
  };
  // Not zero: the fixture's own page and the services already listen. The second page is measured
  // against this.
  const std::vector<std::size_t> before = counts();
  auto other =
      std::make_unique<profile_section::wallet::Module>(section, events, nullptr, service, settings, networks, nullptr);
  other->load();
  const std::vector<std::size_t> loaded = counts();
  // Loading must add to each of the four; otherwise the equality below would hold without destroy
  // having removed anything.
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_GT(loaded[i], before[i]) << i;
  other->destroy();
  // Exactly as before: destroy took the second page's handlers and left those of the first page
  // and the services.
  EXPECT_EQ(counts(), before);
  records::settings::SettingsBoolValueArgs autoApply;
  autoApply.value = true;
  // Sent while the second page is destroyed but not yet freed, so only the handlers that remain
  // can receive it.
  events->emitEvent(records::settings::kAutoApplyKeypairMigrationsUpdated, autoApply);
  other.reset();
}

}  // namespace

