// The ENS usernames module on the fake backend: the view's and the model's meta
// objects in order, the model under Qt's model tester, the load, the checks (each
// answer naming its name, also one that comes after a later check's) and details,
// connecting and removing names with the preferred name kept in line, the
// transactions' rows, the registrar's address and the amount conversions.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <QAbstractItemModelTester>
#include <QMetaMethod>
#include <QMetaObject>
#include <QSignalSpy>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "modules/profile_section/ens_usernames/amounts.h"
#include "modules/profile_section/ens_usernames/model.h"
#include "modules/profile_section/ens_usernames/module.h"
#include "modules/profile_section/ens_usernames/view.h"
#include "records/ens/ens_event_args.h"
#include "records/settings/settings_dto.h"
#include "records/wallet/network_events.h"
#include "records/wallet/transaction_event_args.h"
#include "services/ens/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "tests/services/ens/held_owner_lookup.h"
#include "tests/support/gate.h"
#include "tests/services/wallet_account/wallet_account_fixture.h"

namespace {

using namespace wallet_account_test;
using namespace records::ens;
using ens_usernames::EnsUsernameItem;
using ens_usernames::Model;

// Stands in for the section that owns the module and counts its load notices. loadModule expects
// the count to be exactly 1, so a test that loads the module twice through that helper fails.
struct DidLoad : ens_usernames::Delegate {
  int calls = 0;
  void ensUsernamesModuleDidLoad() override { ++calls; }
};

// Starts at methodOffset, which leaves out what QObject itself declares, and goes up by
// meta-object index. The result is therefore in declaration order, and moving a signal or slot in
// the class changes it.
std::vector<std::string> methodNames(const QMetaObject& meta, QMetaMethod::MethodType type) {
  std::vector<std::string> names;
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
    if (meta.method(i).methodType() == type) names.push_back(meta.method(i).name().toStdString());
  return names;
}

// Turns each row into one string, for example "ada.veltrix.eth@1 pending", so a single comparison
// covers order, name, chain and state. The roles are literal numbers on purpose: 257 is the name,
// 258 the pending mark and 259 the chain, and renumbering them in the model shows up here.
std::vector<std::string> rows(const Model& model) {
  std::vector<std::string> out;
  for (int row = 0; row < model.rowCount(); ++row) {
    const QModelIndex index = model.index(row);
    out.push_back(model.data(index, 257).toString().toStdString() + "@" +
                  std::to_string(model.data(index, 259).toLongLong()) +
                  (model.data(index, 258).toBool() ? " pending" : ""));
  }
  return out;
}

// The module is built with the fixture but not loaded. Each test scripts the backend's answers
// first and then calls loadModule, because the load is what reads the names.
class EnsUsernamesModuleTest : public WalletAccountTest {
 protected:
  void SetUp() override {
    WalletAccountTest::SetUp();
    // Chain 1 alone has an explorer address, the one the link checks expect. Chain 10, where
    // far.eth lives, is not among the networks at all.
    fake_backend::script("networks_getFlatEthereumChains",
                         R"([{"chainId":1,"isTest":false,"isActive":true,"enabled":true,"blockExplorerUrl":"https://scan.example"},
                             {"chainId":11155111,"isTest":true,"isActive":true,"enabled":true}])");
    // far.eth stands between two names of chain 1. A pick of the preferred name that went by list
    // position alone would land on it once ada.veltrix.eth is gone, so the pick's limit to the app
    // chain becomes visible.
    setNames(R"([{"chainId":1,"username":"ada.veltrix.eth"},{"chainId":10,"username":"far.eth"},{"chainId":1,"username":"bea.eth"}])");
    fake_backend::script("ens_add", "null");
    fake_backend::script("ens_remove", "null");
    fake_backend::script("settings_saveSetting", "null");
    records::settings::SettingsDto dto;
    dto.currency = "eur";
    dto.publicKey = "0x04me";
    settings->setSettings(std::move(dto));
    // The profile is a process-wide object and not a member of the fixture, so the tests' starting
    // value is set here and the object is destroyed again in TearDown.
    global::getUserProfile()->setPreferredName("");
  }
  // The module goes first, while the emitter and the services it was given still exist. The base
  // fixture is torn down last.
  void TearDown() override {
    module.reset();
    global::destroyUserProfile();
    WalletAccountTest::TearDown();
  }
  // The scripted answers to ens_add and ens_remove are a plain null and do not alter the list. A
  // test that wants the backend to reflect a connection or removal has to call this itself, before
  // the action whose pick reads the list.
  static void setNames(const std::string& json) { fake_backend::script("ens_getEnsUsernames", json); }
  // A failing ASSERT in here leaves this helper only. The calling test goes on, so its later
  // failures may just follow from a load that did not happen.
  void loadModule() {
    module->load();
    ASSERT_TRUE(module->isLoaded());
    ASSERT_EQ(didLoad.calls, 1);
  }
  // Returns the parameters of the settings writes as JSON text, oldest first, for example
  // ["preferred-name","bea.eth"]. Nothing is filtered by key, so a write of some other setting
  // would also appear and change the sizes the tests compare.
  static std::vector<std::string> savedPreferredNames() {
    std::vector<std::string> out;
    for (const auto& request : fake_backend::requests("settings_saveSetting")) out.push_back(params(request).dump());
    return out;
  }
  // Reads the name the profile shows. The settings service holds its own copy, which can differ:
  // the network test sets the two apart on purpose.
  std::string preferred() const { return global::getUserProfile()->getPreferredName().toStdString(); }
  Model& model() const { return module->view().model(); }

