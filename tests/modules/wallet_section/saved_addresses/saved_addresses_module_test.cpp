// The saved addresses module over the saved address service on the fake backend:
// loading and its report, the model's rows and signals, deleting with the row's own
// test flag, and the saved-address events of the test flag in use.
#include <QAbstractItemModelTester>
#include <QMetaMethod>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QSignalSpy>

#include <set>

#include "core/errors.h"
#include "core/json/field_table.h"
#include "modules/wallet_section/io_interface.h"
#include "modules/wallet_section/saved_addresses/module.h"
#include "qml_bridge/saved_addresses_model.h"
#include "records/saved_addresses/saved_address_dto.h"
#include "records/wallet/network_events.h"
#include "services/global/qml_engine.h"
#include "services/saved_address/service.h"
#include "tests/services/wallet_account/wallet_account_fixture.h"

namespace {

using namespace wallet_account_test;
using records::saved_addresses::SavedAddressDto;

class SectionStub : public wallet_section::AccessInterface {
 public:
  void savedAddressesModuleDidLoad() override { ++reports; }
  int reports = 0;
};

std::shared_ptr<SavedAddressDto> saved(const std::string& name, const std::string& address, bool isTest) {
  auto dto = std::make_shared<SavedAddressDto>();
  dto->name = name;
  dto->address = address;
  dto->mixedcaseAddress = address + "-mixed";
  dto->ens = name + ".eth";
  dto->colorId = "sky";
  dto->isTest = isTest;
  dto->createdAt = 1700000000;
  return dto;
}

class SavedAddressesModuleTest : public WalletAccountTest {
 protected:
  void SetUp() override {
    WalletAccountTest::SetUp();
    setTestNetworks(true);
    fake_backend::script("zephelext_deleteSavedAddress", "null");
  }
  void TearDown() override {
    if (module) module->destroy();
    module.reset();
    global::destroyEngine();
    WalletAccountTest::TearDown();
  }
  void setTestNetworks(bool enabled) {
    records::settings::SettingsDto dto;
    dto.testNetworksEnabled = enabled;
    settings->setSettings(std::move(dto));
  }

