/*
 * Passes the page's questions to the module and tracks whether a release check is running, from
 * checkForUpdates until versionFetched.
 */
#include "modules/profile_section/about/view.h"

#include "modules/profile_section/about/module.h"
#include "qml_bridge/boundary_guard.h"

namespace profile_section::about {

namespace {
QString qs(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

View::View(Module& delegate, QObject* parent) : BridgeObject(parent), m_delegate(delegate) {}

void View::load() { m_delegate.viewDidLoad(); }

void View::versionFetched(bool available, const QString& version, const QString& url) {
  // The flag falls first, so a directly connected handler of appVersionFetched that reads fetching
  // already gets false.
  m_fetching = false;
  emit fetchingChanged();
  emit appVersionFetched(available, version, url);
}

QString View::getCurrentVersion() const {
  BRIDGE_SLOT { return qs(m_delegate.getAppVersion()); };
}

QString View::getGitCommit() const {
  BRIDGE_SLOT { return qs(m_delegate.getGitCommit()); };
}

QString View::nodeVersion() const {
  BRIDGE_SLOT { return qs(m_delegate.getNodeVersion()); };
}

QString View::getVeltrixdVersion() const {
  BRIDGE_SLOT { return qs(m_delegate.getVeltrixdVersion()); };
}

// The flag goes up before the request: an answer arriving during the call then leaves it false,
// where the reverse order would leave it true.
void View::checkForUpdates() {
  BRIDGE_SLOT {
    m_fetching = true;
    emit fetchingChanged();
    m_delegate.checkForUpdates();
  };
}

bool View::getFetching() const {
  BRIDGE_SLOT { return m_fetching; };
}

}  // namespace profile_section::about
