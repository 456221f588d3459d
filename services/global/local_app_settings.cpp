/*
 * Exposes the application-wide preferences as properties over one SettingsFile that the
 * constructor opens. Getters read the file on each call, with the default, if any, for a missing
 * key. Setters go through one of two helpers: store writes and signals unconditionally, while
 * storeChangedText first drops calls that would change nothing. Test mode and the project id come
 * from the constructor and are not written to the file.
 */
#include "services/global/local_app_settings.h"

#include <utility>

namespace global {

namespace {
// These strings are the names used in the file: after changing one, values saved under the old
// name are no longer found.
constexpr const char* kLanguage = "global/language";
constexpr const char* kGeometry = "global/app_geometry";
constexpr const char* kVisibility = "global/app_visibility";
constexpr const char* kCustomScroll = "global/custom_mouse_scroll_enabled";
constexpr const char* kScrollVelocity = "global/scroll_velocity";
constexpr const char* kScrollDeceleration = "global/scroll_deceleration";
constexpr const char* kRefreshToken = "global/refresh_token_enabled";
constexpr const char* kSeenNetworkChains = "global/seenNetworkChains";
constexpr const char* kSeenManageNetworksChains = "global/seenManageNetworksChains";
constexpr const char* kSelectedProfile = "global/selected_profile_key_uid";
// Default for both chain lists when read, and the value storeChangedText compares against when the
// key is missing.
const QString kNoChains = QStringLiteral("[]");

QString key(const char* name) { return QString::fromLatin1(name); }
}  // namespace

LocalAppSettings::LocalAppSettings(const QString& filePath, bool testMode, QString walletConnectProjectId,
                                   QObject* parent)
    : BridgeObject(parent), m_testMode(testMode), m_walletConnectProjectId(std::move(walletConnectProjectId)) {
  // An empty path leaves m_file without a file, a state storeChangedText checks for before
  // writing.
  if (!filePath.isEmpty()) m_file.replace(filePath);
}

// The last argument points to one of this class's signals; emit expands to nothing, so the second
// line is a plain member call through that pointer. The write comes first because directly
// connected handlers run inside that call and may read the property back.
void LocalAppSettings::store(const char* name, const QVariant& value, void (LocalAppSettings::*changed)()) {
  m_file.setValue(key(name), value);
  emit(this->*changed)();
}

void LocalAppSettings::storeChangedText(const char* name, const QString& value,
                                        void (LocalAppSettings::*changed)()) {
  // Without an open file nothing is kept, so no change is announced either.
  if (!m_file.isOpen()) return;
  // The default here must match the one in the getters: with the key missing, setting [] counts as
  // unchanged and writes nothing, while [1] is stored and signalled.
  if (m_file.value(key(name), kNoChains).toString() == value) return;
  store(name, value, changed);
}

QString LocalAppSettings::getLanguage() const {
  BRIDGE_SLOT { return m_file.value(key(kLanguage), QString()).toString(); };
}
void LocalAppSettings::setLanguage(const QString& value) {
  BRIDGE_SLOT { store(kLanguage, value, &LocalAppSettings::languageChanged); };
}

QVariant LocalAppSettings::getGeometry() const {
  // Passes no default of its own, unlike the other getters that read the file.
  BRIDGE_SLOT { return m_file.value(key(kGeometry)); };
}
void LocalAppSettings::setGeometry(const QVariant& value) {
  BRIDGE_SLOT { store(kGeometry, value, &LocalAppSettings::geometryChanged); };
}

qlonglong LocalAppSettings::getVisibility() const {
  // Reads as 2 while no visibility has been stored.
  BRIDGE_SLOT { return m_file.value(key(kVisibility), 2).toLongLong(); };
}
void LocalAppSettings::setVisibility(qlonglong value) {
  BRIDGE_SLOT { store(kVisibility, value, &LocalAppSettings::visibilityChanged); };
}

bool LocalAppSettings::getCustomMouseScrollingEnabled() const {
  BRIDGE_SLOT { return m_file.value(key(kCustomScroll), false).toBool(); };
}
void LocalAppSettings::setCustomMouseScrollingEnabled(bool value) {
  BRIDGE_SLOT { store(kCustomScroll, value, &LocalAppSettings::isCustomMouseScrollingEnabledChanged); };
}

qlonglong LocalAppSettings::getScrollVelocity() const {
  BRIDGE_SLOT { return m_file.value(key(kScrollVelocity), 0).toLongLong(); };
}
void LocalAppSettings::setScrollVelocity(qlonglong value) {
  BRIDGE_SLOT { store(kScrollVelocity, value, &LocalAppSettings::scrollVelocityChanged); };
}

qlonglong LocalAppSettings::getScrollDeceleration() const {
  BRIDGE_SLOT { return m_file.value(key(kScrollDeceleration), 0).toLongLong(); };
}
void LocalAppSettings::setScrollDeceleration(qlonglong value) {
  BRIDGE_SLOT { store(kScrollDeceleration, value, &LocalAppSettings::scrollDecelerationChanged); };
}

bool LocalAppSettings::getTestEnvironment() const {
  BRIDGE_SLOT { return m_testMode; };
}
bool LocalAppSettings::getUseSimulatedQuillet() const {
  // Fixed answer, independent of test mode and of the file.
  BRIDGE_SLOT { return false; };
}

bool LocalAppSettings::getRefreshTokenEnabled() const {
  BRIDGE_SLOT { return m_file.value(key(kRefreshToken), false).toBool(); };
}
void LocalAppSettings::setRefreshTokenEnabled(bool enabled) {
  BRIDGE_SLOT { store(kRefreshToken, enabled, &LocalAppSettings::refreshTokenEnabledChanged); };
}

QString LocalAppSettings::getWalletConnectProjectID() const {
  BRIDGE_SLOT { return m_walletConnectProjectId; };
}

QString LocalAppSettings::getSeenNetworkChains() const {
  BRIDGE_SLOT { return m_file.value(key(kSeenNetworkChains), kNoChains).toString(); };
}
void LocalAppSettings::setSeenNetworkChains(const QString& value) {
  BRIDGE_SLOT { storeChangedText(kSeenNetworkChains, value, &LocalAppSettings::seenNetworkChainsChanged); };
}

QString LocalAppSettings::getSeenManageNetworksChains() const {
  BRIDGE_SLOT { return m_file.value(key(kSeenManageNetworksChains), kNoChains).toString(); };
}
void LocalAppSettings::setSeenManageNetworksChains(const QString& value) {
  BRIDGE_SLOT {
    storeChangedText(kSeenManageNetworksChains, value, &LocalAppSettings::seenManageNetworksChainsChanged);
  };
}

QString LocalAppSettings::getSelectedProfileKeyUid() const {
  BRIDGE_SLOT { return m_file.value(key(kSelectedProfile), QString()).toString(); };
}
void LocalAppSettings::setSelectedProfileKeyUid(const QString& value) {
  BRIDGE_SLOT { store(kSelectedProfile, value, &LocalAppSettings::selectedProfileKeyUidChanged); };
}

}  // namespace global
