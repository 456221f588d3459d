#include "qml_bridge/token_permissions_model.h"

namespace bridge {

TokenPermissionsModel::TokenPermissionsModel(QObject* parent) : BridgeListModel(parent) {}
TokenPermissionsModel::~TokenPermissionsModel() = default;

qlonglong TokenPermissionsModel::getCount() const {
  BRIDGE_SLOT { return 0; };
}

int TokenPermissionsModel::rowCountImpl() const { return 0; }
QVariant TokenPermissionsModel::dataImpl(int, int) const { return {}; }
QHash<int, QByteArray> TokenPermissionsModel::roleNamesImpl() const { return {}; }

}  // namespace bridge