  // Members are built in declaration order and destroyed in reverse, so didLoad and ens have to
  // stay above the module, whose constructor takes both.
  DidLoad didLoad;
  std::shared_ptr<ens::Service> ens = std::make_shared<ens::Service>(events, pool, settings, service, nullptr, networks, nullptr);
  std::unique_ptr<ens_usernames::Module> module =
      std::make_unique<ens_usernames::Module>(didLoad, events, settings, ens, service, networks, nullptr);
};

// QML reaches these members by their names, so the spellings are part of the contract and have to
// match letter for letter. The test does not load the module, which also lets it check the answers
// given before a load.
TEST_F(EnsUsernamesModuleTest, TheViewAndTheModelShowTheirMembersInOrder) {
  const QMetaObject& view = ens_usernames::View::staticMetaObject;
  EXPECT_EQ(methodNames(view, QMetaMethod::Signal),
            (std::vector<std::string>{"modelChanged", "usernameAvailabilityChecked", "loading", "detailsObtained",
                                      "transactionWasSent", "transactionCompleted", "ensRegisteredAddressChanged"}));
  EXPECT_EQ(methodNames(view, QMetaMethod::Slot),
            (std::vector<std::string>{"getModel", "getEnsRegistry", "checkEnsUsernameAvailability",
                                      "numOfPendingEnsUsernames", "fetchDetailsForEnsUsername", "getEtherscanTxLink",
                                      "getEtherscanAddressLink", "removeEnsUsername", "connectOwnedUsername",
                                      "getEnsRegisteredAddress", "getWalletDefaultAddress", "getCurrentCurrency",
                                      "getFiatValue", "getCryptoValue", "getVeltrixTokenKeyForChainId",
                                      "setPrefferedEnsUsername", "ensnameResolverAddress"}));
  // Subtracting the offset leaves out the properties inherited from QObject, such as objectName.
  ASSERT_EQ(view.propertyCount() - view.propertyOffset(), 2);
  EXPECT_STREQ(view.property(view.propertyOffset()).name(), "model");
  EXPECT_STREQ(view.property(view.propertyOffset() + 1).name(), "ensRegisteredAddress");
  EXPECT_FALSE(view.property(view.propertyOffset() + 1).isWritable());
  // The lookup goes by the exact normalized signature. A changed parameter type gives index -1 and
  // an invalid method, hence the ASSERT before the names are read. The parameter names matter too,
  // since QML handlers can refer to them.
  const QMetaMethod detailsSignal = view.method(view.indexOfSignal("detailsObtained(qlonglong,QString,QString,QString,bool,qlonglong)"));
  ASSERT_TRUE(detailsSignal.isValid());
  EXPECT_EQ(detailsSignal.parameterNames().join(",").toStdString(),
            "chainId,ensName,address,pubkey,isVeltrix,expirationTime");

  const QMetaObject& list = Model::staticMetaObject;
  EXPECT_EQ(methodNames(list, QMetaMethod::Signal), std::vector<std::string>{"countChanged"});
  EXPECT_EQ(methodNames(list, QMetaMethod::Slot), std::vector<std::string>{"getCount"});
  EXPECT_EQ(model().roleNames().value(257), "ensUsername");
  EXPECT_EQ(model().roleNames().value(258), "isPending");
  EXPECT_EQ(model().roleNames().value(259), "chainId");

  // Before the load: empty links and address; the registry and the token key at once.
  EXPECT_EQ(module->view().getEtherscanTxLink(), "");
  EXPECT_EQ(module->view().getEnsRegisteredAddress(), "");
  EXPECT_EQ(module->view().getEnsRegistry(), "0x00000000000C2E074eC69A0dFb2997BA6C7d2e1e");
  EXPECT_EQ(module->view().getVeltrixTokenKeyForChainId(137), "");
  EXPECT_FALSE(module->view().getVeltrixTokenKeyForChainId(1).isEmpty());
}

