// The wallet's token groups, one row per group: the group's identity, its tokens as a child
// TokensModel, facts derived from its tokens, token details and the user's display
// preferences, read from the data source at each request. Rows are shared with the data
// they come from; a refresh brings them in line with the source without resetting the view.
//
// One class serves several lists, chosen by its modes: without Paged and SearchResults the
// model shows every group of the source, kept in step by syncListModel; with either of them
// it shows a second list of its own (the displayed groups), rebuilt with a model reset and
// grown page by page. With SearchResults the source is the model's own search results.
#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qml_bridge/market_details_item.h"
#include "qml_bridge/rows_model.h"
#include "qml_bridge/token_group_item.h"
#include "qml_bridge/token_group_search.h"
#include "records/wallet/currency_format_dto.h"
#include "records/wallet/token_dto.h"
#include "records/wallet/token_market_values_dto.h"

namespace bridge {

class TokensModel;

using SharedTokenGroup = std::shared_ptr<TokenGroupItem>;

// The group's key where the group holds it: a sync hashes and compares it in place.
const GroupText& tokenGroupKey(const SharedTokenGroup& group);

// name 258, symbol 259, decimals 260, logoUri 261, type 266; then, when the token lists are
// not equal, the roles that stand on the tokens: 262, 269, 263, 264, 265, 268.
QList<int> tokenGroupChangedRoles(const SharedTokenGroup& before, const SharedTokenGroup& after);

enum class TokenGroupsModelMode : std::uint8_t {
  NoMarketDetails = 0,  // no market details per group; the marketDetails role is an empty text
  Paged = 1,            // shows the displayed list, a prefix of the source that grows page by page
  SearchResults = 2,    // the source is the model's own search results
};

// What the model reads, given by its module. Every callable must be set.
struct TokenGroupsModelDataSource {
  // The groups to show; the list must outlive the call.
  std::function<const std::vector<SharedTokenGroup>&()> getTokenGroups;
  // Description and website of a token key; both empty for a key without details.
  std::function<records::wallet::TokenDetailsDto(const std::string& tokenKey)> getTokenDetails;
  // The stored preferences of a group key, or the defaults for a key without any.
  std::function<records::wallet::TokenPreferencesDto(const QString& groupKey)> getTokenPreferences;
  // The description of the community token at that address on that chain; empty if none.
  std::function<std::string(std::int64_t chainId, const std::string& address)> getCommunityTokenDescription;
  std::function<bool()> getTokensDetailsLoading;
  std::function<bool()> getTokensMarketValuesLoading;
};

// The market figures behind the groups' market details.
struct TokenMarketValuesDataSource {
  std::function<records::wallet::TokenMarketValuesDto(const std::string& tokenKey)> getMarketValuesBy;
  std::function<double(const std::string& tokenKey)> getPriceBy;
  std::function<records::wallet::CurrencyFormatDto()> getCurrentCurrencyFormat;
  std::function<bool()> getTokensMarketValuesLoading;
  // Makes the amount objects of the market details; needed unless NoMarketDetails.
  CurrencyAmountFactory makeCurrencyAmount;
};

class TokenGroupsModel : public RowsModel<SharedTokenGroup> {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged)
  Q_PROPERTY(bool hasMoreItems READ getHasMoreItems NOTIFY hasMoreItemsChanged)
  Q_PROPERTY(bool isLoadingMore READ getIsLoadingMore NOTIFY isLoadingMoreChanged)
 public:
  // The item model's own fetchMore(parent) stays beside the slot of the same name.
  using RowsModel<SharedTokenGroup>::fetchMore;
  enum Role {
    Key = kFirstRole,
    Name,
    Symbol,
    Decimals,
    LogoUri,
    Tokens,
    CommunityId,
    Soulbound,
    OwnerToken,
    Type,
    WebsiteUrl,
    Description,
    MarketDetails,
    DetailsLoading,
    MarketDetailsLoading,
    Visible,
    Position,
  };

  // Shows nothing until its first refresh. pageSize is the most groups one page appends,
  // initialSize the length a rebuilt displayed list starts with.
  TokenGroupsModel(TokenGroupsModelDataSource dataSource, TokenMarketValuesDataSource marketValuesDataSource,
                   std::vector<TokenGroupsModelMode> modes, qint64 pageSize, qint64 initialSize,
                   QObject* parent = nullptr);
  ~TokenGroupsModel() override;

