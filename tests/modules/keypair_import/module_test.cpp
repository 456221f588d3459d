// The keypair import popup's module over the wallet account and devices services on the
// fake backend: the step each option opens in and where each button leads from every
// step, pressed as the popup's buttons press them; an import by connection string
// opened directly covers every keypair that may come, whichever keypair it names; the
// last recovery phrase or private key entered goes to the backend as it is, and the
// keypair of its account becomes fully operable; a done import closes the popup once,
// a refused one keeps it open and tells the popup why; an unknown keypair shows no
// popup.
#include "tests/services/wallet_account/wallet_account_fixture.h"

#include <QMetaMethod>
#include <QSignalSpy>
#include <QVariant>

#include "core/utils/keccak.h"
#include "modules/keypair_import/module.h"
#include "modules/keypair_import/view.h"
#include "records/wallet/wallet_event_args.h"
#include "services/accounts/service.h"
#include "services/devices/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"

namespace {

using namespace wallet_account_test;
using keypair_import::ImportOption;

// The secrets the fake's accounts come from: the recovery phrase of the seed keypair
// whose keys this device lacks and the private key of the key keypair it lacks, and
// the phrase and key of two other keypairs the wallet knows.
const std::string kLackingPhrase = "recovery words of the keypair this device lacks";
const std::string kSeedPhrase = "recovery words of the seed keypair";
const std::string kOtherLackingKey = "0x00000000000000000000000000000000000000000000000000000000000000a2";
const std::string kKeyKeypairKey = "0x00000000000000000000000000000000000000000000000000000000000000b3";
const std::string kPassword = "ada-login-pass";
constexpr const char* kSeedMethod = "accounts_makeSeedPhraseKeypairFullyOperable";
constexpr const char* kKeyMethod = "accounts_makePrivateKeyKeypairFullyOperable";

// The account the accounts service reads for a secret: the keypair it belongs to, or
// one the wallet does not know.
std::string generatedFrom(const std::string& secret) {
  std::string keyUid = "0xunknown";
  std::string address = "0x0000000000000000000000000000000000000bad";
  if (secret == kLackingPhrase) keyUid = kLackingUid, address = kLacking;
  if (secret == kSeedPhrase) keyUid = kSeedUid, address = kSeedA;
  if (secret == kOtherLackingKey) keyUid = kOtherLackingUid, address = kOtherLacking;
  if (secret == kKeyKeypairKey) keyUid = kKeyUid, address = kImported;
  return Json{{"id", ""}, {"privateKey", ""}, {"publicKey", "0x04" + keyUid}, {"address", address},
              {"keyUid", keyUid}, {"mnemonic", ""}, {"derived", Json::object()}}
      .dump();
}

class OwnerLog : public keypair_import::Owner {
 public:
  void onKeypairImportModuleLoaded() override { ++loaded; }
  void destroyKeypairImportPopup() override { ++destroyed; }
  int loaded = 0;
  int destroyed = 0;
};

class KeypairImportModuleTest : public WalletAccountTest {
 protected:
  void SetUp() override {
    WalletAccountTest::SetUp();
    fake_backend::script("accounts_getKeypairs", transferKeypairsJson());
    global::getUserProfile()->setFixedData("Ada", QString::fromStdString(kProfileUid), "0x04", false, true);
    fake_backend::scriptExport("InputConnectionStringForImportingKeypairsKeystores", R"({"error":""})");
    fake_backend::onExport("CreateAccountFromMnemonicAndDeriveAccountsForPaths", [](const std::vector<std::string>& args) {
      return generatedFrom(Json::parse(args.at(0)).value("mnemonicPhrase", ""));
    });
    fake_backend::onExport("CreateAccountFromPrivateKey", [](const std::vector<std::string>& args) {
      return generatedFrom(Json::parse(args.at(0)).value("privateKey", ""));
    });
    fake_backend::script(kSeedMethod, "null");
    fake_backend::script(kKeyMethod, "null");
    // A known address: the details of an entered key's account need no worker.
    fake_backend::script("wallet_addressExists", "true");
    // The wallet account service checks a secret against the keypair by the accounts
    // service, and the devices service transfers through this wallet account service.
    service = std::make_shared<wallet_account::Service>(events, pool, settings, accounts, nullptr, networks, nullptr);
    devicesService = std::make_shared<devices::Service>(events, pool, settings, nullptr, service);
    start();
  }
  void TearDown() override {
    if (module) module->destroy();
    module.reset();
    devicesService->destroy();
    WalletAccountTest::TearDown();
  }
  void open(const std::string& keyUid, keypair_import::ImportOption option, bool withDevices = true) {
    module = std::make_unique<keypair_import::Module>(owner, events, accounts, service,
                                                      withDevices ? devicesService : nullptr, "wallet-section-module");
    module->load(QString::fromStdString(keyUid), option);
  }
  keypair_import::View& view() const { return *qobject_cast<keypair_import::View*>(module->getModuleAsVariant().value<QObject*>()); }
  static std::vector<Json> imports() {
    std::vector<Json> out;
    for (const auto& call : fake_backend::calls("InputConnectionStringForImportingKeypairsKeystores"))
      out.push_back(Json::parse(call.args.at(1))["receiverConfig"]["keypairsToImport"]);
    return out;
  }

