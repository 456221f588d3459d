// Tokens a community permission can name: the wallet's fungible tokens and the tokens
// of the communities' token metadata. The communities portal holds two of them, one of
// fungible tokens and one of collectibles; rows are replaced as a whole or appended.
#pragma once

#include <QString>

#include <cstddef>
#include <vector>

#include "qml_bridge/rows_model.h"

namespace bridge {

struct TokenListItem {
  QString key;
  QString name;
  QString symbol;
  QString color;
  QString icon;
  qlonglong category = 0;  // 0 a community token, 2 a wallet token
  QString communityId;
  QString supply;
  bool infiniteSupply = false;
  qlonglong decimals = 0;
  qlonglong privilegesLevel = 0;
  // Not a role: the hash of (symbol, communityId) as whoever built the row computed it,
  // so that a rebuild that carries rows over finds their pairs without hashing their texts
  // again. 0 when not computed.
  std::size_t pairHash = 0;
};

class TokenListModel : public RowsModel<TokenListItem> {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged FINAL)
 public:
  enum Role { Key = kFirstRole, Name, ShortName, Symbol, Color, Icon, Category, CommunityId, Supply, InfiniteSupply,
              Decimals, PrivilegesLevel };

  explicit TokenListModel(QObject* parent = nullptr);

  // Every row replaced in one model reset.
  void setItems(const std::vector<TokenListItem>& items);
  // The same, taking the rows instead of copying them: `items` then holds the rows the
  // model had, so that a caller that rebuilds the list often can reuse their storage.
  void swapItems(RowVector<TokenListItem>& items);
  // The rows appended in order; an empty list changes nothing and says nothing.
  void addItems(const std::vector<TokenListItem>& items);
  // Whether a row has exactly this symbol and community id.
  bool hasItem(const QString& symbol, const QString& communityId) const;

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;
};

}  // namespace bridge
