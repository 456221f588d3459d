// The list behind one token picker of the wallet: one row per token group, joining the
// wallet's own holdings of the group (balances per chain under the picker's account and
// chain filter, their value in the user's currency) with, for most kinds of picker, the
// groups the token catalogue offers, so that tokens the user does not hold can be picked
// too. Held rows come first, by value. Each row carries two nested models kept per group
// key across rebuilds: its balances per chain and its tokens (one key per chain).
//
// The model knows no service: its module hands it the held groups and the networks
// (setItems) and a record of callables (TokenSelectorDataSource) through which it reads,
// pages and searches the offered groups. Every change of an input runs one rebuild, which
// recomputes the rows and applies the difference to the views.
#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <vector>

#include "core/utils/uint256.h"
#include "qml_bridge/nested_model_table.h"
#include "qml_bridge/rows_model.h"
#include "qml_bridge/token_selector_balances_model.h"
#include "qml_bridge/token_selector_tokens_model.h"

namespace bridge {

// One balance of a held group: an account's amount of the group's token on one chain.
struct AccountBalanceEntry {
  QString account;
  qlonglong chainId = 0;
  UInt256 balance;  // in the token's smallest unit
  bool hasError = false;
};

// A token group the wallet holds, with its balances.
struct AssetGroupItem {
  QString key;
  QString name;
  QString symbol;
  QString logoUri;
  qlonglong decimals = 0;
  QString communityId;  // empty for a group that is no community token
  double marketPrice = 0;
  std::vector<AccountBalanceEntry> balances;
  std::vector<TokenSelectorTokenEntry> tokens;
};

// A group the catalogue offers.
struct TokenSelectorSourceGroup {
  QString key;
  QString name;
  QString symbol;
  QString logoUri;
  QString communityId;
  qlonglong decimals = 0;
  double cryptoPrice = 0;
  std::vector<TokenSelectorTokenEntry> tokens;
};

struct TokenSelectorNetwork {
  qlonglong chainId = 0;
  QString chainName;
  QString iconUrl;
};

struct TokenSelectorItem {
  QString key;
  QString name;
  QString symbol;
  QString logoUri;
  QString communityId;  // shown by no role
  qlonglong decimals = 0;
  double cryptoPrice = 0;
  double currentBalance = 0;  // whole tokens
  double currencyBalance = 0;
  bool isOwned = false;
  std::vector<TokenSelectorBalanceItem> balances;
  std::vector<TokenSelectorTokenEntry> tokens;
};

// Where a list's offered groups come from; any callable may be absent, and an absent one
// is never called (an empty list, false or nothing in its place).
struct TokenSelectorDataSource {
  using Groups = std::vector<TokenSelectorSourceGroup>;
  std::function<Groups()> getGroups;  // the list's own source
  std::function<Groups()> getAllChainsGroups;
  std::function<void()> fetchMoreAllChainsGroups;
  std::function<bool()> hasMoreAllChainsGroups;
  std::function<bool()> isLoadingMoreAllChainsGroups;
  std::function<Groups()> getSearchResults;
  std::function<void(const QString& keyword)> searchGroups;
  std::function<void(bool searching)> fetchMoreGroups;
  std::function<bool(bool searching)> hasMoreGroups;
  std::function<bool(bool searching)> isLoadingMoreGroups;
  // Whether the group of the key is now among the offered groups.
  std::function<bool(const QString& key)> pinSourceGroup;
};

// name 258, symbol 259, logoUri 260, cryptoPrice 262, currentBalance 263, currencyBalance
// 264, then 265 when isOwned differs. Balances and tokens are shown by the nested models.
QList<int> tokenSelectorChangedRoles(const TokenSelectorItem& before, const TokenSelectorItem& after);

class TokenSelectorModel : public RowsModel<TokenSelectorItem> {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged)
  // The four filters are set by the picker that made the list and read by nobody else:
  // they announce no change.
  Q_PROPERTY(QString accountAddress READ getAccountAddress WRITE setAccountAddress)
  Q_PROPERTY(qlonglong enabledChainId READ getEnabledChainId WRITE setEnabledChainId)
  Q_PROPERTY(bool showZeroBalanceForDefaultTokens READ getShowZeroBalanceForDefaultTokens WRITE
                 setShowZeroBalanceForDefaultTokens)
  Q_PROPERTY(bool showCommunityAssets READ getShowCommunityAssets WRITE setShowCommunityAssets)
  Q_PROPERTY(QString searchString READ getSearchString NOTIFY searchStringChanged)
  Q_PROPERTY(bool hasMoreItems READ getHasMoreItems NOTIFY hasMoreItemsChanged)
  Q_PROPERTY(bool isLoadingMore READ getIsLoadingMore NOTIFY isLoadingMoreChanged)
 public:
  enum Role {
    Key = kFirstRole,
    Name,
    Symbol,
    LogoUri,
    Decimals,
    CryptoPrice,
    CurrentBalance,
    CurrencyBalance,
    SectionName,
    Balances,
    Tokens,
  };

