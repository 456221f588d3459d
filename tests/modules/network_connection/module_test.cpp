// The network connection module over its service on the fake backend: what QML reads
// before any update, the chains without collectibles as JSON, which changed signals
// an update emits, the update of a website that is no source, and the refresh slots
// reaching the service's retries.
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QSignalSpy>

#include "core/errors.h"
#include "tests/modules/network_connection/network_connection_fixture.h"

namespace {

using network_connection_module::NetworkConnectionItem;
using network_connection_test::NetworkConnectionFixture;

// Gives null when the value holds no object or one of another type, which is why the first test
// asserts on it before reading properties.
NetworkConnectionItem* item(const QVariant& value) { return qobject_cast<NetworkConnectionItem*>(value.value<QObject*>()); }

// The item's signals, "field" per emission, in order.
struct ItemLog {
  // The lambdas keep this log's address and nothing disconnects them, so the log must stay where
  // it was made and the item must not emit after it is gone.
  explicit ItemLog(NetworkConnectionItem* item) {
    QObject::connect(item, &NetworkConnectionItem::completelyDownChanged, [this] { lines << "completelyDown"; });
    QObject::connect(item, &NetworkConnectionItem::connectionStateChanged, [this] { lines << "connectionState"; });
    QObject::connect(item, &NetworkConnectionItem::chainIdsChanged, [this] { lines << "chainIds"; });
    QObject::connect(item, &NetworkConnectionItem::lastCheckedAtChanged, [this] { lines << "lastCheckedAt"; });
  }
  // Empties the log as it returns it, so each check covers only the emissions since the one
  // before.
  QStringList take() { return std::exchange(lines, {}); }
  QStringList lines;
};

class NetworkConnectionModuleTest : public NetworkConnectionFixture {};

// Supplies two chain ids, which the test below expects in the view as the same JSON text.
class WithUnsupportedChains : public NetworkConnectionFixture {
  std::string unsupportedChains() const override { return "[10,42161]"; }
};

// load() has not run here, yet the view is already published to QML and its items are readable, so
// bindings find objects rather than null.
TEST_F(NetworkConnectionModuleTest, BeforeAnyUpdateEveryItemReadsItsInitialValues) {
  const QVariant published = global::getEngine().rootContext()->contextProperty("networkConnectionModule");
  EXPECT_EQ(published.value<QObject*>(), &view());
  for (const char* property :
       {"blockchainNetworkConnection", "collectiblesNetworkConnection", "marketValuesNetworkConnection"}) {
    SCOPED_TRACE(property);
    NetworkConnectionItem* connection = item(view().property(property));
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->property("completelyDown").toBool(), false);
    EXPECT_EQ(connection->property("connectionState").toLongLong(), 0);
    EXPECT_EQ(connection->property("chainIds").toString(), "");
    EXPECT_EQ(connection->property("lastCheckedAt").toLongLong(), 0);
  }
  // Compares addresses: the sources must not share an item, or an update of one would show in the
  // other.
  EXPECT_NE(item(view().property("blockchainNetworkConnection")), item(view().property("marketValuesNetworkConnection")));
  EXPECT_EQ(view().property("unsupportedCollectibleChainsJson").toString(), "[]");
  EXPECT_FALSE(m_module->isLoaded());
}

TEST_F(NetworkConnectionModuleTest, LoadingWithNoUnsupportedChainKeepsTheTextAndReportsLoaded) {
  QSignalSpy changed(&view(), &network_connection_module::View::unsupportedCollectibleChainsJsonChanged);
  m_module->load();
  // The text is "[]" before and after loading, and an unchanged value emits nothing.
  EXPECT_EQ(changed.count(), 0);
  EXPECT_EQ(view().getUnsupportedCollectibleChainsJson(), "[]");
  EXPECT_TRUE(m_module->isLoaded());
  EXPECT_EQ(m_main.loadedReports, 1);
}

TEST_F(WithUnsupportedChains, LoadingPublishesTheUnsupportedChainsAsJson) {
  QSignalSpy changed(&view(), &network_connection_module::View::unsupportedCollectibleChainsJsonChanged);
  m_module->load();
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(view().getUnsupportedCollectibleChainsJson(), "[10,42161]");
  m_module->onUnsupportedCollectibleChainsLoaded({10, 42161});  // the same text again
  EXPECT_EQ(changed.count(), 1);
}

