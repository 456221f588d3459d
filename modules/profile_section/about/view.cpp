#include "modules/profile_section/about/view.h"

#include "core/log/log.h"
#include "modules/profile_section/about/module.h"
#include "qml_bridge/boundary_guard.h"

namespace profile_section::about {

namespace {
constexpr vlog::Logger kLog("about-service");
QString qs(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

View::View(Module& delegate, QObject* parent) : BridgeObject(parent), m_delegate(delegate) {
  m_fetchingTimer.setSingleShot(true);
  connect(&m_fetchingTimer, &QTimer::timeout, this, [this] {
    BRIDGE_SLOT {
      if (!m_fetching) return;
      kLog.warn("the release check got no answer in time");
      m_fetching = false;
      emit fetchingChanged();
    };
  });
}

void View::load() { m_delegate.viewDidLoad(); }

void View::versionFetched(bool available, const QString& version, const QString& url) {
  m_fetchingTimer.stop();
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

void View::checkForUpdates() {
  BRIDGE_SLOT {
    m_fetching = true;
    emit fetchingChanged();
    m_fetchingTimer.start(m_fetchingTimeout);
    m_delegate.checkForUpdates();
  };
}

bool View::getFetching() const {
  BRIDGE_SLOT { return m_fetching; };
}

}  // namespace profile_section::about
