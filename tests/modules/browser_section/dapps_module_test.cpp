// The dapps list over the dapp permissions service on the fake backend: one row per dapp
// name with the wallet accounts of its addresses, filled once by the activation and
// rebuilt after every change made through the view, and the empty text answers.
#include "modules/browser_section/dapps/module.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QQmlContext>
#include <QQmlApplicationEngine>
#include <QSignalSpy>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/events/event_emitter.h"
#include "modules/browser_section/dapps/accounts_model.h"
#include "modules/browser_section/dapps/dapps_model.h"
#include "modules/browser_section/dapps/permissions_model.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/dapp_permissions/service.h"
#include "services/global/qml_engine.h"
#include "services/wallet_account/service.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/modules/browser_section/wallet_accounts_fixture.h"

namespace {

using browser_section::dapps::AccountsModel;
using browser_section::dapps::DappsModel;
using browser_section::dapps::PermissionsModel;

// Takes the section's place as the module's delegate. It counts the reports and does not just note
// that one came, so a test can tell a single dappsDidLoad from a repeated one.
struct SectionProbe : browser_section::dapps::Delegate {
  int loaded = 0;
  void dappsDidLoad() override { ++loaded; }
};

// Four entries under three names, and the expected totals rest on that: uniswap.org comes twice
// with different permissions, gone.example has an address that SetUp never gives the wallet, and
// empty.example has no permission. Another name added here would change the 3 rows, 3 insertions
// and 4 count signals the tests expect.
constexpr const char* kRecords =
    R"([{"dapp":"uniswap.org","address":"0xaa","permissions":["web3"]},)"
    R"({"dapp":"uniswap.org","address":"0xbb","permissions":["web3","contact-code"]},)"
    R"({"dapp":"gone.example","address":"0xdead","permissions":["web3"]},)"
    R"({"dapp":"empty.example","address":"0xaa","permissions":[]}])";

class DappsModuleTest : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    fake_backend::reset();
    fake_backend::script("permissions_getDappPermissions", kRecords);
    fake_backend::script("permissions_addDappPermissions", "null");
    fake_backend::script("permissions_deleteDappPermissionsByNameAndAddress", "null");
    storeWatchedAccount(*wallet, "Main", "0xaa", 0);
    storeWatchedAccount(*wallet, "Savings", "0xbb", 1);
    module = std::make_unique<browser_section::dapps::Module>(section, service, wallet);
    // The tester is attached before load(), so it checks the model through the resets and
    // insertions a test causes; in Fatal mode a broken model rule ends the run at once.
    tester = std::make_unique<QAbstractItemModelTester>(&model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    module->load();
  }
  void TearDown() override {
    // The order matters: the tester goes before the module whose model it watches, and the engine,
    // which holds the view as a context property, goes after the module. The log capture closes
    // last, the reverse of SetUp.
    tester.reset();
    module->destroy();
    module.reset();
    global::destroyEngine();
    fake_backend::reset();
    LogCapture::TearDown();
  }
  DappsModel& model() { return module->view()->dappsModel(); }
  // Each row as "name: account,account | permission,permission"; rows by name, since
  // the service promises no order of its dapps.
  std::map<std::string, std::string> rows() {
    std::map<std::string, std::string> out;
    for (int row = 0; row < model().rowCount(); ++row) {
      const QModelIndex index = model().index(row, 0);
      // The role hands out the nested model as a QObject pointer in a variant. For a missing model
      // or one of another type the cast gives null, and the loop below then lists no account.
      auto* accounts = qobject_cast<AccountsModel*>(model().data(index, DappsModel::Accounts).value<QObject*>());
      std::string text;
      std::vector<std::string> names;
      for (int a = 0; accounts && a < accounts->rowCount(); ++a)
        names.push_back(accounts->data(accounts->index(a, 0), AccountsModel::Name).toString().toStdString());
      std::sort(names.begin(), names.end());
      for (const auto& n : names) text += (text.empty() ? "" : ",") + n;
      text += " |";
      // Permissions keep the model's own order and are not sorted as the names are. A dapp without
      // accounts gives a text like " | web3", one without permissions a text like "Main |".
      for (const auto& p : model().items()[static_cast<std::size_t>(row)].permissions->items())
        text += " " + p.toStdString();
      // Two rows of one name would overwrite each other here, so the size of this map cannot
      // reveal a doubled row; the tests that load the list look at getCount() or rowCount() for
      // that.
      out[model().data(index, DappsModel::Name).toString().toStdString()] = text;
    }
    return out;
  }

