// The wallet section's add and edit account popup over the wallet account service on
// the fake backend: the origins offered for adding, with one keypair or several, the
// preselected origin, and what editing a watch-only, private-key or seed account
// shows; a second run discards the first popup. Then the way to a stored account:
// the suggested path, the password, the derived address and the store, and what a
// refusal on the way leaves (the popup open with the error, nothing stored).
#include <QPointer>
#include <QSignalSpy>

#include "core/utils/ascii_case.h"
#include "core/utils/keccak.h"
#include "modules/main_module/io_interface.h"
#include "modules/wallet_section/add_account_popup/module.h"
#include "modules/wallet_section/add_account_popup/view.h"
#include "modules/wallet_section/module.h"
#include "modules/wallet_section/sub_module_factory.h"
#include "modules/wallet_section/view.h"
#include "services/global/qml_engine.h"
#include "tests/services/wallet_account/wallet_account_fixture.h"

namespace {

using namespace wallet_account_test;

class MainModuleStub : public main_module::AccessInterface {
 public:
  void walletSectionDidLoad() override {}
};

std::string onlyProfileKeypair() {
  return "[" R"({"key-uid":")" + kProfileUid +
         R"(","name":"Ada","type":"profile","derived-from":"0xmaster","accounts":[)" +
         account(kChat, kProfileUid, "Chat", 0, R"("chat":true)") + "," +
         account(kDefault, kProfileUid, "Account 1", 1, R"("wallet":true,"emoji":"🐼","colorId":"sky")") + "]}]";
}

class AddAccountPopupTest : public WalletAccountTest {
 protected:
  void SetUp() override { WalletAccountTest::SetUp(); }
  void TearDown() override {
    if (section) section->destroy();
    section.reset();
    global::destroyEngine();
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
    section = std::make_unique<wallet_section::Module>(mainModule, s, wallet_section::defaultSubModules());
    section->load();
    shown = std::make_unique<QSignalSpy>(section->view(), &wallet_section::View::displayAddAccountPopup);
    destroyed = std::make_unique<QSignalSpy>(section->view(), &wallet_section::View::destroyAddAccountPopup);
  }
  add_account::View& popup() const {
    auto* view = qobject_cast<add_account::View*>(section->view()->getAddAccountModule().value<QObject*>());
    EXPECT_NE(view, nullptr);
    return *view;
  }
  static std::vector<std::string> keyUids(const std::vector<add_account::OriginItem>& items) {
    std::vector<std::string> out;
    for (const auto& item : items) out.push_back(item.keyUid);
    return out;
  }

  MainModuleStub mainModule;
  std::unique_ptr<wallet_section::Module> section;
  std::unique_ptr<QSignalSpy> shown;
  std::unique_ptr<QSignalSpy> destroyed;
};

TEST_F(AddAccountPopupTest, AddingWithOnlyTheProfileKeypairOffersNoExistingLabel) {
  makeSection(onlyProfileKeypair());
  EXPECT_FALSE(section->view()->getAddAccountModule().isValid());
  section->view()->runAddAccountPopup(false);
  EXPECT_EQ(shown->count(), 1);
  EXPECT_EQ(keyUids(popup().originItems()),
            (std::vector<std::string>{kProfileUid, "LABEL-IMPORT-NEW", "LABEL-OPTION-ADD-NEW-MASTER-KEY",
                                      "LABEL-OPTION-ADD-WATCH-ONLY-ACC"}));
  EXPECT_FALSE(popup().getEditMode());
  EXPECT_FALSE(popup().getDisablePopup());
  EXPECT_EQ(popup().stateWrapper().getStateType(), "Main");
  ASSERT_TRUE(popup().selectedOrigin());
  EXPECT_EQ(popup().selectedOrigin()->keyUid, kProfileUid);
  const auto& options = popup().originItems();
  EXPECT_EQ(options[2].icon, "objects");
  EXPECT_EQ(options[3].name, "LABEL-NEW-WATCH-ONLY-ACCOUNT");
  EXPECT_EQ(options[3].icon, "show");
  EXPECT_EQ(options[3].pairType, add_account::Unset);
}

// The fixture's profile, seed and private-key keypairs: the private-key one is never
// offered for adding.
TEST_F(AddAccountPopupTest, AddingWithSeveralKeypairsLabelsTheExistingOnesAndPreselects) {
  makeSection();
  for (bool watchOnly : {false, true}) {
    SCOPED_TRACE(watchOnly);
    section->view()->runAddAccountPopup(watchOnly);
    EXPECT_EQ(keyUids(popup().originItems()),
              (std::vector<std::string>{kProfileUid, "LABEL-EXISTING", kSeedUid, "LABEL-IMPORT-NEW",
                                        "LABEL-OPTION-ADD-NEW-MASTER-KEY", "LABEL-OPTION-ADD-WATCH-ONLY-ACC"}));
    ASSERT_TRUE(popup().selectedOrigin());
    EXPECT_EQ(popup().selectedOrigin()->keyUid, watchOnly ? "LABEL-OPTION-ADD-WATCH-ONLY-ACC" : kProfileUid);
  }
  // The second run discarded the first popup once, before it was made.
  EXPECT_EQ(destroyed->count(), 1);
  EXPECT_EQ(shown->count(), 2);
}

