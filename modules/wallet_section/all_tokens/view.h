// The all-tokens view ("walletSectionAllTokens"): the catalogue of all tokens as QML
// reaches it. It holds four loading flags, the pinned group keys of the last requests
// and the six list models; every slot that is not a plain read goes to the module.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

#include "qml_bridge/bridge_object.h"

namespace bridge {
class TokenGroupsModel;
class TokenListsModel;
}  // namespace bridge

namespace all_tokens {

class AccessInterface;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant marketHistoryIsLoading READ getMarketHistoryIsLoading NOTIFY marketHistoryIsLoadingChanged)
  Q_PROPERTY(QVariant tokenListUpdatedAt READ getTokenListUpdatedAt NOTIFY tokenListUpdatedAtChanged)
  Q_PROPERTY(QVariant tokenListsModel READ getTokenListsModel NOTIFY tokenListsModelChanged)
  Q_PROPERTY(QVariant tokenGroupsForChainModel READ getTokenGroupsForChainModel NOTIFY tokenGroupsForChainModelChanged)
  Q_PROPERTY(QVariant tokenGroupsForChainToModel READ getTokenGroupsForChainToModel NOTIFY
                 tokenGroupsForChainToModelChanged)
  Q_PROPERTY(QVariant searchResultModel READ getSearchResultModel NOTIFY searchResultModelChanged)
  Q_PROPERTY(QVariant tokenGroupsModel READ getTokenGroupsModel NOTIFY tokenGroupsModelChanged)
  Q_PROPERTY(bool groupsForChainLoading READ getGroupsForChainLoading NOTIFY groupsForChainLoadingChanged)
  Q_PROPERTY(bool groupsForChainToLoading READ getGroupsForChainToLoading NOTIFY groupsForChainToLoadingChanged)
  // No notify signal: QML reads it again when it wants the latest preferences (the
  // token catalogue does after each change it writes).
  Q_PROPERTY(QString tokenPreferencesJson READ getTokenPreferencesJson)
  Q_PROPERTY(bool tokenGroupByCommunity READ getTokenGroupByCommunity NOTIFY tokenGroupByCommunityChanged)
  Q_PROPERTY(bool showCommunityAssetWhenSendingTokens READ getShowCommunityAssetWhenSendingTokens NOTIFY
                 showCommunityAssetWhenSendingTokensChanged)
  Q_PROPERTY(bool displayAssetsBelowBalance READ getDisplayAssetsBelowBalance NOTIFY displayAssetsBelowBalanceChanged)
  Q_PROPERTY(QVariant displayAssetsBelowBalanceThreshold READ getDisplayAssetsBelowBalanceThreshold NOTIFY
                 displayAssetsBelowBalanceThresholdChanged)
  Q_PROPERTY(bool autoRefreshTokensLists READ getAutoRefreshTokensLists NOTIFY autoRefreshTokensListsChanged)
  Q_PROPERTY(bool tokenListsLoading READ getTokenListsLoading NOTIFY tokenListsLoadingChanged)

 public:
  // The delegate outlives the view (the module deletes the view before itself).
  explicit View(AccessInterface* delegate, QObject* parent = nullptr);
  ~View() override;

  // The module builds the models once, right after the view, and the view owns them.
  void setModels(std::unique_ptr<bridge::TokenListsModel> tokenLists, std::unique_ptr<bridge::TokenGroupsModel> groups,
                 std::unique_ptr<bridge::TokenGroupsModel> forChain, std::unique_ptr<bridge::TokenGroupsModel> forChainTo,
                 std::unique_ptr<bridge::TokenGroupsModel> allChains, std::unique_ptr<bridge::TokenGroupsModel> search);

  bridge::TokenListsModel& tokenListsModel() const { return *m_tokenListsModel; }
  bridge::TokenGroupsModel& tokenGroupsModel() const { return *m_tokenGroupsModel; }
  bridge::TokenGroupsModel& tokenGroupsForChainModel() const { return *m_tokenGroupsForChainModel; }
  bridge::TokenGroupsModel& tokenGroupsForChainToModel() const { return *m_tokenGroupsForChainToModel; }
  bridge::TokenGroupsModel& tokenGroupsAllChainsModel() const { return *m_tokenGroupsAllChainsModel; }
  bridge::TokenGroupsModel& searchResultModel() const { return *m_searchResultModel; }

  const QStringList& pinnedGroupKeysForChain() const { return m_pinnedGroupKeysForChain; }
  const QStringList& pinnedGroupKeysForChainTo() const { return m_pinnedGroupKeysForChainTo; }
  const QStringList& pinnedGroupKeysAllChains() const { return m_pinnedGroupKeysAllChains; }

  // The module's side of the loading flags: cleared when the answer arrives, with the
  // signal only when the flag was set.
  void clearMarketHistoryIsLoading();
  void clearTokenListsLoading();
  void clearGroupsForChainLoading();
  void clearGroupsForChainToLoading();

  // The token selector's road to the all-chains groups: records the keys (the mandatory
  // ones for an empty list) and asks the module for the groups.
  void requestAllChainsTokenGroups(const QStringList& pinnedGroupKeys);

 signals:
  void marketHistoryIsLoadingChanged();
  void tokenListUpdatedAtChanged();
  void tokenHistoricalDataReady(const QString& tokenDetails);
  void tokenListsModelChanged();
  void tokenGroupsForChainModelChanged();
  void tokenGroupsForChainToModelChanged();
  void searchResultModelChanged();
  void tokenGroupsModelChanged();
  void groupsForChainLoadingChanged();
  void groupsForChainToLoadingChanged();
  void tokenGroupByCommunityChanged();
  void showCommunityAssetWhenSendingTokensChanged();
  void displayAssetsBelowBalanceChanged();
  void displayAssetsBelowBalanceThresholdChanged();
  void autoRefreshTokensListsChanged();
  void tokenListsLoadingChanged();

 public slots:
  QVariant getMarketHistoryIsLoading() const;
  QVariant getTokenListUpdatedAt();
  void getHistoricalDataForToken(const QString& tokenKey, const QString& currency);
  void getHistoricalDataForTokenByRange(const QString& tokenKey, const QString& currency, qlonglong range);
  QVariant getTokenListsModel() const;
  QVariant getTokenGroupsForChainModel() const;
  QVariant getTokenGroupsForChainToModel() const;
  QVariant getSearchResultModel() const;
  QVariant getTokenGroupsModel() const;
  bool getGroupsForChainLoading() const;
  bool getGroupsForChainToLoading() const;
  void buildGroupsForChain(qlonglong chainId, const QString& mandatoryGroupKeysString);
  void buildGroupsForChainTo(qlonglong chainId, const QString& mandatoryGroupKeysString);
  void fetchAllChainsTokenGroups(const QString& mandatoryGroupKeysString);
  QString getTokenByKeyOrGroupKeyFromAllTokens(const QString& key);
  void updateTokenPreferences(const QString& tokenPreferencesJson);
  QString getTokenPreferencesJson();
  bool getTokenGroupByCommunity();
  bool toggleTokenGroupByCommunity();
  bool getShowCommunityAssetWhenSendingTokens();
  void toggleShowCommunityAssetWhenSendingTokens();
  bool getDisplayAssetsBelowBalance();
  void toggleDisplayAssetsBelowBalance();
  QVariant getDisplayAssetsBelowBalanceThreshold();
  void setDisplayAssetsBelowBalanceThreshold(const QString& threshold);
  bool getAutoRefreshTokensLists();
  void toggleAutoRefreshTokensLists();
  bool getTokenListsLoading() const;
  void loadTokenLists();
  bool isChainSupportedForSwapViaParaswap(qlonglong chainId);
  bool isChainSupportedForSwapViaLiFi(qlonglong chainId);

 private:
  AccessInterface& delegate() const;
  // The keys of a "$$"-joined text; the mandatory group keys for an empty one.
  QStringList groupKeysOf(const QString& mandatoryGroupKeysString) const;
  // Sets a request flag, with its signal only when it was clear.
  using Notify = void (View::*)();
  void raise(bool& flag, Notify signal);
  void clear(bool& flag, Notify signal);

  AccessInterface* m_delegate;
  bool m_marketHistoryIsLoading = false;
  bool m_tokenListsLoading = false;
  bool m_groupsForChainLoading = false;
  bool m_groupsForChainToLoading = false;
  QStringList m_pinnedGroupKeysForChain;
  QStringList m_pinnedGroupKeysForChainTo;
  QStringList m_pinnedGroupKeysAllChains;
  std::unique_ptr<bridge::TokenListsModel> m_tokenListsModel;
  std::unique_ptr<bridge::TokenGroupsModel> m_tokenGroupsModel;
  std::unique_ptr<bridge::TokenGroupsModel> m_tokenGroupsForChainModel;
  std::unique_ptr<bridge::TokenGroupsModel> m_tokenGroupsForChainToModel;
  std::unique_ptr<bridge::TokenGroupsModel> m_tokenGroupsAllChainsModel;
  std::unique_ptr<bridge::TokenGroupsModel> m_searchResultModel;
};

}  // namespace all_tokens
