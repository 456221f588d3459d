// The wallet section's add and edit account popup over the wallet account service on
// the fake backend: the origins offered for adding, with one keypair or several, the
// preselected origin, and what editing a watch-only, private-key or seed account
// shows; a second run discards the first popup. Then the way to a stored account:
// the suggested path, the password, the derived address and the store, and what a
// refusal on the way leaves (the popup open with the error, nothing stored).
#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QMetaMethod>
#include <QPointer>
#include <QSignalSpy>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>

#include "core/utils/ascii_case.h"
#include "core/utils/keccak.h"
#include "modules/main_module/io_interface.h"
#include "modules/wallet_section/add_account_popup/module.h"
#include "modules/wallet_section/add_account_popup/view.h"
#include "modules/wallet_section/module.h"
#include "modules/wallet_section/sub_module_factory.h"
#include "modules/wallet_section/view.h"
#include "modules/shared_models/key_pair_account_model.h"
#include "records/accounts/account_events.h"
#include "services/accounts/service.h"
#include "services/global/process_objects.h"
#include "services/global/qml_engine.h"
#include "services/global/user_profile.h"
#include "tests/services/wallet_account/wallet_account_fixture.h"
#include "tests/support/gate.h"

namespace {

using namespace wallet_account_test;

class MainModuleStub : public main_module::AccessInterface {
 public:
  void walletSectionDidLoad() override {}
};

const std::string kFirst = "0xAaAa000000000000000000000000000000000000";

// The profile keypair with its chat account and wallet accounts at /0 and /1.
std::string onlyProfileKeypair() {
  return "[" R"({"key-uid":")" + kProfileUid +
         R"(","name":"Ada","type":"profile","derived-from":"0xmaster","accounts":[)" +
         account(kChat, kProfileUid, "Chat", 0, R"("chat":true,"path":"m/43'/60'/1581'/0'/0")") + "," +
         account(kFirst, kProfileUid, "Account 0", 0) + "," +
         account(kDefault, kProfileUid, "Account 1", 1, R"("wallet":true,"emoji":"🐼","colorId":"sky")") + "]}]";
}

// The key UIDs of the origin model's rows, read as QML reads them (role 257).
std::vector<std::string> keyUids(const QAbstractItemModel& model) {
  std::vector<std::string> out;
  for (int row = 0; row < model.rowCount(); ++row) {
    const auto* item = qobject_cast<const shared_models::KeyPairItem*>(model.index(row, 0).data(257).value<QObject*>());
    out.push_back(item ? item->getKeyUid().toStdString() : std::string("<none>"));
  }
  return out;
}

class AddAccountPopupTest : public WalletAccountTest {
 protected:
  void SetUp() override {
    WalletAccountTest::SetUp();
    global::UserProfile* profile = global::getUserProfile();
    profile->setFixedData("ada", QString::fromStdString(kProfileUid), "0x04ada", false, false);
    profile->setDisplayName("Ada");
  }
  void TearDown() override {
    if (section) section->destroy();
    section.reset();
    global::destroyEngine();
    global::destroyUserProfile();
    WalletAccountTest::TearDown();
  }
  // The section (sub-modules standing in where a service is missing) over the
  // fixture's keypairs, or over the ones given.
  void makeSection(const std::string& keypairs = "") {
    if (!keypairs.empty()) fake_backend::script("accounts_getKeypairs", keypairs);
    networks->fetchNetworks();
    start();
    wallet_section::Services s;
    s.events = events;
    s.walletAccount = service;
    s.settings = settings;
    s.network = networks;
    s.threadpool = pool;
    s.accounts = accounts;
    section = std::make_unique<wallet_section::Module>(mainModule, s, wallet_section::defaultSubModules());
    section->load();
    shown = std::make_unique<QSignalSpy>(section->view(), &wallet_section::View::displayAddAccountPopup);
    destroyed = std::make_unique<QSignalSpy>(section->view(), &wallet_section::View::destroyAddAccountPopup);
  }
  // The popup's view while the section holds one, else none.
  add_account::View* livePopup() const {
    return qobject_cast<add_account::View*>(section->view()->getAddAccountModule().value<QObject*>());
  }
  // A test that may lose its popup asserts livePopup() first; one that did not ends
  // here as its own failure instead of taking the whole program down.
  add_account::View& popup() const {
    add_account::View* view = livePopup();
    if (!view) {
      ADD_FAILURE() << "the section holds no add-account popup";
      throw std::logic_error("no add-account popup");
    }
    return *view;
  }
  std::string selectedKeyUid() const { return popup().selectedOrigin().getKeyUid().toStdString(); }

  MainModuleStub mainModule;
  std::shared_ptr<accounts::Service> accounts = std::make_shared<accounts::Service>(events, pool);
  std::unique_ptr<wallet_section::Module> section;
  std::unique_ptr<QSignalSpy> shown;
  std::unique_ptr<QSignalSpy> destroyed;
};

TEST_F(AddAccountPopupTest, AddingWithOnlyTheProfileKeypairOffersNoExistingLabel) {
  makeSection(onlyProfileKeypair());
  EXPECT_FALSE(section->view()->getAddAccountModule().isValid());
  section->view()->runAddAccountPopup(false);
  EXPECT_EQ(shown->count(), 1);
  EXPECT_EQ(keyUids(popup().originModel()),
            (std::vector<std::string>{kProfileUid, "LABEL-IMPORT-NEW", "LABEL-OPTION-ADD-NEW-MASTER-KEY",
                                      "LABEL-OPTION-ADD-WATCH-ONLY-ACC"}));
  EXPECT_FALSE(popup().getEditMode());
  EXPECT_FALSE(popup().getDisablePopup());
  EXPECT_EQ(popup().stateWrapper().getStateType(), "Main");
  EXPECT_EQ(selectedKeyUid(), kProfileUid);
  // The profile keypair under the profile's name, with its wallet accounts: what the
  // popup checks a path or an address against.
  const auto& rows = popup().originModel().items();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0]->getPairType(), shared_models::Profile);
  EXPECT_EQ(rows[0]->getName(), "Ada");
  EXPECT_TRUE(rows[0]->containsAccountAddress(QString::fromStdString(asciiLower(kDefault))));
  EXPECT_TRUE(rows[0]->containsAccountPath("m/44'/60'/0'/0/0"));
  EXPECT_TRUE(rows[0]->containsAccountPath("m/44'/60'/0'/0/1"));
  // The options: the label as key UID, no kind and no accounts.
  struct Option {
    std::size_t row;
    QString name;
    QString icon;
  } options[] = {{1, "", ""}, {2, "", "objects"}, {3, "LABEL-NEW-WATCH-ONLY-ACCOUNT", "show"}};
  for (const auto& option : options) {
    SCOPED_TRACE(option.row);
    const auto& item = *rows[option.row];
    EXPECT_EQ(item.getName(), option.name);
    EXPECT_EQ(item.getIcon(), option.icon);
    EXPECT_EQ(item.getPairType(), shared_models::Unset);
    EXPECT_EQ(item.getAccountsModel()->getCount(), 0);
    EXPECT_TRUE(item.getDerivedFrom().isEmpty());
  }
}

// The origin model is one object whose rows are replaced as a whole: QML reads each
// row's item under role 257 "keyPair", and the view says the model changed once per
// replacement. Before any choice the selected origin is an empty item.
// The view's meta object lists its properties and signals in the order QML's tools and
// the popup's screens know them; the store error, the screen's own addition, comes last.
TEST(AddAccountView, ThePropertiesAndSignalsKeepTheirOrder) {
  const QMetaObject& meta = add_account::View::staticMetaObject;
  QStringList properties;
  for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) properties << meta.property(i).name();
  EXPECT_EQ(properties, (QStringList{"currentState", "editMode", "disablePopup", "originModel", "selectedOrigin",
                                     "derivedAddressModel", "selectedDerivedAddress", "watchOnlyAccAddress",
                                     "privateKeyAccAddress", "actionAuthenticated", "scanningForActivityIsOngoing",
                                     "accountName", "newKeyPairName", "selectedEmoji", "selectedColorId",
                                     "derivationPath", "suggestedDerivationPath", "storeError"}));
  QStringList signalNames;
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
    if (meta.method(i).methodType() == QMetaMethod::Signal)
      signalNames << QString::fromLatin1(meta.method(i).methodSignature());
  EXPECT_EQ(signalNames,
            (QStringList{"editModeChanged()", "disablePopupChanged()", "originModelChanged()",
                         "selectedDerivedAddressChanged()", "watchOnlyAccAddressChanged()",
                         "privateKeyAccAddressChanged()", "actionAuthenticatedChanged()",
                         "scanningForActivityChanged()", "accountNameChanged()", "newKeyPairNameChanged()",
                         "selectedEmojiChanged()", "selectedColorIdChanged()", "derivationPathChanged()",
                         "suggestedDerivationPathChanged()", "authenticationRequested(QString)",
                         "xpubMissingForSelectedOrigin(QString)", "storeErrorChanged()"}));
}

// QML calls the slots by these names, with these results; the seven values QML sets
// are written through their properties' setters.
TEST(AddAccountView, TheSlotsAndTheWritablePropertiesAreThoseQmlCalls) {
  const QMetaObject& meta = add_account::View::staticMetaObject;
  QStringList slotNames;
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
    if (meta.method(i).methodType() == QMetaMethod::Slot)
      slotNames << QString::fromLatin1(meta.method(i).typeName()) + " " + QString::fromLatin1(meta.method(i).methodSignature());
  const QStringList expected{
      "void onBackActionClicked()",
      "void onCancelActionClicked()",
      "void onPrimaryActionClicked()",
      "void onSecondaryActionClicked()",
      "void onTertiaryActionClicked()",
      "void onQuaternaryActionClicked()",
      "QVariant getCurrentState()",
      "bool getEditMode()",
      "bool getDisablePopup()",
      "QString getSeedPhrase()",
      "QVariant getOriginModel()",
      "QVariant getSelectedOriginAsVariant()",
      "QVariant getDerivedAddressModel()",
      "QVariant getSelectedDerivedAddressVariant()",
      "QVariant getWatchOnlyAccAddressVariant()",
      "QVariant getPrivateKeyAccAddressVariant()",
      "bool getActionAuthenticated()",
      "void setActionAuthenticated(bool)",
      "bool getScanningForActivityIsOngoing()",
      "void setScanningForActivityIsOngoing(bool)",
      "void setAccountName(QString)",
      "QString getAccountName()",
      "void setNewKeyPairName(QString)",
      "QString getNewKeyPairName()",
      "void setSelectedEmoji(QString)",
      "QString getSelectedEmoji()",
      "void setSelectedColorId(QString)",
      "QString getSelectedColorId()",
      "QString getStoredAccountName()",
      "QString getStoredSelectedEmoji()",
      "QString getStoredSelectedColorId()",
      "QString getDerivationPath()",
      "void setDerivationPath(QString)",
      "QString getSuggestedDerivationPath()",
      "void changeSelectedOrigin(QString)",
      "void changeDerivationPath(QString)",
      "void changeSelectedDerivedAddress(QString)",
      "void changeWatchOnlyAccountAddress(QString)",
      "void changePrivateKey(QString)",
      "void changeSeedPhrase(QString)",
      "bool validSeedPhrase(QString)",
      "void resetDerivationPath()",
      "void authenticateForEditingDerivationPath()",
      "void authenticationCompleted(QString,QString,QString)",
      "void startScanningForActivity()",
      "bool isChecksumValidForAddress(QString)",
      "qlonglong remainingAccountCapacity()",
      "qlonglong remainingKeypairCapacity()",
      "qlonglong remainingWatchOnlyAccountCapacity()"};
  EXPECT_EQ(slotNames.join('\n').toStdString(), expected.join('\n').toStdString());
  QStringList writable;
  for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
    if (meta.property(i).isWritable()) writable << meta.property(i).name();
  EXPECT_EQ(writable.join(' ').toStdString(),
            "actionAuthenticated scanningForActivityIsOngoing accountName newKeyPairName selectedEmoji selectedColorId "
            "derivationPath");
  // Their setters take the written value under one name, "value".
  for (const char* setter : {"setActionAuthenticated(bool)", "setScanningForActivityIsOngoing(bool)",
                             "setAccountName(QString)", "setNewKeyPairName(QString)", "setSelectedEmoji(QString)",
                             "setSelectedColorId(QString)", "setDerivationPath(QString)"}) {
    const int index = meta.indexOfSlot(setter);
    ASSERT_GE(index, 0) << setter;
    EXPECT_EQ(meta.method(index).parameterNames(), QList<QByteArray>{"value"}) << setter;
  }

  // Written as QML writes them: the texts announce a change only, the two flags every
  // write; a path set so fetches nothing.
  add_account::View view;
  struct Write {
    const char* property;
    QVariant value;
    int announcedTwice;  // signals after writing the same value twice
  } writes[] = {{"accountName", "Savings", 1},        {"newKeyPairName", "Paper", 1},
                {"selectedEmoji", "🐼", 1},           {"selectedColorId", "sky", 1},
                {"derivationPath", "m/44'/60'/0'/0/7", 1}, {"actionAuthenticated", false, 2},
                {"scanningForActivityIsOngoing", false, 2}};
  for (const Write& w : writes) {
    SCOPED_TRACE(w.property);
    const QMetaProperty property = meta.property(meta.indexOfProperty(w.property));
    QSignalSpy announced(&view, property.notifySignal());
    ASSERT_TRUE(view.setProperty(w.property, w.value));
    ASSERT_TRUE(view.setProperty(w.property, w.value));
    EXPECT_EQ(view.property(w.property), w.value);
    EXPECT_EQ(announced.count(), w.announcedTwice);
  }
}

