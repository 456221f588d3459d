// The all collectibles module over the wallet account service on the fake backend:
// loading, the account and chain filter it gives its collectibles controller, the
// selected account's flags, the preferences read from the backend and the settings.
#include <QAbstractItemModelTester>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QSignalSpy>

#include <limits>

#include "core/errors.h"
#include "core/utils/ascii_case.h"
#include "modules/wallet_section/collectibles/collectibles_controller.h"
#include "modules/wallet_section/collectibles/collectibles_entry.h"
#include "modules/wallet_section/collectibles/module.h"
#include "modules/wallet_section/collectibles/paged_model.h"
#include "modules/wallet_section/collectibles/preferences_updated_args.h"
#include "modules/wallet_section/collectibles/view.h"
#include "modules/wallet_section/io_interface.h"
#include "qml_bridge/collectibles_selector_flat_model.h"
#include "qml_bridge/collectibles_selector_model.h"
#include "records/collectibles/collectible_dto.h"
#include "services/collectible/service.h"
#include "services/global/qml_engine.h"
#include "tests/services/wallet_account/wallet_account_fixture.h"
#include "records/wallet/network_events.h"

namespace {

using namespace wallet_account_test;
using wallet_collectibles::CollectiblesPagedModel;
using wallet_collectibles::OwnershipState;

// The fixture builds the module on real services over a scripted backend, with a stub in place of
// the section that counts the load report. Tests act through the module, its view's slots and the
// shared event emitter, then read the outcome from the controller's filter, the model's flags, the
// view's signals and the requests the backend recorded. The networks are fetched before a module
// is built, and start() supplies the wallet accounts where a test needs them. Selector models are
// created through the view, owned by number in the module and fed from the same paged model.
class SectionStub : public wallet_section::AccessInterface {
 public:
  void allCollectiblesModuleDidLoad() override { ++reports; }
  int reports = 0;
};

class CollectiblesModuleTest : public WalletAccountTest {
 protected:
  // Community grouping starts on and collection grouping off, so the toggle test sees one change
  // in each direction. The networks fetched here are where chains 1 and 10 of the filter come
  // from.
  void SetUp() override {
    WalletAccountTest::SetUp();
    records::settings::SettingsDto dto;
    dto.collectibleGroupByCommunity = true;
    dto.collectibleGroupByCollection = false;
    settings->setSettings(std::move(dto));
    networks->fetchNetworks();
  }
  // The module goes first, while the services and the QML engine it registered its view with still
  // exist. A test may have called destroy() itself, so destroy() has to bear a second call.
  void TearDown() override {
    if (module) module->destroy();
    module.reset();
    global::destroyEngine();
    WalletAccountTest::TearDown();
  }