// A row's key is the chain together with the exact, case-sensitive name. The same name on chain
// 10, or spelled with capitals on chain 1, is a row of its own.
TEST_F(EnsUsernamesModuleTest, TheModelKeepsOneRowPerChainAndName) {
  Model list;
  QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal);
  QSignalSpy counts(&list, &Model::countChanged);
  QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
  list.addItem({"ada.veltrix.eth", true, 1});
  // Same chain and name as the row before, so it is dropped, and the existing row keeps its
  // pending mark: adding a confirmed item does not confirm a pending one. Four adds thus give
  // three rows and three countChanged signals.
  list.addItem({"ada.veltrix.eth", false, 1});
  list.addItem({"ada.veltrix.eth", false, 10});
  list.addItem({"ADA.veltrix.eth", false, 1});
  EXPECT_EQ(rows(list), (std::vector<std::string>{"ada.veltrix.eth@1 pending", "ada.veltrix.eth@10",
                                                  "ADA.veltrix.eth@1"}));
  EXPECT_EQ(counts.count(), 3);
  EXPECT_EQ(list.getCount(), 3);
  // 256 and 260 lie just outside the model's roles 257 to 259, and row 3 is one past the last. All
  // three must give an invalid value, not a default one.
  EXPECT_FALSE(list.data(list.index(0), 256).isValid());
  EXPECT_FALSE(list.data(list.index(0), 260).isValid());
  EXPECT_FALSE(list.data(list.index(3), 257).isValid());

  // The first call meets a row that is not pending, the second meets no row. Neither may announce
  // a change.
  list.confirmPendingItem(10, "ada.veltrix.eth");
  list.confirmPendingItem(1, "nobody");
  EXPECT_EQ(changed.count(), 0);
  // Announces one row and one role, so a view refreshes the pending mark and nothing else.
  // Confirming the same row again further down stays silent, as nothing changes.
  list.confirmPendingItem(1, "ada.veltrix.eth");
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed[0][0].toModelIndex().row(), 0);
  EXPECT_EQ(changed[0][1].toModelIndex().row(), 0);
  EXPECT_EQ(changed[0][2].value<QList<int>>(), QList<int>{258});
  list.confirmPendingItem(1, "ada.veltrix.eth");
  EXPECT_EQ(changed.count(), 1);

  list.removeItemByEnsUsername(1, "nobody");
  EXPECT_EQ(counts.count(), 3);
  // Takes away the row of chain 1 with this exact spelling. The row on chain 10 and the
  // capitalised one stay.
  list.removeItemByEnsUsername(1, "ada.veltrix.eth");
  EXPECT_EQ(rows(list), (std::vector<std::string>{"ada.veltrix.eth@10", "ADA.veltrix.eth@1"}));
  EXPECT_EQ(counts.count(), 4);
  EXPECT_TRUE(list.containsEnsUsername(10, "ada.veltrix.eth"));
  EXPECT_FALSE(list.containsEnsUsername(1, "ada.veltrix.eth"));
}