TEST(AddAccountView, TheOriginModelShowsTheItemsGivenInTheirOrder) {
  add_account::View view;
  EXPECT_EQ(view.selectedOrigin().getPairType(), shared_models::Unset);
  EXPECT_TRUE(view.selectedOrigin().getKeyUid().isEmpty());
  auto* model = qobject_cast<QAbstractItemModel*>(view.getOriginModel().value<QObject*>());
  ASSERT_NE(model, nullptr);
  QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  QSignalSpy changed(&view, &add_account::View::originModelChanged);
  EXPECT_EQ(model->roleNames().value(257), "keyPair");
  const auto label = shared_models::newEmptyKeyPairItem("LABEL-IMPORT-NEW");
  const auto keypair = shared_models::newKeyPairItem("0xk", "0x04k", "K", {}, {}, shared_models::SeedImport, "0xd",
                                                     0, false, false, {});
  using Rows = std::vector<shared_models::KeyPairItemPtr>;
  for (const Rows& rows : {Rows{keypair, label}, Rows{label}, Rows{}}) {
    SCOPED_TRACE(rows.size());
    view.setOriginModelItems(rows);
    EXPECT_EQ(view.getOriginModel().value<QObject*>(), model);
    ASSERT_EQ(model->rowCount(), int(rows.size()));
    for (int row = 0; row < model->rowCount(); ++row)
      EXPECT_EQ(model->index(row, 0).data(257).value<QObject*>(), rows[std::size_t(row)].get());
  }
  EXPECT_EQ(changed.count(), 3);
}

// The fixture's profile, seed and private-key keypairs: the private-key one is never
// offered for adding.
TEST_F(AddAccountPopupTest, AddingWithSeveralKeypairsLabelsTheExistingOnesAndPreselects) {
  makeSection();
  for (bool watchOnly : {false, true}) {
    SCOPED_TRACE(watchOnly);
    section->view()->runAddAccountPopup(watchOnly);
    EXPECT_EQ(keyUids(popup().originModel()),
              (std::vector<std::string>{kProfileUid, "LABEL-EXISTING", kSeedUid, "LABEL-IMPORT-NEW",
                                        "LABEL-OPTION-ADD-NEW-MASTER-KEY", "LABEL-OPTION-ADD-WATCH-ONLY-ACC"}));
    EXPECT_EQ(selectedKeyUid(), watchOnly ? "LABEL-OPTION-ADD-WATCH-ONLY-ACC" : kProfileUid);
  }
  // The second run discarded the first popup once, before it was made.
  EXPECT_EQ(destroyed->count(), 1);
  EXPECT_EQ(shown->count(), 2);
}

// The selected origin is one item for the popup's life: each origin chosen is copied
// into it, announced by the item's own signals, its accounts shared with the row's. A
// key UID the origins do not hold, also one in another letter case, changes nothing.
TEST_F(AddAccountPopupTest, TheSelectedOriginIsOneItemThatTakesEachChosenOrigin) {
  makeSection();
  section->view()->runAddAccountPopup(false);
  QObject* const selected = popup().getSelectedOriginAsVariant().value<QObject*>();
  ASSERT_EQ(selected, &popup().selectedOrigin());
  QSignalSpy keyUidChanged(selected, SIGNAL(keyUidChanged()));
  QSignalSpy pairTypeChanged(selected, SIGNAL(pairTypeChanged()));
  struct Case {
    std::string keyUid;
    QString name;
    qlonglong pairType;
    qlonglong accounts;
  } cases[] = {
      {kSeedUid, "Seed", shared_models::SeedImport, 2},
      {"LABEL-OPTION-ADD-WATCH-ONLY-ACC", "LABEL-NEW-WATCH-ONLY-ACCOUNT", shared_models::Unset, 0},
      {kProfileUid, "Ada", shared_models::Profile, 1},
      {"LABEL-EXISTING", "", shared_models::Unset, 0},
      {kSeedUid, "Seed", shared_models::SeedImport, 2},
  };
  int changes = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keyUid);
    popup().changeSelectedOrigin(QString::fromStdString(c.keyUid));
    ++changes;
    EXPECT_EQ(popup().getSelectedOriginAsVariant().value<QObject*>(), selected) << "copied in, not replaced";
    EXPECT_EQ(selected->property("keyUid").toString().toStdString(), c.keyUid);
    EXPECT_EQ(selected->property("name").toString(), c.name);
    EXPECT_EQ(selected->property("pairType").toLongLong(), c.pairType);
    EXPECT_EQ(keyUidChanged.count(), changes);
    EXPECT_EQ(pairTypeChanged.count(), changes);
    const auto row = popup().originModel().findItemByKeyUid(QString::fromStdString(c.keyUid));
    ASSERT_NE(row, nullptr);
    EXPECT_NE(row.get(), &popup().selectedOrigin());
    const auto& own = popup().selectedOrigin().getAccountsModel()->items();
    ASSERT_EQ(qlonglong(own.size()), c.accounts);
    for (std::size_t i = 0; i < own.size(); ++i) EXPECT_EQ(own[i], row->getAccountsModel()->items()[i]);
  }
  for (const char* unknown : {"0xSEED", "0xnone", ""}) {
    SCOPED_TRACE(unknown);
    clearConsole();
    popup().changeSelectedOrigin(unknown);
    EXPECT_NE(console().find("provided item cannot be set as selected origin"), std::string::npos) << console();
    EXPECT_EQ(selectedKeyUid(), kSeedUid);
    EXPECT_EQ(keyUidChanged.count(), changes);
  }
}

TEST_F(AddAccountPopupTest, EditingAWatchOnlyAccountSelectsTheWatchOption) {
  makeSection();
  section->view()->runEditAccountPopup(QString::fromStdString(kWatch));
  EXPECT_EQ(shown->count(), 1);
  EXPECT_TRUE(popup().getEditMode());
  EXPECT_EQ(popup().originModel().rowCount(), 0);
  EXPECT_EQ(selectedKeyUid(), "LABEL-OPTION-ADD-WATCH-ONLY-ACC");
  EXPECT_EQ(popup().selectedOrigin().getName(), "LABEL-WATCH-ONLY-ACCOUNT");
  EXPECT_EQ(popup().selectedOrigin().getIcon(), "show");
  EXPECT_EQ(popup().selectedOrigin().getPairType(), shared_models::Unset);
  EXPECT_EQ(popup().watchOnlyAccAddress().getAddress().toStdString(), kWatch);
  EXPECT_TRUE(popup().watchOnlyAccAddress().getAlreadyCreated());
  EXPECT_TRUE(popup().watchOnlyAccAddress().getDetailsLoaded());
  EXPECT_TRUE(popup().watchOnlyAccAddress().getAlreadyCreatedChecked());
  EXPECT_EQ(popup().getWatchOnlyAccAddressVariant().value<QObject*>(), &popup().watchOnlyAccAddress())
      << "QML sees the popup's one item";
  EXPECT_EQ(popup().getStoredAccountName(), "Watched");
  EXPECT_EQ(popup().getAccountName(), "Watched");
}

TEST_F(AddAccountPopupTest, EditingFindsTheAccountsKeypairByKind) {
  makeSection();
  struct Case {
    std::string address;
    std::string keyUid;
    bool privateKey;
  } cases[] = {
      {kImported, kKeyUid, true},
      // Typed in another letter case than stored.
      {asciiLower(kSeedA), kSeedUid, false},
      {kDefault, kProfileUid, false},
  };
  // Every keypair, the profile's first and the others in the service's order.
  std::vector<std::string> expected{kProfileUid};
  for (const auto& keypair : service->getKnownKeypairs())
    if (keypair->keyUid != kProfileUid) expected.push_back(keypair->keyUid);
  ASSERT_EQ(expected.size(), 3u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    section->view()->runEditAccountPopup(QString::fromStdString(c.address));
    EXPECT_EQ(keyUids(popup().originModel()), expected);
    EXPECT_EQ(selectedKeyUid(), c.keyUid);
    // The selected origin carries the keypair's accounts, the edited one among them.
    EXPECT_TRUE(popup().selectedOrigin().containsAccountAddress(QString::fromStdString(c.address)));
    EXPECT_EQ(!popup().privateKeyAccAddress().getAddress().isEmpty(), c.privateKey);
    EXPECT_EQ(!popup().selectedDerivedAddress().getAddress().isEmpty(), !c.privateKey);
    const auto& derived = c.privateKey ? popup().privateKeyAccAddress() : popup().selectedDerivedAddress();
    EXPECT_TRUE(equalsIgnoringAsciiCase(derived.getAddress().toStdString(), c.address));
    EXPECT_EQ(popup().getDerivationPath(), derived.getPath());
  }
  EXPECT_EQ(shown->count(), 3);
}

TEST_F(AddAccountPopupTest, UnknownAddressShowsNothingAndDestroyWithoutPopupEmitsNothing) {
  makeSection();
  section->destroyAddAccountPopup();
  EXPECT_EQ(destroyed->count(), 0);
  section->view()->runEditAccountPopup("0x0000000000000000000000000000000000000bad");
  EXPECT_EQ(shown->count(), 0);
  EXPECT_NE(console().find("getAccountByAddress result is nil"), std::string::npos);
  // The popup's module stays until the next run or the close.
  EXPECT_TRUE(section->view()->getAddAccountModule().isValid());
  static_cast<add_account::Module*>(section->addAccountModule())->closeAddAccountPopup();
  EXPECT_EQ(destroyed->count(), 1);
  EXPECT_FALSE(section->view()->getAddAccountModule().isValid());
}


const std::string kNewAddress = "0x0e0e000000000000000000000000000000000001";
const std::string kSecondPath = "m/44'/60'/0'/0/1";

// The derived-address answer of the fake for the profile keypair's second path.
std::string derivedAtSecondPath() {
  return Json::array({{{"address", kNewAddress},
                       {"public-key", "0x04new"},
                       {"path", kSecondPath},
                       {"hasActivity", false},
                       {"alreadyCreated", false}}})
      .dump();
}

