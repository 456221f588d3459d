// The wallet section's keypair import popup: the popup asks to be closed from inside
// its own slots (a cancel, a done import), so the section forgets it at once but
// deletes it only once that slot has returned, and it is gone after the event loop ran.
#include <QPointer>
#include <QSignalSpy>

#include "core/utils/keccak.h"
#include "modules/keypair_import/module.h"
#include "modules/keypair_import/view.h"
#include "modules/main_module/io_interface.h"
#include "modules/wallet_section/module.h"
#include "modules/wallet_section/sub_module_factory.h"
#include "modules/wallet_section/view.h"
#include "services/accounts/service.h"
#include "services/global/process_objects.h"
#include "services/global/qml_engine.h"
#include "services/global/user_profile.h"
#include "tests/services/wallet_account/wallet_account_fixture.h"

namespace {

using namespace wallet_account_test;

const std::string kLackingPhrase = "recovery words of the keypair this device lacks";

class MainModuleStub : public main_module::AccessInterface {
 public:
  void walletSectionDidLoad() override {}
};

class KeypairImportPopupTest : public WalletAccountTest {
 protected:
  void SetUp() override {
    WalletAccountTest::SetUp();
    fake_backend::script("accounts_getKeypairs", transferKeypairsJson());
    global::getUserProfile()->setFixedData("Ada", QString::fromStdString(kProfileUid), "0x04", false, true);
    // The lacking keypair's phrase makes its account; any other phrase none the wallet knows.
    fake_backend::onExport("CreateAccountFromMnemonicAndDeriveAccountsForPaths", [](const std::vector<std::string>& args) {
      const bool own = Json::parse(args.at(0)).value("mnemonicPhrase", "") == kLackingPhrase;
      return Json{{"id", ""}, {"privateKey", ""}, {"publicKey", "0x04"}, {"address", own ? kLacking : "0x01"},
                  {"keyUid", own ? kLackingUid : "0xunknown"}, {"mnemonic", ""}, {"derived", Json::object()}}
          .dump();
    });
    fake_backend::script("accounts_makeSeedPhraseKeypairFullyOperable", "null");
    records::settings::SettingsDto dto;
    dto.currency = "usd";
    settings->setSettings(std::move(dto));
    networks->fetchNetworks();
    service = std::make_shared<wallet_account::Service>(events, pool, settings, accounts, nullptr, networks, nullptr);
    start();

    wallet_section::Services s;
    s.events = events;
    s.walletAccount = service;
    s.settings = settings;
    s.network = networks;
    s.threadpool = pool;
    s.accounts = accounts;
    // The sub-modules the program makes; they stand in where a service is missing.
    section = std::make_unique<wallet_section::Module>(mainModule, s, wallet_section::defaultSubModules());
    section->load();
  }
  void TearDown() override {
    if (section) section->destroy();
    section.reset();
    global::destroyEngine();
    WalletAccountTest::TearDown();
  }
  // The popup as QML gets it from the section; none when the section holds none.
  keypair_import::View* popup() const {
    return qobject_cast<keypair_import::View*>(section->view()->getKeypairImportModule().value<QObject*>());
  }
  popup_state::StateWrapper& step() const {
    return *qobject_cast<popup_state::StateWrapper*>(popup()->getCurrentState().value<QObject*>());
  }

