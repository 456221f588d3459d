/*
 * Passes the browser's QML calls on to the dapps module, turning texts from QString to std::string
 * on the way in and back for the answers. It decides nothing itself: the module changes the
 * permissions, and the model this view owns is what QML lists.
 */
#include "modules/browser_section/dapps/view.h"

#include "modules/browser_section/dapps/dapps_model.h"
#include "modules/browser_section/dapps/module.h"

namespace browser_section::dapps {

// The model is a child of this view and goes with it. The variant wraps that same pointer once as
// a plain QObject, so repeated reads of the property give QML the same object.
View::View(Module& delegate, QObject* parent)
    : BridgeObject(parent),
      m_delegate(delegate),
      m_dappsModel(new DappsModel(this)),
      m_dappsModelVariant(QVariant::fromValue(static_cast<QObject*>(m_dappsModel))) {}

View::~View() = default;

void View::load() { m_delegate.viewDidLoad(); }

QVariant View::getDappsModel() const {
  BRIDGE_SLOT { return m_dappsModelVariant; };
}

void View::loadDapps() {
  BRIDGE_SLOT { m_delegate.loadDapps(); };
}

bool View::hasPermission(const QString& hostname, const QString& address, const QString& permission) {
  BRIDGE_SLOT -> bool {
    return m_delegate.hasPermission(hostname.toStdString(), address.toStdString(), permission.toStdString());
  };
}

void View::addPermission(const QString& hostname, const QString& address, const QString& permission) {
  BRIDGE_SLOT { m_delegate.addPermission(hostname.toStdString(), address.toStdString(), permission.toStdString()); };
}

QString View::removePermission(const QString& dapp, const QString& address, const QString& permission) {
  BRIDGE_SLOT -> QString {
    return QString::fromStdString(
        m_delegate.removePermission(dapp.toStdString(), address.toStdString(), permission.toStdString()));
  };
}

QString View::disconnectAddress(const QString& dapp, const QString& address) {
  BRIDGE_SLOT -> QString {
    return QString::fromStdString(m_delegate.disconnectAddress(dapp.toStdString(), address.toStdString()));
  };
}

void View::disconnect(const QString& dapp) {
  BRIDGE_SLOT { m_delegate.disconnect(dapp.toStdString()); };
}

// Rebuilds on each call, whereas loadDapps does nothing after its first success.
void View::fetchDapps() {
  BRIDGE_SLOT { m_delegate.fetchDapps(); };
}

}  // namespace browser_section::dapps
