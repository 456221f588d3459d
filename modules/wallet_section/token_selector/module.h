// The wallet section's token selector module (QML: walletSectionTokenSelector): it hands
// QML one TokenSelectorModel per token picker, fed with the wallet's held groups (balances
// of the wallet account service joined to the token service's groups of interest, with
// their prices) and the groups a picker of its kind offers from the catalogue's paged
// token-group models (their paging, pinned groups and search), and refreshes every open
// list when balances, prices, preferences or the offered groups change.
//
// The lists' callables reach the module through an environment the module holds: when the
// module goes, the environment goes with it, and a late call from a list still waiting for
// its deletion finds nothing instead of a dead module.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

#include "modules/wallet_section/shown_view.h"
#include "modules/wallet_section/sub_module.h"
#include "modules/wallet_section/services.h"
#include "qml_bridge/token_groups_model.h"
#include "qml_bridge/wallet_token_selector_module.h"

class EventEmitter;
class EventSubscriptions;
namespace bridge::token_selector { class View; }

namespace wallet_section::token_selector {

// What the module reads of the services, in place, each time it asks.
struct DataSource {
  // The held groups (without balances filtered) and the current networks.
  std::function<std::vector<bridge::AssetGroupItem>()> assetGroups;
  std::function<std::vector<bridge::TokenSelectorNetwork>()> networks;
  // The rows of a token-group model in the selector's form, with their prices.
  std::function<std::vector<bridge::TokenSelectorSourceGroup>(const bridge::RowVector<bridge::SharedTokenGroup>&)>
      sourceGroups;
  // Whether the token service is fetching the token groups of all chains.
  std::function<bool()> allChainsGroupsLoading;
};

// The catalogue's token-group models that the lists offer, page, pin and search through.
// The all tokens module owns them; a list holds them weakly, so a model that went is read
// as an empty one.
struct Catalogue {
  QPointer<bridge::TokenGroupsModel> groups;
  QPointer<bridge::TokenGroupsModel> groupsForChain;
  QPointer<bridge::TokenGroupsModel> groupsForChainTo;
  QPointer<bridge::TokenGroupsModel> allChainsGroups;
  QPointer<bridge::TokenGroupsModel> search;
  // Asks for the token groups of all chains, these group keys shown first.
  std::function<void(const QStringList& pinnedGroupKeys)> requestAllChainsTokenGroups;
};

class Module : public SubModule, public bridge::WalletTokenSelectorModule {
 public:
  Module(std::shared_ptr<EventEmitter> events, DataSource dataSource, Catalogue catalogue = {});
  // Disconnects the handlers and lets the lists' environment go before the view and lists.
  ~Module() override;

  // Publishes the view, follows the events that refresh the lists, then loads the view.
  void load() override;
  bool isLoaded() const override { return m_loaded; }
  void viewDidLoad() override { m_loaded = true; }
  // The all tokens module's models, lent by the wallet section after both were made.
  void borrowTokenGroups(all_tokens::Module* lender) override;

  bridge::token_selector::View& view() const { return *m_view; }
  const QVariant& viewVariant() const { return m_view.variant(); }

  // Every open list gets the held groups again; the offered groups are searched again.
  void refreshItems();
  void refreshSearches();

 protected:
  void prepareList(qlonglong kind, bridge::TokenSelectorModel& model) override;

 private:
  struct Environment;

  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<Environment> m_environment;
  ShownView<bridge::token_selector::View> m_view;
  bool m_loaded = false;
  // Last: its handlers go before what they use.
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

// The models of the all tokens module as the lists use them.
Catalogue catalogueOf(all_tokens::Module& lender);

// The module on the token, wallet account and network services.
DataSource serviceDataSource(const Services& services);

}  // namespace wallet_section::token_selector