  // listsSourceGroups: the list also offers the data source's groups (kinds 1, 2 and 3);
  // otherwise it shows held groups only.
  explicit TokenSelectorModel(bool listsSourceGroups, QObject* parent = nullptr);

  bool listsSourceGroups() const { return m_listsSourceGroups; }
  const NestedModelTable<TokenSelectorBalancesModel>& balancesModels() const { return m_balancesModels; }
  const NestedModelTable<TokenSelectorTokensModel>& tokensModels() const { return m_tokensModels; }

  // Replaces every callable; no rebuild, no signal.
  void setDataSource(TokenSelectorDataSource dataSource);
  // The wallet's held groups and the current networks; rebuilds, then hasMoreItemsChanged.
  void setItems(std::vector<AssetGroupItem> ownedGroups, std::vector<TokenSelectorNetwork> networks);
  // The offered groups were reloaded: the search runs again with the current text.
  void refreshSearch();
  // The slot fetchMore() pages the list; the model's own fetchMore(parent) stays callable.
  using RowsModel<TokenSelectorItem>::fetchMore;

 signals:
  void countChanged();
  void hasMoreItemsChanged();
  void isLoadingMoreChanged();
  void searchStringChanged();

 public slots:
  qlonglong getCount() const;
  void setSectionNames(const QString& owned, const QString& popular);
  void setAccountAddress(const QString& address);
  QString getAccountAddress() const;
  // -1 clears the chain filter; getEnabledChainId answers -1 without one.
  void setEnabledChainId(qlonglong chainId);
  qlonglong getEnabledChainId() const;
  void setShowZeroBalanceForDefaultTokens(bool value);
  bool getShowZeroBalanceForDefaultTokens() const;
  void setShowCommunityAssets(bool value);
  bool getShowCommunityAssets() const;
  void search(const QString& keyword);
  QString getSearchString() const;
  bool pinGroup(const QString& key);
  void fetchMore();
  bool getHasMoreItems() const;
  bool getIsLoadingMore() const;

 protected:
  QVariant dataImpl(int row, int role) const override;

 private:
  // No search text, a list with a source, no chain filter and an all-chains source.
  bool allChainsPaging() const;
  bool searching() const { return !m_searchString.isEmpty(); }
  std::vector<TokenSelectorItem> heldItems() const;
  std::vector<TokenSelectorItem> merge(const std::vector<TokenSelectorSourceGroup>& source,
                                       const std::vector<TokenSelectorItem>& held, bool keepAllChains) const;
  std::vector<TokenSelectorItem> filterByChains(std::vector<TokenSelectorItem> items) const;
  void rebuild();
  void rebuildAndAnnouncePaging();

  bool m_listsSourceGroups;
  NestedModelTable<TokenSelectorBalancesModel> m_balancesModels;
  NestedModelTable<TokenSelectorTokensModel> m_tokensModels;
  QString m_ownedSectionName;
  QString m_popularSectionName;
  std::vector<AssetGroupItem> m_ownedGroups;
  std::vector<TokenSelectorNetwork> m_networks;
  QString m_accountAddress;
  std::vector<qlonglong> m_enabledChainIds;
  bool m_showZeroBalanceForDefaultTokens = false;
  bool m_showCommunityAssets = false;
  TokenSelectorDataSource m_dataSource;
  QString m_searchString;
};

}  // namespace bridge
