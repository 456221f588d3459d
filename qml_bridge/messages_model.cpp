#include "qml_bridge/messages_model.h"

namespace bridge {

MessagesModel::MessagesModel(QObject* parent) : BridgeListModel(parent) {
  m_outgoingStatusByMessageId.reserve(64);
}

MessagesModel::~MessagesModel() = default;

qlonglong MessagesModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

qlonglong MessagesModel::getNewMessagesCount() const {
  BRIDGE_SLOT { return qlonglong(0); };
}

int MessagesModel::rowCountImpl() const { return int(m_items.size()); }

QVariant MessagesModel::dataImpl(int, int) const { return QVariant(); }

QHash<int, QByteArray> MessagesModel::roleNamesImpl() const { return {}; }

std::unique_ptr<MessagesModel> newMessagesModel() { return std::make_unique<MessagesModel>(); }

}  // namespace bridge
