// What the interface reads of the logins kept in the system keychain: whether one
// profile's login is kept, and a signal whenever one is kept or deleted. The keychain's
// service implements it (QML: systemKeychain); a view follows one profile through
// KeptLogin (qml_types/kept_login.h).
#pragma once

#include <QString>

#include "qml_bridge/bridge_object.h"

namespace bridge {

class KeptLoginsPort : public bridge::BridgeObject {
  Q_OBJECT

 public:
  using BridgeObject::BridgeObject;

 signals:
  // A credential was kept or deleted.
  void keptChanged();

 public slots:
  // Whether a credential is kept for the profile.
  virtual bool isKept(const QString& keyUid) = 0;
};

}  // namespace bridge