  // A popup of its own, with the owner's counts from zero.
  void reopen(const std::string& keyUid, ImportOption option) {
    if (module) module->destroy();
    module.reset();
    owner = OwnerLog();
    open(keyUid, option);
  }
  popup_state::StateWrapper& step() const {
    return *qobject_cast<popup_state::StateWrapper*>(view().getCurrentState().value<QObject*>());
  }
  std::string stepType() const { return step().getStateType().toStdString(); }

  enum class Press { Back, Primary, Secondary, Cancel };
  // Presses a button as the popup does, through the current step, and waits until the
  // module has run the action: the action's line is written when it starts, within the
  // same queued call that does all of it.
  bool press(Press button) {
    const char* line = button == Press::Back        ? "ki_back_action"
                       : button == Press::Primary   ? "ki_primary_action"
                       : button == Press::Secondary ? "ki_secondary_action"
                                                    : "ki_cancel_action";
    const std::size_t before = consoleLinesWith(line).size();
    switch (button) {
      case Press::Back: step().doBackAction(); break;
      case Press::Primary: step().doPrimaryAction(); break;
      case Press::Secondary: step().doSecondaryAction(); break;
      case Press::Cancel: step().doCancelAction(); break;
    }
    return runEventsUntil([&] { return consoleLinesWith(line).size() > before; });
  }
  void expectNoSecretLogged() const {
    for (const std::string& secret :
         {kLackingPhrase, kSeedPhrase, kOtherLackingKey, kKeyKeypairKey, kPassword, hashPassword(kPassword)})
      EXPECT_EQ(console().find(secret), std::string::npos) << secret;
  }

  OwnerLog owner;
  std::shared_ptr<accounts::Service> accounts = std::make_shared<accounts::Service>(events, pool);
  std::shared_ptr<devices::Service> devicesService;
  std::unique_ptr<keypair_import::Module> module;
};

// The view's meta object in the order QML's tools know it: the popup's own import
// error comes after every other property, signal and slot.
TEST(KeypairImportView, ItsMembersKeepTheirOrder) {
  const QMetaObject& meta = keypair_import::View::staticMetaObject;
  QStringList properties;
  for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) properties << meta.property(i).name();
  EXPECT_EQ(properties.join(' ').toStdString(),
            "currentState selectedKeypair privateKeyAccAddress enteredPrivateKeyMatchTheKeypair keypairModel "
            "connectionString connectionStringError importError");
  QStringList signalNames;
  QStringList slotNames;
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
    const QMetaMethod method = meta.method(i);
    const QString text = QString::fromLatin1(method.typeName()) + " " + QString::fromLatin1(method.methodSignature());
    if (method.methodType() == QMetaMethod::Signal) signalNames << text;
    if (method.methodType() == QMetaMethod::Slot) slotNames << text;
  }
  EXPECT_EQ(signalNames.join('\n').toStdString(),
            QStringList({"void authenticationRequested(QString)", "void privateKeyAccAddressChanged()",
                         "void enteredPrivateKeyMatchTheKeypairChanged()", "void keypairModelChanged()",
                         "void connectionStringChanged()", "void connectionStringErrorChanged()",
                         "void importErrorChanged()"})
                .join('\n')
                .toStdString());
  EXPECT_EQ(slotNames.join('\n').toStdString(),
            QStringList({"void onBackActionClicked()",
                         "void onCancelActionClicked()",
                         "void onPrimaryActionClicked()",
                         "void onSecondaryActionClicked()",
                         "QVariant getCurrentState()",
                         "void authenticationCompleted(QString,QString,QString)",
                         "QVariant getSelectedKeypairAsVariant()",
                         "void setSelectedKeyPair(QString)",
                         "QVariant getPrivateKeyAccAddressVariant()",
                         "void changePrivateKey(QString)",
                         "void changeSeedPhrase(QString)",
                         "bool validSeedPhrase(QString)",
                         "bool getEnteredPrivateKeyMatchTheKeypair()",
                         "QVariant getKeypairModel()",
                         "QString getConnectionString()",
                         "void setConnectionString(QString)",
                         "QString getConnectionStringError()",
                         "void generateConnectionStringForExporting()",
                         "QString validateConnectionString(QString)",
                         "QString getImportError()"})
                .join('\n')
                .toStdString());
  const QMetaMethod setter = meta.method(meta.indexOfSlot("setConnectionString(QString)"));
  EXPECT_EQ(setter.parameterNames(), QList<QByteArray>{"connectionScreen"});
}

