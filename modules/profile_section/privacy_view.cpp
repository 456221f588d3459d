/*
 * Answers QML straight from the privacy and settings services, reading the value anew at each
 * call. A new mode goes round a loop: the setter saves it, the settings service announces it, and
 * the subscription made in the constructor signals QML to read again. Removing the phrase follows
 * no event here, so that slot signals by itself.
 */
#include "modules/profile_section/privacy_view.h"

#include <utility>

#include "records/settings/settings_event_args.h"
#include "records/settings/settings_events.h"
#include "services/privacy/service.h"
#include "services/settings/service.h"

namespace profile_section {

PrivacyView::PrivacyView(std::shared_ptr<privacy::Service> privacyService,
                         std::shared_ptr<settings::Service> settingsService, std::shared_ptr<EventEmitter> events,
                         QObject* parent)
    : BridgeObject(parent), m_privacyService(std::move(privacyService)), m_settingsService(std::move(settingsService)) {
  if (!events) return;
  m_subscriptions = std::make_unique<EventSubscriptions>(std::move(events));
  m_subscriptions->on(records::settings::kUrlUnfurlingModeUpdated,
                      [this](const Args&) { emit urlUnfurlingModeChanged(); });
}

// Without a privacy service the phrase counts as backed up, in line with getMnemonic, which then
// returns an empty string.
bool PrivacyView::isMnemonicBackedUp() const {
  BRIDGE_SLOT { return !m_privacyService || m_privacyService->isMnemonicBackedUp(); };
}

QString PrivacyView::getMnemonic() const {
  BRIDGE_SLOT { return m_privacyService ? QString::fromStdString(m_privacyService->getMnemonic()) : QString(); };
}

// Signals only after the service reports success; a refused removal leaves the property as QML
// last read it.
void PrivacyView::removeMnemonic() {
  BRIDGE_SLOT {
    if (m_privacyService && m_privacyService->removeMnemonic()) emit mnemonicBackedUpChanged();
  };
}

qlonglong PrivacyView::getUrlUnfurlingMode() const {
  BRIDGE_SLOT {
    if (!m_settingsService) return qlonglong(records::settings::UrlUnfurlingMode::Prompt);
    return static_cast<qlonglong>(m_settingsService->settings().urlUnfurlingMode);
  };
}

// The range is checked before the cast, so 0 or 4 returns false without reaching the service. No
// signal is emitted here.
bool PrivacyView::setUrlUnfurlingMode(qlonglong mode) {
  BRIDGE_SLOT {
    if (!m_settingsService || mode < 1 || mode > 3) return false;
    return m_settingsService->setUrlUnfurlingMode(static_cast<records::settings::UrlUnfurlingMode>(mode));
  };
}

}  // namespace profile_section
