// The privacy page's face to QML (QML: profileSectionModule.privacyModule): the
// new profile's recovery phrase until the user confirms having written it down.
#pragma once

#include <QString>
#include <memory>

#include "qml_bridge/bridge_object.h"

namespace privacy { class Service; }

namespace profile_section {

class PrivacyView : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(bool mnemonicBackedUp READ isMnemonicBackedUp NOTIFY mnemonicBackedUpChanged FINAL)

 public:
  explicit PrivacyView(std::shared_ptr<privacy::Service> privacyService, QObject* parent = nullptr);

 signals:
  void mnemonicBackedUpChanged();

 public slots:
  bool isMnemonicBackedUp() const;
  QString getMnemonic() const;
  void removeMnemonic();

 private:
  std::shared_ptr<privacy::Service> m_privacyService;
};

}  // namespace profile_section