  // The module with its model under the model tester from the start.
  void makeModule() {
    module = std::make_unique<wallet_collectibles::Module>(section, events, collectibles, networks, service, settings);
    // Needs the finished module, since the model belongs to its controller. Every later model
    // change in the test is checked, and a violation aborts the run.
    tester = std::make_unique<QAbstractItemModelTester>(&model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  }
  // Valid only between makeModule() and destroy(): after destroy() the controller pointer is null
  // and this would dereference it.
  CollectiblesPagedModel& model() const { return module->collectiblesController()->model(); }
  wallet_collectibles::CollectiblesController& controller() const { return *module->collectiblesController(); }

  // Declared before the module so that it outlives it; the module reports its load to this very
  // object.
  SectionStub section;
  std::shared_ptr<collectible::Service> collectibles = std::make_shared<collectible::Service>(events, pool);
  std::unique_ptr<wallet_collectibles::Module> module;
  std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(CollectiblesModuleTest, LoadReportsAndTheFilterFollowsTheAccountsAndChains) {
  // Without start() there are no wallet accounts and the address list below would be empty, as the
  // next test shows.
  start();
  makeModule();
  EXPECT_FALSE(module->isLoaded());
  // Watching begins before load(), so the change made by the first filter is counted.
  QSignalSpy count(&model(), &CollectiblesPagedModel::countChanged);
  module->load();
  EXPECT_TRUE(module->isLoaded());
  EXPECT_EQ(section.reports, 1);
  // Loading publishes the view to QML as a context property. Both sides are compared as QObject
  // pointers, so this checks that it is the same object and not merely an equal one.
  EXPECT_EQ(global::getEngine().rootContext()->contextProperty("walletSectionAllCollectibles").value<QObject*>(),
            static_cast<QObject*>(module->view()));
  EXPECT_EQ(module->view()->property("allCollectiblesModel").value<QObject*>(), static_cast<QObject*>(&model()));

  // The load's first filter: every wallet account in the service's order, the chat
  // account not among them, and the first fetch.
  EXPECT_EQ(controller().filterAddresses(), (std::vector<std::string>{kImported, kDefault, kSeedB, kWatch, kSeedA}));
  EXPECT_EQ(controller().filterChainIds(), (std::vector<std::int64_t>{1, 10}));
  // Setting addresses and chains counts as one filter change: one fetch, not one for each part.
  EXPECT_EQ(controller().fetchCount(), 1);
  EXPECT_EQ(count.count(), 1);

  // The same filter again asks for nothing; an account event or a network change
  // with the same accounts and chains neither.
  module->refreshWalletAccounts();
  // No account was really removed from the service, so the filter worked out again equals the one
  // held and no second fetch starts.
  events->emitEvent(records::wallet::kAccountDeletedEvent, records::wallet::AccountArgs{});
  events->emitEvent(records::wallet::kNetworkEnabledUpdated, Args{});
  EXPECT_EQ(controller().fetchCount(), 1);
  EXPECT_EQ(count.count(), 1);
}

// start() is left out on purpose. The chains come from the networks and not from the accounts, so
// they are filled even when no address is.
TEST_F(CollectiblesModuleTest, NoWalletAccountsGiveAnEmptyAddressList) {
  makeModule();
  module->load();
  module->refreshWalletAccounts();
  EXPECT_TRUE(controller().filterAddresses().empty());
  EXPECT_EQ(controller().filterChainIds(), (std::vector<std::int64_t>{1, 10}));
}

// The flags of the model follow the selected account's states, and all filtered
// accounts' again once the selection is empty.
TEST_F(CollectiblesModuleTest, SelectedAccountNarrowsTheOwnershipFlags) {
  start();
  makeModule();
  module->load();
  module->refreshWalletAccounts();
  // A new filter marks every pair updating until its scan reports.
  EXPECT_TRUE(model().getIsUpdating());
  // Five addresses on two chains make ten pairs, and all ten have to be idle before the updating
  // flag falls; one pair left updating would hold it up.
  for (const auto& address : controller().filterAddresses())
    for (const auto chainId : controller().filterChainIds()) controller().setOwnershipState(address, chainId, OwnershipState::Idle);
  EXPECT_FALSE(model().getIsUpdating());
  QSignalSpy error(&model(), &CollectiblesPagedModel::isErrorChanged);
  controller().setOwnershipState(kDefault, 1, OwnershipState::Updating);
  // With nothing selected, one failing pair among the ten is enough to raise the error flag for
  // the whole list.
  controller().setOwnershipState(kSeedA, 10, OwnershipState::Error);
  controller().setOwnershipState(kWatch, 5, OwnershipState::Error);  // a chain outside the filter
  EXPECT_TRUE(model().getIsError());

  // The default account has one updating pair, on chain 1, and no failed one, so the error of the
  // other account stops counting.
  module->setSelectedAccount(kDefault);
  EXPECT_FALSE(model().getIsError());
  EXPECT_TRUE(model().getIsUpdating());

  // This account's only error was reported for chain 5, which the filter does not hold; its pairs
  // on chains 1 and 10 are idle, so both flags are down.
  module->setSelectedAccount(kWatch);
  EXPECT_FALSE(model().getIsError());
  EXPECT_FALSE(model().getIsUpdating());

  // The selected account is compared as the filter holds it: in another letter case it
  // is none of the filter's, so no pair counts.
  module->setSelectedAccount(kSeedA);
  EXPECT_TRUE(model().getIsError());
  module->setSelectedAccount(asciiUpper(kSeedA));
  EXPECT_FALSE(model().getIsError());
  EXPECT_FALSE(model().getIsUpdating());

  module->setSelectedAccount("");
  EXPECT_TRUE(model().getIsError());
  // The five changes are: up with the failing pair, down for the default account, up for the
  // account that failed, down for its upper-case spelling, up for the empty selection. Selecting
  // the watch account in between left the flag down and so announced nothing.
  EXPECT_EQ(error.count(), 5);
  EXPECT_EQ(controller().selectedAccount(), "");
}

TEST_F(CollectiblesModuleTest, PreferencesAreTheBackendsJsonOrAnEmptyList) {
  // The module is not loaded here: the view can read the preferences as soon as the module exists.
  makeModule();
  const std::string method = "accounts_getCollectiblePreferences";
  // Each script runs just before its own read, as a later script for the same method replaces the
  // earlier one. The last three cases all give "[]", so QML cannot tell a failed read from an
  // empty list by the text alone.
  struct Case {
    const char* name;
    std::function<void()> script;
    std::string expected;
  } cases[] = {
      {"a list", [&] { fake_backend::script(method, R"([{"type":1,"key":"1+0xc+7","position":0,"visible":true}])"); },
       R"([{"type":1,"key":"1+0xc+7","position":0,"visible":true}])"},
      {"an empty list", [&] { fake_backend::script(method, "[]"); }, "[]"},
      {"no result", [&] { fake_backend::scriptReply(method, R"({"jsonrpc":"2.0","id":0})"); }, "[]"},
      {"an error", [&] { fake_backend::scriptError(method, -32000, "preferences unavailable"); }, "[]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.script();
    // Cleared for each case, so that after the loop the console holds only what the last one, the
    // error, has written.
    clearConsole();
    EXPECT_EQ(module->view()->getCollectiblePreferencesJson().toString().toStdString(), c.expected);
  }
  const std::string log = console();
  EXPECT_NE(log.find("error: "), std::string::npos) << log;
  EXPECT_NE(log.find("procName=getCollectiblePreferences"), std::string::npos) << log;
  EXPECT_NE(log.find("errName="), std::string::npos) << log;
  EXPECT_NE(log.find("preferences unavailable"), std::string::npos) << log;
  // The read takes no arguments, and they are sent as an empty array rather than left out.
  const Json request = Json::parse(fake_backend::requests(method).back());
  EXPECT_EQ(request["params"], Json::array());
}

TEST_F(CollectiblesModuleTest, GroupingSettingsAndThePreferencesEvent) {
  makeModule();
  module->load();
  // Both values are those SetUp put into the settings, which shows that the view reads them from
  // the service and has no defaults of its own.
  EXPECT_TRUE(module->view()->getCollectibleGroupByCommunity());
  EXPECT_FALSE(module->view()->getCollectibleGroupByCollection());
  QSignalSpy updated(module->view(), &wallet_collectibles::View::collectiblePreferencesUpdated);
  // The view has to pass on a failure as well as a success, so both values go through the event
  // and are checked in the order sent.
  for (bool success : {true, false}) {
    wallet_collectibles::CollectiblePreferencesUpdatedArgs args;
    args.success = success;
    events->emitEvent(wallet_collectibles::kCollectiblePreferencesUpdatedEvent, args);
  }
  ASSERT_EQ(updated.count(), 2);
  EXPECT_EQ(updated[0][0].value<QVariant>(), QVariant(true));
  EXPECT_EQ(updated[1][0].value<QVariant>(), QVariant(false));
}

TEST_F(CollectiblesModuleTest, DeleteStopsTheTimerAndTheHandlers) {
  makeModule();
  module->load();
  // TearDown calls destroy() again after this test, so the second call is exercised here too.
  module->destroy();
  EXPECT_EQ(module->view(), nullptr);
  EXPECT_EQ(module->collectiblesController(), nullptr);
  // A handler still subscribed would run now with its view and controller gone. The account event
  // is tried by sending it, the preferences event by counting its handlers.
  EXPECT_NO_THROW(events->emitEvent(records::wallet::kAccountSavedEvent, records::wallet::AccountArgs{}));
  EXPECT_EQ(events->handlerCount(wallet_collectibles::kCollectiblePreferencesUpdatedEvent), 0u);
}

TEST(CollectiblesInterfaceTest, UnansweredOperationsRaiseNoImplementation) {
  wallet_collectibles::AccessInterface bare;
  // Caught by hand and not with EXPECT_THROW because the text is compared too: it names the
  // operation that has no answer.
  try {
    bare.toggleCollectibleGroupByCommunity();
    // FAIL() also returns from the test, so a call that does not throw cannot pass unnoticed.
    FAIL() << "no error";
  } catch (const ValueError& error) {
    EXPECT_STREQ(error.what(), "No implementation available: toggleCollectibleGroupByCommunity");
  }
  // An operation with a result raises the same error before it returns anything; the cast only
  // discards the result.
  EXPECT_THROW((void)bare.createCollectiblesSelectorModel(), ValueError);
}

// The view's slots in their order with their result types, and which properties say
// when they change.
TEST(CollectiblesViewMetaObject, SlotsAndPropertiesInTheirOrder) {
  // The static meta object describes the class, so no view, module or engine is needed.
  const QMetaObject& meta = wallet_collectibles::View::staticMetaObject;
  QStringList slotList;
  // Starting at methodOffset() leaves out what is inherited from QObject, such as deleteLater().
  // Signals stand in the same table, hence the check of the method type.
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
    if (meta.method(i).methodType() == QMetaMethod::Slot)
      slotList << QString(meta.method(i).typeName()) + " " + QString(meta.method(i).methodSignature());
  // One joined string pins names, types and order together, so adding, moving or retyping a slot
  // of the view means changing this text as well.
  EXPECT_EQ(slotList.join(", ").toStdString(),
            "QVariant getAllCollectiblesModel(), QVariant createCollectiblesSelectorModel(), "
            "qlonglong getLastCreatedSelectorModelId(), void releaseCollectiblesSelectorModel(qlonglong), "
            "void onCollectiblesUniverseChanged(), void updateCollectiblePreferences(QString), "
            "QVariant getCollectiblePreferencesJson(), bool getCollectibleGroupByCommunity(), "
            "bool toggleCollectibleGroupByCommunity(), bool getCollectibleGroupByCollection(), "
            "bool toggleCollectibleGroupByCollection()");
  QStringList properties;
  for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
    const QMetaProperty p = meta.property(i);
    // Each property reads name:type, then ":constant" if it is one, then the name of its change
    // signal if it has one.
    properties << QString(p.name()) + ":" + p.typeName() + (p.isConstant() ? ":constant" : "") +
                      (p.hasNotifySignal() ? ":" + QString(p.notifySignal().name()) : "");
  }
  // The selector id and the preferences text are neither constant nor announced, so a QML binding
  // on them is not refreshed by itself; QML has to read them again.
  EXPECT_EQ(properties.join(", ").toStdString(),
            "allCollectiblesModel:QVariant:constant, lastCreatedSelectorModelId:qlonglong, "
            "collectiblePreferencesJson:QVariant, "
            "collectibleGroupByCommunity:bool:collectibleGroupByCommunityChanged, "
            "collectibleGroupByCollection:bool:collectibleGroupByCollectionChanged");
}

}  // namespace

namespace {

// A toggle that was saved answers true and announces the new value; a refused save
// keeps the old value, answers false and announces nothing.
TEST_F(CollectiblesModuleTest, GroupingTogglesSaveAndSayWhetherTheyTook) {
  makeModule();
  module->load();
  // A null result is the backend's plain success; the toggles below depend on it.
  fake_backend::script("settings_saveSetting", "null");
  QSignalSpy community(module->view(), &wallet_collectibles::View::collectibleGroupByCommunityChanged);
  QSignalSpy collection(module->view(), &wallet_collectibles::View::collectibleGroupByCollectionChanged);
  EXPECT_TRUE(module->view()->toggleCollectibleGroupByCommunity());
  EXPECT_FALSE(module->view()->getCollectibleGroupByCommunity());
  EXPECT_EQ(community.count(), 1);
  // The setting was on, so the value sent is the new one, false, and not the one being replaced.
  EXPECT_EQ(params(fake_backend::requests("settings_saveSetting").back()).dump(),
            R"(["collectible-group-by-community?",false])");
  EXPECT_TRUE(module->view()->toggleCollectibleGroupByCollection());
  EXPECT_TRUE(module->view()->getCollectibleGroupByCollection());
  EXPECT_EQ(collection.count(), 1);

  // From here on saving fails. The collection grouping was just switched on, so a refused toggle
  // must leave it on and the signal count at one.
  fake_backend::scriptError("settings_saveSetting", -32000, "disk full");
  EXPECT_FALSE(module->view()->toggleCollectibleGroupByCollection());
  EXPECT_TRUE(module->view()->getCollectibleGroupByCollection());
  EXPECT_EQ(collection.count(), 1);
  EXPECT_NE(console().find("Failed to toggle collectibleGroupByCollection"), std::string::npos);
}

TEST_F(CollectiblesModuleTest, PreferencesAreSentInTheirOwnFormOrRefused) {
  makeModule();
  module->load();
  fake_backend::script("accounts_getCollectiblePreferences", "[]");
  fake_backend::script("accounts_updateCollectiblePreferences", "null");
  QSignalSpy updated(module->view(), &wallet_collectibles::View::collectiblePreferencesUpdated);
  EXPECT_EQ(module->view()->getCollectiblePreferencesJson().toString(), "[]");
  // The first entry loses its unknown member "extra" and gains position 0. In the second, the
  // number 5 is no text and becomes an empty key, and the absent "visible" becomes false. Members
  // are sent in a fixed order, whatever order they came in.
  module->view()->updateCollectiblePreferences(
      R"([{"visible":true,"type":2,"key":"1-0xc","extra":1},{"type":4,"position":3,"key":5}])");
  module->view()->updateCollectiblePreferences(R"({"type":1})");
  module->view()->updateCollectiblePreferences(R"([{"type":5,"key":"x"}])");
  module->view()->updateCollectiblePreferences("not json");
  const auto sent = fake_backend::requests("accounts_updateCollectiblePreferences");
  // Four calls make two requests. The list is sent, and the object that is no list goes out as an
  // empty list; the entry of type 5 and the text that is not JSON send nothing.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(params(sent[0]).dump(),
            R"([[{"type":2,"key":"1-0xc","position":0,"visible":true},{"type":4,"key":"","position":3,"visible":false}]])");
  EXPECT_EQ(params(sent[1]).dump(), "[[]]");
  // Each call is answered by exactly one signal, sent or refused: true for the two requests, false
  // for the other two.
  ASSERT_EQ(updated.count(), 4);
  EXPECT_EQ(updated[0][0].value<QVariant>(), QVariant(true));
  EXPECT_EQ(updated[1][0].value<QVariant>(), QVariant(true));
  EXPECT_EQ(updated[2][0].value<QVariant>(), QVariant(false));
  EXPECT_EQ(updated[3][0].value<QVariant>(), QVariant(false));
}

// After a failed read QML holds "[]", not the stored list: nothing it sends may
// replace the stored list until a read succeeds.
TEST_F(CollectiblesModuleTest, NothingSavesOverPreferencesThatCouldNotBeRead) {
  makeModule();
  module->load();
  fake_backend::script("accounts_updateCollectiblePreferences", "null");
  fake_backend::scriptError("accounts_getCollectiblePreferences", -32000, "preferences unavailable");
  QSignalSpy updated(module->view(), &wallet_collectibles::View::collectiblePreferencesUpdated);
  EXPECT_EQ(module->view()->getCollectiblePreferencesJson().toString(), "[]");
  module->view()->updateCollectiblePreferences(R"([{"type":1,"key":"a","position":0,"visible":true}])");
  // The refusal comes before anything is sent, yet the caller still gets its signal, with false.
  EXPECT_TRUE(fake_backend::requests("accounts_updateCollectiblePreferences").empty());
  ASSERT_EQ(updated.count(), 1);
  EXPECT_EQ(updated[0][0].value<QVariant>(), QVariant(false));

  fake_backend::script("accounts_getCollectiblePreferences", R"([{"type":1,"key":"a","position":0,"visible":false}])");
  // The test does not read the preferences again itself; the backend just answers now. The save
  // goes through, so updating makes its own new attempt at the read that failed.
  module->view()->updateCollectiblePreferences(R"([{"type":1,"key":"a","position":0,"visible":true}])");
  EXPECT_EQ(fake_backend::requests("accounts_updateCollectiblePreferences").size(), 1u);
  EXPECT_EQ(updated[1][0].value<QVariant>(), QVariant(true));
}

// A collectible of the paged model as the backend describes it, held by the owners given
// (address and decimal balance).
std::shared_ptr<wallet_collectibles::CollectiblesEntry> entry(int token, const std::string& name,
                                                              std::vector<std::pair<std::string, std::string>> owners,
                                                              bool soulbound = false) {
  Json data = {{"name", name}, {"image_url", "https://img.test/" + std::to_string(token) + ".png"}};
  // The member is added only when true, so the other entries also cover a record without it.
  if (soulbound) data["soulbound"] = true;
  Json ownership = Json::array();
  for (const auto& [address, balance] : owners)
    ownership.push_back({{"address", address}, {"balance", balance}, {"txTimestamp", 0}});
  // Chain and contract are the same for all entries, so the token number alone keeps them apart;
  // two entries of one test need different numbers.
  const Json record = {{"data_type", 1},
                       {"id", {{"contractID", {{"chainID", 1}, {"address", "0xc0"}}}, {"tokenID", std::to_string(token)}}},
                       {"collectible_data", data},
                       {"ownership", ownership}};
  // Going through the record reader lets balances arrive as decimal text, which may be larger than
  // 64 bits.
  return std::make_shared<wallet_collectibles::CollectiblesEntry>(collectibles::toCollectibleDto(record),
                                                                  wallet_collectibles::CollectibleExtraData{});
}

// The selector's flat rows as "name=balance ...".
std::string flatNames(QObject* selector) {
  // A null or foreign object gives an empty string, the same as a selector without rows, so an
  // expected "" proves little unless the selector has shown rows before.
  auto* model = qobject_cast<bridge::CollectiblesSelectorModel*>(selector);
  QStringList out;
  if (model)
    for (const auto& row : model->flatModel().items()) out << row.name + "=" + QString::number(row.balance);
  return out.join(' ').toStdString();
}

// Selectors get ids from 0 that are never reused, are fed the paged model's collectibles
// without the soulbound ones, each owner's balance at most the largest 64-bit integer,
// and follow the paged model while they live.
TEST_F(CollectiblesModuleTest, SelectorsAreNumberedFedAndReleased) {
  makeModule();
  module->load();
  wallet_collectibles::View* view = module->view();
  EXPECT_EQ(view->getLastCreatedSelectorModelId(), -1);
  EXPECT_EQ(view->property("lastCreatedSelectorModelId").toLongLong(), -1);
  // Cutting this to its low 64 bits would leave 5, so a wrong conversion shows up as a small,
  // believable balance.
  const std::string two64plus5 = "18446744073709551621";
  // One more than the largest signed 64-bit integer; a plain cast would turn it negative.
  const std::string two63 = "9223372036854775808";
  // Set before any selector exists, so the first one has to be filled when it is created and
  // cannot wait for the next change of the paged model.
  model().setItems({entry(1, "Ape", {{"0xaa", "2"}}), entry(2, "Badge", {{"0xaa", "1"}}, true),
                    entry(3, "Whale", {{"0xaa", two64plus5}}), entry(4, "Half", {{"0xbb", two63}, {"0xaa", "1"}})},
                   0, false);
  EXPECT_TRUE(module->selectorModels().empty());

  QObject* first = view->createCollectiblesSelectorModel().value<QObject*>();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(view->getLastCreatedSelectorModelId(), 0);
  const std::string max = std::to_string(std::numeric_limits<qlonglong>::max());
  // The soulbound Badge is missing. Half adds up two owners: the first is already cut to the
  // maximum, and adding the other's 1 must stay there and not overflow.
  EXPECT_EQ(flatNames(first), "Ape=2 Whale=" + max + " Half=" + max);
  // The key matches the owner "0xaa" in spite of its letter case, unlike the selected account
  // above. Half now counts that owner's 1 alone.
  first->setProperty("accountKey", QString("0xAA"));
  EXPECT_EQ(flatNames(first), "Ape=2 Whale=" + max + " Half=1");

  QObject* second = view->createCollectiblesSelectorModel().value<QObject*>();
  EXPECT_EQ(view->getLastCreatedSelectorModelId(), 1);
  // A change of the paged model reaches every live selector, each with its own filter.
  model().setItems({entry(5, "Eel", {{"0xbb", "3"}})}, 0, false);
  // Eel belongs to 0xbb only, so the selector still set to 0xAA has no row, while the second,
  // without a key, shows it.
  EXPECT_EQ(flatNames(first), "");
  EXPECT_EQ(flatNames(second), "Eel=3");

  // Releasing an id a second time, or one never given out, changes nothing. The test does not
  // touch the first selector after this.
  view->releaseCollectiblesSelectorModel(0);
  view->releaseCollectiblesSelectorModel(0);
  view->releaseCollectiblesSelectorModel(42);
  EXPECT_EQ(module->selectorModels().size(), 1u);
  EXPECT_EQ(module->selectorModels().count(1), 1u);
  EXPECT_EQ(view->getLastCreatedSelectorModelId(), 1);
  view->createCollectiblesSelectorModel();
  // Number 0 is free again but not handed out: a late release of 0 by QML must not hit a newer
  // selector.
  EXPECT_EQ(view->getLastCreatedSelectorModelId(), 2);
}

}  // namespace
