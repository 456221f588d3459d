// The wallet section's all-tokens submodule ("walletSectionAllTokens"): the catalogue of
// every token group with paging and search, the token lists, market details, the
// user's token preferences and display settings. Its models read the token service's
// lists through data sources; the events it follows tell them when to refresh. Load
// publishes the view and subscribes; destroy unsubscribes and deletes the view.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <string>
#include <vector>

#include "core/events/event_subscriptions.h"
#include "modules/wallet_section/all_tokens/io_interface.h"
#include "modules/wallet_section/all_tokens/token_group_mirror.h"
#include "modules/wallet_section/shown_view.h"

class EventEmitter;
namespace community_tokens { class Service; }
namespace currency { class Service; }
namespace settings { class Service; }
namespace token { class Service; }
namespace wallet_section { class AccessInterface; }

namespace all_tokens {

class Controller;
class View;

class Module : public AccessInterface {
 public:
  Module(wallet_section::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
         std::shared_ptr<token::Service> tokenService, std::shared_ptr<currency::Service> currencyService,
         std::shared_ptr<settings::Service> settingsService,
         std::shared_ptr<community_tokens::Service> communityTokensService);
  ~Module() override;

  void destroy() override;
  void load() override;
  bool isLoaded() const override;
  void getHistoricalDataForToken(const QString& tokenKey, const QString& currency) override;
  void getHistoricalDataForTokenByRange(const QString& tokenKey, const QString& currency, std::int64_t range) override;
  void tokenHistoricalDataResolved(const QString& result) override;
  bridge::TokenListsModelDataSource getTokenListsModelDataSource() override;
  bridge::TokenGroupsModelDataSource getTokenGroupsModelDataSource() override;
  bridge::TokenGroupsModelDataSource getTokenGroupsForChainModelDataSource() override;
  bridge::TokenGroupsModelDataSource getTokenGroupsAllChainsModelDataSource() override;
  void fetchAllChainsTokenGroups() override;
  bridge::TokenGroupsModelDataSource getTokenGroupsForChainToModelDataSource() override;
  bridge::TokenMarketValuesDataSource getTokenMarketValuesDataSource() override;
  void updateTokenPreferences(const QString& tokenPreferencesJson) override;
  QString getTokenPreferencesJson() override;
  void viewDidLoad() override;
  void buildGroupsForChain(std::int64_t chainId) override;
  void buildGroupsForChainTo(std::int64_t chainId) override;
  TokenRef getTokenByKeyOrGroupKeyFromAllTokens(const QString& key) override;
  void filterChanged(const std::vector<std::string>& addresses) override;
  bool getTokenGroupByCommunity() override;
  bool toggleTokenGroupByCommunity() override;
  bool getShowCommunityAssetWhenSendingTokens() override;
  bool toggleShowCommunityAssetWhenSendingTokens() override;
  bool getDisplayAssetsBelowBalance() override;
  bool toggleDisplayAssetsBelowBalance() override;
  std::shared_ptr<wallet_common::CurrencyAmount> getDisplayAssetsBelowBalanceThreshold() override;
  bool setDisplayAssetsBelowBalanceThreshold(std::int64_t value) override;
  std::int64_t getLastTokensUpdate() override;
  bool getAutoRefreshTokensLists() override;
  bool toggleAutoRefreshTokensLists() override;
  void displayAssetsBelowBalanceChanged() override;
  void displayAssetsBelowBalanceThresholdChanged() override;
  void showCommunityAssetWhenSendingTokensChanged() override;
  QStringList getMandatoryTokenGroupKeys() override;
  bool isChainSupportedForSwapViaParaswap(std::int64_t chainId) override;
  bool isChainSupportedForSwapViaLiFi(std::int64_t chainId) override;
  void loadTokenLists() override;

  // What the token selector borrows; the view keeps owning the models.
  bridge::TokenGroupsModel& groupsModel() const;
  bridge::TokenGroupsModel& groupsForChainModel() const;
  bridge::TokenGroupsModel& groupsForChainToModel() const;
  bridge::TokenGroupsModel& allChainsGroupsModel() const;
  bridge::TokenGroupsModel& searchGroupsModel() const;
  void requestAllChainsTokenGroups(const QStringList& pinnedGroupKeys);

  View* view() const { return m_view.get(); }
  const QVariant& viewVariant() const { return m_view.variant(); }
  const std::vector<std::string>& filterAddresses() const { return m_filterAddresses; }

 private:
  bridge::TokenGroupsModelDataSource groupsDataSource(const TokenGroupMirror& mirror);
  void subscribe();
  void refreshTokenGroups();
  void notifyDetailsChanged();

  wallet_section::AccessInterface& m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  std::unique_ptr<Controller> m_controller;
  // The lists the models read: the service's groups of the tokens of interest, of one
  // chain, of a destination chain and of all chains.
  TokenGroupMirror m_groups;
  TokenGroupMirror m_groupsForChain;
  TokenGroupMirror m_groupsForChainTo;
  TokenGroupMirror m_allChainsGroups;
  wallet_section::ShownView<View> m_view;
  bool m_loaded = false;
  std::vector<std::string> m_filterAddresses;
  // Last: its handlers go before what they use.
  EventSubscriptions m_subscriptions;
};

}  // namespace all_tokens
