// The paths of the second send form's last route result (QML: the pathModel argument of
// walletSectionSendNew.suggestedRoutesReady), one row per path in the route's order.
// Role 257 "index" is the row number, 258 to 312 the item's fields, 313 "estimatedTime"
// the path's computed time. Nothing in QML writes into it.
#pragma once

#include <memory>
#include <vector>

#include "modules/wallet_section/send_new/path_item.h"
#include "qml_bridge/rows_model.h"

namespace wallet_send_new {

class PathModel : public bridge::RowsModel<std::shared_ptr<const PathItem>> {
  Q_OBJECT

 public:
  explicit PathModel(QObject* parent = nullptr);

  // Replaces every row with one model reset; an empty list clears the model.
  void setItems(const std::vector<std::shared_ptr<const PathItem>>& items);

 protected:
  QVariant dataImpl(int row, int role) const override;
};

}  // namespace wallet_send_new
