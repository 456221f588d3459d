/*
 * Passes each page property that QML reads on to the section's delegate and caches nothing itself.
 * The delegate is held by reference, so it must outlive this view. The properties are constant and
 * have no change signal, so a page's object has to be in place before QML first reads it: a
 * binding that got an empty value would not be told to read again.
 */
#include "modules/profile_section/view.h"

#include "modules/profile_section/io_interface.h"

namespace profile_section {

View::View(AccessInterface& delegate, QObject* parent) : BridgeObject(parent), m_delegate(delegate) {}

// Reports to the delegate at once and keeps no flag, so a second call reports a second time.
void View::load() { m_delegate.viewDidLoad(); }

QVariant View::getContactsModule() const {
  BRIDGE_SLOT { return m_delegate.getContactsModule(); };
}
QVariant View::getProfileModule() const {
  BRIDGE_SLOT { return m_delegate.getProfileModule(); };
}
QVariant View::getAdvancedModule() const {
  BRIDGE_SLOT { return m_delegate.getAdvancedModule(); };
}
QVariant View::getDevicesModule() const {
  BRIDGE_SLOT { return m_delegate.getDevicesModule(); };
}
QVariant View::getSyncModule() const {
  BRIDGE_SLOT { return m_delegate.getSyncModule(); };
}
QVariant View::getOrvaneNetworkModule() const {
  BRIDGE_SLOT { return m_delegate.getOrvaneNetworkModule(); };
}
QVariant View::getNotificationsModule() const {
  BRIDGE_SLOT { return m_delegate.getNotificationsModule(); };
}
QVariant View::getPrivacyModule() const {
  BRIDGE_SLOT { return m_delegate.getPrivacyModule(); };
}
QVariant View::getEnsUsernamesModule() const {
  BRIDGE_SLOT { return m_delegate.getEnsUsernamesModule(); };
}
QVariant View::getCommunitiesModule() const {
  BRIDGE_SLOT { return m_delegate.getCommunitiesModule(); };
}
QVariant View::getQuilletNewModule() const {
  BRIDGE_SLOT { return m_delegate.getQuilletNewModule(); };
}
QVariant View::getWalletModule() const {
  BRIDGE_SLOT { return m_delegate.getWalletModule(); };
}

}  // namespace profile_section