  bool hasMode(TokenGroupsModelMode mode) const;
  const std::vector<TokenGroupsModelMode>& modes() const { return m_modes; }
  qint64 pageSize() const { return m_pageSize; }
  qint64 initialSize() const { return m_initialSize; }
  const RowVector<SharedTokenGroup>& displayed() const { return m_displayed; }
  // The rows the model shows: the displayed list of a Paged or SearchResults model, the
  // synced list otherwise. Other lists (the token selector's) offer these.
  const RowVector<SharedTokenGroup>& shownList() const { return showsDisplayed() ? m_displayed : m_items; }

  // Brings the model in line with its source. A model without Paged and SearchResults,
  // asked without rebuild, follows the source row by row (syncListModel; countChanged when
  // rows came or went, or after a reset), then emits hasMoreItemsChanged, resets the child
  // models whose group's tokens changed and drops those whose group is gone. Otherwise the
  // views are reset: a rebuilding refresh of a Paged model first refills the displayed list
  // with the pinned groups (in the given order) and then the source's groups up to
  // initialSize. The rows keep the very objects of the source. Errors of the source or of
  // the synchronisation reach the caller.
  void refreshModel(bool rebuild = false, const QStringList& pinnedGroupKeys = {});

  // Makes sure the group with the key is shown (a Paged model appends it as its last row)
  // and tells whether it is.
  bool pinGroup(const QString& groupKey);

  // Refreshes the market details made so far for these groups: the items of keys whose
  // groups hold tokens are kept (and follow their group); every other item goes. Items
  // are made when a row's market details are first read, not here.
  void updateMarketDetails(const std::vector<SharedTokenGroup>& groups);
  // The group's item, made now when it has none yet; none for a group without tokens.
  MarketDetailsItem* marketDetailsOf(const TokenGroupItem& group);
  // Called when the token service announces market data about to change, changed, a new
  // currency format and new token preferences.
  void marketValuesAboutToUpdate();
  void marketValuesUpdated();
  void currencyFormatUpdated();
  void tokenPreferencesUpdated();

  // The item of the shown group of that key, made on first use; none for a key without a
  // shown group with tokens.
  MarketDetailsItem* marketDetailsItem(const QString& groupKey) const;
  const QString& searchKeyword() const { return m_searchKeyword; }
  const std::vector<SharedTokenGroup>& searchResults() const { return m_searchResults; }

  // The child model showing the tokens of the group with that key, created on first use
  // and owned by this model. It reads the group's current tokens from the shown list, and
  // is empty while no shown group has the key.
  TokensModel* getTokensModel(const QString& groupKey);

  // Whether the source holds groups that the model does not show yet.
  bool hasMoreItems() const;

 signals:
  void countChanged();
  void hasMoreItemsChanged();
  void isLoadingMoreChanged();

 public slots:
  qlonglong getCount() const;
  bool getHasMoreItems() const;
  bool getIsLoadingMore() const;
  // Appends the next page of a Paged model.
  void fetchMore();
  // Finds groups by symbol, name or key, and by token address when the keyword looks like
  // part of one; ranks them into the search results and rebuilds the model.
  void search(const QString& keyword);

 protected:
  int rowCountImpl() const override;
  QVariant dataImpl(int row, int role) const override;

 private:
  // Whether the model shows the displayed list rather than the synced one.
  bool showsDisplayed() const;
  const TokenGroupItem* findShown(const QString& key) const;
  // The search results with SearchResults, the data source's groups otherwise.
  const std::vector<SharedTokenGroup>& source() const;
  std::vector<SharedTokenGroup> shownCopy() const;
  void refreshIncrementally();
  void refreshByReset(bool rebuild, const QStringList& pinnedGroupKeys);
  void dropChildren(const QList<QString>& keys);
  QVariant detailsValue(const TokenGroupItem& group, int role) const;  // websiteUrl, description

  TokenGroupsModelDataSource m_dataSource;
  QHash<QString, TokensModel*> m_childModels;  // Qt children of this model
  std::vector<SharedToken> m_spareTokens;      // what a child of a group not shown reads
  TokenMarketValuesDataSource m_marketValuesDataSource;
  // The synced list is RowsModel's m_items.
  std::vector<TokenGroupsModelMode> m_modes;
  qint64 m_pageSize = 0;
  qint64 m_initialSize = 0;
  bool m_isLoadingMore = false;
  QString m_searchKeyword;
  std::vector<SharedTokenGroup> m_searchResults;
  TokenGroupSearchIndex m_searchIndex;  // the source's folded texts, kept between keystrokes
  RowVector<SharedTokenGroup> m_displayed;
  QSet<QString> m_displayedKeys;
  QHash<QString, MarketDetailsItem*> m_marketDetails;  // Qt children of this model
};

}  // namespace bridge