TEST_F(EnsUsernamesModuleTest, TheLoadListsConfirmedThenOpenPendingNamesAndSetsTheLinks) {
  // Sent names: one also confirmed, one still open, one whose transaction failed.
  fake_backend::script("ens_getRegistrarAddress", R"("0xre")");
  // With no pending transactions from the wallet, the pending names in this test can come from the
  // events sent below and from nowhere else.
  fake_backend::script("wallet_getPendingTransactions", "[]");
  // Announces a registration as the wallet does: the name travels in the send details, the hash in
  // the sent transaction. The hash and chain are what the later failure of 0x3 refers to.
  auto sentName = [&](const std::string& name, const std::string& hash) {
    records::wallet::TransactionArgs args;
    args.status = "Sending";
    args.sendDetails.sendType = records::wallet::SendType::ENSRegister;
    args.sendDetails.fromChain = 1;
    args.sendDetails.username = name;
    args.sentTransaction.emplace();
    args.sentTransaction->hash = hash;
    args.sentTransaction->fromChain = 1;
    events->emitEvent(records::wallet::kTransactionSentEvent, args);
  };
  // The service is initialised before the first event so that it hears them. The fixture does not
  // do this, so the test also calls destroy at its end.
  ens->init();
  sentName("bea.eth", "0x1");
  sentName("cy.veltrix.eth", "0x2");
  sentName("dee.veltrix.eth", "0x3");
  // This failure carries no name. It has to be matched to dee.veltrix.eth through hash 0x3 on
  // chain 1, after which that name is no longer pending.
  records::wallet::TransactionArgs failed;
  failed.status = "Failed";
  failed.sentTransaction.emplace();
  failed.sentTransaction->hash = "0x3";
  failed.sentTransaction->fromChain = 1;
  events->emitEvent(records::wallet::kTransactionStatusChangedEvent, failed);

  QAbstractItemModelTester tester(&model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  loadModule();
  // The backend's names come first in their order, then the open ones. bea.eth was also sent but
  // is already confirmed, so it appears once and without the mark.
  EXPECT_EQ(rows(model()), (std::vector<std::string>{"ada.veltrix.eth@1", "far.eth@10", "bea.eth@1",
                                                     "cy.veltrix.eth@1 pending"}));
  EXPECT_EQ(module->view().getEtherscanTxLink(), "https://scan.example/tx");
  EXPECT_EQ(module->view().getEtherscanAddressLink(), "https://scan.example/address");
  // This number can exceed the pending rows. Three names were sent and one failed, which leaves 2
  // (bea.eth and cy.veltrix.eth), though the list marks just cy.veltrix.eth as pending.
  EXPECT_EQ(module->view().numOfPendingEnsUsernames(), 2);
  ens->destroy();
}

TEST_F(EnsUsernamesModuleTest, AHeldNameIsAnsweredBeforeTheSlotReturnsAndDetailsFollowTheLoadingState) {
  loadModule();
  QSignalSpy checked(&module->view(), &ens_usernames::View::usernameAvailabilityChecked);
  // The bare label "ada" with true is matched against the held name ada.veltrix.eth. No event loop
  // runs before the count is checked, so the answer must have been emitted inside the call.
  module->view().checkEnsUsernameAvailability("ada", true);
  ASSERT_EQ(checked.count(), 1);
  EXPECT_EQ(checked[0][0].toString(), "already-connected");

  // Both signals write into one list, because their relative order is the point: loading has to
  // end before the details appear.
  std::vector<std::string> order;
  QObject::connect(&module->view(), &ens_usernames::View::loading,
                   [&](bool on) { order.push_back(on ? "loading" : "loaded"); });
  QObject::connect(&module->view(), &ens_usernames::View::detailsObtained,
                   [&](qlonglong chain, const QString& name, const QString&, const QString&, bool veltrix, qlonglong expiry) {
                     order.push_back("details " + std::to_string(chain) + " " + name.toStdString() + " " +
                                     (veltrix ? "veltrix " : "other ") + std::to_string(expiry));
                   });
  fake_backend::script("ens_addressOf", R"("")");
  fake_backend::script("ens_publicKeyOf", R"("")");
  fake_backend::script("ens_expireAt", R"("0x10")");
  module->view().fetchDetailsForEnsUsername(1, "ada.veltrix.eth");
  // The loading state starts within the call itself, before any answer has been processed.
  EXPECT_EQ(order, std::vector<std::string>{"loading"});
  ASSERT_TRUE(runEventsUntil([&] { return order.size() == 3; }));
  // The name is shown without its .veltrix.eth ending and flagged as veltrix instead, and the
  // hexadecimal expiry 0x10 arrives as 16.
  EXPECT_EQ(order, (std::vector<std::string>{"loading", "loaded", "details 1 ada veltrix 16"}));
}

// The user opens ada's details, then bea's before ada's have come; ada's come last.
// Only bea's answer ends the loading and shows details: ada's changes nothing.
TEST_F(EnsUsernamesModuleTest, TheDetailsOfANameOpenedBeforeComingLastShowNothing) {
  loadModule();
  std::vector<std::string> order;
  QObject::connect(&module->view(), &ens_usernames::View::loading,
                   [&](bool on) { order.push_back(on ? "loading" : "loaded"); });
  QObject::connect(&module->view(), &ens_usernames::View::detailsObtained,
                   [&](qlonglong chain, const QString& name, const QString& address, const QString&, bool, qlonglong) {
                     order.push_back("details " + std::to_string(chain) + " " + name.toStdString() + " " +
                                     address.toStdString());
                   });
  // Counts the service's answers and not the view's signals. The late answer for ada is meant to
  // cause no signal, so without this count the test could not tell when it had arrived.
  int answers = 0;
  events->on(kEnsUsernameDetailsFetched, [&](const Args&) { ++answers; });
  fake_backend::script("ens_publicKeyOf", R"("")");
  fake_backend::script("ens_expireAt", R"("0x10")");
  auto gate = std::make_shared<Gate>();
  // A failing ASSERT returns from the test before gate->release() is reached, which would leave
  // the held lookup waiting. The scoped object covers that way out.
  OpenedAtExit opened{gate};
  // Written on the thread that runs the lookup and read by the test, hence atomic. It is shared by
  // value with the handler, which may outlive this function's locals.
  auto held = std::make_shared<std::atomic<bool>>(false);
  fake_backend::onRpc("ens_addressOf", [gate, held](const std::string& request) -> fake_backend::Reply {
    const auto asked = nlohmann::ordered_json::parse(request);
    const bool ada = asked.at("params").at(1) == "ada.veltrix.eth";
    // Just ada's lookup waits. bea's has to run through while ada's is still blocked, so both
    // lookups must be able to run at the same time.
    if (ada) {
      *held = true;
      gate->wait();
    }
    return nlohmann::ordered_json{{"jsonrpc", "2.0"}, {"id", asked.at("id")}, {"result", ada ? "0xada" : "0xbea"}}.dump();
  });
  module->view().fetchDetailsForEnsUsername(1, "ada.veltrix.eth");
  // Makes sure ada's lookup has really begun before bea's is asked for. Otherwise the order of the
  // two requests would be left to chance.
  ASSERT_TRUE(runEventsUntil([&] { return held->load(); }));
  module->view().fetchDetailsForEnsUsername(1, "bea.eth");
  ASSERT_TRUE(runEventsUntil([&] { return answers == 1; }));
  // Each request announces loading, but there is a single end, the one that belongs to bea.eth.
  // The same list is compared again once ada's answer has come, so a second "loaded" or ada's
  // details would fail the test.
  const std::vector<std::string> shown{"loading", "loading", "loaded", "details 1 bea.eth 0xbea"};
  EXPECT_EQ(order, shown);
  gate->release();
  ASSERT_TRUE(runEventsUntil([&] { return answers == 2; }));
  EXPECT_EQ(order, shown);
}

// alice is checked first and bob.eth next; alice's answer comes last. Each answer the
// view gives says which name it is for, so bob.eth's status is told apart from alice's.
TEST_F(EnsUsernamesModuleTest, AnOlderChecksAnswerThatComesLastSaysItIsForTheOlderName) {
  loadModule();
  fake_backend::script("ens_publicKeyOf", R"("")");
  // Held under the completed name, since that is what the lookup asks for when the user types the
  // label "alice". The answers further down still carry the label as typed.
  ens_test::HeldOwnerLookup owners("alice.veltrix.eth");
  QSignalSpy checked(&module->view(), &ens_usernames::View::usernameAvailabilityChecked);
  // Puts the name (argument 2) before the status (argument 0), for example "bob.eth: taken". The
  // owner's address, argument 1, is left out.
  const auto answers = [&] {
    std::vector<std::string> out;
    for (const QList<QVariant>& answer : checked)
      out.push_back(answer.at(2).toString().toStdString() + ": " + answer.at(0).toString().toStdString());
    return out;
  };
  module->view().checkEnsUsernameAvailability("alice", true);
  ASSERT_TRUE(runEventsUntil([&] { return owners.asked(); }));
  module->view().checkEnsUsernameAvailability("bob.eth", false);
  ASSERT_TRUE(runEventsUntil([&] { return checked.count() == 1; }));
  EXPECT_EQ(answers(), std::vector<std::string>{"bob.eth: taken"});
  owners.release();
  ASSERT_TRUE(runEventsUntil([&] { return checked.count() == 2; }));
  EXPECT_EQ(answers(), (std::vector<std::string>{"bob.eth: taken", "alice: available"}));
  // A held name's answer, given at once, names it too.
  module->view().checkEnsUsernameAvailability("ada", true);
  // No event loop has run since the call, so this third answer was given synchronously, unlike the
  // two before it.
  ASSERT_EQ(checked.count(), 3);
  EXPECT_EQ(answers().back(), "ada: already-connected");

  const QMetaObject& view = ens_usernames::View::staticMetaObject;
  const QMetaMethod signal = view.method(view.indexOfSignal("usernameAvailabilityChecked(QString,QString,QString)"));
  ASSERT_TRUE(signal.isValid());
  EXPECT_EQ(signal.parameterNames().join(",").toStdString(), "availabilityStatus,ownerAddress,ensUsername");
}

TEST_F(EnsUsernamesModuleTest, ConnectingAnOwnedNameCompletesALabelAndPicksAPreferredName) {
  QAbstractItemModelTester tester(&model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  setNames("[]");
  loadModule();
  // Whether a name is completed depends on the name and not on the second argument: "carol" with
  // false and "eve" with true both get the .veltrix.eth ending, while "dan.eth" with true stays as
  // it is.
  module->view().connectOwnedUsername("carol", false);
  module->view().connectOwnedUsername("dan.eth", true);
  module->view().connectOwnedUsername("eve", true);
  EXPECT_EQ(rows(model()), (std::vector<std::string>{"carol.veltrix.eth@1", "dan.eth@1", "eve.veltrix.eth@1"}));
  EXPECT_EQ(fake_backend::requests("ens_add").size(), 3u);
  EXPECT_EQ(params(fake_backend::requests("ens_add")[0]).dump(), R"([1,"carol.veltrix.eth"])");
  // The backend lists none of them yet: each connection saves the empty name it picks.
  EXPECT_EQ(savedPreferredNames(), std::vector<std::string>(3, R"(["preferred-name",""])"));

  // The backend's list after the first connection; the name stays once chosen.

  setNames(R"([{"chainId":1,"username":"carol.veltrix.eth"}])");
  global::getUserProfile()->setPreferredName("");
  // The pick comes from the backend's list and not from the name just connected. fay.veltrix.eth
  // gets its row, but the list holds carol.veltrix.eth alone, so that one becomes preferred in the
  // profile, in the settings and in the saved value.
  module->view().connectOwnedUsername("fay", false);
  EXPECT_EQ(preferred(), "carol.veltrix.eth");
  EXPECT_EQ(settings->settings().preferredName, "carol.veltrix.eth");
  ASSERT_EQ(savedPreferredNames().size(), 4u);
  EXPECT_EQ(savedPreferredNames().back(), R"(["preferred-name","carol.veltrix.eth"])");

  fake_backend::scriptError("ens_add", -32000, "nope");
  clearConsole();
  module->view().connectOwnedUsername("gus", false);
  // Still the four rows of carol, dan, eve and fay: when the backend refuses, no row is added and
  // the failure is logged once.
  EXPECT_EQ(model().rowCount(), 4);
  EXPECT_EQ(consoleLinesWith("an error occurred saving ens username").size(), 1u);
}

TEST_F(EnsUsernamesModuleTest, RemovingThePreferredNamePicksTheNextOneBeforeTheRowGoes) {
  loadModule();
  module->view().setPrefferedEnsUsername("ada.veltrix.eth");
  ASSERT_EQ(preferred(), "ada.veltrix.eth");
  std::vector<std::string> seen;
  // Notes the new name and the number of rows at the moment the profile changes. Connected after
  // the first preferred name was set, so that change is not recorded.
  QObject::connect(global::getUserProfile(), &global::UserProfile::nameChanged,
                   [&] { seen.push_back(preferred() + " rows " + std::to_string(model().rowCount())); });
  // The backend no longer lists the name once it is removed.
  setNames(R"([{"chainId":10,"username":"far.eth"},{"chainId":1,"username":"bea.eth"}])");
  EXPECT_TRUE(module->view().removeEnsUsername(1, "ada.veltrix.eth"));
  // Three rows at that moment means the removed name's row was still there. far.eth comes first in
  // the list but is on chain 10, so the pick passes over it to bea.eth.
  EXPECT_EQ(seen, std::vector<std::string>{"bea.eth rows 3"});
  EXPECT_EQ(rows(model()), (std::vector<std::string>{"far.eth@10", "bea.eth@1"}));

  setNames(R"([{"chainId":10,"username":"far.eth"}])");
  EXPECT_TRUE(module->view().removeEnsUsername(1, "bea.eth"));
  // far.eth is the one name left and is not on the app chain, so the preferred name becomes empty.
  EXPECT_EQ(preferred(), "");

  fake_backend::scriptError("ens_remove", -32000, "nope");
  clearConsole();
  // A refused removal returns false and keeps the row, so the list goes on matching what the
  // backend holds.
  EXPECT_FALSE(module->view().removeEnsUsername(10, "far.eth"));
  EXPECT_EQ(rows(model()), std::vector<std::string>{"far.eth@10"});
  EXPECT_EQ(consoleLinesWith("an error occurred removing ens username").size(), 1u);

  fake_backend::scriptError("settings_saveSetting", -32000, "nope");
  clearConsole();
  module->view().setPrefferedEnsUsername("far.eth");
  // far.eth is not shown as preferred because saving it failed. The profile follows a successful
  // save and does not run ahead of it.
  EXPECT_EQ(preferred(), "");
  EXPECT_EQ(consoleLinesWith("an error occurred saving prefered ens username").size(), 1u);
}

// A change of the networks re-picks the preferred name only when it is not one of the
// user's names on the app chain; a pick forced by a removal is saved even when it
// equals the current name.
TEST_F(EnsUsernamesModuleTest, ANetworkChangeKeepsAPreferredNameOfTheAppChain) {
  loadModule();
  module->view().setPrefferedEnsUsername("bea.eth");
  // Setting bea.eth has already caused a write, so the comparison starts from the present count
  // and not from zero.
  const auto saves = savedPreferredNames().size();
  events->emitEvent(records::wallet::kNetworkEnabledUpdated, Args());
  EXPECT_EQ(preferred(), "bea.eth");
  EXPECT_EQ(savedPreferredNames().size(), saves);

  // The user may choose a name of another chain, and it stays until the next network change. Then
  // far.eth is replaced by ada.veltrix.eth, the first name on chain 1.
  module->view().setPrefferedEnsUsername("far.eth");
  events->emitEvent(records::wallet::kNetworkEnabledUpdated, Args());
  EXPECT_EQ(preferred(), "ada.veltrix.eth");
  const auto afterPick = savedPreferredNames().size();
  // Removing the name the settings hold as preferred picks again, and the pick is
  // saved although it is the name the profile shows already.
  setNames(R"([{"chainId":1,"username":"ada.veltrix.eth"}])");
  // Changes the settings' copy alone, so the settings say x.eth while the profile still shows
  // ada.veltrix.eth. The removal below must therefore compare with the settings, as the profile's
  // name would not match x.eth and no pick would follow.
  settings->setPreferredName("x.eth");
  EXPECT_TRUE(module->view().removeEnsUsername(1, "x.eth"));
  EXPECT_EQ(preferred(), "ada.veltrix.eth");
  ASSERT_EQ(savedPreferredNames().size(), afterPick + 1);
  EXPECT_EQ(savedPreferredNames().back(), R"(["preferred-name","ada.veltrix.eth"])");
}

TEST_F(EnsUsernamesModuleTest, TransactionsMoveTheRows) {
  QAbstractItemModelTester tester(&model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  setNames("[]");
  loadModule();
  std::vector<std::string> told;
  QObject::connect(&module->view(), &ens_usernames::View::transactionWasSent,
                   [&](const QString& type, qlonglong chain, const QString& hash, const QString& name, const QString& error) {
                     told.push_back("sent " + type.toStdString() + " " + std::to_string(chain) + " " + hash.toStdString() +
                                    " " + name.toStdString() + " " + error.toStdString());
                   });
  QObject::connect(&module->view(), &ens_usernames::View::transactionCompleted,
                   [&](bool ok, const QString& hash, const QString& name, const QString& type) {
                     told.push_back(std::string(ok ? "done " : "reverted ") + hash.toStdString() + " " +
                                    name.toStdString() + " " + type.toStdString());
                   });
  // Announces a sent transaction on chain 1. A non-empty error stands for one that could not be
  // sent.
  auto sent = [&](const char* type, const char* name, const char* hash, const char* error = "") {
    EnsTransactionArgs args;
    args.transactionType = type;
    args.chainId = 1;
    args.ensUsername = name;
    args.transactionHash = hash;
    args.error = error;
    events->emitEvent(kEnsTransactionSent, args);
  };
  // Confirmed and reverted events share one argument type, so the event itself is the parameter.
  // No chain is set here, and a row such an event adds lands on chain 1, as eve.eth shows.
  auto outcome = [&](Event<EnsTransactionResultArgs> event, const char* type, const char* name, const char* hash) {
    EnsTransactionResultArgs args;
    args.transactionType = type;
    args.ensUsername = name;
    args.transactionHash = hash;
    events->emitEvent(event, args);
  };
  sent("RegisterENS", "ada", "0x1");
  sent("SetPubKey", "bea.eth", "0x2");
  sent("RegisterENS", "cy", "0x3", "no funds");
  sent("BuyStickerPack", "dee", "0x4");
  // Of the four, cy failed to send and BuyStickerPack is no ENS action, so neither gets a row. The
  // label "ada" is completed for the list.
  EXPECT_EQ(rows(model()), (std::vector<std::string>{"ada.veltrix.eth@1 pending", "bea.eth@1 pending"}));
  outcome(kEnsTransactionConfirmed, "RegisterENS", "ada", "0x1");
  outcome(kEnsTransactionReverted, "SetPubKey", "bea.eth", "0x2");
  outcome(kEnsTransactionConfirmed, "SetPubKey", "eve.eth", "0x5");
  outcome(kEnsTransactionConfirmed, "ReleaseENS", "gone", "0x6");
  // Confirming ada clears its mark, and the reverted bea.eth loses its row. eve.eth had no row and
  // gets a confirmed one, while the release of "gone" finds nothing to remove.
  EXPECT_EQ(rows(model()), (std::vector<std::string>{"ada.veltrix.eth@1", "eve.eth@1"}));
  sent("ReleaseENS", "eve.eth", "0x7");
  outcome(kEnsTransactionReverted, "ReleaseENS", "eve.eth", "0x7");
  // The rows are compared after both the sending and the revert, so this does not settle which of
  // the two removes eve.eth. It does hold that a reverted release does not leave the name in the
  // list.
  EXPECT_EQ(rows(model()), std::vector<std::string>{"ada.veltrix.eth@1"});
  // A sent message repeats the name as it was given ("ada"), a completed one carries the full name
  // ("ada.veltrix.eth"). BuyStickerPack was sent without an error, and the view is told "unknown
  // ens action" in its place. Entries with an empty error end in a space.
  EXPECT_EQ(told, (std::vector<std::string>{
                      "sent RegisterENS 1 0x1 ada ", "sent SetPubKey 1 0x2 bea.eth ", "sent RegisterENS 1 0x3 cy no funds",
                      "sent BuyStickerPack 1 0x4 dee unknown ens action", "done 0x1 ada.veltrix.eth RegisterENS",
                      "reverted 0x2 bea.eth SetPubKey", "done 0x5 eve.eth SetPubKey", "done 0x6 gone.veltrix.eth ReleaseENS",
                      "sent ReleaseENS 1 0x7 eve.eth ", "reverted 0x7 eve.eth ReleaseENS"}));
}

TEST_F(EnsUsernamesModuleTest, TheRegistrarsAddressChangesOnlyForAnotherAddress) {
  loadModule();
  QSignalSpy changed(&module->view(), &ens_usernames::View::ensRegisteredAddressChanged);
  auto fetched = [&](const char* address, const char* error) {
    EnsRegisteredAddressArgs args;
    args.address = address;
    args.error = error;
    events->emitEvent(kEnsRegisteredAddressFetched, args);
  };
  // Of the three answers the first alone changes anything. The second brings the same address, and
  // the third is an error whose empty address must not replace 0xre; it is logged instead.
  fetched("0xre", "");
  fetched("0xre", "");
  fetched("", "no registrar");
  EXPECT_EQ(changed.count(), 1);
  // Read through the property system, the way QML reads it, and not through the getter.
  EXPECT_EQ(module->view().property("ensRegisteredAddress").toString(), "0xre");
  EXPECT_EQ(consoleLinesWith("fetching ENS registered address failed").size(), 1u);
}

TEST_F(EnsUsernamesModuleTest, AmountsAndTheCurrency) {
  struct Case {
    const char* amount;
    double price;
    const char* fiat;
    const char* crypto;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // Fiat is amount times price, crypto is amount divided by price. An amount that is not a finite
  // number, including "", "1 ", "inf" and "nan", gives the fixed text "0.00", which differs from a
  // computed zero, "0.0". Division by a zero price is not caught: 2 gives inf, -2 gives -inf and 0
  // gives nan. Results keep their full digits, as 0.1 times 3 shows.
  const std::vector<Case> cases = {
      {"2", 1.5, "3.0", "1.3333333333333333"},
      {"0.1", 3, "0.30000000000000004", "0.03333333333333333"},
      {"2", 0, "0.0", "inf"},
      {"-2", 0, "-0.0", "-inf"},
      {"0", 0, "0.0", "nan"},
      {"abc", 0, "0.00", "0.00"},
      {"0", 2, "0.0", "0.0"},
      {"abc", 2, "0.00", "0.00"},
      {"", 2, "0.00", "0.00"},
      {"1 ", 2, "0.00", "0.00"},
      {"inf", 2, "0.00", "0.00"},
      {"nan", 2, "0.00", "0.00"},
      {"1e308", 1e10, "inf", "1e+298"},
      {"1", inf, "inf", "0.0"},
      {"-4", 2, "-8.0", "-2.0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ens_usernames::fiatValue(c.amount, c.price), c.fiat) << c.amount << " " << c.price;
    EXPECT_EQ(ens_usernames::cryptoValue(c.amount, c.price), c.crypto) << c.amount << " " << c.price;
  }
  // An empty token key gives the fixed "0.00" without a calculation. An unknown key is worked out
  // with a price of 0, so 2 times 0 gives "0.0" and 1 divided by 0 gives "inf".
  EXPECT_EQ(module->view().getFiatValue("2", ""), "0.00");
  EXPECT_EQ(module->view().getFiatValue("2", "1-0xnone"), "0.0");
  EXPECT_EQ(module->view().getCryptoValue("1", "1-0xnone"), "inf");
  // SetUp stores the currency as "eur"; the view gives it in capitals.
  EXPECT_EQ(module->view().getCurrentCurrency(), "EUR");
}

}  // namespace