  // The module with its model under the model tester from the start; the model's
  // signals are written to `signals` in order.
  void makeModule() {
    module = std::make_unique<wallet_saved_addresses::Module>(section, events, savedAddresses);
    tester = std::make_unique<QAbstractItemModelTester>(&module->model(),
                                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
    QObject::connect(&module->model(), &bridge::SavedAddressesModel::countChanged,
                     [this] { signalLog.push_back("count"); });
    QObject::connect(&module->model(), &QAbstractItemModel::dataChanged,
                     [this](const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
                       std::string text = "changed " + std::to_string(first.row()) + "-" + std::to_string(last.row());
                       for (int role : roles) text += " " + module->model().roleNames()[role].toStdString();
                       signalLog.push_back(text);
                     });
    QObject::connect(&module->model(), &QAbstractItemModel::modelReset, [this] { signalLog.push_back("reset"); });
    QObject::connect(&module->model(), &bridge::SavedAddressesModel::itemChanged,
                     [this](const QString& address) { signalLog.push_back("item " + address.toStdString()); });
  }

  // The [address, isTestAddress] of every deletion the backend was asked for.
  static std::vector<Json> deletions() {
    std::vector<Json> out;
    for (const auto& request : fake_backend::requests("zephelext_deleteSavedAddress"))
      out.push_back(params(request));
    return out;
  }

  SectionStub section;
  std::shared_ptr<saved_address::Service> savedAddresses =
      std::make_shared<saved_address::Service>(pool, events, networks, settings);
  std::unique_ptr<wallet_saved_addresses::Module> module;
  std::unique_ptr<QAbstractItemModelTester> tester;
  std::vector<std::string> signalLog;
};

TEST_F(SavedAddressesModuleTest, LoadFillsTheModelWithEveryEntryAndReports) {
  savedAddresses->setSavedAddresses({saved("home", "0xaa01", false), saved("lab", "0xbb02", true)});
  makeModule();
  EXPECT_FALSE(module->isLoaded());
  module->load();
  EXPECT_TRUE(module->isLoaded());
  EXPECT_EQ(section.reports, 1);
  EXPECT_EQ(global::getEngine().rootContext()->contextProperty("walletSectionSavedAddresses").value<QObject*>(),
            static_cast<QObject*>(module->view()));
  // One reset, one count, then each row's address in row order.
  EXPECT_EQ(signalLog, (std::vector<std::string>{"reset", "count", "item 0xaa01", "item 0xbb02"}));

  const auto& model = module->model();
  const auto roles = model.roleNames();
  ASSERT_EQ(model.rowCount(), 2);
  auto value = [&](int row, const char* role) { return model.data(model.index(row), roles.key(role)); };
  EXPECT_EQ(value(0, "name"), "home");
  EXPECT_EQ(value(0, "address"), "0xaa01");
  EXPECT_EQ(value(0, "mixedcaseAddress"), "0xaa01-mixed");
  EXPECT_EQ(value(0, "ens"), "home.eth");
  EXPECT_EQ(value(0, "colorId"), "sky");
  EXPECT_EQ(value(0, "isTest"), false);
  EXPECT_EQ(value(1, "isTest"), true);
  // The role order QML sees: the item's fields in order.
  QStringList names;
  for (int role = Qt::UserRole + 1; roles.contains(role); ++role) names << roles[role];
  EXPECT_EQ(names, (QStringList{"name", "address", "mixedcaseAddress", "ens", "colorId", "isTest"}));
}

// An empty list is a reset to no rows with its one countChanged, and no itemChanged.
TEST_F(SavedAddressesModuleTest, AnEmptyListResetsToNoRowsAndCountsOnce) {
  makeModule();
  module->load();
  EXPECT_EQ(module->model().rowCount(), 0);
  EXPECT_EQ(signalLog, (std::vector<std::string>{"reset", "count"}));
}

// Every load resets the rows and names each of them, whether an entry changed, none
// did, or the list was emptied.
TEST_F(SavedAddressesModuleTest, EveryLoadResetsCountsAndNamesEachRow) {
  savedAddresses->setSavedAddresses({saved("home", "0xaa01", false), saved("lab", "0xbb02", false)});
  makeModule();
  module->load();
  auto renamed = saved("lab", "0xbb02", false);
  renamed->name = "Alice";
  auto recoloured = saved("home", "0xAA01", false);
  recoloured->colorId = "RED";
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<records::saved_addresses::SavedAddressDto>> list;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"one renamed", {saved("home", "0xaa01", false), renamed}, {"reset", "count", "item 0xaa01", "item 0xbb02"}},
      {"unchanged", {saved("home", "0xaa01", false), renamed}, {"reset", "count", "item 0xaa01", "item 0xbb02"}},
      {"recoloured, in other letters, the order turned", {renamed, recoloured},
       {"reset", "count", "item 0xbb02", "item 0xAA01"}},
      {"emptied", {}, {"reset", "count"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    signalLog.clear();
    savedAddresses->setSavedAddresses(c.list);
    EXPECT_EQ(signalLog, c.expected);
    EXPECT_EQ(module->model().rowCount(), int(c.list.size()));
  }
}

// The list holds entries of the main and the test networks alike, and the window shows
// those of the kind in use: a deletion is of that kind, also where the same address is
// saved for the other kind too (its row coming first), and for an address without a row.
TEST_F(SavedAddressesModuleTest, DeleteSendsTheKindInUse) {
  savedAddresses->setSavedAddresses({saved("home", "0xAbCd01", false), saved("lab", "0xabcd01", true),
                                     saved("desk", "0xbb02", true)});
  makeModule();
  module->load();
  module->view()->deleteSavedAddress("0xabcd01");
  module->view()->deleteSavedAddress("0xbb02");
  module->view()->deleteSavedAddress("0xcc03");
  ASSERT_TRUE(runEventsUntil([] { return fake_backend::requests("zephelext_deleteSavedAddress").size() == 3; }));
  const auto sent = deletions();
  std::multiset<std::string> texts;
  for (const auto& p : sent) texts.insert(p.dump());
  EXPECT_EQ(texts, (std::multiset<std::string>{R"(["0xabcd01",true])", R"(["0xbb02",true])", R"(["0xcc03",true])"}));

  setTestNetworks(false);
  module->view()->deleteSavedAddress("0xdd04");
  ASSERT_TRUE(runEventsUntil([] { return fake_backend::requests("zephelext_deleteSavedAddress").size() == 4; }));
  EXPECT_EQ(deletions().back(), Json::parse(R"(["0xdd04",false])"));
}

// A deletion's answer of the test flag in use reloads the list without the entry and
// tells the view; the main-network entry's answer is not one of them.
TEST_F(SavedAddressesModuleTest, DeletedAnswerOfTheFlagInUseReloads) {
  savedAddresses->setSavedAddresses({saved("home", "0xaa01", false), saved("lab", "0xbb02", true)});
  makeModule();
  module->load();
  QSignalSpy deleted(module->view(), &bridge::WalletSavedAddressesView::savedAddressDeleted);
  // What the backend holds once the entry is gone, read again after the deletion.
  fake_backend::script("zephelext_getSavedAddresses",
                       Json::array({Json::parse(records::toJson(*saved("home", "0xaa01", false)))}).dump());
  module->view()->deleteSavedAddress("0xbb02");
  ASSERT_TRUE(runEventsUntil([&] { return deleted.count() == 1; }));
  // The name is the one the row had.
  EXPECT_EQ(deleted[0], (QVariantList{"lab", "0xbb02", QString()}));
  ASSERT_EQ(module->model().rowCount(), 1);
  EXPECT_EQ(module->model().items()[0].address, "0xaa01");

  signalLog.clear();
  saved_address::SavedAddressArgs mainNetwork;
  mainNetwork.address = "0xaa01";
  mainNetwork.isTestAddress = false;
  events->emitEvent(records::saved_addresses::kSavedAddressUpdated, mainNetwork);
  EXPECT_TRUE(signalLog.empty());

  QSignalSpy updated(module->view(), &bridge::WalletSavedAddressesView::savedAddressAddedOrUpdated);
  saved_address::SavedAddressArgs testNetwork;
  testNetwork.name = "lab";
  testNetwork.address = "0xbb02";
  testNetwork.isTestAddress = true;
  events->emitEvent(records::saved_addresses::kSavedAddressUpdated, testNetwork);
  // Reloaded: the rows are reset and named again.
  EXPECT_EQ(signalLog, (std::vector<std::string>{"reset", "count", "item 0xaa01"}));
  ASSERT_EQ(updated.count(), 1);
  EXPECT_EQ(updated[0], (QVariantList{true, "lab", "0xbb02", QString()}));
}

TEST_F(SavedAddressesModuleTest, FailedDeletionKeepsTheEntry) {
  fake_backend::scriptError("zephelext_deleteSavedAddress", -32000, "not found");
  savedAddresses->setSavedAddresses({saved("lab", "0xbb02", true)});
  makeModule();
  module->load();
  QSignalSpy deleted(module->view(), &bridge::WalletSavedAddressesView::savedAddressDeleted);
  module->view()->deleteSavedAddress("0xbb02");
  ASSERT_TRUE(runEventsUntil([&] { return deleted.count() == 1; }));
  EXPECT_NE(deleted[0][2].toString().toStdString().find("not found"), std::string::npos);
  EXPECT_EQ(module->model().rowCount(), 1);
}

// "added" tells whether the model held the entry before the outcome: a new address,
// or the name of one it held changed.
TEST_F(SavedAddressesModuleTest, TheOutcomeTellsAnAddedFromAChangedEntry) {
  savedAddresses->setSavedAddresses({saved("lab", "0xbb02", true)});
  makeModule();
  module->load();
  QSignalSpy updated(module->view(), &bridge::WalletSavedAddressesView::savedAddressAddedOrUpdated);
  QSignalSpy deleted(module->view(), &bridge::WalletSavedAddressesView::savedAddressDeleted);
  const auto tell = [&](auto event, const std::string& name, const std::string& address, bool isTest) {
    records::saved_addresses::SavedAddressArgs args;
    args.name = name;
    args.address = address;
    args.isTestAddress = isTest;
    events->emitEvent(event, args);
  };
  tell(records::saved_addresses::kSavedAddressUpdated, "Alice", "0xCC03", true);
  tell(records::saved_addresses::kSavedAddressUpdated, "Lab 2", "0xBB02", true);
  tell(records::saved_addresses::kSavedAddressUpdated, "other kind", "0xbb02", false);
  tell(records::saved_addresses::kSavedAddressDeleted, "", "0xdd04", true);
  tell(records::saved_addresses::kSavedAddressDeleted, "", "0xbb02", true);
  ASSERT_EQ(updated.count(), 2);
  EXPECT_EQ(updated[0], (QVariantList{true, "Alice", "0xCC03", QString()}));
  EXPECT_EQ(updated[1], (QVariantList{false, "Lab 2", "0xBB02", QString()}));
  ASSERT_EQ(deleted.count(), 2);
  EXPECT_EQ(deleted[0], (QVariantList{QString(), "0xdd04", QString()}));
  EXPECT_EQ(deleted[1], (QVariantList{"lab", "0xbb02", QString()}));
}

// The look-ups QML makes: names of the kind in use, case counting; an entry of the
// kind in use as five keys; the model's rows by address and kind.
TEST_F(SavedAddressesModuleTest, LookUpsAnswerForTheKindInUse) {
  auto lab = saved("Lab", "0xBb02", true);
  lab->colorId = "#26A69A";
  savedAddresses->setSavedAddresses({saved("home", "0xaa01", false), lab,
                                     saved("zero", "0x0000000000000000000000000000000000000000", true)});
  makeModule();
  module->load();
  auto* view = module->view();
  EXPECT_TRUE(view->savedAddressNameExists("Lab"));
  EXPECT_FALSE(view->savedAddressNameExists("lab"));
  EXPECT_FALSE(view->savedAddressNameExists("home")) << "a name of the other kind";
  EXPECT_EQ(view->getSavedAddressAsJson("0xBB02"),
            R"({"name":"Lab","address":"0xBb02","ens":"Lab.eth","colorId":"#26A69A","isTest":true})");
  EXPECT_EQ(view->getSavedAddressAsJson("0xaa01"), "null");
  EXPECT_EQ(view->getSavedAddressAsJson("0xcc03"), "null");

  const auto& model = module->model();
  EXPECT_EQ(model.getItemByAddress("0xbb02", true).name, "Lab");
  EXPECT_TRUE(model.getItemByAddress("0xbb02", false).isEmpty());
  EXPECT_TRUE(model.getItemByAddress("0x0000000000000000000000000000000000000000", true).name.isEmpty());
  EXPECT_FALSE(model.data(model.index(1), 263).isValid());
  EXPECT_FALSE(model.data(QModelIndex(), 257).isValid());
}

// An add made through the view reaches the backend with the kind in use and comes
// back to the view, a failure with its address and error text.
TEST_F(SavedAddressesModuleTest, AnAddThroughTheViewComesBackToIt) {
  makeModule();
  module->load();
  QSignalSpy updated(module->view(), &bridge::WalletSavedAddressesView::savedAddressAddedOrUpdated);
  fake_backend::script("zephelext_upsertSavedAddress", "null");
  fake_backend::script("zephelext_getSavedAddresses",
                       Json::array({Json::parse(records::toJson(*saved("Alice", "0xcc03", true)))}).dump());
  module->view()->createOrUpdateSavedAddress("Alice", "0xcc03", "", "#4360df");
  ASSERT_TRUE(runEventsUntil([&] { return updated.count() == 1; }));
  EXPECT_EQ(updated[0], (QVariantList{true, "Alice", "0xcc03", QString()}));
  EXPECT_EQ(module->model().rowCount(), 1);

  fake_backend::scriptError("zephelext_upsertSavedAddress", -32000, "no room for another saved address");
  module->view()->createOrUpdateSavedAddress("Bob", "0xdd04", "", "#4360df");
  ASSERT_TRUE(runEventsUntil([&] { return updated.count() == 2; }));
  EXPECT_EQ(updated[1][1], "Bob");
  EXPECT_EQ(updated[1][2], "0xdd04");
  EXPECT_NE(updated[1][3].toString().indexOf("no room for another saved address"), -1);
}

// The names QML shows for addresses: those of the kind in use under their addresses
// in lower case, announced with every reload, the switch of test networks included.
TEST_F(SavedAddressesModuleTest, TheSavedNamesFollowEachReload) {
  savedAddresses->setSavedAddresses({saved("home", "0xAA01", false), saved("lab", "0xBb02", true)});
  makeModule();
  module->load();
  auto* view = module->view();
  QSignalSpy names(view, &bridge::WalletSavedAddressesView::savedNamesChanged);
  EXPECT_EQ(view->property("savedNames").toMap(), (QVariantMap{{"0xbb02", "lab"}}));

  auto renamed = saved("Alice", "0xBb02", true);
  savedAddresses->setSavedAddresses({saved("home", "0xAA01", false), renamed});
  EXPECT_EQ(names.count(), 1);
  EXPECT_EQ(view->getSavedNames(), (QVariantMap{{"0xbb02", "Alice"}}));

  setTestNetworks(false);
  events->emitEvent(records::wallet::kNetworkEnabledUpdated, Args{});
  EXPECT_EQ(names.count(), 2);
  EXPECT_EQ(view->getSavedNames(), (QVariantMap{{"0xaa01", "home"}}));
}

// The view's meta object as QML's tools list it: the outcome signals and the slots
// in their order, the names the window reads following them.
TEST(SavedAddressesViewMetaTest, SignalsSlotsAndPropertiesKeepTheirOrder) {
  const QMetaObject& meta = bridge::WalletSavedAddressesView::staticMetaObject;
  QStringList signalList;
  QStringList slotList;
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
    const QMetaMethod method = meta.method(i);
    if (method.methodType() == QMetaMethod::Signal) signalList << QString::fromLatin1(method.methodSignature());
    if (method.methodType() == QMetaMethod::Slot) slotList << QString::fromLatin1(method.methodSignature());
  }
  EXPECT_EQ(signalList, (QStringList{"modelChanged()", "savedAddressAddedOrUpdated(bool,QString,QString,QString)",
                                     "savedAddressDeleted(QString,QString,QString)", "savedNamesChanged()"}));
  EXPECT_EQ(slotList, (QStringList{"getModelVariant()", "createOrUpdateSavedAddress(QString,QString,QString,QString)",
                                   "deleteSavedAddress(QString)", "savedAddressNameExists(QString)",
                                   "getSavedAddressAsJson(QString)", "remainingCapacityForSavedAddresses()",
                                   "getSavedNames()"}));
  QStringList properties;
  for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) properties << meta.property(i).name();
  EXPECT_EQ(properties, (QStringList{"model", "savedNames"}));
}

// A deleted module hears no more of the saved address events: its list stays as it
// was and nothing reaches the view it no longer has.
TEST_F(SavedAddressesModuleTest, DeletingTheModuleTakesItsHandlersOffTheBus) {
  savedAddresses->setSavedAddresses({saved("lab", "0xbb02", true)});
  makeModule();
  module->load();
  tester.reset();
  module->destroy();
  EXPECT_EQ(module->view(), nullptr);
  savedAddresses->setSavedAddresses({saved("lab", "0xbb02", true), saved("new", "0xcc03", true)});
  EXPECT_EQ(module->model().rowCount(), 1);
  records::saved_addresses::SavedAddressArgs args;
  args.name = "new";
  args.address = "0xcc03";
  args.isTestAddress = true;
  EXPECT_NO_THROW(events->emitEvent(records::saved_addresses::kSavedAddressUpdated, args));
  EXPECT_NO_THROW(events->emitEvent(records::saved_addresses::kSavedAddressDeleted, args));
  EXPECT_NO_THROW(events->emitEvent(records::wallet::kNetworkEnabledUpdated, Args{}));
  EXPECT_EQ(module->model().rowCount(), 1);
}

TEST(SavedAddressesInterfaceTest, UnansweredOperationsRaiseNoImplementation) {
  wallet_saved_addresses::AccessInterface bare;
  try {
    bare.loadSavedAddresses();
    FAIL() << "no error";
  } catch (const ValueError& error) {
    EXPECT_STREQ(error.what(), "No implementation available: loadSavedAddresses");
  }
  EXPECT_THROW((void)bare.remainingCapacityForSavedAddresses(), ValueError);
}

}  // namespace