class AddAccountStoreTest : public AddAccountPopupTest {
 protected:
  void SetUp() override {
    AddAccountPopupTest::SetUp();
    fake_backend::script("accounts_resolveSuggestedPathForKeypair", Json(kSecondPath).dump());
    fake_backend::script("accounts_remainingWatchOnlyAccountCapacity", "20");
  }
  void open(bool watchOnly = false) {
    makeSection(onlyProfileKeypair());
    section->view()->runAddAccountPopup(watchOnly);
    ASSERT_EQ(shown->count(), 1);
    popup().setAccountName("Account 2");
    popup().setSelectedColorId("sky");
  }
  // Confirms with the password, as the popup's dialog answers the request.
  void confirmWith(const QString& password) {
    QSignalSpy asked(&popup(), &add_account::View::authenticationRequested);
    popup().onPrimaryActionClicked();
    ASSERT_EQ(asked.count(), 1);
    popup().authenticationCompleted(password, "", "");
  }
};

TEST_F(AddAccountStoreTest, TheProfileKeypairsSuggestedPathIsStoredAfterThePassword) {
  open();
  EXPECT_EQ(popup().getSuggestedDerivationPath().toStdString(), kSecondPath);
  EXPECT_EQ(popup().getDerivationPath().toStdString(), kSecondPath);
  EXPECT_EQ(params(fake_backend::requests("accounts_resolveSuggestedPathForKeypair").back()), Json::array({kProfileUid}));
  fake_backend::script("wallet_getDerivedAddresses", derivedAtSecondPath());
  fake_backend::script("accounts_addAccount", "null");
  confirmWith("pw");
  ASSERT_TRUE(runEventsUntil([&] { return destroyed->count() == 1; }));
  EXPECT_EQ(params(fake_backend::requests("wallet_getDerivedAddresses").back()),
            Json::array({hashPassword("pw"), "0xmaster", Json::array({kSecondPath})}));
  const auto added = fake_backend::requests("accounts_addAccount");
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(params(added[0]).dump(),
            Json::array({hashPassword("pw"),
                         Json{{"address", kNewAddress}, {"key-uid", kProfileUid}, {"wallet", false}, {"chat", false},
                              {"type", "generated"}, {"path", kSecondPath}, {"public-key", "0x04new"},
                              {"name", "Account 2"}, {"emoji", ""}, {"colorId", "sky"}, {"hidden", false}}})
                .dump());
  for (const std::string& secret : {std::string("pw"), hashPassword("pw")})
    EXPECT_EQ(console().find("=" + secret), std::string::npos) << console();
}

// A wrong password and a store the backend refuses both leave the popup open and
// enabled, with the error shown, and nothing stored; the popup used to close on
// either, and the user lost what was typed without a word.
TEST_F(AddAccountStoreTest, ARefusalKeepsThePopupOpenWithTheError) {
  open();
  fake_backend::scriptError("wallet_getDerivedAddresses", -32000, "invalid password");
  clearConsole();
  confirmWith("wrong");
  ASSERT_TRUE(runEventsUntil([&] { return !popup().getStoreError().isEmpty(); }));
  // Plain words for the person; the backend's call and message stay in the log.
  EXPECT_EQ(popup().getStoreError().toStdString(), "Wrong password");
  EXPECT_NE(console().find("wallet_getDerivedAddresses"), std::string::npos) << console();
  EXPECT_NE(console().find("invalid password"), std::string::npos) << console();
  EXPECT_FALSE(popup().getDisablePopup());
  EXPECT_EQ(destroyed->count(), 0);
  EXPECT_TRUE(fake_backend::requests("accounts_addAccount").empty());

  // The password is asked again, and now the store itself is refused.
  fake_backend::script("wallet_getDerivedAddresses", derivedAtSecondPath());
  fake_backend::scriptError("accounts_addAccount", -32000, "account already exists");
  confirmWith("pw");
  ASSERT_TRUE(runEventsUntil([&] { return popup().getStoreError().indexOf("account already exists") != -1; }))
      << popup().getStoreError().toStdString();
  EXPECT_FALSE(popup().getDisablePopup());
  EXPECT_EQ(destroyed->count(), 0);
  EXPECT_EQ(popup().selectedDerivedAddress().getAddress().toStdString(), kNewAddress);
  EXPECT_EQ(fake_backend::requests("accounts_addAccount").size(), 1u);
}

// Only "0x" and 40 hexadecimal digits are watched; any other text sends nothing. The
// text is taken as typed: the form trims it before.
TEST_F(AddAccountStoreTest, AWatchOnlyAddressIsStoredOnlyAsAnAddress) {
  open(true);
  fake_backend::script("accounts_addAccount", "null");
  const std::string padded = " " + kNewAddress + " ";
  for (const char* text : {"", "0x123", "hello", "0x0e0e00000000000000000000000000000000000g",
                           "0e0e000000000000000000000000000000000000aa", "0x0e0e0000000000000000000000000000000000011",
                           padded.c_str()}) {
    SCOPED_TRACE(text);
    popup().changeWatchOnlyAccountAddress(text);
    popup().onPrimaryActionClicked();
    // A text stored as if it were an address closes the popup.
    ASSERT_NE(livePopup(), nullptr) << "stored and closed";
    EXPECT_FALSE(popup().getStoreError().isEmpty());
    EXPECT_FALSE(popup().getDisablePopup());
  }
  EXPECT_TRUE(fake_backend::requests("accounts_addAccount").empty());
  EXPECT_EQ(destroyed->count(), 0);
  popup().changeWatchOnlyAccountAddress(QString::fromStdString(kNewAddress));
  popup().onPrimaryActionClicked();
  const auto added = fake_backend::requests("accounts_addAccount");
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(params(added[0]).dump(),
            Json::array({"", Json{{"address", kNewAddress}, {"key-uid", ""}, {"wallet", false}, {"chat", false},
                                  {"type", "watch"}, {"path", ""}, {"public-key", ""}, {"name", "Account 2"},
                                  {"emoji", ""}, {"colorId", "sky"}, {"hidden", true}}})
                .dump());
  EXPECT_EQ(destroyed->count(), 1);
}

// The popup closes from inside its own slot: the section forgets it at once and
// deletes it once the slot has returned, not under it.
TEST_F(AddAccountStoreTest, AClosedPopupIsDeletedAfterItsHandlerReturns) {
  open(true);
  fake_backend::script("accounts_addAccount", "null");
  QPointer<add_account::View> view(&popup());
  popup().changeWatchOnlyAccountAddress(QString::fromStdString(kNewAddress));
  popup().onPrimaryActionClicked();
  EXPECT_EQ(destroyed->count(), 1);
  EXPECT_FALSE(section->view()->getAddAccountModule().isValid());
  EXPECT_FALSE(view.isNull());
  ASSERT_TRUE(runEventsUntil([&] { return view.isNull(); }));
}

// The fake's address of a path: "0xd" and the path's last index, padded to an address.
std::string addressAt(const std::string& path) {
  const std::string index = path.substr(path.rfind('/') + 1);
  return "0xd" + std::string(39 - index.size(), '0') + index;
}

// Derived addresses answer every path asked, the one ending in "/3" marked as added.
void answerEveryPath() {
  fake_backend::onRpc("wallet_getDerivedAddresses", [](const std::string& request) -> fake_backend::Reply {
    const Json parsed = Json::parse(request);
    Json result = Json::array();
    for (const auto& path : parsed["params"][2]) {
      const std::string text = path.get<std::string>();
      result.push_back({{"address", addressAt(text)}, {"public-key", "0x04" + text}, {"path", text},
                        {"hasActivity", text.ends_with("/4")}, {"alreadyCreated", text.ends_with("/3")}});
    }
    return Json{{"jsonrpc", "2.0"}, {"id", parsed.value("id", 0)}, {"result", result}}.dump();
  });
}

// A path changed while its predecessor's addresses were on their way is fetched when
// they arrive; the first answer used to be matched to the new path, failed as an
// error, and the new path's own answer was then dropped.
TEST_F(AddAccountStoreTest, APathChangedWhileAFetchRanIsFetchedWhenTheAnswerArrives) {
  open();
  answerEveryPath();
  // A refused store keeps the password, so that the path's address shows at once.
  fake_backend::scriptError("accounts_addAccount", -32000, "locked");
  confirmWith("pw");
  ASSERT_TRUE(runEventsUntil([&] { return popup().getStoreError().indexOf("locked") != -1; }));
  clearConsole();
  popup().changeDerivationPath("m/44'/60'/0'/0/5");
  popup().changeDerivationPath("m/44'/60'/0'/0/7");
  ASSERT_TRUE(runEventsUntil([&] { return popup().selectedDerivedAddress().getAddress().toStdString() == addressAt("/7"); }))
      << popup().selectedDerivedAddress().getAddress().toStdString() << console();
  EXPECT_EQ(popup().getDerivationPath(), "m/44'/60'/0'/0/7");
  EXPECT_EQ(console().find("fetching derived addresses error"), std::string::npos) << console();
  EXPECT_TRUE(popup().getStoreError().isEmpty());
  const auto asked = fake_backend::requests("wallet_getDerivedAddresses");
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(params(asked[1])[2], Json::array({"m/44'/60'/0'/0/5"}));
  EXPECT_EQ(params(asked[2])[2], Json::array({"m/44'/60'/0'/0/7"}));
}

// Choosing the origin that is chosen already leaves the popup as it was: the address of
// its path stays selected, the password given stays, and nothing is derived again.
TEST_F(AddAccountStoreTest, ChoosingTheChosenOriginAgainKeepsItsAddressAndPassword) {
  open();
  answerEveryPath();
  popup().authenticateForEditingDerivationPath();
  popup().authenticationCompleted("pw", "", "");
  ASSERT_TRUE(runEventsUntil([&] { return popup().selectedDerivedAddress().getAddress().toStdString() == addressAt("/1"); }));
  QSignalSpy authenticated(&popup(), &add_account::View::actionAuthenticatedChanged);
  QSignalSpy selectedChanged(&popup(), &add_account::View::selectedDerivedAddressChanged);
  QSignalSpy suggested(&popup(), &add_account::View::suggestedDerivationPathChanged);
  const auto derivations = fake_backend::requests("wallet_getDerivedAddresses").size();
  popup().changeSelectedOrigin(QString::fromStdString(kProfileUid));
  EXPECT_EQ(suggested.count(), 1) << "the suggestion is announced also when it is the same";
  EXPECT_EQ(popup().selectedDerivedAddress().getAddress().toStdString(), addressAt("/1"));
  EXPECT_EQ(popup().derivedAddressModel().getCount(), 1);
  EXPECT_EQ(selectedChanged.count(), 0);
  EXPECT_TRUE(popup().getActionAuthenticated());
  EXPECT_EQ(authenticated.count(), 0);
  EXPECT_EQ(fake_backend::requests("wallet_getDerivedAddresses").size(), derivations);
  // The password given still opens the path's neighbours.
  popup().changeDerivationPath("m/44'/60'/0'/0/6");
  ASSERT_TRUE(runEventsUntil([&] { return popup().selectedDerivedAddress().getAddress().toStdString() == addressAt("/6"); }));
  EXPECT_EQ(params(fake_backend::requests("wallet_getDerivedAddresses").back())[0], hashPassword("pw"));
  // Reset asks the backend for its suggestion again; showing the path's addresses asks
  // for the password again.
  const auto suggestions = fake_backend::requests("accounts_resolveSuggestedPathForKeypair").size();
  popup().resetDerivationPath();
  EXPECT_EQ(fake_backend::requests("accounts_resolveSuggestedPathForKeypair").size(), suggestions + 1);
  EXPECT_EQ(popup().getDerivationPath().toStdString(), kSecondPath);
  QSignalSpy asked(&popup(), &add_account::View::authenticationRequested);
  popup().authenticateForEditingDerivationPath();
  EXPECT_EQ(asked.count(), 1);
}

// ---- two derivations on their way: only the one asked last is taken ----

const std::string kCardUid = "0xcard";
const std::string kProfileKeys = "0xmaster";
const std::string kSeedKeys = "0xseedmaster";
const std::string kProfileNext = "0xa1a1000000000000000000000000000000000001";
const std::string kSeedNext = "0x5e5e000000000000000000000000000000000001";

