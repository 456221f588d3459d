// An activity controller over the network service on the fake backend: a new filter
// marks the status dirty until its session's fresh load, announces its chains and starts a session; the same
// filter again changes nothing.
#include <QSignalSpy>

#include "core/utils/ascii_case.h"
#include "modules/wallet_section/activity/controller.h"
#include "modules/wallet_section/activity/filter_status.h"
#include "tests/services/wallet_account/wallet_account_fixture.h"

namespace {

using namespace wallet_account_test;

class ActivityControllerTest : public WalletAccountTest {
 protected:
  void SetUp() override {
    WalletAccountTest::SetUp();
    networks->fetchNetworks();
  }
};

TEST_F(ActivityControllerTest, NewFilterStartsASessionAndTheSameOneNothing) {
  wallet_activity::Controller controller(nullptr, nullptr, nullptr, networks, events);
  EXPECT_EQ(controller.getStatus().value<QObject*>(), static_cast<QObject*>(&controller.status()));
  QSignalSpy dirty(&controller.status(), &wallet_activity::FilterStatus::isFilterDirtyChanged);
  QSignalSpy chains(&controller.status(), &wallet_activity::FilterStatus::filterChainsChanged);

  controller.setFilterAddressesAndChains({kDefault, kSeedA}, {10, 1, 424242});
  // Marked dirty, then cleared by the session's fresh load within the one call.
  EXPECT_FALSE(controller.status().getIsFilterDirty());
  EXPECT_EQ(dirty.count(), 2);
  EXPECT_EQ(chains.count(), 1);
  EXPECT_EQ(controller.chainIds(), (std::vector<std::int64_t>{10, 1, 424242}));
  EXPECT_EQ(controller.filterSessions(), 1);
  // A chain without a network is told only by the asset rebuild, once per chosen asset:
  // with no asset chosen nothing is logged.
  EXPECT_EQ(console().find("network not found for chainId: "), std::string::npos) << console();

  struct Case {
    const char* name;
    std::vector<std::string> addresses;
    std::vector<std::int64_t> chainIds;
    int sessions;
  } cases[] = {
      {"the same lists", {kDefault, kSeedA}, {10, 1, 424242}, 1},
      {"the same chains in another order", {kDefault, kSeedA}, {1, 10, 424242}, 2},
      // Texts are compared exactly: another letter case is another filter.
      {"an address in another case", {asciiLower(kDefault), kSeedA}, {1, 10, 424242}, 3},
      {"one address fewer", {kSeedA}, {1, 10, 424242}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    controller.setFilterAddressesAndChains(c.addresses, c.chainIds);
    EXPECT_EQ(controller.filterSessions(), c.sessions);
    EXPECT_EQ(controller.addresses(), c.addresses);
    EXPECT_EQ(chains.count(), c.sessions);
  }
  // Each new session raised the flag and its fresh load lowered it; the same lists nothing.
  EXPECT_EQ(dirty.count(), 8);
}

}  // namespace
