// The privacy page's face to QML (QML: profileSectionModule.privacyModule): the
// new profile's recovery phrase until the user confirms having written it down, and
// the link-preview mode (1 ask each time, 2 always, 3 never), which follows every
// change the settings service announces, from this page, a chat's input or the backend.
#pragma once

#include <QString>
#include <memory>

#include "core/events/event_subscriptions.h"
#include "qml_bridge/bridge_object.h"

class EventEmitter;
namespace privacy { class Service; }
namespace settings { class Service; }

namespace profile_section {

class PrivacyView : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(bool mnemonicBackedUp READ isMnemonicBackedUp NOTIFY mnemonicBackedUpChanged FINAL)
  Q_PROPERTY(qlonglong urlUnfurlingMode READ getUrlUnfurlingMode NOTIFY urlUnfurlingModeChanged FINAL)

 public:
  // Without a settings service (or events) the mode reads as 1 and cannot be changed;
  // without a privacy service there is no phrase to show.
  explicit PrivacyView(std::shared_ptr<privacy::Service> privacyService,
                       std::shared_ptr<settings::Service> settingsService = nullptr,
                       std::shared_ptr<EventEmitter> events = nullptr, QObject* parent = nullptr);

 signals:
  void mnemonicBackedUpChanged();
  void urlUnfurlingModeChanged();

 public slots:
  bool isMnemonicBackedUp() const;
  QString getMnemonic() const;
  void removeMnemonic();
  qlonglong getUrlUnfurlingMode() const;
  // Saves a mode of 1 to 3 (another number is refused); false when it was not saved.
  bool setUrlUnfurlingMode(qlonglong mode);

 private:
  std::shared_ptr<privacy::Service> m_privacyService;
  std::shared_ptr<settings::Service> m_settingsService;
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace profile_section
