/*
 * Carries the calls of the advanced settings page from QML to the module and its answers back.
 * Each slot runs its body inside BRIDGE_SLOT, turns Qt types into standard ones on the way in and
 * back on the way out, and leaves the decision to the module. The setters and toggles emit no
 * signal themselves: a notify signal has to come from the module's side, after which QML calls the
 * getter again.
 */
#include "modules/profile_section/advanced/view.h"

#include <QStringList>

#include "modules/profile_section/advanced/module.h"
#include "qml_bridge/boundary_guard.h"

namespace profile_section::advanced {

namespace {
QString qs(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

// The module is held by plain reference, so it must outlive the view.
View::View(Module& delegate, QObject* parent) : BridgeObject(parent), m_delegate(delegate) {}

// This is no slot and runs without the guard, so an exception from the module reaches the caller.
void View::load() { m_delegate.viewDidLoad(); }

QString View::getFleet() const {
  BRIDGE_SLOT { return qs(m_delegate.getFleet()); };
}

void View::setFleet(const QString& fleet) {
  BRIDGE_SLOT { m_delegate.setFleet(fleet.toStdString()); };
}

// Not the reader of a property, so no notify signal refreshes it; QML has to call it again for a
// current answer.
QString View::logDir() const {
  BRIDGE_SLOT { return qs(m_delegate.getLogDir()); };
}

bool View::getZephelV2LightClientEnabled() const {
  BRIDGE_SLOT { return m_delegate.getZephelV2LightClientEnabled(); };
}

void View::setZephelV2LightClientEnabled(bool enabled) {
  BRIDGE_SLOT { m_delegate.setZephelV2LightClientEnabled(enabled); };
}

bool View::getIsDebugEnabled() const {
  BRIDGE_SLOT { return m_delegate.isDebugEnabled(); };
}

void View::toggleDebug() {
  BRIDGE_SLOT { m_delegate.toggleDebug(); };
}

bool View::getIsBrevikProxyEnabled() const {
  BRIDGE_SLOT { return m_delegate.isBrevikProxyEnabled(); };
}

void View::toggleBrevikProxy() {
  BRIDGE_SLOT { m_delegate.toggleBrevikProxy(); };
}

// The property is declared CONSTANT, so QML bindings don't follow a later change of this value.
bool View::getIsRuntimeLogLevelSet() const {
  BRIDGE_SLOT { return m_delegate.isRuntimeLogLevelSet(); };
}

qlonglong View::getArchiveProtocolMode() const {
  // std::int64_t is plain long on some platforms and qlonglong is long long; the cast gives the
  // slot's declared type on both.
  BRIDGE_SLOT { return static_cast<qlonglong>(m_delegate.getCommunityHistoryArchiveProtocolMode()); };
}

// The answer tells QML whether the switch took place: 2 may give true, while 5 is no known mode
// and gives false.
bool View::setCommunityHistoryArchiveProtocolMode(qlonglong mode) {
  BRIDGE_SLOT { return m_delegate.setCommunityHistoryArchiveProtocolMode(mode); };
}

// The section toggles differ only in the type number they pass, which must match the numbers
// toggleSection() expects.
void View::toggleWalletSection() {
  BRIDGE_SLOT { m_delegate.toggleSection(1); };
}

void View::toggleBrowserSection() {
  BRIDGE_SLOT { m_delegate.toggleSection(10); };
}

void View::toggleCommunitySection() {
  BRIDGE_SLOT { m_delegate.toggleSection(3); };
}

void View::toggleCommunitiesPortalSection() {
  BRIDGE_SLOT { m_delegate.toggleSection(6); };
}

qlonglong View::getLogMaxBackups() const {
  BRIDGE_SLOT { return static_cast<qlonglong>(m_delegate.getLogMaxBackups()); };
}

void View::setMaxLogBackups(qlonglong value) {
  BRIDGE_SLOT { m_delegate.setMaxLogBackups(value); };
}

bool View::getIsClearingOldLogs() const {
  BRIDGE_SLOT { return m_delegate.getIsClearingOldLogs(); };
}

double View::getLogsFolderSizeBytes() const {
  BRIDGE_SLOT { return m_delegate.getLogsFolderSizeBytes(); };
}

void View::refreshLogsFolderSize() {
  BRIDGE_SLOT { m_delegate.refreshLogsFolderSize(); };
}

void View::clearOldLogs() {
  BRIDGE_SLOT { m_delegate.clearOldLogs(); };
}

bool View::getIsCollectingStorageStats() const {
  BRIDGE_SLOT { return m_delegate.getIsCollectingStorageStats(); };
}

void View::collectStorageStats() {
  BRIDGE_SLOT { m_delegate.collectStorageStats(); };
}

QString View::lastStorageStatsData() const {
  BRIDGE_SLOT { return qs(m_delegate.getLastStorageStatsData()); };
}

QString View::lastStorageStatsSnapshotPath() const {
  // An empty text is also the answer when the module has no service to ask.
  BRIDGE_SLOT { return qs(m_delegate.getLastStorageStatsSnapshotPath()); };
}

qlonglong View::lastStorageStatsAgeSeconds() const {
  // The module's -1 for an absent service passes through unchanged, so QML must test for a
  // negative age before showing it.
  BRIDGE_SLOT { return static_cast<qlonglong>(m_delegate.getLastStorageStatsAgeSeconds()); };
}

// Built anew at each call from kKnownFleets, whose order becomes the order on the page. The names
// are plain ASCII, so reading them as Latin-1 loses nothing.
QStringList View::knownFleets() const {
  BRIDGE_SLOT {
    QStringList out;
    for (const char* fleet : kKnownFleets) out << QString::fromLatin1(fleet);
    return out;
  };
}

}  // namespace profile_section::advanced