  SectionProbe section;
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  // Only the event emitter is real and the six other collaborators are null, so tests here must
  // stay with wallet calls that work on the stored accounts alone.
  std::shared_ptr<wallet_account::Service> wallet =
      std::make_shared<wallet_account::Service>(events, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
  std::shared_ptr<dapp_permissions::Service> service = std::make_shared<dapp_permissions::Service>();
  std::unique_ptr<browser_section::dapps::Module> module;
  std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(DappsModuleTest, LoadPublishesTheViewAndReportsOnce) {
  EXPECT_EQ(global::getEngine().rootContext()->contextProperty("dappPermissionsModule").value<QObject*>(),
            module->view());
  EXPECT_TRUE(module->isLoaded());
  EXPECT_EQ(section.loaded, 1);
  EXPECT_EQ(model().rowCount(), 0);
  EXPECT_TRUE(fake_backend::requests("permissions_getDappPermissions").empty());
}

TEST_F(DappsModuleTest, OneRowPerDappNameWithTheAccountsTheWalletKnows) {
  module->view()->loadDapps();
  // Two entries of one name give one row with both accounts; an address the wallet
  // does not know still gives its dapp a row, without an account; an empty set a row
  // without permissions.
  const auto shown = rows();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown.at("gone.example"), " | web3");
  EXPECT_EQ(shown.at("empty.example"), "Main |");
  const std::string uniswap = shown.at("uniswap.org");
  // The two entries differ in their permissions and the row shows those of one of them. Which one
  // depends on the service's order, so either text passes, while both accounts are required.
  EXPECT_TRUE(uniswap == "Main,Savings | web3" || uniswap == "Main,Savings | web3 contact-code") << uniswap;
  EXPECT_EQ(model().getCount(), 3);

  // The accounts rows show the wallet's own records, fields by role.
  const auto& row = *std::find_if(model().items().begin(), model().items().end(),
                                  [](const auto& item) { return item.name == "empty.example"; });
  QAbstractItemModelTester accountsTester(row.accounts.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  QAbstractItemModelTester permissionsTester(row.permissions.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  const QModelIndex first = row.accounts->index(0, 0);
  EXPECT_EQ(row.accounts->data(first, AccountsModel::Address).toString(), "0xaa");
  EXPECT_EQ(row.accounts->data(first, AccountsModel::ColorId).toString(), "color0");
  EXPECT_EQ(row.accounts->data(first, AccountsModel::Emoji).toString(), "e0");
  EXPECT_FALSE(row.accounts->data(first, AccountsModel::Emoji + 1).isValid());
  EXPECT_FALSE(model().data(model().index(0, 0), DappsModel::Accounts + 1).isValid());
  // The record is changed behind the model and the row shows the new name without a rebuild,
  // because it shares the wallet's record instead of holding a copy.
  wallet->getAccountByAddress("0xaa")->name = "Renamed";
  EXPECT_EQ(row.accounts->data(first, AccountsModel::Name).toString(), "Renamed");
}

TEST_F(DappsModuleTest, LoadDappsFillsOnceAndFetchRebuildsFromMemory) {
  module->view()->loadDapps();
  ASSERT_EQ(model().rowCount(), 3);
  // The spies start after the first load, so its own reset and insertions are not counted and the
  // totals below belong to the second loadDapps() and fetchDapps() alone.
  QSignalSpy resets(&model(), &QAbstractItemModel::modelReset);
  QSignalSpy inserts(&model(), &QAbstractItemModel::rowsInserted);
  QSignalSpy counts(&model(), &DappsModel::countChanged);
  module->view()->loadDapps();
  EXPECT_EQ(resets.count(), 0);
  module->view()->fetchDapps();
  // One reset, then one insertion per dapp; the count follows each.
  EXPECT_EQ(resets.count(), 1);
  EXPECT_EQ(inserts.count(), 3);
  EXPECT_EQ(counts.count(), 4);
  EXPECT_EQ(fake_backend::requests("permissions_getDappPermissions").size(), 1u);
}

TEST_F(DappsModuleTest, ChangesThroughTheViewRebuildTheList) {
  module->view()->loadDapps();
  EXPECT_FALSE(module->view()->hasPermission("new.example", "0xbb", "web3"));
  module->view()->addPermission("new.example", "0xbb", "web3");
  EXPECT_TRUE(module->view()->hasPermission("new.example", "0xbb", "web3"));
  EXPECT_EQ(rows().at("new.example"), "Savings | web3");
  EXPECT_EQ(fake_backend::requests("permissions_addDappPermissions").size(), 1u);

  // Withdrawing the only permission of the only entry takes the row away.
  EXPECT_EQ(module->view()->removePermission("gone.example", "0xdead", "web3"), "");
  EXPECT_EQ(rows().count("gone.example"), 0u);

  EXPECT_EQ(module->view()->disconnectAddress("uniswap.org", "0xbb"), "");
  // With the 0xbb entry gone a single entry is left, so the permissions no longer depend on the
  // order and the exact text can be expected.
  EXPECT_EQ(rows().at("uniswap.org"), "Main | web3");
  module->view()->disconnect("uniswap.org");
  EXPECT_EQ(rows().count("uniswap.org"), 0u);
  // Three dapps at the start, plus new.example, minus gone.example and uniswap.org, leaves
  // new.example and empty.example.
  EXPECT_EQ(rows().size(), 2u);
}

// The backend refuses: the view answers why, and the rows stay as they were.
TEST_F(DappsModuleTest, AFailedBackendChangeSaysWhyAndKeepsTheRow) {
  module->view()->loadDapps();
  // Replaces the answer set in SetUp. Both calls below end in this one backend method, since web3
  // is the only permission of gone.example, so a single scripted error refuses both.
  fake_backend::scriptError("permissions_deleteDappPermissionsByNameAndAddress", -32000, "refused");
  EXPECT_TRUE(module->view()->disconnectAddress("uniswap.org", "0xbb").contains("refused"));
  EXPECT_TRUE(module->view()->removePermission("gone.example", "0xdead", "web3").contains("refused"));
  EXPECT_EQ(rows().size(), 3u);
  // The first 12 characters are exactly "Main,Savings"; the permissions after them are cut off
  // because those of either entry may show.
  EXPECT_EQ(rows().at("uniswap.org").substr(0, 12), "Main,Savings");
}

TEST_F(DappsModuleTest, NestedModelsPassTheModelTesterAndCountTheirRows) {
  PermissionsModel permissions;
  AccountsModel accounts;
  QAbstractItemModelTester permissionsTester(&permissions, QAbstractItemModelTester::FailureReportingMode::Fatal);
  QAbstractItemModelTester accountsTester(&accounts, QAbstractItemModelTester::FailureReportingMode::Fatal);
  QSignalSpy permissionCounts(&permissions, &PermissionsModel::countChanged);
  QSignalSpy accountCounts(&accounts, &AccountsModel::countChanged);
  permissions.addItem("web3");
  permissions.addItem("web3");
  permissions.addItem("contact-code");
  EXPECT_EQ(permissions.getCount(), 2);
  // Every role reads the text.
  EXPECT_EQ(permissions.data(permissions.index(1, 0), 300).toString(), "contact-code");
  auto account = std::make_shared<records::accounts::WalletAccountDto>();
  accounts.addItem(account);
  accounts.addItem(account);
  accounts.addItem(nullptr);
  EXPECT_EQ(accounts.getCount(), 1);
  permissions.clear();
  accounts.clear();
  EXPECT_EQ(permissions.getCount(), 0);
  EXPECT_EQ(accounts.getCount(), 0);
  // Three signals: two texts added and one clear, none for the repeated web3. The accounts give
  // two, one record added and one clear; the repeated record and the null pointer send none.
  EXPECT_EQ(permissionCounts.count(), 3);
  EXPECT_EQ(accountCounts.count(), 2);
}

}  // namespace
