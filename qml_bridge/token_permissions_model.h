// The token permissions of a community, one row per permission. A new model is empty;
// its rows and roles come with the community's permissions.
#pragma once

#include "qml_bridge/bridge_list_model.h"

namespace bridge {

class TokenPermissionsModel : public BridgeListModel {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged FINAL)

 public:
  explicit TokenPermissionsModel(QObject* parent = nullptr);
  ~TokenPermissionsModel() override;

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;

 protected:
  int rowCountImpl() const override;
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;
};

}  // namespace bridge
