// The wallet section with the sub-modules the program makes (defaultSubModules) over
// the wallet account service on the fake backend: it completes with them, each sets
// its view for QML, the filter reaches the send module, the activity controller and
// the collectibles module, and the view hands out the section's controllers.
#include "tests/modules/wallet_section/wallet_section_fixture.h"

#include "modules/wallet_section/activity/controller.h"
#include "modules/wallet_section/activity/filter_status.h"
#include "modules/wallet_section/send/send_view.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/collectible/service.h"
#include "services/following_address/service.h"
#include "services/ramp/service.h"
#include "services/saved_address/service.h"
#include "services/transaction/service.h"

namespace {

using namespace wallet_section_test;

class WalletSectionSubModulesTest : public WalletSectionTest {
 protected:
  void makeRealSection() {
    wallet_section::Services s;
    s.events = events;
    s.walletAccount = service;
    s.settings = settings;
    s.network = networks;
    s.threadpool = pool;
    s.transaction = std::make_shared<transaction::Service>(events, pool, nullptr, networks, settings, nullptr);
    s.collectible = std::make_shared<collectible::Service>(events, pool);
    s.savedAddress = std::make_shared<saved_address::Service>(pool, events, networks, settings);
    s.followingAddress = std::make_shared<following_address::Service>(pool, events, networks);
    s.ramp = std::make_shared<ramp::Service>(events, pool);
    section = std::make_unique<wallet_section::Module>(mainModule, s, wallet_section::defaultSubModules());
  }
  static QObject* contextObject(const char* name) {
    return global::getEngine().rootContext()->contextProperty(name).value<QObject*>();
  }
};

TEST_F(WalletSectionSubModulesTest, CompletesOnceWithTheProgramsSubModules) {
  makeRealSection();
  section->load();
  EXPECT_EQ(mainModule.loadedReports, 1);
  EXPECT_TRUE(section->isLoaded());
  for (const char* name : {"walletSectionSend", "walletSectionSendNew", "walletSectionAllCollectibles",
                           "walletSectionSavedAddresses", "walletSectionFollowingAddresses",
                           "walletSectionBuySellCrypto"})
    EXPECT_NE(contextObject(name), nullptr) << name;
  for (const char* property : {"activityController", "tmpActivityController0", "tmpActivityController1",
                               "collectibleDetailsController", "walletConnectController", "dappsConnectorController"})
    EXPECT_NE(view().property(property).value<QObject*>(), nullptr) << property;
  EXPECT_NE(view().property("activityController").value<QObject*>(),
            view().property("tmpActivityController0").value<QObject*>());
}

TEST_F(WalletSectionSubModulesTest, FilterReachesSendActivityAndCollectibles) {
  makeRealSection();
  section->load();
  // The completion told the activity controller every non-hidden account.
  EXPECT_EQ(joined(section->activityController()->addresses()), joined(section->filter().addresses()));
  EXPECT_EQ(section->activityController()->chainIds(), (std::vector<std::int64_t>{1, 10}));

  section->setFilterAddress(QString::fromStdString(kSeedA));
  auto* send = qobject_cast<send::View*>(contextObject("walletSectionSend"));
  ASSERT_NE(send, nullptr);
  EXPECT_EQ(send->getSelectedSenderAccountAddress().toStdString(), kSeedA);
  EXPECT_EQ(section->activityController()->addresses(), (std::vector<std::string>{kSeedA}));
  const int sessions = section->activityController()->filterSessions();
  section->setFilterAddress(QString::fromStdString(kSeedA));
  EXPECT_EQ(section->activityController()->filterSessions(), sessions);
}

// The section's activity controller asks for its recipients while its slot runs: the
// backend's answer that nothing follows ends the loading before the slot returns, with
// no turn of the event loop.
TEST_F(WalletSectionSubModulesTest, TheActivityControllerAsksForItsRecipientsAtOnce) {
  makeRealSection();
  section->load();
  fake_backend::script("wallet_getRecipientsAsync", "true");
  wallet_activity::Controller& activity = *section->activityController();
  activity.updateRecipientsModel();
  EXPECT_EQ(fake_backend::requests("wallet_getRecipientsAsync").size(), 1u);
  EXPECT_FALSE(activity.status().getLoadingRecipients());
}

TEST_F(WalletSectionSubModulesTest, DeleteLeavesNoHandlerOfTheSubModules) {
  makeRealSection();
  section->load();
  section->destroy();
  for (const char* name : {"transactionSent", "suggestedRoutesReady", "savedAddressDeleted",
                           "followingAddressesUpdated", "cryptoRampUrlReady", "collectiblePreferencesUpdated",
                           "estimatedTimeResponse", "signal:connector.Sign"})
    EXPECT_EQ(events->handlerCount(name), 0u) << name;
}

}  // namespace
