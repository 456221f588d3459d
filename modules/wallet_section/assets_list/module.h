// The wallet section's assets list module (QML: walletSectionAssetsView): one row per
// token group of the tokens of interest, with its balance summed over the accounts and
// chains the section's filter selects, its price and 24 h change, its community's name
// and image, and the user's visibility and position preferences. Every rebuild reads the
// services afresh and hands the whole list to the view, whose model filters and sorts it.
// A small cache of community names and images tells which community news concern the
// list; communities it does not know yet are asked for.
#pragma once

#include <QVariant>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "modules/wallet_section/assets_list/data_source.h"
#include "modules/wallet_section/shown_view.h"
#include "modules/wallet_section/sub_module.h"

class EventEmitter;
class EventSubscriptions;
namespace bridge { struct AssetsAdaptorItem; }

namespace wallet_section::assets_list {

class View;

class Module : public SubModule {
 public:
  Module(std::shared_ptr<EventEmitter> events, DataSource dataSource);
  // Disconnects the handlers before the view goes, so no event reaches a deleted view.
  ~Module() override;

  // Publishes the view, follows the balance, price, preference, threshold and community
  // events, then loads the view. The first rows come with the first filter.
  void load() override;
  bool isLoaded() const override { return m_loaded; }
  void filterChanged(const Filter& filter) override;
  void filterChanged(const std::vector<std::string>& addresses, const std::vector<std::int64_t>& chainIds);
  void viewDidLoad() { m_loaded = true; }

  View& view() const { return *m_view; }
  const QVariant& viewVariant() const { return m_view.variant(); }

  void rebuild();
  // Rebuilds when the community is in the cache and its name or image changed.
  void checkCommunity(const std::string& id, const std::string& name, const std::string& image);

 private:
  std::shared_ptr<EventEmitter> m_events;
  DataSource m_dataSource;
  ShownView<View> m_view;
  bool m_loaded = false;
  std::vector<std::string> m_filterAddresses;
  std::vector<std::int64_t> m_filterChainIds;
  std::map<std::string, CommunityInfo> m_communityInfos;
  // Last: its handlers go before what they use.
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace wallet_section::assets_list