// The profile keypair, a seed keypair that the profile's password opens, and a seed
// keypair on a card whose extended public key the wallet lacks: choosing that one
// makes the popup forget the password given. The fixture suggests the same path for
// each of them.
std::string keypairsOfTheRace() {
  return "[" R"({"key-uid":")" + kProfileUid + R"(","name":"Ada","type":"profile","derived-from":")" + kProfileKeys +
         R"(","accounts":[)" + account(kFirst, kProfileUid, "Account 0", 0) + "," +
         account(kDefault, kProfileUid, "Account 1", 1, R"("wallet":true)") + "]}," + R"({"key-uid":")" + kSeedUid +
         R"(","name":"Seed","type":"seed","derived-from":")" + kSeedKeys + R"(","accounts":[)" +
         account(kSeedA, kSeedUid, "Seed A", 0, R"("type":"seed")") + "]}," + R"({"key-uid":")" + kCardUid +
         R"(","name":"Card","type":"seed","derived-from":"0xcardmaster","cold-wallet":"veltrix-quillet","accounts":[)" +
         account(kSeedB, kCardUid, "Card A", 0, R"("type":"seed")") + "]}]";
}

// The fake's derivations of the profile's and the seed keypair's keys: every path asked
// gets that keypair's one address, and each answer waits on its worker until the test
// lets that keypair's answers go.
class HeldDerivations {
 public:
  void answer() {
    const auto keys = m_keys;
    fake_backend::onRpc("wallet_getDerivedAddresses", [keys](const std::string& request) -> fake_backend::Reply {
      const Json parsed = Json::parse(request);
      const auto key = keys->find(parsed["params"][1].get<std::string>());
      if (key == keys->end())
        return Json{{"jsonrpc", "2.0"}, {"id", parsed.value("id", 0)},
                    {"error", {{"code", -32000}, {"message", "unknown keys"}}}}
            .dump();
      key->second.gate->wait();
      Json result = Json::array();
      for (const auto& path : parsed["params"][2])
        result.push_back({{"address", key->second.address}, {"public-key", "0x04" + key->second.address},
                          {"path", path}, {"hasActivity", false}, {"alreadyCreated", false}});
      return Json{{"jsonrpc", "2.0"}, {"id", parsed.value("id", 0)}, {"result", result}}.dump();
    });
  }
  void letGo(const std::string& derivedFrom) { m_keys->at(derivedFrom).gate->release(); }
  void letAllGo() {
    for (auto& [from, key] : *m_keys) key.gate->release();
  }
  // How many derivations of those keys reached the backend.
  static std::size_t asked(const std::string& derivedFrom) {
    std::size_t count = 0;
    for (const auto& request : fake_backend::requests("wallet_getDerivedAddresses"))
      if (Json::parse(request)["params"][1] == derivedFrom) ++count;
    return count;
  }

 private:
  struct Keys {
    std::string address;
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
  };
  std::shared_ptr<std::map<std::string, Keys>> m_keys = std::make_shared<std::map<std::string, Keys>>(
      std::map<std::string, Keys>{{kProfileKeys, {kProfileNext}}, {kSeedKeys, {kSeedNext}}});
};

// The profile keypair's derivation is on its way when the user moves to the seed
// keypair at the same path, whose own derivation then starts; the parameter says
// whether the profile's (older) answer arrives first. The older answer used to pass
// every check: the profile's address became the seed keypair's selected address, and
// was stored as the seed keypair's account when Add had been pressed; the seed
// keypair's own answer was then dropped.
class AddAccountTwoDerivationsTest : public AddAccountStoreTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    AddAccountStoreTest::SetUp();
    held.answer();
    answered = record<wallet_account::DerivedAddressesArgs>(wallet_account::kDerivedAddressesFetchedEvent);
  }
  // No worker is left waiting when a test ends early: the pool stops after this.
  void TearDown() override {
    held.letAllGo();
    AddAccountStoreTest::TearDown();
  }
  // The popup on the profile keypair, its derivation asked with the password and held.
  void openWithTheProfilesDerivationHeld() {
    makeSection(keypairsOfTheRace());
    section->view()->runAddAccountPopup(false);
    ASSERT_EQ(selectedKeyUid(), kProfileUid);
    popup().setAccountName("Account 2");
    popup().authenticateForEditingDerivationPath();
    popup().authenticationCompleted("pw", "", "");
    ASSERT_TRUE(runEventsUntil([&] { return HeldDerivations::asked(kProfileKeys) == 1; }));
  }
  // Lets the two answers go in the parameter's order, each once the one before it has
  // been announced; `afterTheOlder` checks what the older one left when it came first.
  void answerInTurn(const std::function<void()>& afterTheOlder) {
    const bool olderFirst = GetParam();
    held.letGo(olderFirst ? kProfileKeys : kSeedKeys);
    ASSERT_TRUE(runEventsUntil([&] { return answered->size() == 1; }));
    if (olderFirst) afterTheOlder();
    held.letGo(olderFirst ? kSeedKeys : kProfileKeys);
    ASSERT_TRUE(runEventsUntil([&] { return answered->size() == 2; }));
  }

  HeldDerivations held;
  std::shared_ptr<std::vector<wallet_account::DerivedAddressesArgs>> answered;
};

TEST_P(AddAccountTwoDerivationsTest, TheKeypairPickedShowsOnlyItsOwnAddress) {
  openWithTheProfilesDerivationHeld();
  popup().changeSelectedOrigin(QString::fromStdString(kSeedUid));
  ASSERT_TRUE(runEventsUntil([&] { return HeldDerivations::asked(kSeedKeys) == 1; }));
  answerInTurn([&] {
    // The profile's answer changes nothing: no address yet, the seed keypair's awaited.
    EXPECT_EQ(popup().selectedDerivedAddress().getAddress().toStdString(), "");
    EXPECT_EQ(popup().derivedAddressModel().getCount(), 0);
  });
  EXPECT_EQ(selectedKeyUid(), kSeedUid);
  EXPECT_EQ(popup().getDerivationPath().toStdString(), kSecondPath);
  EXPECT_EQ(popup().selectedDerivedAddress().getAddress().toStdString(), kSeedNext);
  ASSERT_EQ(popup().derivedAddressModel().getCount(), 1);
  EXPECT_EQ(popup().derivedAddressModel().items()[0]->getAddress().toStdString(), kSeedNext);
}

// The user looks at the card keypair (the password given is forgotten), picks the seed
// keypair and presses Add: the password is asked again and the account is stored once
// the seed keypair's address has come.
TEST_P(AddAccountTwoDerivationsTest, AddPressedMeanwhileStoresThePickedKeypairsAddress) {
  openWithTheProfilesDerivationHeld();
  fake_backend::script("accounts_addAccount", "null");
  popup().changeSelectedOrigin(QString::fromStdString(kCardUid));
  popup().changeSelectedOrigin(QString::fromStdString(kSeedUid));
  confirmWith("pw");
  ASSERT_TRUE(runEventsUntil([&] { return HeldDerivations::asked(kSeedKeys) == 1; }));
  answerInTurn([&] {
    const auto added = fake_backend::requests("accounts_addAccount");
    EXPECT_TRUE(added.empty()) << "stored " << params(added.at(0))[1].dump();
    ASSERT_NE(livePopup(), nullptr) << "closed on the older answer";
    EXPECT_TRUE(livePopup()->getDisablePopup()) << "the store waits for the seed keypair's address";
  });
  ASSERT_TRUE(runEventsUntil([&] { return destroyed->count() == 1; }));
  const auto added = fake_backend::requests("accounts_addAccount");
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(params(added[0])[1]["address"], kSeedNext);
  EXPECT_EQ(params(added[0])[1]["key-uid"], kSeedUid);
  EXPECT_EQ(params(added[0])[1]["type"], "seed");
  EXPECT_EQ(params(added[0])[1]["path"], kSecondPath);
}

INSTANTIATE_TEST_SUITE_P(AnswerOrder, AddAccountTwoDerivationsTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "TheOlderAnswerFirst" : "TheOlderAnswerLast");
                         });

// ---- a phrase's derivation on its way: only the derivation asked last is taken ----

const std::string kFirstPhrase = "first phrase typed into the popup";
const std::string kSecondPhrase = "second phrase typed into the popup";
const std::string kFirstPhraseNext = "0xf1f1000000000000000000000000000000000001";
const std::string kSecondPhraseNext = "0xf2f2000000000000000000000000000000000001";

// The fake's accounts of two phrases, each a keypair of its own: the account made at
// once (no paths) when a phrase is typed, and the addresses of a derivation (every path
// asked gets the phrase's one address), which waits on its worker until the test lets
// that phrase's derivations go.
class HeldPhraseDerivations {
 public:
  void answer() {
    const auto phrases = m_phrases;
    fake_backend::onExport("CreateAccountFromMnemonicAndDeriveAccountsForPaths",
                           [phrases](const std::vector<std::string>& args) -> fake_backend::Reply {
                             const Json request = Json::parse(args.at(0));
                             const auto phrase = phrases->find(request.value("mnemonicPhrase", ""));
                             if (phrase == phrases->end()) return Json{{"error", "invalid mnemonic"}}.dump();
                             Json derived = Json::object();
                             for (const auto& path : request["paths"])
                               derived[path.get<std::string>()] = {{"publicKey", "0x04" + phrase->second.address},
                                                                   {"address", phrase->second.address}};
                             if (!derived.empty()) phrase->second.gate->wait();
                             return Json{{"id", ""}, {"privateKey", ""}, {"publicKey", "0x04" + phrase->second.keyUid},
                                         {"address", phrase->second.keyUid + "00"}, {"keyUid", phrase->second.keyUid},
                                         {"mnemonic", ""}, {"derived", derived}}
                                 .dump();
                           });
  }
  void letGo(const std::string& phrase) { m_phrases->at(phrase).gate->release(); }
  void letAllGo() {
    for (auto& [words, phrase] : *m_phrases) phrase.gate->release();
  }
  // How many derivations of the phrase reached the backend.
  static std::size_t asked(const std::string& phrase) {
    std::size_t count = 0;
    for (const auto& call : fake_backend::calls("CreateAccountFromMnemonicAndDeriveAccountsForPaths")) {
      const Json request = Json::parse(call.args.at(0));
      if (request.value("mnemonicPhrase", "") == phrase && !request["paths"].empty()) ++count;
    }
    return count;
  }

 private:
  struct Phrase {
    std::string keyUid;
    std::string address;
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
  };
  std::shared_ptr<std::map<std::string, Phrase>> m_phrases = std::make_shared<std::map<std::string, Phrase>>(
      std::map<std::string, Phrase>{{kFirstPhrase, {"0xfirstphrase", kFirstPhraseNext}},
                                    {kSecondPhrase, {"0xsecondphrase", kSecondPhraseNext}}});
};

