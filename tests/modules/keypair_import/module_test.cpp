// The keypair import popup's module over the wallet account and devices services on the
// fake backend: an import by connection string opened for one keypair covers that
// keypair alone, one opened for none covers every keypair that may come; a done import
// closes the popup once, a refused one keeps it open and tells the popup why; an
// unknown keypair shows no popup.
#include "tests/services/wallet_account/wallet_account_fixture.h"

#include <QVariant>

#include "core/utils/keccak.h"
#include "modules/keypair_import/module.h"
#include "modules/keypair_import/view.h"
#include "services/accounts/service.h"
#include "services/devices/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"

namespace {

using namespace wallet_account_test;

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

  OwnerLog owner;
  std::shared_ptr<accounts::Service> accounts = std::make_shared<accounts::Service>(events, pool);
  std::shared_ptr<devices::Service> devicesService =
      std::make_shared<devices::Service>(events, pool, settings, nullptr, service);
  std::unique_ptr<keypair_import::Module> module;
};

// Opened for one keypair, the import asks for that keypair's keys only; opened for
// none, for every keypair whose keys this device lacks. Each done import closes once.
TEST_F(KeypairImportModuleTest, AnImportOpenedForOneKeypairCoversThatKeypairAlone) {
  struct Case {
    std::string openedFor;
    Json asked;
  };
  const Case cases[] = {{kLackingUid, Json::array({kLackingUid})},
                        {"", Json::array({kLackingUid, kOtherLackingUid})}};
  int done = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.openedFor);
    open(c.openedFor, keypair_import::ImportOption::ImportQr);
    EXPECT_EQ(owner.loaded, done + 1);
    ASSERT_NE(module->getModuleAsVariant().value<QObject*>(), nullptr);
    EXPECT_EQ(view().selectedKeypair().getKeyUid().toStdString(), c.openedFor);
    view().setConnectionString("vxp1:abc");
    view().authenticationCompleted("secret", "", "");
    ++done;
    // The transfer runs on a worker.
    ASSERT_TRUE(runEventsUntil([&] { return imports().size() == std::size_t(done); })) << imports().size();
    EXPECT_EQ(imports().back(), c.asked);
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

}  // namespace
