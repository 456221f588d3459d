/*
 * Holds the token fields of one notification and hands them to QML one getter at a time. The
 * constructor moves the whole value struct in and nothing here writes to it afterwards, which is
 * what lets the header declare the properties CONSTANT, without a notify signal.
 */
#include "modules/activity_center/token_data_item.h"

#include <utility>

#include "qml_bridge/boundary_guard.h"

namespace activity_center {

TokenDataItem::TokenDataItem(TokenDataValues values, QObject* parent) : QObject(parent), m_values(std::move(values)) {}

qint64 TokenDataItem::chainId() const {
  // The result type is named so that the body yields exactly qint64, the type the property
  // declares.
  BRIDGE_SLOT -> qint64 { return m_values.chainId; };
}

QString TokenDataItem::txHash() const {
  BRIDGE_SLOT -> QString { return m_values.txHash; };
}

QString TokenDataItem::walletAddress() const {
  BRIDGE_SLOT -> QString { return m_values.walletAddress; };
}

bool TokenDataItem::isFirst() const {
  BRIDGE_SLOT -> bool { return m_values.isFirst; };
}

QString TokenDataItem::communiyId() const {
  BRIDGE_SLOT -> QString { return m_values.communiyId; };
}

QString TokenDataItem::amount() const {
  BRIDGE_SLOT -> QString { return m_values.amount; };
}

QString TokenDataItem::name() const {
  BRIDGE_SLOT -> QString { return m_values.name; };
}

QString TokenDataItem::symbol() const {
  BRIDGE_SLOT -> QString { return m_values.symbol; };
}

QString TokenDataItem::imageUrl() const {
  BRIDGE_SLOT -> QString { return m_values.imageUrl; };
}

qint64 TokenDataItem::tokenType() const {
  BRIDGE_SLOT -> qint64 { return m_values.tokenType; };
}

}  // namespace activity_center
