// The notification settings' face to QML (QML: profileSectionModule.notificationsModule);
// so far it sends the test notification, which the notifications manager shows as any
// other notification would be shown.
#pragma once

#include <QString>

#include "qml_bridge/bridge_object.h"

namespace profile_section {

class NotificationsView : public bridge::BridgeObject {
  Q_OBJECT

 public:
  explicit NotificationsView(QObject* parent = nullptr) : BridgeObject(parent) {}

 public slots:
  void sendTestNotification(const QString& title, const QString& message);
};

}  // namespace profile_section
