// The profile section's face to QML (QML: profileSectionModule): one read-only
// property per page, each the view of that page's submodule, the same object on every
// read. The about page publishes itself and has no property here.
#pragma once

#include <QVariant>

#include "qml_bridge/bridge_object.h"

namespace profile_section {

class AccessInterface;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant contactsModule READ getContactsModule CONSTANT FINAL)
  Q_PROPERTY(QVariant profileModule READ getProfileModule CONSTANT FINAL)
  Q_PROPERTY(QVariant advancedModule READ getAdvancedModule CONSTANT FINAL)
  Q_PROPERTY(QVariant devicesModule READ getDevicesModule CONSTANT FINAL)
  Q_PROPERTY(QVariant syncModule READ getSyncModule CONSTANT FINAL)
  Q_PROPERTY(QVariant orvaneNetworkModule READ getOrvaneNetworkModule CONSTANT FINAL)
  Q_PROPERTY(QVariant notificationsModule READ getNotificationsModule CONSTANT FINAL)
  Q_PROPERTY(QVariant privacyModule READ getPrivacyModule CONSTANT FINAL)
  Q_PROPERTY(QVariant ensUsernamesModule READ getEnsUsernamesModule CONSTANT FINAL)
  Q_PROPERTY(QVariant communitiesModule READ getCommunitiesModule CONSTANT FINAL)
  Q_PROPERTY(QVariant quilletNewModule READ getQuilletNewModule CONSTANT FINAL)
  Q_PROPERTY(QVariant walletModule READ getWalletModule CONSTANT FINAL)

 public:
  explicit View(AccessInterface& delegate, QObject* parent = nullptr);

  // Tells the section that its own view is there.
  void load();

 public slots:
  QVariant getContactsModule() const;
  QVariant getProfileModule() const;
  QVariant getAdvancedModule() const;
  QVariant getDevicesModule() const;
  QVariant getSyncModule() const;
  QVariant getOrvaneNetworkModule() const;
  QVariant getNotificationsModule() const;
  QVariant getPrivacyModule() const;
  QVariant getEnsUsernamesModule() const;
  QVariant getCommunitiesModule() const;
  QVariant getQuilletNewModule() const;
  QVariant getWalletModule() const;

 private:
  AccessInterface& m_delegate;
};

}  // namespace profile_section
