/*
 * Holds the last answer to whether m_keyUid is kept, and asks again when the port or the uid
 * changes or the port signals keptChanged.
 */
#include "qml_bridge/qml_types/kept_login.h"

#include "qml_bridge/boundary_guard.h"
#include "qml_bridge/kept_logins_port.h"

namespace qml_types {

KeptLogin::KeptLogin(QObject* parent) : QObject(parent) {}
KeptLogin::~KeptLogin() = default;

QObject* KeptLogin::logins() const { return m_logins.data(); }

// An object of another type casts to null and counts as no port. The old connection is cut first,
// so a replaced port no longer triggers refresh().
void KeptLogin::setLogins(QObject* logins) {
  BRIDGE_SLOT {
    auto* kept = qobject_cast<bridge::KeptLoginsPort*>(logins);
    if (kept == m_logins) return;
    QObject::disconnect(m_followed);
    m_logins = kept;
    if (kept) m_followed = connect(kept, &bridge::KeptLoginsPort::keptChanged, this, &KeptLogin::refresh);
    emit loginsChanged();
    refresh();
  };
}

void KeptLogin::setKeyUid(const QString& keyUid) {
  BRIDGE_SLOT {
    if (keyUid == m_keyUid) return;
    m_keyUid = keyUid;
    emit keyUidChanged();
    refresh();
  };
}

void KeptLogin::refresh() {
  BRIDGE_SLOT {
    const bool kept = m_logins && m_logins->isKept(m_keyUid);
    if (kept == m_kept) return;
    m_kept = kept;
    emit keptChanged();
  };
}

}  // namespace qml_types