// The user types a phrase, and its keypair's derivation is on its way when the user
// goes back and types another phrase, or picks the wallet's seed keypair at the same
// path; the parameter says whether the first phrase's (older) answer arrives first.
// That answer named no derivation: it used to become the newer keypair's address (and
// the one stored for the seed keypair), and the newer keypair's own answer was then
// dropped.
class AddAccountPhraseDerivationsTest : public AddAccountTwoDerivationsTest {
 protected:
  void SetUp() override {
    AddAccountTwoDerivationsTest::SetUp();
    phrases.answer();
    phraseAnswered = record<records::accounts::DerivedAddressesFromNotImportedMnemonicArgs>(
        records::accounts::kDerivedAddressesFetchedEvent);
  }
  void TearDown() override {
    phrases.letAllGo();
    AddAccountTwoDerivationsTest::TearDown();
  }
  // The popup with the profile's password given (it opens the phrases' keypairs too),
  // on the first phrase's keypair, whose derivation is held.
  void openWithTheFirstPhrasesDerivationHeld() {
    makeSection(keypairsOfTheRace());
    held.letGo(kProfileKeys);
    section->view()->runAddAccountPopup(false);
    popup().setAccountName("Account 2");
    popup().authenticateForEditingDerivationPath();
    popup().authenticationCompleted("pw", "", "");
    ASSERT_TRUE(runEventsUntil([&] { return answered->size() == 1; }));
    popup().changeSeedPhrase(QString::fromStdString(kFirstPhrase));
    popup().setNewKeyPairName("Imported");
    section->addAccountModule()->buildNewSeedPhraseKeypairAndAddItToOrigin();
    ASSERT_EQ(selectedKeyUid(), "0xfirstphrase");
    ASSERT_TRUE(runEventsUntil([&] { return HeldPhraseDerivations::asked(kFirstPhrase) == 1; }));
  }
  // Whether a phrase's answer with that address has been announced.
  bool phraseAnsweredWith(const std::string& address) const {
    return std::any_of(phraseAnswered->begin(), phraseAnswered->end(), [&](const auto& answer) {
      return std::any_of(answer.derivations.begin(), answer.derivations.end(),
                         [&](const auto& entry) { return entry.second.address == address; });
    });
  }
  // Lets the first phrase's answer and then the newer one go, or the other way round;
  // each goes once the one before it has been announced. `afterTheOlder` checks what
  // the older answer left when it came first.
  void answerInTurn(const std::function<void()>& letTheNewerGo, const std::function<bool()>& theNewerAnswered,
                    const std::function<void()>& afterTheOlder) {
    const auto theOlderAnswered = [&] { return phraseAnsweredWith(kFirstPhraseNext); };
    if (GetParam()) {
      phrases.letGo(kFirstPhrase);
      ASSERT_TRUE(runEventsUntil(theOlderAnswered));
      afterTheOlder();
      letTheNewerGo();
      ASSERT_TRUE(runEventsUntil(theNewerAnswered));
    } else {
      letTheNewerGo();
      ASSERT_TRUE(runEventsUntil(theNewerAnswered));
      phrases.letGo(kFirstPhrase);
      ASSERT_TRUE(runEventsUntil(theOlderAnswered));
    }
  }
  void expectSelected(const std::string& keyUid, const std::string& address) {
    EXPECT_EQ(selectedKeyUid(), keyUid);
    EXPECT_EQ(popup().getDerivationPath().toStdString(), kSecondPath);
    EXPECT_EQ(popup().selectedDerivedAddress().getAddress().toStdString(), address);
    ASSERT_EQ(popup().derivedAddressModel().getCount(), 1);
    EXPECT_EQ(popup().derivedAddressModel().items()[0]->getAddress().toStdString(), address);
  }
  void expectNothingShownYet() {
    EXPECT_EQ(popup().selectedDerivedAddress().getAddress().toStdString(), "");
    EXPECT_EQ(popup().derivedAddressModel().getCount(), 0);
  }

  HeldPhraseDerivations phrases;
  std::shared_ptr<std::vector<records::accounts::DerivedAddressesFromNotImportedMnemonicArgs>> phraseAnswered;
};

TEST_P(AddAccountPhraseDerivationsTest, AnotherPhraseTypedShowsOnlyItsOwnAddress) {
  openWithTheFirstPhrasesDerivationHeld();
  popup().changeSeedPhrase(QString::fromStdString(kSecondPhrase));
  section->addAccountModule()->buildNewSeedPhraseKeypairAndAddItToOrigin();
  ASSERT_TRUE(runEventsUntil([&] { return HeldPhraseDerivations::asked(kSecondPhrase) == 1; }));
  answerInTurn([&] { phrases.letGo(kSecondPhrase); }, [&] { return phraseAnsweredWith(kSecondPhraseNext); },
               [&] { expectNothingShownYet(); });
  expectSelected("0xsecondphrase", kSecondPhraseNext);
}

TEST_P(AddAccountPhraseDerivationsTest, TheWalletsSeedKeypairPickedShowsOnlyItsOwnAddress) {
  openWithTheFirstPhrasesDerivationHeld();
  popup().changeSelectedOrigin(QString::fromStdString(kSeedUid));
  ASSERT_TRUE(runEventsUntil([&] { return HeldDerivations::asked(kSeedKeys) == 1; }));
  answerInTurn([&] { held.letGo(kSeedKeys); }, [&] { return answered->size() == 2; },
               [&] { expectNothingShownYet(); });
  expectSelected(kSeedUid, kSeedNext);
}

INSTANTIATE_TEST_SUITE_P(AnswerOrder, AddAccountPhraseDerivationsTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "TheOlderAnswerFirst" : "TheOlderAnswerLast");
                         });

// Without the password a new path is only kept: what the popup shows of the last one
// stays until the password is given. An edited account keeps its address.
TEST_F(AddAccountPopupTest, ANewPathWithoutThePasswordIsOnlyKept) {
  makeSection();
  section->view()->runEditAccountPopup(QString::fromStdString(kDefault));
  ASSERT_EQ(shown->count(), 1);
  QSignalSpy selectedChanged(&popup(), &add_account::View::selectedDerivedAddressChanged);
  QSignalSpy modelReset(&popup().derivedAddressModel(), &QAbstractItemModel::modelReset);
  popup().changeDerivationPath("m/44'/60'/0'/0/9");
  EXPECT_EQ(popup().getDerivationPath(), "m/44'/60'/0'/0/9");
  EXPECT_EQ(popup().selectedDerivedAddress().getAddress().toStdString(), kDefault);
  EXPECT_EQ(selectedChanged.count(), 0);
  EXPECT_EQ(modelReset.count(), 0);
  EXPECT_TRUE(fake_backend::requests("wallet_getDerivedAddresses").empty());
}

// A path that ends in "/" lists an address per suggested index at which the keypair
// has no account yet, each marked as added or active; the one picked is stored.
TEST_F(AddAccountStoreTest, APathEndingInASlashListsTheAddressesToPickFrom) {
  open();
  answerEveryPath();
  fake_backend::script("accounts_getNumOfAddressesToGenerateForKeypair", "5");
  QSignalSpy asked(&popup(), &add_account::View::authenticationRequested);
  popup().changeDerivationPath("m/44'/60'/0'/0/");
  EXPECT_TRUE(fake_backend::requests("wallet_getDerivedAddresses").empty());
  popup().authenticateForEditingDerivationPath();
  ASSERT_EQ(asked.count(), 1);
  popup().authenticationCompleted("pw", "", "");
  QAbstractItemModelTester tester(&popup().derivedAddressModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  ASSERT_TRUE(runEventsUntil([&] { return popup().derivedAddressModel().getCount() > 0; }));
  EXPECT_TRUE(popup().getActionAuthenticated());
  EXPECT_EQ(params(fake_backend::requests("wallet_getDerivedAddresses").back())[2],
            Json::array({"m/44'/60'/0'/0/2", "m/44'/60'/0'/0/3", "m/44'/60'/0'/0/4"}));
  const auto& listed = popup().derivedAddressModel().items();
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0]->getOrder(), 2);
  EXPECT_EQ(listed[1]->getPath(), "m/44'/60'/0'/0/3");
  EXPECT_TRUE(listed[1]->getAlreadyCreated());
  EXPECT_FALSE(listed[0]->getAlreadyCreated());
  // Activity and the existence check come with the details, not with the derivation.
  EXPECT_FALSE(listed[2]->getHasActivity());
  EXPECT_FALSE(listed[2]->getAlreadyCreatedChecked());
  EXPECT_TRUE(popup().selectedDerivedAddress().getAddress().isEmpty());
  // Nothing is stored before an address is picked.
  popup().onPrimaryActionClicked();
  EXPECT_FALSE(popup().getStoreError().isEmpty());
  EXPECT_TRUE(fake_backend::requests("accounts_addAccount").empty());

  QObject* const selected = popup().getSelectedDerivedAddressVariant().value<QObject*>();
  QSignalSpy selectedChanged(&popup(), &add_account::View::selectedDerivedAddressChanged);
  QSignalSpy selectedAddressChanged(selected, SIGNAL(addressChanged()));
  popup().changeSelectedDerivedAddress(QString::fromStdString(addressAt("/4")));
  EXPECT_EQ(popup().getDerivationPath(), "m/44'/60'/0'/0/4");
  EXPECT_EQ(popup().getSelectedDerivedAddressVariant().value<QObject*>(), selected) << "copied in, not replaced";
  EXPECT_EQ(selected->property("address").toString().toStdString(), addressAt("/4"));
  EXPECT_EQ(selectedChanged.count(), 1);
  EXPECT_EQ(selectedAddressChanged.count(), 1);
  fake_backend::script("accounts_addAccount", "null");
  popup().onPrimaryActionClicked();
  ASSERT_TRUE(runEventsUntil([&] { return destroyed->count() == 1; }));
  const auto added = fake_backend::requests("accounts_addAccount");
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(params(added[0])[1]["address"], addressAt("/4"));
  EXPECT_EQ(params(added[0])[1]["path"], "m/44'/60'/0'/0/4");
}

// An edit the backend refuses keeps the popup open and enabled with the reason; it
// used to close as if the edit had been stored.
TEST_F(AddAccountPopupTest, ARefusedEditKeepsThePopupOpenWithTheError) {
  makeSection();
  section->view()->runEditAccountPopup(QString::fromStdString(kDefault));
  ASSERT_EQ(shown->count(), 1);
  popup().setAccountName("Renamed");
  fake_backend::scriptError("accounts_updateAccount", -32000, "locked");
  popup().onPrimaryActionClicked();
  ASSERT_EQ(destroyed->count(), 0);
  EXPECT_NE(popup().getStoreError().indexOf("locked"), -1) << popup().getStoreError().toStdString();
  EXPECT_FALSE(popup().getDisablePopup());
  EXPECT_EQ(popup().getAccountName(), "Renamed");

  fake_backend::script("accounts_updateAccount", "null");
  popup().onPrimaryActionClicked();
  EXPECT_EQ(destroyed->count(), 1);
  EXPECT_EQ(params(fake_backend::requests("accounts_updateAccount").back())[0]["name"], "Renamed");
}

// The wallet's room for watched addresses is only forwarded, as the backend gives it,
// to the form, which offers no confirmation without room; the store does not ask for
// it again nor weigh the address against it.
TEST_F(AddAccountStoreTest, TheWatchOnlyCapacityIsOnlyForwarded) {
  open(true);
  fake_backend::script("accounts_addAccount", "null");
  for (const auto& [answer, capacity] : {std::pair{"3", 3}, std::pair{"\"many\"", 0}, std::pair{"0", 0}}) {
    SCOPED_TRACE(answer);
    fake_backend::script("accounts_remainingWatchOnlyAccountCapacity", answer);
    EXPECT_EQ(popup().remainingWatchOnlyAccountCapacity(), capacity);
  }
  const auto asked = fake_backend::requests("accounts_remainingWatchOnlyAccountCapacity").size();
  popup().changeWatchOnlyAccountAddress(QString::fromStdString(kNewAddress));
  popup().onPrimaryActionClicked();
  EXPECT_EQ(fake_backend::requests("accounts_remainingWatchOnlyAccountCapacity").size(), asked);
  EXPECT_EQ(fake_backend::requests("accounts_addAccount").size(), 1u) << popup().getStoreError().toStdString();
  EXPECT_EQ(destroyed->count(), 1);
}

// ---- the details of the shown addresses: already an account, activity ----

// The fake's answers about addresses: "/3" is an account of the wallet already, "/2"
// has activity on chain.
void answerAddressDetails() {
  fake_backend::onRpc("wallet_addressExists", [](const std::string& request) -> fake_backend::Reply {
    const Json parsed = Json::parse(request);
    return Json{{"jsonrpc", "2.0"}, {"id", parsed.value("id", 0)}, {"result", parsed["params"][0] == addressAt("/3")}}
        .dump();
  });
  fake_backend::onRpc("wallet_addressDetails", [](const std::string& request) -> fake_backend::Reply {
    const Json parsed = Json::parse(request);
    const std::string address = parsed["params"][0]["address"].get<std::string>();
    return Json{{"jsonrpc", "2.0"},
                {"id", parsed.value("id", 0)},
                {"result",
                 {{"address", address},
                  {"public-key", ""},
                  {"path", ""},
                  {"hasActivity", address == addressAt("/2")},
                  {"alreadyCreated", false}}}}
        .dump();
  });
}