TEST_F(AddAccountPopupTest, EditingAWatchOnlyAccountSelectsTheWatchOption) {
  makeSection();
  section->view()->runEditAccountPopup(QString::fromStdString(kWatch));
  EXPECT_EQ(shown->count(), 1);
  EXPECT_TRUE(popup().getEditMode());
  EXPECT_TRUE(popup().originItems().empty());
  ASSERT_TRUE(popup().selectedOrigin());
  EXPECT_EQ(popup().selectedOrigin()->keyUid, "LABEL-OPTION-ADD-WATCH-ONLY-ACC");
  EXPECT_EQ(popup().selectedOrigin()->name, "LABEL-WATCH-ONLY-ACCOUNT");
  EXPECT_EQ(popup().selectedOrigin()->icon, "show");
  ASSERT_TRUE(popup().watchOnlyAccAddress());
  EXPECT_EQ(popup().watchOnlyAccAddress()->address, kWatch);
  EXPECT_TRUE(popup().watchOnlyAccAddress()->alreadyCreated);
  EXPECT_TRUE(popup().watchOnlyAccAddress()->detailsLoaded);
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
    EXPECT_EQ(keyUids(popup().originItems()), expected);
    ASSERT_TRUE(popup().selectedOrigin());
    EXPECT_EQ(popup().selectedOrigin()->keyUid, c.keyUid);
    EXPECT_EQ(bool(popup().privateKeyAccAddress()), c.privateKey);
    EXPECT_EQ(bool(popup().selectedDerivedAddress()), !c.privateKey);
    const auto& derived = c.privateKey ? popup().privateKeyAccAddress() : popup().selectedDerivedAddress();
    ASSERT_TRUE(derived);
    EXPECT_TRUE(equalsIgnoringAsciiCase(derived->address, c.address));
    EXPECT_EQ(popup().getDerivationPath().toStdString(), derived->path);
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
  }
  void open(bool watchOnly = false) {
    makeSection(onlyProfileKeypair());
    section->view()->runAddAccountPopup(watchOnly);
    ASSERT_EQ(shown->count(), 1);
    popup().changeAccountName("Account 2");
    popup().changeSelectedColorId("sky");
  }
  // Confirms with the password, as the popup's dialog answers the request.
  void confirmWith(const QString& password) {
    QSignalSpy asked(&popup(), &add_account::View::authenticationRequested);
    popup().finalAction();
    ASSERT_EQ(asked.count(), 1);
    popup().submitPassword(password);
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
  confirmWith("wrong");
  ASSERT_TRUE(runEventsUntil([&] { return !popup().getStoreError().isEmpty(); }));
  EXPECT_NE(popup().getStoreError().indexOf("invalid password"), -1) << popup().getStoreError().toStdString();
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
  EXPECT_EQ(popup().getSelectedAddress().toStdString(), kNewAddress);
  EXPECT_EQ(fake_backend::requests("accounts_addAccount").size(), 1u);
}

// Only "0x" and 40 hexadecimal digits are watched; any other text sends nothing.
TEST_F(AddAccountStoreTest, AWatchOnlyAddressIsStoredOnlyAsAnAddress) {
  open(true);
  fake_backend::script("accounts_addAccount", "null");
  for (const char* text : {"", "0x123", "hello", "0x0e0e00000000000000000000000000000000000g",
                           "0e0e000000000000000000000000000000000000aa", "0x0e0e0000000000000000000000000000000000011"}) {
    SCOPED_TRACE(text);
    popup().changeWatchOnlyAccountAddress(text);
    popup().finalAction();
    EXPECT_FALSE(popup().getStoreError().isEmpty());
    EXPECT_FALSE(popup().getDisablePopup());
  }
  EXPECT_TRUE(fake_backend::requests("accounts_addAccount").empty());
  EXPECT_EQ(destroyed->count(), 0);
  popup().changeWatchOnlyAccountAddress(QString::fromStdString(" " + kNewAddress + " "));
  popup().finalAction();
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
  popup().finalAction();
  EXPECT_EQ(destroyed->count(), 1);
  EXPECT_FALSE(section->view()->getAddAccountModule().isValid());
  EXPECT_FALSE(view.isNull());
  ASSERT_TRUE(runEventsUntil([&] { return view.isNull(); }));
}

}  // namespace
