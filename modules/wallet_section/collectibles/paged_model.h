// The collectibles the wallet's filtered accounts own (QML:
// walletSectionAllCollectibles.allCollectiblesModel), one page after another, with
// whether ownership is still being updated or failed.
#pragma once

#include <QString>

#include <vector>

#include "qml_bridge/rows_model.h"

namespace wallet_collectibles {

struct CollectibleRow {
  QString uid;
  qlonglong chainId = 0;
  QString contractAddress;
  QString tokenId;
  QString name;
  QString imageUrl;
  QString ownerAddress;
};

class CollectiblesPagedModel : public bridge::RowsModel<CollectibleRow> {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged FINAL)
  Q_PROPERTY(bool isUpdating READ getIsUpdating NOTIFY isUpdatingChanged FINAL)
  Q_PROPERTY(bool isError READ getIsError NOTIFY isErrorChanged FINAL)

 public:
  explicit CollectiblesPagedModel(QObject* parent = nullptr);

  // Drops every row (reset, then countChanged).
  void resetModel();
  // Replaces the rows (reset, countChanged, then itemsDataUpdated).
  void setItems(const std::vector<CollectibleRow>& rows);
  // Each announced only when it changes.
  void setIsUpdating(bool updating);
  void setIsError(bool error);

 signals:
  void countChanged();
  void itemsDataUpdated();
  void isUpdatingChanged();
  void isErrorChanged();

 public slots:
  qlonglong getCount() const;
  bool getIsUpdating() const;
  bool getIsError() const;

 private:
  bool m_isUpdating = false;
  bool m_isError = false;
};

}  // namespace wallet_collectibles
