// The tokens of one token group (or token list), read live: the model keeps no rows and
// asks its source for the current token list at every call, so its count is always that
// list's length. Its owner resets it when the list behind it changed.
#pragma once

#include "qml_bridge/item_source_model.h"
#include "qml_bridge/token_group_item.h"
#include "records/wallet/token_item_obj.h"

namespace bridge {

class TokensModel : public ItemSourceModel<SharedToken> {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged)
 public:
  enum Role {
    Key = kFirstRole,
    GroupKey,
    CrossChainId,
    Name,
    Symbol,
    ChainId,
    Address,
    Decimals,
    Image,
    CustomToken,
    CommunityId,
    Type,
  };

  explicit TokensModel(ItemSource getTokens, QObject* parent = nullptr);

 signals:
  // Declared for QML's count binding; views learn of new rows through resets.
  void countChanged();

 public slots:
  qlonglong getCount() const;
};

}  // namespace bridge
