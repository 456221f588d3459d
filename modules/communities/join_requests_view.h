// The communities where the user's own request to join waits for an answer (QML:
// communityJoinRequests), which the portal's rows and a community's join bar follow. It
// stands beside the portal's view, whose table holds the portal's own methods.
#pragma once

#include <QStringList>
#include <QVariant>

#include <functional>

#include "qml_bridge/bridge_object.h"

namespace communities {

class JoinRequestsView : public bridge::BridgeObject {
  Q_OBJECT
  // The ids (a list of texts, sorted), announced with each request sent, failed,
  // answered or taken back.
  Q_PROPERTY(QVariant myPendingRequests READ getMyPendingRequests NOTIFY myPendingRequestsChanged FINAL)

 public:
  // `pending` lists the ids; it outlives the view.
  explicit JoinRequestsView(std::function<QStringList()> pending, QObject* parent = nullptr);

 signals:
  void myPendingRequestsChanged();

 public slots:
  QVariant getMyPendingRequests() const;

 private:
  std::function<QStringList()> m_pending;
};

}  // namespace communities
