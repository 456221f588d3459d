// The profile section's face to QML (QML: profileSectionModule); of its pages only
// the privacy page exists so far.
#pragma once

#include <QVariant>

#include "qml_bridge/bridge_object.h"

namespace profile_section {

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant privacyModule READ getPrivacyModule CONSTANT FINAL)

 public:
  View(QObject* privacyModule, QObject* parent = nullptr)
      : BridgeObject(parent), m_privacyModule(QVariant::fromValue(privacyModule)) {}

 public slots:
  QVariant getPrivacyModule() const {
    BRIDGE_SLOT { return m_privacyModule; };
  }

 private:
  QVariant m_privacyModule;
};

}  // namespace profile_section
