// The model behind one token picker of the wallet: one row per token, each with two nested
// models (its balances per chain and its entries per chain) kept in tables by token key.
//
// The model is refilled from its sources by rebuild(): the nested tables first, so that the
// nested models of every new row exist before the row is announced, then the rows; the
// nested models of vanished tokens live until the rows' removals are out.
#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <vector>

#include "qml_bridge/nested_model_table.h"
#include "qml_bridge/rows_model.h"
#include "qml_bridge/token_selector_balances_model.h"
#include "qml_bridge/token_selector_tokens_model.h"

namespace bridge {

class TokenSelectorModel;

struct TokenSelectorItem {
  QString key;
  QString name;
  QString symbol;
  QString logoUri;
  QString communityId;  // empty for tokens of no community; shown by no role
  qlonglong decimals = 0;
  double cryptoPrice = 0;
  double currentBalance = 0;
  double currencyBalance = 0;
  bool sectionFlag = false;  // the token has a balance: it belongs to the owned section
  std::vector<TokenSelectorBalanceItem> balances;
  std::vector<TokenSelectorTokenEntry> tokens;
};

// The roles whose fields differ, ascending: name 258, symbol 259, logoUri 260, decimals
// 261, cryptoPrice 262, currentBalance 263, currencyBalance 264, sectionFlag 265. Balances
// and tokens are shown by the nested models, which the tables keep current.
QList<int> tokenSelectorChangedRoles(const TokenSelectorItem& before, const TokenSelectorItem& after);

// Where a picker's rows and paging come from; the module installs them when it makes the
// model, and any may be absent. The primary source pages the grouped tokens of all chains
// while no search text and no chain filter are set; the secondary source serves the rest
// and is told whether a search text is set.
struct TokenSelectorSources {
  std::function<std::vector<TokenSelectorItem>(const TokenSelectorModel&)> items;
  bool primaryPresent = false;  // marks the primary source as usable
  std::function<void()> primaryFetchMore;
  std::function<bool()> primaryHasMore;
  std::function<bool()> primaryIsLoadingMore;
  std::function<void(bool searching)> secondaryFetchMore;
  std::function<bool(bool searching)> secondaryHasMore;
  std::function<bool(bool searching)> secondaryIsLoadingMore;
  std::function<bool(const QString& key)> pinGroup;
};

class TokenSelectorModel : public RowsModel<TokenSelectorItem> {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged)
  Q_PROPERTY(QString accountAddress READ getAccountAddress WRITE setAccountAddress NOTIFY accountAddressChanged)
  Q_PROPERTY(qlonglong enabledChainId READ getEnabledChainId WRITE setEnabledChainId NOTIFY enabledChainIdChanged)
  Q_PROPERTY(bool showZeroBalanceForDefaultTokens READ getShowZeroBalanceForDefaultTokens WRITE
                 setShowZeroBalanceForDefaultTokens NOTIFY showZeroBalanceForDefaultTokensChanged)
  Q_PROPERTY(bool showCommunityAssets READ getShowCommunityAssets WRITE setShowCommunityAssets NOTIFY showCommunityAssetsChanged)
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

  // groupedKind: the picker shows token groups (kinds 1, 2 and 3).
  explicit TokenSelectorModel(bool groupedKind, QObject* parent = nullptr);

  bool groupedKind() const { return m_groupedKind; }
  const std::vector<qlonglong>& enabledChains() const { return m_enabledChains; }
  const NestedModelTable<TokenSelectorBalancesModel>& balancesModels() const { return m_balancesModels; }
  const NestedModelTable<TokenSelectorTokensModel>& tokensModels() const { return m_tokensModels; }

  void setSources(TokenSelectorSources sources) { m_sources = std::move(sources); }

  // Recomputes the rows from the items source: tokens of a community only while community
  // assets are shown; sectionFlag where currentBalance is not 0 (NaN included);
  // currencyBalance = cryptoPrice x currentBalance. Then the nested tables and the rows.
  void rebuild();
  // The rows become `items` as they stand (the steps of rebuild after the computation).
  void applyItems(std::vector<TokenSelectorItem> items);
  // The slot fetchMore() pages the list; the model's own fetchMore(parent) stays callable.
  using RowsModel<TokenSelectorItem>::fetchMore;

 signals:
  void countChanged();
  void hasMoreItemsChanged();
  void isLoadingMoreChanged();
  void searchStringChanged();
  void accountAddressChanged();
  void enabledChainIdChanged();
  void showZeroBalanceForDefaultTokensChanged();
  void showCommunityAssetsChanged();

 public slots:
  qlonglong getCount() const;
  void setSectionNames(const QString& owned, const QString& popular);
  void setAccountAddress(const QString& address);
  QString getAccountAddress() const;
  // A chain filter of that one chain; an empty filter (all chains) reads as -1.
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
  // No search text, a grouped picker, no chain filter and a primary source.
  bool usesPrimarySource() const;

  bool m_groupedKind;
  QString m_accountAddress;
  std::vector<qlonglong> m_enabledChains;
  bool m_showZeroBalanceForDefaultTokens = false;
  bool m_showCommunityAssets = false;
  QString m_searchString;
  QString m_ownedSectionName;
  QString m_popularSectionName;
  TokenSelectorSources m_sources;
  NestedModelTable<TokenSelectorBalancesModel> m_balancesModels;
  NestedModelTable<TokenSelectorTokensModel> m_tokensModels;
};

// The three steps of a refresh, in the order rebuild runs them with one list.
void syncTokenSelectorBalancesModels(NestedModelTable<TokenSelectorBalancesModel>& balancesModels,
                                     const std::vector<TokenSelectorItem>& newItems);
void syncTokenSelectorTokensModels(NestedModelTable<TokenSelectorTokensModel>& tokensModels,
                                   const std::vector<TokenSelectorItem>& newItems);
void syncTokenSelectorItems(TokenSelectorModel& model, RowVector<TokenSelectorItem>& items,
                            std::vector<TokenSelectorItem> newItems);

}  // namespace bridge
