// The followed addresses module on the event bus: loading and its report, and the
// list reloaded for the user address the service fetched.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QSignalSpy>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "modules/wallet_section/followed_addresses/model.h"
#include "modules/wallet_section/followed_addresses/module.h"
#include "modules/wallet_section/followed_addresses/view.h"
#include "modules/wallet_section/io_interface.h"
#include "services/following_address/service.h"
#include "services/global/qml_engine.h"

namespace {

using wallet_followed_addresses::FollowingAddressesModel;

class SectionStub : public wallet_section::AccessInterface {
 public:
  void followingAddressesModuleDidLoad() override { ++reports; }
  int reports = 0;
};

class FollowedAddressesModuleTest : public ::testing::Test {
 protected:
  void TearDown() override { global::destroyEngine(); }
  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<following_address::Service> service =
      std::make_shared<following_address::Service>(nullptr, events, nullptr);
  SectionStub section;
};

TEST_F(FollowedAddressesModuleTest, LoadsAndReloadsForTheFetchedUserAddress) {
  wallet_followed_addresses::Module module(section, events, service);
  QAbstractItemModelTester tester(&module.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  EXPECT_FALSE(module.isLoaded());
  module.load();
  EXPECT_TRUE(module.isLoaded());
  EXPECT_EQ(section.reports, 1);
  EXPECT_EQ(global::getEngine().rootContext()->contextProperty("walletSectionFollowingAddresses").value<QObject*>(),
            static_cast<QObject*>(module.view()));

  QSignalSpy total(module.view(), &wallet_followed_addresses::View::totalFollowingCountChanged);
  QSignalSpy updated(module.view(), &wallet_followed_addresses::View::followingAddressesUpdated);
  service->setFollowingAddresses("0xuser", {{"0xf1", "Vitalik", "v.eth", {}}, {"0xf2", "", "", {}}});
  ASSERT_EQ(module.model().rowCount(), 2);
  EXPECT_EQ(module.model().items()[0].name, "Vitalik");
  EXPECT_EQ(module.model().items()[1].address, "0xf2");
  EXPECT_EQ(module.view()->getTotalFollowingCount(), 2);
  EXPECT_EQ(total.count(), 1);
  ASSERT_EQ(updated.count(), 1);
  EXPECT_EQ(updated[0][0].toString(), "0xuser");

  // Another user's fetch shows that user's list, empty included.
  service->setFollowingAddresses("0xother", {});
  EXPECT_EQ(module.model().rowCount(), 0);
  EXPECT_EQ(total.count(), 2);
  module.destroy();
  EXPECT_NO_THROW(service->setFollowingAddresses("0xuser", {}));
}

TEST(FollowedAddressesInterfaceTest, UnansweredOperationsRaiseNoImplementation) {
  wallet_followed_addresses::AccessInterface bare;
  try {
    bare.fetchFollowingAddresses("0x1");
    FAIL() << "no error";
  } catch (const ValueError& error) {
    EXPECT_STREQ(error.what(), "No implementation available: fetchFollowingAddresses");
  }
}

}  // namespace