TEST_F(NetworkConnectionModuleTest, AnUpdateEmitsTheChangedFieldsThenTheViewSignalAndTheSameUpdateOnlyTheLatter) {
  m_module->load();
  ItemLog market(&view().marketValuesItem());
  ItemLog blockchain(&view().blockchainItem());
  QSignalSpy updates(&view(), &network_connection_module::View::networkConnectionStatusUpdate);
  // Writes into the market item's log so that one list holds both objects' signals, which lets the
  // checks below prove that the view's signal comes last.
  QObject::connect(&view(), &network_connection_module::View::networkConnectionStatusUpdate,
                   [&] { market.lines << "update"; });

  m_module->networkConnectionStatusUpdate("market", true, 1, "", 1700000100);
  // No "chainIds" here: the update carries an empty string, which the item held already.
  EXPECT_EQ(market.take(), (QStringList{"completelyDown", "connectionState", "lastCheckedAt", "update"}));
  m_module->networkConnectionStatusUpdate("market", true, 1, "", 1700000100);
  EXPECT_EQ(market.take(), (QStringList{"update"}));
  EXPECT_TRUE(blockchain.take().isEmpty());
  ASSERT_EQ(updates.count(), 2);
  const QList<QVariant> args = updates.at(0);
  EXPECT_EQ(args.at(0).toString(), "market");
  EXPECT_EQ(args.at(1).toBool(), true);
  EXPECT_EQ(args.at(2).toLongLong(), 1);
  // The time is passed as a double, which holds whole numbers of this size exactly, so the
  // comparison below needs no tolerance.
  EXPECT_EQ(args.at(4).metaType(), QMetaType::fromType<double>());
  EXPECT_EQ(args.at(4).toDouble(), 1700000100.0);

  // No source of that name: no item changes, the view still announces it.
  m_module->networkConnectionStatusUpdate("wallet", true, 1, "10", 5);
  EXPECT_EQ(market.take(), (QStringList{"update"}));
  EXPECT_TRUE(blockchain.take().isEmpty());
  EXPECT_EQ(updates.count(), 3);
}

TEST_F(NetworkConnectionModuleTest, TheServicesSignalsReachTheItems) {
  m_module->load();
  NetworkConnectionItem& chains = view().blockchainItem();
  health({{"1", "up"}, {"10", "down"}, {"137", "up"}});
  // One chain of three is down, so the state is 1 and the list names just "10", but the source is
  // not completely down.
  EXPECT_EQ(chains.getConnectionState(), 1);
  EXPECT_EQ(chains.getChainIds(), "10");
  EXPECT_FALSE(chains.getCompletelyDown());
  EXPECT_EQ(chains.getLastCheckedAt(), 1700000000);
  health({{"1", "up"}, {"10", "up"}, {"137", "up"}});
  EXPECT_EQ(chains.getConnectionState(), 0);
  EXPECT_EQ(chains.getChainIds(), "");
  // After a recovery the time reads -1, unlike the 0 an item has before any update.
  EXPECT_EQ(chains.getLastCheckedAt(), -1);

  market("down");
  // The market is a single source with no chains to count, so one "down" already makes it
  // completely down.
  EXPECT_TRUE(view().marketValuesItem().getCompletelyDown());
  EXPECT_EQ(view().marketValuesItem().getConnectionState(), 1);
  market("up");
  EXPECT_FALSE(view().marketValuesItem().getCompletelyDown());
  EXPECT_EQ(view().marketValuesItem().getConnectionState(), 0);
}

TEST_F(NetworkConnectionModuleTest, TheRefreshSlotsReachTheServicesRetries) {
  m_module->load();
  health({{"1", "up"}, {"10", "down"}});
  view().refreshBlockchainValues();
  // State 2 marks a retry under way, after 0 for working and 1 for failed. The chain list keeps
  // "10", so the banner can still name it while retrying.
  EXPECT_EQ(view().blockchainItem().getConnectionState(), 2);
  EXPECT_EQ(view().blockchainItem().getChainIds(), "10");
  EXPECT_EQ(fake_backend::requests("wallet_restartWalletReloadTimer").size(), 1u);

  market("down");
  view().refreshMarketValues();
  EXPECT_EQ(view().marketValuesItem().getConnectionState(), 2);
  // Both refreshes send the same reload request, so the count goes from 1 to 2.
  EXPECT_EQ(fake_backend::requests("wallet_restartWalletReloadTimer").size(), 2u);

  // Counted before the refresh, so the check holds however many refetches were sent earlier.
  const std::size_t refetches = fake_backend::requests("wallet_refetchOwnedCollectibles").size();
  view().refreshCollectiblesValues();
  EXPECT_EQ(view().collectiblesItem().getConnectionState(), 2);
  EXPECT_EQ(fake_backend::requests("wallet_refetchOwnedCollectibles").size(), refetches + 1);
}

// Uses the base interface itself, without the fixture: an operation that a subclass leaves out
// throws a ValueError instead of silently doing nothing.
TEST(NetworkConnectionModuleInterface, AnOperationWithoutImplementationRaisesNamingIt) {
  network_connection_module::AccessInterface base;
  try {
    base.refreshMarketValues();
    // Reached only if nothing was thrown; it records a failure and returns, so the catch below
    // never sees it.
    FAIL() << "no error";
  } catch (const ValueError& error) {
    EXPECT_STREQ(error.what(), "No implementation available: refreshMarketValues");
  }
  EXPECT_THROW(base.isLoaded(), ValueError);
  EXPECT_THROW(base.onUnsupportedCollectibleChainsLoaded({}), ValueError);
}

}  // namespace
