#include "modules/profile_section/profile/view.h"

#include "modules/profile_section/profile/module.h"

namespace profile_section::profile {

View::View(Module& delegate, QObject* parent) : BridgeObject(parent), m_delegate(delegate) {}

void View::load() { m_delegate.viewDidLoad(); }

QString View::getBio() const {
  BRIDGE_SLOT { return QString::fromStdString(m_delegate.getBio()); };
}

void View::saveProfileIdentityChanges(const QString& profileDataChanges) {
  BRIDGE_SLOT { m_delegate.saveProfileIdentityChanges(profileDataChanges.toStdString()); };
}

}  // namespace profile_section::profile
