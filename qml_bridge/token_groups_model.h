// The wallet's token groups, one row per group: the group's identity, its tokens as a child
// TokensModel, facts derived from its tokens, token details and the user's display
// preferences, read from the data source at each request. Rows are shared with the data
// they come from; a refresh brings them in line with the source without resetting the view.
//
// One class serves several lists, chosen by its modes: without Paged and SearchResults the
// model shows every group of the source, kept in step by syncListModel; with either of them
// it shows a second list of its own (the displayed groups).
#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qml_bridge/rows_model.h"
#include "qml_bridge/token_group_item.h"
#include "records/wallet/currency_format_dto.h"
#include "records/wallet/token_dto.h"
#include "records/wallet/token_market_values_dto.h"

namespace bridge {

class TokensModel;

using SharedTokenGroup = std::shared_ptr<TokenGroupItem>;

QString tokenGroupKey(const SharedTokenGroup& group);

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
};

class TokenGroupsModel : public RowsModel<SharedTokenGroup> {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged)
  Q_PROPERTY(bool hasMoreItems READ getHasMoreItems NOTIFY hasMoreItemsChanged)
  Q_PROPERTY(bool isLoadingMore READ getIsLoadingMore NOTIFY isLoadingMoreChanged)
 public:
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

  // Brings the rows in line with the source's current groups (countChanged when rows came
  // or went, or after a reset), then emits hasMoreItemsChanged; then resets the child
  // models whose group's tokens changed and drops those whose group is gone. The rows keep
  // the very objects of the source. Errors of the source or of the synchronisation reach
  // the caller. Only for a model without Paged and SearchResults.
  void refreshModel();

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

 protected:
  int rowCountImpl() const override;
  QVariant dataImpl(int row, int role) const override;

 private:
  // Whether the model shows the displayed list rather than the synced one.
  bool showsDisplayed() const;
  const RowVector<SharedTokenGroup>& shownList() const { return showsDisplayed() ? m_displayed : m_items; }
  const TokenGroupItem* findShown(const QString& key) const;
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
  RowVector<SharedTokenGroup> m_displayed;
};

}  // namespace bridge
