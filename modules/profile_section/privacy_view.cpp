#include "modules/profile_section/privacy_view.h"

#include <utility>

#include "services/privacy/service.h"

namespace profile_section {

PrivacyView::PrivacyView(std::shared_ptr<privacy::Service> privacyService, QObject* parent)
    : BridgeObject(parent), m_privacyService(std::move(privacyService)) {}

bool PrivacyView::isMnemonicBackedUp() const {
  BRIDGE_SLOT { return m_privacyService->isMnemonicBackedUp(); };
}

QString PrivacyView::getMnemonic() const {
  BRIDGE_SLOT { return QString::fromStdString(m_privacyService->getMnemonic()); };
}

void PrivacyView::removeMnemonic() {
  BRIDGE_SLOT {
    if (m_privacyService->removeMnemonic()) emit mnemonicBackedUpChanged();
  };
}

}  // namespace profile_section