class AddAccountDetailsTest : public AddAccountStoreTest {
 protected:
  void SetUp() override {
    AddAccountStoreTest::SetUp();
    answerEveryPath();
    answerAddressDetails();
    fake_backend::script("accounts_getNumOfAddressesToGenerateForKeypair", "5");
  }
  // The list of "m/44'/60'/0'/0/": the addresses at /2, /3 and /4 (the keypair has
  // accounts at /0 and /1).
  void listAddresses() {
    open();
    popup().changeDerivationPath("m/44'/60'/0'/0/");
    popup().authenticateForEditingDerivationPath();
    popup().authenticationCompleted("pw", "", "");
    ASSERT_TRUE(runEventsUntil([&] { return popup().derivedAddressModel().getCount() == 3; }));
  }
  const shared_models::DerivedAddressItem* row(const std::string& address) const {
    for (const auto& item : popup().derivedAddressModel().items())
      if (item->getAddress().toStdString() == address) return item.get();
    return nullptr;
  }
  static std::vector<std::string> askedExists() {
    std::vector<std::string> out;
    for (const auto& request : fake_backend::requests("wallet_addressExists"))
      out.push_back(params(request)[0].get<std::string>());
    return out;
  }
};

// Scanning asks about every listed address in the list's order; an address of the
// wallet needs no details, the others' details move their rows to the top as they
// come, each row a new object. An answer of another request, or one that comes once
// the scan is over, changes nothing.
TEST_F(AddAccountDetailsTest, ScanningTheListMarksEachAddressAndMovesTheAnsweredRowsUp) {
  listAddresses();
  auto& model = popup().derivedAddressModel();
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  const QObject* before = row(addressAt("/4"));
  QSignalSpy scanning(&popup(), &add_account::View::scanningForActivityChanged);
  popup().startScanningForActivity();
  EXPECT_TRUE(popup().getScanningForActivityIsOngoing());
  EXPECT_GE(scanning.count(), 1);
  EXPECT_EQ(askedExists(), (std::vector<std::string>{addressAt("/2"), addressAt("/3"), addressAt("/4")}));
  ASSERT_TRUE(runEventsUntil([&] { return model.getLoadedCount() == 2; }));
  ASSERT_EQ(model.getCount(), 3);
  const auto& rows = model.items();
  // The two answered rows lead, in the order their answers came; the wallet's own follows.
  EXPECT_EQ(rows[2]->getAddress().toStdString(), addressAt("/3"));
  EXPECT_FALSE(rows[2]->getDetailsLoaded());
  EXPECT_TRUE(rows[2]->getAlreadyCreated());
  EXPECT_TRUE(row(addressAt("/2"))->getHasActivity());
  EXPECT_TRUE(row(addressAt("/2"))->getDetailsLoaded());
  EXPECT_FALSE(row(addressAt("/4"))->getHasActivity()) << "the details answer holds";
  EXPECT_NE(row(addressAt("/4")), before) << "a new object, the old one keeps its values";
  EXPECT_EQ(row(addressAt("/4"))->getPath(), "m/44'/60'/0'/0/4");
  EXPECT_EQ(fake_backend::requests("wallet_addressDetails").size(), 2u);

  QSignalSpy changed(&model, &QAbstractItemModel::rowsInserted);
  wallet_account::AddressDetailsArgs foreign;
  foreign.uniqueId = "someone-else";
  wallet_account::DerivedAddressDto quiet;
  quiet.address = addressAt("/2");
  foreign.derivedAddresses = {quiet};
  events->emitEvent(wallet_account::kAddressDetailsFetchedEvent, foreign);
  EXPECT_TRUE(row(addressAt("/2"))->getHasActivity()) << "another request's answer is not taken";
  popup().setScanningForActivityIsOngoing(false);
  events->emitEvent(wallet_account::kAddressAlreadyAddedFetchedEvent, foreign);
  EXPECT_EQ(changed.count(), 0) << "nothing is merged once the scan is over";
}

// A scan over several addresses hears the running answer of the check after each
// address: only the first, about one address, is merged; each later one, like an
// answer about no address or details about several, is refused as an answer of an
// unexpected length.
TEST_F(AddAccountDetailsTest, TheRunningAnswersOfAScanAreNotMerged) {
  listAddresses();
  // The scan's own request, which its details answers name.
  auto requestId = std::make_shared<std::string>();
  events->on(wallet_account::kAddressDetailsFetchedEvent,
             [requestId](const wallet_account::AddressDetailsArgs& args) { *requestId = args.uniqueId; });
  clearConsole();
  popup().startScanningForActivity();
  ASSERT_EQ(askedExists().size(), 3u);
  ASSERT_TRUE(runEventsUntil([&] { return popup().derivedAddressModel().getLoadedCount() == 2; }));
  const auto refused = consoleLinesWith("unknown error, since the length of the response is not expected");
  ASSERT_EQ(refused.size(), 2u) << console();
  EXPECT_NE(refused[0].find("length=2"), std::string::npos) << refused[0];
  EXPECT_NE(refused[1].find("length=3"), std::string::npos) << refused[1];

  struct Case {
    const char* name;
    Event<wallet_account::AddressDetailsArgs> event;
    std::size_t records;
  };
  const Case errors[] = {{"an already-added answer about no address", wallet_account::kAddressAlreadyAddedFetchedEvent, 0},
                         {"details about several addresses", wallet_account::kAddressDetailsFetchedEvent, 2}};
  for (const Case& c : errors) {
    SCOPED_TRACE(c.name);
    clearConsole();
    wallet_account::AddressDetailsArgs args;
    for (std::size_t i = 0; i < c.records; ++i) {
      wallet_account::DerivedAddressDto record;
      record.address = addressAt("/" + std::to_string(2 + i));
      args.derivedAddresses.push_back(record);
    }
    args.uniqueId = *requestId;
    events->emitEvent(c.event, args);
    EXPECT_EQ(consoleLinesWith("unknown error, since the length of the response is not expected").size(), 1u)
        << console();
  }
}

// The picked address is asked about at once: it keeps its own public key and path
// and takes the activity of the answer.
TEST_F(AddAccountDetailsTest, ThePickedAddressTakesItsActivityAndKeepsItsPath) {
  listAddresses();
  popup().changeSelectedDerivedAddress(QString::fromStdString(addressAt("/2")));
  EXPECT_TRUE(popup().getScanningForActivityIsOngoing());
  EXPECT_EQ(askedExists(), std::vector<std::string>{addressAt("/2")});
  const auto& selected = popup().selectedDerivedAddress();
  ASSERT_TRUE(runEventsUntil([&] { return selected.getDetailsLoaded(); }));
  EXPECT_TRUE(selected.getHasActivity());
  EXPECT_TRUE(selected.getAlreadyCreatedChecked());
  EXPECT_EQ(selected.getPath(), "m/44'/60'/0'/0/2");
  EXPECT_EQ(selected.getPublicKey(), "0x04m/44'/60'/0'/0/2");
  EXPECT_EQ(popup().derivedAddressModel().items()[0]->getAddress().toStdString(), addressAt("/2"));
  // A new derivation ends the scan.
  popup().changeDerivationPath("m/44'/60'/0'/0/7");
  EXPECT_FALSE(popup().getScanningForActivityIsOngoing());
}

// A watched address is asked about as it is typed, once per change: the item is
// emptied first and then shows the text, each announced; an empty text asks nothing.
// An address the wallet holds is marked as such and needs no details.
TEST_F(AddAccountDetailsTest, AWatchedAddressTellsWhetherTheWalletHoldsItAlready) {
  open(true);
  QSignalSpy scanning(&popup(), &add_account::View::scanningForActivityChanged);
  QSignalSpy watchedChanged(&popup(), &add_account::View::watchOnlyAccAddressChanged);
  // The watched item changes once more when the wallet's answer whether it holds the
  // address, which comes within the call, is merged into it.
  struct Case {
    std::string text;
    int announced;
    int watchedChanges;
    std::vector<std::string> asked;
  } cases[] = {{"", 1, 1, {}}, {"0x12", 2, 3, {"0x12"}}, {addressAt("/3"), 2, 3, {addressAt("/3")}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    scanning.clear();
    watchedChanged.clear();
    const std::size_t before = askedExists().size();
    popup().changeWatchOnlyAccountAddress(QString::fromStdString(c.text));
    EXPECT_EQ(scanning.count(), c.announced);
    EXPECT_EQ(watchedChanged.count(), c.watchedChanges);
    EXPECT_EQ(popup().getScanningForActivityIsOngoing(), !c.text.empty());
    EXPECT_EQ(popup().watchOnlyAccAddress().getAddress().toStdString(), c.text);
    const auto asked = askedExists();
    EXPECT_EQ(std::vector<std::string>(asked.begin() + std::ptrdiff_t(before), asked.end()), c.asked);
  }
  const auto& watched = popup().watchOnlyAccAddress();
  EXPECT_TRUE(watched.getAlreadyCreated());
  EXPECT_TRUE(watched.getAlreadyCreatedChecked());
  EXPECT_FALSE(watched.getDetailsLoaded());
  for (const auto& request : fake_backend::requests("wallet_addressDetails"))
    EXPECT_NE(params(request)[0]["address"], addressAt("/3")) << "the wallet's own address needs no details";
}

// A card keypair whose extended public key the wallet lacks derives nothing here:
// the popup is told its name and no password is asked for.
TEST_F(AddAccountStoreTest, ACardKeypairWithoutItsExtendedPublicKeyIsToldInsteadOfAskingThePassword) {
  makeSection("[" R"({"key-uid":")" + kProfileUid +
              R"(","name":"Ada","type":"profile","derived-from":"0xmaster","cold-wallet":"veltrix-quillet","accounts":[)" +
              account(kDefault, kProfileUid, "Account 1", 1, R"("wallet":true)") + "]}]");
  section->view()->runAddAccountPopup(false);
  popup().setAccountName("Account 2");
  QSignalSpy asked(&popup(), &add_account::View::authenticationRequested);
  QSignalSpy missing(&popup(), &add_account::View::xpubMissingForSelectedOrigin);
  popup().onPrimaryActionClicked();
  popup().authenticateForEditingDerivationPath();
  EXPECT_EQ(asked.count(), 0);
  ASSERT_EQ(missing.count(), 2);
  EXPECT_EQ(missing[0][0].toString(), "Ada");
  EXPECT_TRUE(fake_backend::requests("accounts_addAccount").empty());
}

// ---- a new keypair: an imported phrase or key, or a new phrase ----

const std::string kPhrase = "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";
const std::string kProfilePhrase = "the words of the profile keypair";
const std::string kNoAccountPhrase = "no account comes of these words";
const std::string kKey = "0x00000000000000000000000000000000000000000000000000000000000000aa";
const std::string kPhraseUid = "0xphrasekeypair";
const std::string kPhraseAddress = "0x9858effd232b4033e47d90003d41ec34ecaeda94";
const std::string kKeyAddress = "0x6b00000000000000000000000000000000000aa1";

