/*
 * Each read from QML calls the supplied function anew, so the view holds no list of its own.
 */
#include "modules/communities/join_requests_view.h"

namespace communities {

JoinRequestsView::JoinRequestsView(std::function<QStringList()> pending, QObject* parent)
    : bridge::BridgeObject(parent), m_pending(std::move(pending)) {}

QVariant JoinRequestsView::getMyPendingRequests() const {
  BRIDGE_SLOT -> QVariant { return m_pending(); };
}

}  // namespace communities
