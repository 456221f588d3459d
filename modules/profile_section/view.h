// The profile section's face to QML (QML: profileSectionModule); of its pages the
// contacts page (its list of contacts), the privacy page, the notifications page and the
// ENS usernames page exist so far.
#pragma once

#include <QVariant>

#include "qml_bridge/bridge_object.h"

namespace profile_section {

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant contactsModule READ getContactsModule CONSTANT FINAL)
  Q_PROPERTY(QVariant privacyModule READ getPrivacyModule CONSTANT FINAL)
  Q_PROPERTY(QVariant notificationsModule READ getNotificationsModule CONSTANT FINAL)
  Q_PROPERTY(QVariant ensUsernamesModule READ getEnsUsernamesModule CONSTANT FINAL)

 public:
  View(QObject* privacyModule, QObject* notificationsModule, QObject* contactsModule = nullptr,
       QObject* ensUsernamesModule = nullptr, QObject* parent = nullptr)
      : BridgeObject(parent),
        m_ensUsernamesModule(QVariant::fromValue(ensUsernamesModule)),
        m_contactsModule(QVariant::fromValue(contactsModule)),
        m_privacyModule(QVariant::fromValue(privacyModule)),
        m_notificationsModule(QVariant::fromValue(notificationsModule)) {}

 public slots:
  QVariant getContactsModule() const {
    BRIDGE_SLOT { return m_contactsModule; };
  }
  QVariant getPrivacyModule() const {
    BRIDGE_SLOT { return m_privacyModule; };
  }
  QVariant getNotificationsModule() const {
    BRIDGE_SLOT { return m_notificationsModule; };
  }
  QVariant getEnsUsernamesModule() const {
    BRIDGE_SLOT { return m_ensUsernamesModule; };
  }

 private:
  QVariant m_ensUsernamesModule;
  QVariant m_contactsModule;
  QVariant m_privacyModule;
  QVariant m_notificationsModule;
};

}  // namespace profile_section