  MainModuleStub mainModule;
  std::shared_ptr<accounts::Service> accounts = std::make_shared<accounts::Service>(events, pool);
  std::unique_ptr<wallet_section::Module> section;
};

// However the popup closes itself, it is still there when the section forgets it (its
// slot is still running) and gone once the events ran.
TEST_F(KeypairImportPopupTest, AClosedPopupIsDeletedAfterItsOwnSlotReturns) {
  struct Route {
    const char* name;
    // Closes the popup from inside one of its slots, as QML calls them.
    std::function<void()> close;
  };
  const Route routes[] = {
      {"cancel",
       [this] {
         // The button's action reaches the popup's slot on a later pass of the loop.
         step().doCancelAction();
       }},
      {"a done import by the keypair's own phrase",
       [this] {
         QSignalSpy asked(popup(), &keypair_import::View::authenticationRequested);
         step().doSecondaryAction();
         ASSERT_TRUE(runEventsUntil([&] { return step().getStateType() == "ImportSeedPhrase"; }));
         popup()->changeSeedPhrase(QString::fromStdString(kLackingPhrase));
         step().doPrimaryAction();
         ASSERT_TRUE(runEventsUntil([&] { return asked.count() == 1; }));
         popup()->authenticationCompleted("ada-login-pass", "", QString::fromStdString(kProfileUid));
       }},
  };
  section->setFilterAddress(QString::fromStdString(kLacking));
  for (const Route& route : routes) {
    SCOPED_TRACE(route.name);
    QSignalSpy shown(section->view(), &wallet_section::View::displayKeypairImportPopup);
    QSignalSpy destroyed(section->view(), &wallet_section::View::destroyKeypairImportPopup);
    section->view()->runKeypairImportPopup();
    ASSERT_EQ(shown.count(), 1);
    ASSERT_NE(popup(), nullptr);
    ASSERT_EQ(step().getStateType(), "SelectImportMethod");
    QPointer<keypair_import::View> view(popup());

    // What the section holds, and whether the popup still lives, at the moment the
    // section tells QML that the popup is gone: inside the popup's own slot.
    int forgotten = 0;
    bool aliveWhenForgotten = false;
    const auto watch = QObject::connect(section->view(), &wallet_section::View::keypairImportModuleChanged, [&] {
      ++forgotten;
      aliveWhenForgotten = !view.isNull();
      EXPECT_EQ(section->keypairImportModule(), nullptr);
    });
    ASSERT_NO_FATAL_FAILURE(route.close());
    ASSERT_TRUE(runEventsUntil([&] { return destroyed.count() == 1; }));
    EXPECT_EQ(forgotten, 1);
    EXPECT_TRUE(aliveWhenForgotten) << "the popup was deleted while its own slot ran";
    EXPECT_FALSE(section->view()->getKeypairImportModule().isValid());
    ASSERT_TRUE(runEventsUntil([&] { return view.isNull(); })) << "the closed popup is never deleted";
    QObject::disconnect(watch);
    EXPECT_EQ(destroyed.count(), 1);
  }
  EXPECT_EQ(fake_backend::requests("accounts_makeSeedPhraseKeypairFullyOperable").size(), 1u);
  EXPECT_EQ(console().find(kLackingPhrase), std::string::npos);
}

// Opening the popup while one is held puts the new module in its place: QML is told of
// the new module and shown it, never told to close, and the old module is released
// once the opening has returned.
TEST_F(KeypairImportPopupTest, OpeningItAgainReplacesTheHeldPopupWithoutClosingIt) {
  section->setFilterAddress(QString::fromStdString(kLacking));
  section->view()->runKeypairImportPopup();
  ASSERT_NE(popup(), nullptr);
  QPointer<keypair_import::View> first(popup());

  QSignalSpy shown(section->view(), &wallet_section::View::displayKeypairImportPopup);
  QSignalSpy destroyed(section->view(), &wallet_section::View::destroyKeypairImportPopup);
  QSignalSpy changed(section->view(), &wallet_section::View::keypairImportModuleChanged);
  section->view()->runKeypairImportPopup();
  ASSERT_NE(popup(), nullptr);
  EXPECT_NE(popup(), first.data());
  EXPECT_EQ(step().getStateType(), "SelectImportMethod");
  EXPECT_EQ(shown.count(), 1);
  EXPECT_EQ(changed.count(), 1);
  ASSERT_TRUE(runEventsUntil([&] { return first.isNull(); })) << "the replaced popup is never released";
  EXPECT_EQ(destroyed.count(), 0);
  EXPECT_NE(popup(), nullptr);
}

}  // namespace
