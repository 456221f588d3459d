// The wallet section's grouped assets module (QML: walletSectionAssets): every token group
// the wallet account service holds balances of, sorted by key, each with its balances per
// account and chain. It follows the service's rebuilt balances and the token service's
// market values; the section's account and chain filter does not narrow it. The rows
// follow the service's list by synchronisation, so QML sees row changes, never resets.
#pragma once

#include <QVariant>

#include <functional>
#include <memory>

#include "modules/wallet_section/shown_view.h"
#include "modules/wallet_section/sub_module.h"
#include "services/wallet_account/token_balances.h"

class EventEmitter;
class EventSubscriptions;
namespace token { class Service; }
namespace wallet_account { class Service; }
namespace wallet_section { class AccessInterface; }

namespace wallet_section::assets {

class View;

// What the module reads of the services, each time it asks, in place.
struct DataSource {
  std::function<const wallet_account::TokenBalanceGroups&()> getGroupedAccountAssets;
  // The balances were built at least once.
  std::function<bool()> hasBalanceCache;
  // Market values and prices both arrived at least once.
  std::function<bool()> hasMarketValuesCache;
};

// The data source on the services (kept alive by the record).
DataSource serviceDataSource(std::shared_ptr<wallet_account::Service> walletAccountService,
                             std::shared_ptr<token::Service> tokenService);

class Module : public SubModule {
 public:
  Module(AccessInterface& delegate, std::shared_ptr<EventEmitter> events, DataSource dataSource);
  // Disconnects the handlers before the view goes, so no event reaches a deleted view.
  ~Module() override;

  // Publishes the view, follows "walletAccount/tokensRebuilt" and
  // "tokensMarketValuesUpdated", then loads the view (which reports to the section).
  void load() override;
  bool isLoaded() const override { return m_loaded; }
  // The section's filter does not narrow the grouped assets.
  void filterChanged(const Filter&) override {}
  void viewDidLoad();

  View& view() const { return *m_view; }
  const QVariant& viewVariant() const { return m_view.variant(); }

  // The groups again from the service, then the cache flags.
  void rebuild();
  void updateCacheFlags();

 private:
  AccessInterface& m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  DataSource m_dataSource;
  ShownView<View> m_view;
  bool m_loaded = false;
  // Last: its handlers go before what they use.
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace wallet_section::assets
