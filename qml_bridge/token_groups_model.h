// The wallet's token groups, one row per group. Rows are shared with the data they come
// from; a refresh brings them in line with a new list without resetting the view.
#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <vector>

#include "qml_bridge/rows_model.h"
#include "qml_bridge/token_group_item.h"

namespace bridge {

using SharedTokenGroup = std::shared_ptr<TokenGroupItem>;

QString tokenGroupKey(const SharedTokenGroup& group);

// name 258, symbol 259, decimals 260, logoUri 261, type 266; then, when the token lists are
// not equal, the roles that stand on the tokens: 262, 269, 263, 264, 265, 268.
QList<int> tokenGroupChangedRoles(const SharedTokenGroup& before, const SharedTokenGroup& after);

class TokenGroupsModel : public RowsModel<SharedTokenGroup> {
  Q_OBJECT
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

  explicit TokenGroupsModel(QObject* parent = nullptr);

  // Brings the rows in line with `groups` (countChanged when rows came or went, or after a
  // reset), then hasMoreItemsChanged. The model keeps the very objects of `groups`.
  void refreshRows(const std::vector<SharedTokenGroup>& groups);

 signals:
  void countChanged();
  void hasMoreItemsChanged();
};

}  // namespace bridge