// The accounts the fake makes of a phrase (with an address per path asked) or a key.
void answerSecrets() {
  fake_backend::onExport("CreateAccountFromMnemonicAndDeriveAccountsForPaths",
                         [](const std::vector<std::string>& args) -> fake_backend::Reply {
                           const Json request = Json::parse(args.at(0));
                           const std::string phrase = request.value("mnemonicPhrase", "");
                           if (phrase == kNoAccountPhrase || phrase.empty())
                             return Json{{"error", "invalid mnemonic"}}.dump();
                           const bool profile = phrase == kProfilePhrase;
                           Json derived = Json::object();
                           for (const auto& path : request["paths"])
                             derived[path.get<std::string>()] = {{"publicKey", "0x04" + path.get<std::string>()},
                                                                 {"address", addressAt(path.get<std::string>())}};
                           return Json{{"id", ""}, {"privateKey", ""}, {"publicKey", "0x04phrase"},
                                       {"address", kPhraseAddress}, {"keyUid", profile ? kProfileUid : kPhraseUid},
                                       {"mnemonic", ""}, {"derived", derived}}
                               .dump();
                         });
  fake_backend::onExport("CreateAccountFromPrivateKey", [](const std::vector<std::string>& args) -> fake_backend::Reply {
    if (Json::parse(args.at(0)).value("privateKey", "") != kKey) return Json{{"error", "invalid private key"}}.dump();
    return Json{{"id", ""}, {"privateKey", kKey}, {"publicKey", "0x04key"}, {"address", kKeyAddress},
                {"keyUid", "0xkeykeypair"}, {"mnemonic", ""}, {"derived", Json::object()}}
        .dump();
  });
  // The backend's first path of a keypair it does not know.
  fake_backend::onRpc("accounts_resolveSuggestedPathForKeypair", [](const std::string& request) -> fake_backend::Reply {
    const Json parsed = Json::parse(request);
    const bool known = parsed["params"][0] == kProfileUid;
    return Json{{"jsonrpc", "2.0"}, {"id", parsed.value("id", 0)},
                {"result", known ? kSecondPath : std::string("m/44'/60'/0'/0/0")}}
        .dump();
  });
}

class AddAccountKeypairTest : public AddAccountStoreTest {
 protected:
  void SetUp() override {
    AddAccountStoreTest::SetUp();
    answerSecrets();
  }
  void expectNoSecretLogged() {
    for (const std::string& secret : {kPhrase, kKey, std::string("pw"), hashPassword("pw")})
      EXPECT_EQ(console().find(secret), std::string::npos) << secret;
  }
};

// The account of a keypair the wallet has is no phrase to import; an unknown keypair's
// is. The words are not checked: a phrase that makes no account (no key UID) matches
// no keypair of the wallet either.
TEST_F(AddAccountKeypairTest, APhraseIsValidOnlyForAKeypairTheWalletLacks) {
  open();
  EXPECT_TRUE(popup().validSeedPhrase(QString::fromStdString(kPhrase)));
  EXPECT_FALSE(popup().validSeedPhrase(QString::fromStdString(kProfilePhrase)));
  EXPECT_TRUE(popup().validSeedPhrase(QString::fromStdString(kNoAccountPhrase)));
  EXPECT_TRUE(popup().validSeedPhrase(""));
  // Checking keeps the phrase entered.
  popup().changeSeedPhrase(QString::fromStdString(kPhrase));
  popup().validSeedPhrase(QString::fromStdString(kProfilePhrase));
  EXPECT_EQ(popup().getSeedPhrase().toStdString(), kPhrase);
  popup().changeSeedPhrase("");
  EXPECT_EQ(popup().getSeedPhrase().toStdString(), kPhrase);
  expectNoSecretLogged();
}

TEST_F(AddAccountKeypairTest, AnImportedPhraseBecomesAKeypairWithItsFirstAccount) {
  open();
  popup().changeSeedPhrase(QString::fromStdString(kPhrase));
  popup().setNewKeyPairName("Imported");
  section->addAccountModule()->buildNewSeedPhraseKeypairAndAddItToOrigin();
  EXPECT_EQ(selectedKeyUid(), kPhraseUid);
  EXPECT_EQ(popup().selectedOrigin().getPairType(), shared_models::SeedImport);
  EXPECT_EQ(popup().selectedOrigin().getName(), "Imported");
  EXPECT_EQ(popup().selectedOrigin().getDerivedFrom().toStdString(), kPhraseAddress);
  // It only becomes the selected origin: the origins offered stay as they were.
  EXPECT_EQ(popup().originModel().findItemByKeyUid(QString::fromStdString(kPhraseUid)), nullptr);
  EXPECT_EQ(popup().getDerivationPath(), "m/44'/60'/0'/0/0");
  // Its first address comes once the password is given, and is stored with it.
  EXPECT_TRUE(popup().selectedDerivedAddress().getAddress().isEmpty());
  fake_backend::script("accounts_addKeypairViaSeedPhrase", "null");
  confirmWith("pw");
  ASSERT_TRUE(runEventsUntil([&] { return destroyed->count() == 1; })) << popup().getStoreError().toStdString();
  const auto added = fake_backend::requests("accounts_addKeypairViaSeedPhrase");
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(params(added[0]).dump(),
            Json::array({kPhrase, hashPassword("pw"), "Imported", "",
                         Json{{"name", "Account 2"}, {"path", "m/44'/60'/0'/0/0"}, {"emoji", ""}, {"colorId", "sky"}}})
                .dump());
  EXPECT_TRUE(fake_backend::requests("accounts_addAccount").empty());
  expectNoSecretLogged();
}

// Which origins derive their address as soon as they are chosen: the profile's password,
// once given, opens every keypair that is not on a card, the wallet's own and one
// entered here alike; before it, a keypair entered here waits for it as the profile's
// does. A derivation starting shows as the activity flag being lowered.
TEST_F(AddAccountKeypairTest, TheProfilesPasswordOpensTheOtherKeypairs) {
  makeSection();
  answerEveryPath();
  section->view()->runAddAccountPopup(false);
  QSignalSpy scanning(&popup(), &add_account::View::scanningForActivityChanged);
  popup().changeSeedPhrase(QString::fromStdString(kPhrase));
  popup().setNewKeyPairName("Imported");
  section->addAccountModule()->buildNewSeedPhraseKeypairAndAddItToOrigin();
  EXPECT_EQ(scanning.count(), 0) << "derived before the password";
  EXPECT_FALSE(popup().getActionAuthenticated());

  popup().changeSelectedOrigin(QString::fromStdString(kProfileUid));
  popup().authenticateForEditingDerivationPath();
  popup().authenticationCompleted("pw", "", "");
  ASSERT_TRUE(runEventsUntil([&] { return !popup().selectedDerivedAddress().getAddress().isEmpty(); }));
  struct Case {
    const char* origin;
    std::function<void()> choose;
  } cases[] = {
      {"the wallet's seed keypair", [&] { popup().changeSelectedOrigin(QString::fromStdString(kSeedUid)); }},
      {"a keypair entered here", [&] { section->addAccountModule()->buildNewSeedPhraseKeypairAndAddItToOrigin(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.origin);
    scanning.clear();
    c.choose();
    EXPECT_GE(scanning.count(), 1) << "not derived at once";
    EXPECT_TRUE(popup().getActionAuthenticated());
    ASSERT_TRUE(runEventsUntil([&] { return popup().selectedDerivedAddress().getAddress().toStdString() == addressAt("/0"); }))
        << popup().selectedDerivedAddress().getAddress().toStdString();
  }
  EXPECT_EQ(params(fake_backend::requests("wallet_getDerivedAddresses").back())[0], hashPassword("pw"));
  expectNoSecretLogged();
}

// The answer of a phrase's derivation is told apart from the wallet's in the log: a
// failed one names the phrase's road. An answer of no derivation the popup asked (one
// naming none) that arrives while the profile keypair's derivation runs is dropped
// without a word, and the profile keypair's own answer still gives its address; it
// used to be logged as an answer for another origin, and stopped the popup waiting.
TEST_F(AddAccountKeypairTest, APhrasesDerivationAnswerIsLoggedAsSuch) {
  open();
  answerEveryPath();
  popup().authenticateForEditingDerivationPath();
  popup().authenticationCompleted("pw", "", "");
  ASSERT_TRUE(runEventsUntil([&] { return !popup().selectedDerivedAddress().getAddress().isEmpty(); }));
  popup().changeSeedPhrase(QString::fromStdString(kPhrase));
  const std::string phraseFailure = "fetching derived addresses from not imported mnemonic error";
  // The backend's answer to the derivation is no account at all.
  fake_backend::scriptExportOnce("CreateAccountFromMnemonicAndDeriveAccountsForPaths", "no such phrase");
  clearConsole();
  section->addAccountModule()->buildNewSeedPhraseKeypairAndAddItToOrigin();
  ASSERT_TRUE(runEventsUntil([&] { return !consoleLinesWith(phraseFailure).empty(); })) << console();
  EXPECT_EQ(consoleLinesWith(phraseFailure).size(), 1u) << console();
  EXPECT_EQ(console().find("fetching derived addresses error"), std::string::npos) << console();

  popup().changeSelectedOrigin(QString::fromStdString(kProfileUid));
  popup().changeDerivationPath("m/44'/60'/0'/0/8");
  clearConsole();
  events->emitEvent(records::accounts::kDerivedAddressesFetchedEvent,
                    records::accounts::DerivedAddressesFromNotImportedMnemonicArgs{});
  EXPECT_TRUE(consoleLinesWith("received derived addresses").empty()) << console();
  ASSERT_TRUE(runEventsUntil([&] {
    return popup().selectedDerivedAddress().getAddress().toStdString() == addressAt("/8");
  })) << popup().selectedDerivedAddress().getAddress().toStdString();
  EXPECT_EQ(console().find("fetching derived addresses"), std::string::npos) << console();
}

// A store the backend refuses is logged by the operation that failed, and the popup's
// own line names the selected derived address (none for a new private key's account).
// The backend judges an address the wallet holds already.
TEST_F(AddAccountKeypairTest, ARefusedStoreIsLoggedByItsOperation) {
  open();
  answerEveryPath();
  answerAddressDetails();
  fake_backend::scriptError("accounts_addAccount", -32000, "account already exists");
  fake_backend::scriptError("accounts_addKeypairViaSeedPhrase", -32000, "locked");
  fake_backend::scriptError("accounts_addKeypairViaPrivateKey", -32000, "locked");
  struct Case {
    const char* name;
    std::function<void()> choose;
    const char* controllerLine;
    const char* moduleLine;
    std::string address;
  } cases[] = {
      {"the profile keypair's account at an address the wallet holds",
       [&] { popup().changeDerivationPath("m/44'/60'/0'/0/3"); }, "adding wallet account failed",
       "failed to store account", addressAt("/3")},
      {"a new phrase's keypair",
       [&] {
         popup().changeSeedPhrase(QString::fromStdString(kPhrase));
         section->addAccountModule()->buildNewSeedPhraseKeypairAndAddItToOrigin();
         ASSERT_TRUE(runEventsUntil([&] { return !popup().selectedDerivedAddress().getAddress().isEmpty(); }));
       },
       "adding new keypair from seed phrase failed", "failed to store new seed phrase account", addressAt("/0")},
      {"a new private key's keypair",
       [&] {
         popup().changePrivateKey(QString::fromStdString(kKey));
         section->addAccountModule()->buildNewPrivateKeyKeypairAndAddItToOrigin();
       },
       "adding new keypair from private key failed", "failed to store new private key account", ""},
  };
  bool authenticated = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.choose();
    clearConsole();
    if (authenticated) {
      popup().onPrimaryActionClicked();
    } else {
      confirmWith("pw");
      authenticated = true;
    }
    ASSERT_TRUE(runEventsUntil([&] { return !popup().getDisablePopup() && !consoleLinesWith(c.moduleLine).empty(); }))
        << console();
    EXPECT_EQ(consoleLinesWith(c.controllerLine).size(), 1u) << console();
    const auto moduleLines = consoleLinesWith(c.moduleLine);
    ASSERT_EQ(moduleLines.size(), 1u) << console();
    EXPECT_NE(moduleLines[0].find("address=" + c.address), std::string::npos) << moduleLines[0];
    EXPECT_FALSE(popup().getStoreError().isEmpty());
    EXPECT_EQ(destroyed->count(), 0);
  }
  EXPECT_EQ(fake_backend::requests("accounts_addAccount").size(), 1u);
  expectNoSecretLogged();
}

TEST_F(AddAccountKeypairTest, AnImportedPrivateKeyBecomesAKeypairAtPathM) {
  open();
  // The key is taken as typed: the form trims it before.
  for (const std::string& text : {std::string("0xnot a key"), " " + kKey}) {
    popup().changePrivateKey(QString::fromStdString(text));
    EXPECT_TRUE(popup().privateKeyAccAddress().getAddress().isEmpty()) << text;
  }
  popup().changePrivateKey(QString::fromStdString(kKey));
  EXPECT_EQ(popup().privateKeyAccAddress().getAddress().toStdString(), kKeyAddress);
  popup().setNewKeyPairName("Key");
  section->addAccountModule()->buildNewPrivateKeyKeypairAndAddItToOrigin();
  EXPECT_EQ(popup().selectedOrigin().getPairType(), shared_models::PrivateKeyImport);
  // The backend suggests a path for the new keypair too; its account goes to "m".
  EXPECT_EQ(popup().getDerivationPath(), "m/44'/60'/0'/0/0");
  EXPECT_EQ(popup().privateKeyAccAddress().getAddress().toStdString(), kKeyAddress);
  EXPECT_TRUE(popup().privateKeyAccAddress().getPath().isEmpty());
  fake_backend::script("accounts_addKeypairViaPrivateKey", "null");
  confirmWith("pw");
  ASSERT_EQ(destroyed->count(), 1) << popup().getStoreError().toStdString();
  const auto added = fake_backend::requests("accounts_addKeypairViaPrivateKey");
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(params(added[0]).dump(),
            Json::array({kKey, hashPassword("pw"), "Key",
                         Json{{"name", "Account 2"}, {"path", "m"}, {"emoji", ""}, {"colorId", "sky"}}})
                .dump());
  expectNoSecretLogged();
}

// A new phrase comes from the backend; without one the popup closes.
TEST_F(AddAccountKeypairTest, ANewPhraseIsMadeOrThePopupCloses) {
  open();
  fake_backend::scriptExport("GetRandomMnemonic", kPhrase);
  ASSERT_TRUE(section->addAccountModule()->createNewMasterKey());
  EXPECT_EQ(popup().getSeedPhrase().toStdString(), kPhrase);
  fake_backend::scriptExport("GetRandomMnemonic", Json{{"error", "no entropy"}}.dump());
  EXPECT_FALSE(section->addAccountModule()->createNewMasterKey());
  EXPECT_EQ(destroyed->count(), 1);
  expectNoSecretLogged();
}

// A keypair whose extended public key the wallet holds derives on this thread and
// stores without a password or keystore file.
TEST_F(AddAccountStoreTest, AKeypairWithItsExtendedPublicKeyNeedsNoPassword) {
  fake_backend::scriptExport("DeriveAccountsPublicInfoFromExtendedPublicKeyForPaths",
                             Json{{"jsonrpc", "2.0"}, {"id", 0},
                                  {"result", {{"0/1", {{"publicKey", "0x04xp"}, {"address", kNewAddress}}}}}}
                                 .dump());
  makeSection("[" R"({"key-uid":")" + kProfileUid +
              R"(","name":"Ada","type":"profile","derived-from":"0xmaster","xpub":"xpub6Ada","accounts":[)" +
              account(kDefault, kProfileUid, "Account 1", 1, R"("wallet":true)") + "]}]");
  section->view()->runAddAccountPopup(false);
  EXPECT_EQ(popup().selectedDerivedAddress().getAddress().toStdString(), kNewAddress);
  EXPECT_EQ(fake_backend::calls("DeriveAccountsPublicInfoFromExtendedPublicKeyForPaths").at(0).args.at(0),
            R"({"extendedPublicKey":"xpub6Ada","paths":["0/1"]})");
  popup().setAccountName("Account 2");
  fake_backend::script("accounts_addAccount", "null");
  QSignalSpy asked(&popup(), &add_account::View::authenticationRequested);
  popup().onPrimaryActionClicked();
  EXPECT_EQ(asked.count(), 0);
  ASSERT_EQ(destroyed->count(), 1) << popup().getStoreError().toStdString();
  const Json sent = params(fake_backend::requests("accounts_addAccount").at(0));
  EXPECT_EQ(sent[0], "");
  EXPECT_EQ(sent[1]["address"], kNewAddress);
  EXPECT_EQ(sent[1]["path"], kSecondPath);
  EXPECT_TRUE(fake_backend::requests("wallet_getDerivedAddresses").empty());
}

