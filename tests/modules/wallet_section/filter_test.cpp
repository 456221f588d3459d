// The section's account filter: removing an address, compared exactly, with and
// without an account to fall back on, and the joined text the view shows.
#include "tests/modules/wallet_section/wallet_section_fixture.h"

#include "modules/wallet_section/controller.h"

namespace {

using namespace wallet_section_test;

// `changed` is what the filter must report after the removal alone, since the flag is cleared once
// `before` is set.
struct RemoveCase {
  const char* name;
  std::vector<std::string> before;
  std::string removed;
  std::vector<std::string> after;
  bool changed;
};

class FilterTest : public WalletSectionTest {
 protected:
  wallet_account::AccountRef first() const { return service->getWalletAccounts().front(); }
};

TEST_F(FilterTest, RemoveAddress) {
  // Differs from kSeedB in letter case only. Because addresses are compared exactly, removing this
  // text must leave kSeedB where it is.
  const std::string upperSeedB = "0x5EED00000000000000000000000000000000000B";
  // Only the fallback expects `changed` to be true: {kSeedB} without kSeedB becomes {kImported}.
  // Taking kSeedB out of three addresses alters the list but leaves the flag false.
  const std::vector<RemoveCase> cases = {
      {"the only address falls back to the first account", {kSeedB}, kSeedB, {kImported}, true},
      {"the only address in other letter case stays", {kSeedB}, upperSeedB, {kSeedB}, false},
      {"one of several, the rest kept in order", {kSeedA, kSeedB, kDefault}, kSeedB, {kSeedA, kDefault}, false},
      {"one of several in other letter case stays",
       {kSeedA, kSeedB, kDefault},
       upperSeedB,
       {kSeedA, kSeedB, kDefault},
       false},
      {"an address not in the filter", {kSeedA, kDefault}, kSeedB, {kSeedA, kDefault}, false},
  };
  wallet_section::AccessInterface bare;
  wallet_section::Controller controller(bare, settings, service, nullptr, networks);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    wallet_section::Filter filter(controller);
    filter.setAddresses(c.before);
    // A new filter already reports a change, so without this call the cases that expect false
    // would fail whatever removeAddress does.
    filter.clearChanged();
    filter.removeAddress(c.removed);
    EXPECT_EQ(filter.addresses(), c.after);
    EXPECT_EQ(filter.changed(), c.changed);
  }
}

TEST_F(FilterTest, WithNoAccountToFallBackOnTheFilterStaysEmpty) {
  wallet_section::AccessInterface bare;
  // A second service on the fixture's events, pool, settings and networks, but with no account in
  // it, so removing the only address finds nothing to put in its place.
  auto empty = std::make_shared<wallet_account::Service>(events, pool, settings, nullptr, nullptr, networks, nullptr);
  wallet_section::Controller controller(bare, settings, empty, nullptr, networks);
  wallet_section::Filter filter(controller);
  filter.setAddress(kSeedB);
  filter.removeAddress(kSeedB);
  EXPECT_TRUE(filter.addresses().empty());
  EXPECT_EQ(filter.joinedAddresses(), "");
  empty->destroy();
}

TEST_F(FilterTest, JoinedAddressesAndNetworks) {
  wallet_section::AccessInterface bare;
  wallet_section::Controller controller(bare, settings, service, nullptr, networks);
  wallet_section::Filter filter(controller);
  // The flag is set from construction, before any address or network is given.
  EXPECT_TRUE(filter.changed());
  filter.setAddresses({kSeedA, kSeedB, kDefault});
  EXPECT_EQ(filter.joinedAddresses(), kSeedA + ":" + kSeedB + ":" + kDefault);
  // Cleared so that the flag checked next can only come from updateNetworks.
  filter.clearChanged();
  filter.updateNetworks();
  EXPECT_TRUE(filter.changed());
  EXPECT_EQ(filter.chainIds(), (std::vector<std::int64_t>{1, 10}));
}

}  // namespace