// Opened directly on the connection string, the import shows the name of the keypair
// it was opened for but selects none, so it asks for the keys of every keypair this
// device lacks. Each done import closes once.
TEST_F(KeypairImportModuleTest, AnImportOpenedDirectlyCoversEveryKeypairThatMayCome) {
  struct Case {
    std::string openedFor;
    const char* name;
  };
  const Case cases[] = {{kLackingUid, "Lacking"}, {"", ""}};
  int done = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.openedFor);
    open(c.openedFor, keypair_import::ImportOption::ImportQr);
    EXPECT_EQ(owner.loaded, done + 1);
    ASSERT_NE(module->getModuleAsVariant().value<QObject*>(), nullptr);
    EXPECT_TRUE(view().selectedKeypair().getKeyUid().isEmpty());
    EXPECT_EQ(view().selectedKeypair().getName().toStdString(), c.name);
    view().setConnectionString("vxp1:abc");
    view().authenticationCompleted("secret", "", "");
    ++done;
    // The transfer runs on a worker.
    ASSERT_TRUE(runEventsUntil([&] { return imports().size() == std::size_t(done); })) << imports().size();
    EXPECT_EQ(imports().back(), Json::array({kLackingUid, kOtherLackingUid}));
    EXPECT_EQ(owner.destroyed, done) << "a done import closes the popup once";
    EXPECT_TRUE(view().getImportError().isEmpty());
    const auto call = fake_backend::calls("InputConnectionStringForImportingKeypairsKeystores").back();
    EXPECT_EQ(Json::parse(call.args.at(1))["receiverConfig"]["password"], hashPassword("secret"));
    EXPECT_EQ(console().find("secret"), std::string::npos) << "the password is never logged";
    module->destroy();
    module.reset();
  }
}

// A refused import keeps the popup open and tells it why; an empty password sends
// nothing and says nothing.
TEST_F(KeypairImportModuleTest, ARefusedImportKeepsThePopupOpenWithTheReason) {
  open(kLackingUid, keypair_import::ImportOption::ImportQr, false);
  view().setConnectionString("vxp1:abc");
  view().authenticationCompleted("", "", "");
  EXPECT_TRUE(view().getImportError().isEmpty());
  view().authenticationCompleted("secret", "", "");
  EXPECT_EQ(view().getImportError(), "devices service unavailable");
  EXPECT_EQ(owner.destroyed, 0);
  EXPECT_TRUE(imports().empty());
}

// A keypair the wallet does not know shows no popup: the module closes at once.
TEST_F(KeypairImportModuleTest, AnUnknownKeypairClosesInsteadOfShowing) {
  open("0xnobody", keypair_import::ImportOption::ImportSeedPhrase);
  EXPECT_EQ(owner.loaded, 0);
  EXPECT_EQ(owner.destroyed, 1);
  EXPECT_NE(console().find("ki_trying to import an unknown keypair"), std::string::npos);
}

