// The token lists the wallet fetched, one row per list, read live from the data source's
// list: the model keeps no rows, and each list's tokens are a child TokensModel cached by
// list id. The module refreshes it when the lists were replaced.
#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <vector>

#include "qml_bridge/item_source_model.h"
#include "qml_bridge/token_group_item.h"
#include "records/wallet/token_list_item.h"

namespace bridge {

class TokensModel;

struct TokenListsModelDataSource {
  // The current token lists; the list must outlive the call.
  std::function<const std::vector<records::wallet::TokenListItem>&()> getTokenLists;
};

class TokenListsModel : public ItemSourceModel<records::wallet::TokenListItem> {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged)
 public:
  enum Role { Id = kFirstRole, Name, Timestamp, FetchedTimestamp, Source, Version, LogoUri, Tokens };

  explicit TokenListsModel(TokenListsModelDataSource dataSource, QObject* parent = nullptr);
  ~TokenListsModel() override;

  // The tokens of the list with that id, created on first use and owned by this model; it
  // shows no rows while no current list has the id.
  TokensModel* getTokensModel(const QString& listId);
  // Resets the views and the children of lists still there; drops the others.
  void refreshModel();

 signals:
  // Declared for QML's count binding; views learn of new rows through resets.
  void countChanged();

 public slots:
  qlonglong getCount() const;

 protected:
  QVariant dataImpl(int row, int role) const override;

 private:
  bool hasList(const QString& listId) const;

  QHash<QString, TokensModel*> m_childModels;  // Qt children of this model
  std::vector<SharedToken> m_spareTokens;
};

}  // namespace bridge
