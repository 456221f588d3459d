/*
 * Turns the ids that QML gives into standard strings and hands both actions to the module inside
 * the slot guard.
 */
#include "modules/profile_section/communities/view.h"

#include "modules/profile_section/communities/module.h"

namespace profile_section::communities {

// Keeps only a reference, so the module must live longer than its view.
View::View(Module& delegate, QObject* parent) : BridgeObject(parent), m_delegate(delegate) {}

void View::load() { m_delegate.viewDidLoad(); }

void View::leaveCommunity(const QString& communityID) {
  BRIDGE_SLOT { m_delegate.leaveCommunity(communityID.toStdString()); };
}

void View::setCommunityMuted(const QString& communityID, qlonglong mutedType) {
  BRIDGE_SLOT { m_delegate.setCommunityMuted(communityID.toStdString(), mutedType); };
}

}  // namespace profile_section::communities