// Each option opens its own step, without a way back; the keypair list is filled for
// the choice of a keypair, the options of the keypair's own secret select the keypair
// they were opened for, and those of a transfer select none.
TEST_F(KeypairImportModuleTest, EachOptionOpensItsOwnStep) {
  struct Case {
    ImportOption option;
    std::string keyUid;
    const char* step;
    std::string selected;
  };
  const Case cases[] = {
      {ImportOption::SelectKeypair, kLackingUid, "SelectKeypair", ""},
      {ImportOption::SelectImportMethod, kLackingUid, "SelectImportMethod", kLackingUid},
      {ImportOption::ImportSeedPhrase, kLackingUid, "ImportSeedPhrase", kLackingUid},
      {ImportOption::ImportPrivateKey, kOtherLackingUid, "ImportPrivateKey", kOtherLackingUid},
      {ImportOption::ImportQr, kLackingUid, "ImportQr", ""},
      {ImportOption::ExportKeypair, kSeedUid, "ExportKeypair", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    reopen(c.keyUid, c.option);
    EXPECT_EQ(stepType(), c.step);
    EXPECT_FALSE(step().getDisplayBackButton());
    EXPECT_EQ(view().selectedKeypair().getKeyUid().toStdString(), c.selected);
    EXPECT_EQ(owner.loaded, 1);
    EXPECT_EQ(owner.destroyed, 0);
    EXPECT_EQ(view().findKeypairByKeyUid(QString::fromStdString(kLackingUid)) != nullptr,
              c.option == ImportOption::SelectKeypair);
  }
}

// Where each button leads from each step, the step reached as the user reaches it
// (from a first step, through the presses of the route). Back returns to the very step
// that was left; the popup's own commands run on the way: back from a keypair choice
// forgets the keypair, leaving the connection string by back or secondary empties it,
// the job's steps ask for the password, and the export's primary closes the popup.
TEST_F(KeypairImportModuleTest, EachButtonLeadsToItsStep) {
  using enum Press;
  enum Effect : unsigned { kCloses = 1, kAsksPassword = 2, kClearsConnection = 4, kClearsSelection = 8 };
  struct Row {
    const char* from;
    ImportOption option;
    std::string keyUid;
    std::string picked;  // the keypair chosen in the list, for a first SelectKeypair
    std::vector<Press> route;
    Press button;
    const char* to;
    unsigned effects;
  };
  const Row rows[] = {
      {"SelectKeypair", ImportOption::SelectKeypair, "", kLackingUid, {}, Back, "SelectKeypair", kClearsSelection},
      {"SelectKeypair", ImportOption::SelectKeypair, "", kLackingUid, {}, Primary, "SelectImportMethod", 0},
      {"SelectKeypair", ImportOption::SelectKeypair, "", kLackingUid, {}, Secondary, "ImportQr", 0},

      {"SelectImportMethod", ImportOption::SelectImportMethod, kLackingUid, "", {}, Back, "SelectImportMethod",
       kClearsSelection},
      {"SelectImportMethod", ImportOption::SelectImportMethod, kLackingUid, "", {}, Primary, "ImportQr", 0},
      {"SelectImportMethod", ImportOption::SelectImportMethod, kLackingUid, "", {}, Secondary, "ImportSeedPhrase", 0},
      {"SelectImportMethod", ImportOption::SelectImportMethod, kOtherLackingUid, "", {}, Secondary,
       "ImportPrivateKey", 0},
      // The profile keypair is neither kind: there is no secret of its own to enter.
      {"SelectImportMethod", ImportOption::SelectImportMethod, kProfileUid, "", {}, Secondary, "SelectImportMethod",
       0},
      {"SelectImportMethod", ImportOption::SelectKeypair, "", kLackingUid, {Primary}, Back, "SelectKeypair",
       kClearsSelection},
      {"SelectImportMethod", ImportOption::SelectKeypair, "", kOtherLackingUid, {Primary}, Secondary,
       "ImportPrivateKey", 0},

      {"ImportQr", ImportOption::ImportQr, kLackingUid, "", {}, Back, "ImportQr", kClearsConnection},
      {"ImportQr", ImportOption::ImportQr, kLackingUid, "", {}, Primary, "ImportQr", kAsksPassword},
      {"ImportQr", ImportOption::ImportQr, kLackingUid, "", {}, Secondary, "DisplayInstructions", kClearsConnection},
      {"ImportQr", ImportOption::SelectImportMethod, kLackingUid, "", {Primary}, Back, "SelectImportMethod",
       kClearsConnection},
      // Back from the transfer to the list keeps the chosen keypair: only the string goes.
      {"ImportQr", ImportOption::SelectKeypair, "", kLackingUid, {Secondary}, Back, "SelectKeypair",
       kClearsConnection},

      {"ImportSeedPhrase", ImportOption::SelectImportMethod, kLackingUid, "", {Secondary}, Back, "SelectImportMethod",
       0},
      {"ImportSeedPhrase", ImportOption::SelectImportMethod, kLackingUid, "", {Secondary}, Primary,
       "ImportSeedPhrase", kAsksPassword},
      {"ImportSeedPhrase", ImportOption::SelectImportMethod, kLackingUid, "", {Secondary}, Secondary,
       "ImportSeedPhrase", 0},
      {"ImportSeedPhrase", ImportOption::ImportSeedPhrase, kLackingUid, "", {}, Back, "ImportSeedPhrase", 0},
      {"ImportPrivateKey", ImportOption::SelectImportMethod, kOtherLackingUid, "", {Secondary}, Back,
       "SelectImportMethod", 0},
      {"ImportPrivateKey", ImportOption::ImportPrivateKey, kOtherLackingUid, "", {}, Primary, "ImportPrivateKey",
       kAsksPassword},

      {"DisplayInstructions", ImportOption::ImportQr, kLackingUid, "", {Secondary}, Back, "ImportQr", 0},
      {"DisplayInstructions", ImportOption::ImportQr, kLackingUid, "", {Secondary}, Primary, "DisplayInstructions",
       0},
      {"DisplayInstructions", ImportOption::SelectKeypair, "", kLackingUid, {Primary, Primary, Secondary}, Back,
       "ImportQr", 0},

      {"ExportKeypair", ImportOption::ExportKeypair, kSeedUid, "", {}, Primary, "ExportKeypair", kCloses},
      {"ExportKeypair", ImportOption::ExportKeypair, kSeedUid, "", {}, Secondary, "ExportKeypair", kAsksPassword},
      {"ExportKeypair", ImportOption::ExportKeypair, kSeedUid, "", {}, Back, "ExportKeypair", 0},

      // Cancel closes from any step.
      {"ImportSeedPhrase", ImportOption::SelectImportMethod, kLackingUid, "", {Secondary}, Cancel,
       "ImportSeedPhrase", kCloses},
      {"DisplayInstructions", ImportOption::ImportQr, kLackingUid, "", {Secondary}, Cancel, "DisplayInstructions",
       kCloses},
  };
  const char* names[] = {"back", "primary", "secondary", "cancel"};
  for (const Row& row : rows) {
    std::string trace = "option " + std::to_string(static_cast<int>(row.option));
    for (Press button : row.route) trace += std::string(", ") + names[static_cast<int>(button)];
    trace += std::string(": ") + row.from + ", " + names[static_cast<int>(row.button)] + " -> " + row.to;
    SCOPED_TRACE(trace);
    reopen(row.keyUid, row.option);
    if (!row.picked.empty()) view().setSelectedKeyPair(QString::fromStdString(row.picked));
    // The steps walked, the first one included.
    std::vector<keypair_import::StatePtr> walked{view().currentState()};
    for (Press button : row.route) {
      ASSERT_TRUE(press(button));
      walked.push_back(view().currentState());
    }
    ASSERT_EQ(stepType(), row.from);

    view().setConnectionString("vxp1:abc");
    const QString selected = view().selectedKeypair().getKeyUid();
    if (row.effects & kClearsSelection) ASSERT_FALSE(selected.isEmpty());
    QSignalSpy asked(&view(), &keypair_import::View::authenticationRequested);
    ASSERT_TRUE(press(row.button));

    EXPECT_EQ(stepType(), row.to);
    if (row.button == Back) {
      const auto& left = walked.size() > 1 ? walked[walked.size() - 2] : walked.back();
      EXPECT_TRUE(view().currentState() == left) << "back returns to the very step that was left";
    }
    EXPECT_EQ(owner.destroyed, (row.effects & kCloses) ? 1 : 0);
    ASSERT_EQ(asked.count(), (row.effects & kAsksPassword) ? 1 : 0);
    if (asked.count() == 1) EXPECT_EQ(asked.at(0).at(0).toString().toStdString(), kProfileUid);
    EXPECT_EQ(view().getConnectionString().toStdString(), (row.effects & kClearsConnection) ? "" : "vxp1:abc");
    EXPECT_EQ(view().selectedKeypair().getKeyUid().toStdString(),
              (row.effects & kClearsSelection) ? "" : selected.toStdString());
  }
}

// The recovery phrase or private key entered goes to the backend as it is, with the
// hashed password, and the popup closes, once; the keypair marked fully operable is
// the one of the secret's account, another keypair's too (the backend judges the
// secret). No secret and no password reaches the log.
TEST_F(KeypairImportModuleTest, TheSecretEnteredMakesItsKeypairFullyOperable) {
  struct Case {
    const char* name;
    ImportOption option;
    std::string keyUid;
    std::string secret;
    const char* method;
    std::string marked;  // the keypair announced as fully operable
  };
  const Case cases[] = {
      {"its own phrase", ImportOption::ImportSeedPhrase, kLackingUid, kLackingPhrase, kSeedMethod, kLackingUid},
      {"its own key", ImportOption::ImportPrivateKey, kOtherLackingUid, kOtherLackingKey, kKeyMethod, kOtherLackingUid},
      {"the seed keypair's phrase", ImportOption::ImportSeedPhrase, kLackingUid, kSeedPhrase, kSeedMethod, kSeedUid},
      {"the key keypair's key", ImportOption::ImportPrivateKey, kOtherLackingUid, kKeyKeypairKey, kKeyMethod, kKeyUid},
  };
  auto marked = std::make_shared<std::vector<std::string>>();
  events->on(records::wallet::kImportedKeypairsEvent, [marked](const records::wallet::KeypairsArgs& args) {
    for (const auto& keypair : args.keypairs) marked->push_back(keypair->keyUid);
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reopen(c.keyUid, c.option);
    marked->clear();
    const bool own = c.marked == c.keyUid;
    const std::size_t sentByMethodBefore = fake_backend::requests(c.method).size();
    // As the popup enters them: a phrase checked and then kept on continue, a key on
    // every change of the field.
    if (c.option == ImportOption::ImportSeedPhrase) {
      EXPECT_EQ(view().validSeedPhrase(QString::fromStdString(c.secret)), own);
      view().changeSeedPhrase(QString::fromStdString(c.secret));
    } else {
      view().changePrivateKey(QString::fromStdString(c.secret));
      EXPECT_EQ(view().getEnteredPrivateKeyMatchTheKeypair(), own);
    }
    QSignalSpy asked(&view(), &keypair_import::View::authenticationRequested);
    ASSERT_TRUE(press(Press::Primary));
    ASSERT_EQ(asked.count(), 1);
    view().authenticationCompleted(QString::fromStdString(kPassword), "", QString::fromStdString(kProfileUid));

    const auto sent = fake_backend::requests(c.method);
    ASSERT_EQ(sent.size(), sentByMethodBefore + 1);
    EXPECT_EQ(params(sent.back()), Json::array({c.secret, hashPassword(kPassword)}));
    EXPECT_EQ(*marked, std::vector<std::string>{c.marked});
    EXPECT_EQ(owner.destroyed, 1);
    EXPECT_TRUE(view().getImportError().isEmpty());
    // A closed popup does no job: a second answer sends nothing and closes nothing.
    view().authenticationCompleted(QString::fromStdString(kPassword), "", QString::fromStdString(kProfileUid));
    EXPECT_EQ(fake_backend::requests(c.method).size(), sent.size());
    EXPECT_EQ(owner.destroyed, 1);
  }
  expectNoSecretLogged();
}

// A backend refusal keeps the popup open with the backend's reason and the key entered:
// a second authentication sends the same key again, and then the popup closes.
TEST_F(KeypairImportModuleTest, ABackendRefusalKeepsTheEnteredKeyForAnotherTry) {
  reopen(kOtherLackingUid, ImportOption::ImportPrivateKey);
  view().changePrivateKey(QString::fromStdString(kOtherLackingKey));
  ASSERT_TRUE(press(Press::Primary));
  fake_backend::scriptError(kKeyMethod, -32000, "invalid password");
  view().authenticationCompleted("wrong-pass", "", "");
  EXPECT_NE(view().getImportError().indexOf("invalid password"), -1) << view().getImportError().toStdString();
  EXPECT_EQ(owner.destroyed, 0);
  EXPECT_EQ(stepType(), "ImportPrivateKey");

  fake_backend::script(kKeyMethod, "null");
  view().authenticationCompleted(QString::fromStdString(kPassword), "", "");
  const auto sent = fake_backend::requests(kKeyMethod);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(params(sent[0]), Json::array({kOtherLackingKey, hashPassword("wrong-pass")}));
  EXPECT_EQ(params(sent[1]), Json::array({kOtherLackingKey, hashPassword(kPassword)}));
  EXPECT_TRUE(view().getImportError().isEmpty());
  EXPECT_EQ(owner.destroyed, 1);
  expectNoSecretLogged();
  EXPECT_EQ(console().find("wrong-pass"), std::string::npos);
}

}  // namespace