// ---- the popup's steps ----

enum class Press { Back, Primary, Secondary, Tertiary, Quaternary };

class AddAccountStepsTest : public AddAccountKeypairTest {
 protected:
  void SetUp() override {
    AddAccountKeypairTest::SetUp();
    fake_backend::scriptExport("GetRandomMnemonic", kPhrase);
  }
  popup_state::StateWrapper& wrapper() { return popup().stateWrapper(); }
  // Presses the button and lets its queued action run.
  void press(Press button) {
    auto& w = wrapper();
    switch (button) {
      case Press::Back: w.doBackAction(); break;
      case Press::Primary: w.doPrimaryAction(); break;
      case Press::Secondary: w.doSecondaryAction(); break;
      case Press::Tertiary: w.doTertiaryAction(); break;
      case Press::Quaternary: w.doQuaternaryAction(); break;
    }
    QCoreApplication::sendPostedEvents();
  }
};

// Every way through the steps and back, from a fresh popup: the step it ends in,
// whether it offers back, and how many times the wrapper announced a change.
TEST_F(AddAccountStepsTest, TheStepsAndTheirBackChainsFollowTheButtons) {
  using P = Press;
  struct Case {
    std::vector<Press> presses;
    QString state;
    bool back;
    int changes;
  } cases[] = {
      {{}, "Main", false, 0},
      {{P::Back, P::Primary, P::Tertiary, P::Quaternary}, "Main", false, 0},
      {{P::Secondary}, "SelectMasterKey", true, 1},
      {{P::Secondary, P::Back}, "Main", false, 2},
      {{P::Secondary, P::Quaternary}, "SelectMasterKey", true, 1},
      {{P::Secondary, P::Primary}, "EnterSeedPhrase", true, 2},
      {{P::Secondary, P::Primary, P::Secondary, P::Tertiary}, "EnterSeedPhrase", true, 2},
      {{P::Secondary, P::Primary, P::Back}, "SelectMasterKey", true, 3},
      {{P::Secondary, P::Secondary}, "EnterPrivateKey", true, 2},
      {{P::Secondary, P::Tertiary}, "ConfirmAddingNewMasterKey", true, 2},
      {{P::Secondary, P::Tertiary, P::Primary}, "DisplaySeedPhrase", true, 3},
      {{P::Secondary, P::Tertiary, P::Primary, P::Primary}, "EnterSeedPhraseWord1", true, 4},
      {{P::Secondary, P::Tertiary, P::Primary, P::Primary, P::Primary}, "EnterSeedPhraseWord2", true, 5},
      {{P::Secondary, P::Tertiary, P::Primary, P::Primary, P::Primary, P::Primary}, "ConfirmSeedPhraseBackup", true, 6},
      {{P::Secondary, P::Tertiary, P::Primary, P::Primary, P::Primary, P::Primary, P::Primary}, "EnterKeypairName",
       true, 7},
      {{P::Secondary, P::Tertiary, P::Primary, P::Primary, P::Primary, P::Primary, P::Primary, P::Primary}, "Main",
       false, 8},
      {{P::Secondary, P::Tertiary, P::Primary, P::Back}, "ConfirmAddingNewMasterKey", true, 4},
      {{P::Secondary, P::Secondary, P::Primary}, "Main", false, 3},
      {{P::Secondary, P::Primary, P::Primary}, "Main", false, 3},
  };
  open();
  for (const auto& c : cases) {
    section->view()->runAddAccountPopup(false);
    SCOPED_TRACE(c.state.toStdString() + " after " + std::to_string(c.presses.size()) + " presses");
    QSignalSpy changed(&wrapper(), &popup_state::StateWrapper::stateWrapperChanged);
    for (Press p : c.presses) press(p);
    EXPECT_EQ(wrapper().getStateType(), c.state);
    EXPECT_EQ(wrapper().getDisplayBackButton(), c.back);
    EXPECT_EQ(changed.count(), c.changes);
  }
}

// Back returns the very step that was left; a button press only queues its action.
TEST_F(AddAccountStepsTest, BackReturnsTheStepLeftAndAPressOnlyQueues) {
  open();
  const auto main = popup().currentState();
  press(Press::Secondary);
  const auto select = popup().currentState();
  ASSERT_NE(select, main);
  EXPECT_EQ(select->backState(), main);
  press(Press::Tertiary);
  press(Press::Back);
  EXPECT_EQ(popup().currentState(), select);
  press(Press::Back);
  EXPECT_EQ(popup().currentState(), main);
  wrapper().doSecondaryAction();
  EXPECT_EQ(popup().currentState(), main);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(wrapper().getStateType(), "SelectMasterKey");
}

// Confirming the new-phrase step again, after going back, makes another phrase.
TEST_F(AddAccountStepsTest, ConfirmingANewPhraseAgainMakesAnother) {
  open();
  press(Press::Secondary);
  press(Press::Tertiary);
  press(Press::Primary);
  const QString first = popup().getSeedPhrase();
  EXPECT_EQ(first.toStdString(), kPhrase);
  const std::string second = "legal winner thank year wave sausage worth useful legal winner thank yellow";
  fake_backend::scriptExport("GetRandomMnemonic", second);
  press(Press::Back);
  press(Press::Primary);
  EXPECT_EQ(wrapper().getStateType(), "DisplaySeedPhrase");
  EXPECT_EQ(popup().getSeedPhrase().toStdString(), second);
  // Without a phrase the popup closes and no step is set into it.
  fake_backend::scriptExport("GetRandomMnemonic", Json{{"error", "no entropy"}}.dump());
  press(Press::Back);
  QPointer<add_account::View> view(&popup());
  QSignalSpy changed(&wrapper(), &popup_state::StateWrapper::stateWrapperChanged);
  view->stateWrapper().doPrimaryAction();
  QCoreApplication::sendPostedEvents(view.data());
  EXPECT_EQ(destroyed->count(), 1);
  EXPECT_EQ(changed.count(), 0);
}

// The new phrase's six steps end in Main with the named keypair, which the store
// sends with the phrase; cancel closes from any step.
TEST_F(AddAccountStepsTest, ANewPhraseWalksSixStepsToItsKeypair) {
  open();
  press(Press::Secondary);
  press(Press::Tertiary);
  for (int step = 0; step < 5; ++step) press(Press::Primary);
  ASSERT_EQ(wrapper().getStateType(), "EnterKeypairName");
  popup().setNewKeyPairName("Fresh");
  press(Press::Primary);
  ASSERT_EQ(wrapper().getStateType(), "Main");
  EXPECT_EQ(selectedKeyUid(), kPhraseUid);
  EXPECT_EQ(popup().selectedOrigin().getName(), "Fresh");
  QSignalSpy asked(&popup(), &add_account::View::authenticationRequested);
  press(Press::Primary);
  ASSERT_EQ(asked.count(), 1);
  EXPECT_EQ(wrapper().getStateType(), "Main");
  fake_backend::script("accounts_addKeypairViaSeedPhrase", "null");
  popup().authenticationCompleted("pw", "", "");
  ASSERT_TRUE(runEventsUntil([&] { return destroyed->count() == 1; }));
  const Json sent = params(fake_backend::requests("accounts_addKeypairViaSeedPhrase").at(0));
  EXPECT_EQ(sent[0], kPhrase);
  EXPECT_EQ(sent[2], "Fresh");
  expectNoSecretLogged();

  section->view()->runAddAccountPopup(false);
  press(Press::Secondary);
  press(Press::Primary);
  popup().stateWrapper().doCancelAction();
  QCoreApplication::sendPostedEvents(&popup());
  EXPECT_EQ(destroyed->count(), 2);
}

}  // namespace
