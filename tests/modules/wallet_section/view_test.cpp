// The wallet section's view over the module: the display currency read and changed,
// the ownership check of addresses, the setters that announce only a change, and the
// overview's header for one account, all accounts and addresses no account has, and
// the header's address of a record that comes without its mixed-case form.
#include "tests/modules/wallet_section/wallet_section_fixture.h"

#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/wallet_common/currency_amount.h"

namespace {

using namespace wallet_section_test;

class WalletSectionViewTest : public WalletSectionTest {
 protected:
  void SetUp() override {
    WalletSectionTest::SetUp();
    global::getUserProfile()->setFixedData("Ada", QString::fromStdString(kProfileUid), "0x04aa", false, false);
    fake_backend::script("settings_saveSetting", "null");
    makeSection();
    section->load();
  }
};

TEST_F(WalletSectionViewTest, CurrencyReadUpperCasedAndChangedThroughTheSettings) {
  QSignalSpy changed(section->view(), &wallet_section::View::currentCurrencyChanged);
  EXPECT_EQ(view().getCurrentCurrency(), "USD");

  view().updateCurrency("GBP");
  const auto saves = fake_backend::requests("settings_saveSetting");
  ASSERT_EQ(saves.size(), 1u);
  // The setting keeps the text as given; only the service's copy is lower-cased.
  EXPECT_EQ(params(saves[0]), Json::parse(R"(["currency","GBP"])"));
  EXPECT_EQ(settings->getCurrency(), "gbp");
  EXPECT_EQ(view().getCurrentCurrency(), "GBP");
  EXPECT_EQ(changed.count(), 1);

  // A save the backend refuses changes nothing and announces nothing.
  fake_backend::scriptError("settings_saveSetting", -32000, "refused");
  view().updateCurrency("EUR");
  EXPECT_EQ(view().getCurrentCurrency(), "GBP");
  EXPECT_EQ(changed.count(), 1);
}

TEST_F(WalletSectionViewTest, OwnershipOfAddresses) {
  struct Case {
    const char* name;
    std::string addresses;
    bool provable;
  };
  const std::vector<Case> cases = {
      {"no address", "[]", true},
      {"the profile keypair's account", R"([")" + kDefault + R"("])", true},
      {"in other letter case", R"(["0XAAAA000000000000000000000000000000000001"])", true},
      {"a seed keypair's account, keys in the app", R"([")" + kSeedA + R"(",")" + kDefault + R"("])", true},
      {"a keypair on a card", R"([")" + kSeedA + R"(",")" + kImported + R"("])", false},
      {"a watch-only account", R"([")" + kWatch + R"("])", false},
      {"an element that is no text", "[1]", false},
      {"not an array", R"({"a":1})", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(view().canProfileProveOwnershipOfProvidedAddresses(QString::fromStdString(c.addresses)), c.provable)
        << c.name;

  EXPECT_FALSE(view().canProfileProveOwnershipOfProvidedAddresses("not json"));
  EXPECT_NE(console().find("Failed to parse addresses for proving ownership: "), std::string::npos);
}

// Both questions go to the wallet account service, which asks the backend on every
// call and logs a failure under its own topic.
TEST_F(WalletSectionViewTest, PairedDevicesAndTheChecksumAskTheWalletAccountService) {
  const auto serviceLines = [this](const std::string& needle) {
    std::size_t found = 0;
    for (const std::string& line : consoleLines())
      if (line.find("topic=wallet-account-service") != std::string::npos && line.find(needle) != std::string::npos)
        ++found;
    return found;
  };
  fake_backend::script("accounts_hasPairedDevices", "true");
  EXPECT_TRUE(view().getHasPairedDevices());
  fake_backend::script("accounts_hasPairedDevices", "false");
  EXPECT_FALSE(view().getHasPairedDevices());
  EXPECT_EQ(fake_backend::requests("accounts_hasPairedDevices").size(), 2u);
  fake_backend::scriptError("accounts_hasPairedDevices", -32000, "no pairing store");
  EXPECT_FALSE(view().getHasPairedDevices());
  EXPECT_EQ(serviceLines("errDesription="), 1u) << console();

  fake_backend::script("wallet_isChecksumValidForAddress", "true");
  EXPECT_TRUE(view().isChecksumValidForAddress(QString::fromStdString(kDefault)));
  fake_backend::script("wallet_isChecksumValidForAddress", R"("yes")");
  EXPECT_FALSE(view().isChecksumValidForAddress(QString::fromStdString(kDefault)));
  fake_backend::scriptError("wallet_isChecksumValidForAddress", -32000, "not an address");
  EXPECT_FALSE(view().isChecksumValidForAddress("0x1"));
  EXPECT_EQ(serviceLines("procName=isChecksumValidForAddress"), 1u) << console();
  EXPECT_EQ(console().find("topic=wallet-section-module"), std::string::npos) << console();
}

TEST_F(WalletSectionViewTest, SettersAnnounceOnlyAChange) {
  wallet_section::View& v = view();
  QSignalSpy ready(&v, &wallet_section::View::walletReadyChanged);
  QSignalSpy total(&v, &wallet_section::View::totalCurrencyBalanceChanged);
  QSignalSpy stamp(&v, &wallet_section::View::lastReloadTimestampChanged);
  QSignalSpy filters(&v, &wallet_section::View::addressFiltersChanged);

  v.setWalletReady();
  EXPECT_EQ(ready.count(), 0);  // ready since the section loaded
  v.setTotalCurrencyBalance(wallet_common::newCurrencyAmount(12.5, "usd", "$", 2, false));
  v.setTotalCurrencyBalance(wallet_common::newCurrencyAmount(12.5, "usd", "$", 2, false));
  EXPECT_EQ(total.count(), 1);
  v.setTotalCurrencyBalance(wallet_common::newCurrencyAmount(12.5, "usd", "$", 2, true));
  EXPECT_EQ(total.count(), 2);
  v.setLastReloadTimestamp(42);
  v.setLastReloadTimestamp(42);
  EXPECT_EQ(stamp.count(), 1);
  EXPECT_EQ(v.getLastReloadTimestamp().toLongLong(), 42);
  v.setAddressFilters("x");
  v.setAddressFilters("x");
  EXPECT_EQ(filters.count(), 2);

  EXPECT_FALSE(v.getAddAccountModule().isValid());
  EXPECT_FALSE(v.getKeypairImportModule().isValid());
  // The section's own controllers are there from the start.
  EXPECT_TRUE(v.getActivityController().isValid());
  EXPECT_TRUE(v.getWalletConnectController().isValid());
}

TEST_F(WalletSectionViewTest, OverviewRepeatsOnlyTheBalanceAndSkipsUnknownAddresses) {
  wallet_overview::Module& overviewModule = *section->overviewModule();
  overviewModule.setIsAllAccounts(false);
  overviewModule.filterChanged({kSeedB}, {1});
  QSignalSpy name(&overview(), &wallet_overview::View::nameChanged);
  QSignalSpy all(&overview(), &wallet_overview::View::isAllAccountsChanged);
  QSignalSpy balance(&overview(), &wallet_overview::View::currencyBalanceChanged);

  overviewModule.setIsAllAccounts(true);
  EXPECT_EQ(all.count(), 0);  // only stored
  overviewModule.setIsAllAccounts(false);
  overviewModule.filterChanged({kSeedB}, {1});
  EXPECT_EQ(name.count(), 0);
  EXPECT_EQ(balance.count(), 1);

  overviewModule.filterChanged({"0x" + std::string(40, '9')}, {1});
  EXPECT_EQ(balance.count(), 1);
  EXPECT_EQ(overview().getName().toString(), "Seed B");
}

// The fixture's records come without "mixed-case address", as a watch-only account a
// paired device syncs does: the header shows the address in its checksummed form all
// the same (whatever case the record wrote it in), and as a QR code; all accounts have
// neither.
TEST_F(WalletSectionViewTest, OverviewAddressOfARecordWithoutItsMixedCaseFormIsTheChecksummedOne) {
  struct Case {
    std::string address;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {kSeedB, "0x5eed00000000000000000000000000000000000B"},
      {kDefault, "0xAAaA000000000000000000000000000000000001"},
      {kImported, "0x1e1E000000000000000000000000000000000000"},
  };
  wallet_overview::Module& overviewModule = *section->overviewModule();
  overviewModule.setIsAllAccounts(false);
  for (const Case& c : cases) {
    overviewModule.filterChanged({c.address}, {1});
    EXPECT_EQ(overview().getMixedcaseAddress().toStdString(), c.shown) << c.address;
    EXPECT_TRUE(overview().getAddressQrCode().startsWith("data:image/png;base64,")) << c.address;
  }
  QSignalSpy address(&overview(), &wallet_overview::View::mixedcaseAddressChanged);
  const QString lastQr = overview().getAddressQrCode();
  overviewModule.filterChanged({kSeedB}, {1});
  EXPECT_EQ(address.count(), 1);
  EXPECT_NE(overview().getAddressQrCode(), lastQr) << "each address has its own code";

  overviewModule.setIsAllAccounts(true);
  overviewModule.filterChanged({kSeedB, kDefault}, {1});
  EXPECT_EQ(overview().getMixedcaseAddress().toStdString(), "");
  EXPECT_EQ(overview().getAddressQrCode(), "");
  EXPECT_EQ(address.count(), 2);
}

}  // namespace
