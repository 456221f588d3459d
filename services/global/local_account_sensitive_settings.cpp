/*
 * Maps interface preferences to keys in the profile's settings file. The property getters for
 * ordinary preferences go through read() with their own default, and their setters through
 * write(), which stores the value and then emits the signal handed to it. The backup folder has
 * separate methods, as its default is applied after reading and test mode hides the stored path.
 * The last open chats bypass both helpers, because they sit in a group of the file. The object
 * starts without a file, so setFileName() has to run before anything can be stored.
 */
#include "services/global/local_account_sensitive_settings.h"

#include <QDir>
#include <utility>

#include "services/global/local_account_settings.h"

namespace global {

namespace {
// These keys are named once because several methods use each of them. The other keys are literals
// repeated in a getter and its setter, and the two spellings have to stay equal, or a stored value
// would never be read back.
const QString kLocalBackupChosenPath = QStringLiteral("localBackupChosenPath");
const QString kLastSectionChat = QStringLiteral("LastSectionChat");
const QString kRecentEmojis = QStringLiteral("recentEmojis");
}  // namespace

// Only keeps the folder, the mode and the default; no file is opened here, because its name
// depends on a profile that setFileName() supplies later.
LocalAccountSensitiveSettings::LocalAccountSensitiveSettings(QString settingsFileDir, bool testMode,
                                                             QString defaultBackupFolder, QObject* parent)
    : BridgeObject(parent),
      m_settingsFileDir(std::move(settingsFileDir)),
      m_testMode(testMode),
      m_defaultBackupFolder(std::move(defaultBackupFolder)) {}

// Switches the store to another profile's file. None of the changed signals is emitted, so values
// read before the call are not announced as changed by it.
void LocalAccountSensitiveSettings::setFileName(const QString& fileName) {
  if (m_settingsFileDir.isEmpty()) return;  // no data folder: no file
  // The name is made safe before it is joined to the folder, so the path is built from the cleaned
  // name and not from the caller's text.
  m_file.replace(QDir(m_settingsFileDir).filePath(safeSettingsFileName(fileName)));
}

LocalAccountSensitiveSettings::~LocalAccountSensitiveSettings() = default;

// Reads without a fallback, so that a missing list gives an invalid QVariant, which
// forgetEarlierRecentEmojis() also uses as its test for "nothing stored".
QVariant LocalAccountSensitiveSettings::earlierRecentEmojis() const { return m_file.value(kRecentEmojis); }

// Deletes the old list for good, so the caller must have stored it elsewhere first. The check for
// a valid value skips the removal when there is nothing to remove, which makes repeated calls
// harmless to the file.
void LocalAccountSensitiveSettings::forgetEarlierRecentEmojis() {
  if (m_file.isOpen() && m_file.value(kRecentEmojis).isValid()) m_file.remove(kRecentEmojis);
}

// The fallback stands in for a value that is absent, not for one of the wrong type: the getters
// convert whatever comes back. A stored text such as "abc" read as a number therefore gives 0, not
// the getter's default.
QVariant LocalAccountSensitiveSettings::read(const char* key, const QVariant& fallback) const {
  return m_file.value(QString::fromLatin1(key), fallback);
}

// The setters pass their own signal as a member pointer, so one function serves all of them. There
// is no comparison with the old value: setting the same value twice writes twice and signals
// twice, so a handler that sets the property again from its own change signal would loop.
void LocalAccountSensitiveSettings::write(const char* key, const QVariant& value,
                                          void (LocalAccountSensitiveSettings::*changed)()) {
  // Leaves before the signal too, so without a file the interface is not told of a change that a
  // later read would not show.
  if (!m_file.isOpen()) return;
  m_file.setValue(QString::fromLatin1(key), value);
  // Emitted after the store, so a handler that calls the getter at once reads the new value.
  emit(this->*changed)();
}

// With nothing stored this is an invalid QVariant, which QML sees as undefined. The three
// split-view getters behave alike, and the interface has to cope with having no saved layout.
QVariant LocalAccountSensitiveSettings::getChatSplitView() const {
  BRIDGE_SLOT -> QVariant { return read("chatSplitView", QVariant()); };
}
void LocalAccountSensitiveSettings::setChatSplitView(const QVariant& value) {
  // QVariant::fromValue() given a QVariant returns it as it is, so the layout is not wrapped a
  // second time.
  BRIDGE_SLOT { write("chatSplitView", QVariant::fromValue(value), &LocalAccountSensitiveSettings::chatSplitViewChanged); };
}

QVariant LocalAccountSensitiveSettings::getWalletSplitView() const {
  BRIDGE_SLOT -> QVariant { return read("walletSplitView", QVariant()); };
}
void LocalAccountSensitiveSettings::setWalletSplitView(const QVariant& value) {
  BRIDGE_SLOT { write("walletSplitView", QVariant::fromValue(value), &LocalAccountSensitiveSettings::walletSplitViewChanged); };
}

QVariant LocalAccountSensitiveSettings::getProfileSplitView() const {
  BRIDGE_SLOT -> QVariant { return read("profileSplitView", QVariant()); };
}
void LocalAccountSensitiveSettings::setProfileSplitView(const QVariant& value) {
  BRIDGE_SLOT { write("profileSplitView", QVariant::fromValue(value), &LocalAccountSensitiveSettings::profileSplitViewChanged); };
}

// The default depends on the mode: with nothing stored, a normal run gives true and test mode
// gives false. A stored value wins in either mode. The key differs from the property name, and
// renaming it would lose the choices already saved.
bool LocalAccountSensitiveSettings::getIsBrowserEnabled() const {
  BRIDGE_SLOT -> bool { return read("isExperimentalBrowserEnabled", !m_testMode).toBool(); };
}
void LocalAccountSensitiveSettings::setIsBrowserEnabled(bool value) {
  BRIDGE_SLOT { write("isExperimentalBrowserEnabled", QVariant::fromValue(value), &LocalAccountSensitiveSettings::isBrowserEnabledChanged); };
}

bool LocalAccountSensitiveSettings::getEnsCommunityPermissionsEnabled() const {
  // toBool() also copes with a value that comes back as text: "false", "0" and an empty text read
  // as false, other text as true. This holds for all the bool getters here.
  BRIDGE_SLOT -> bool { return read("ensCommunityPermissionsEnabled", false).toBool(); };
}
void LocalAccountSensitiveSettings::setEnsCommunityPermissionsEnabled(bool value) {
  BRIDGE_SLOT { write("ensCommunityPermissionsEnabled", QVariant::fromValue(value), &LocalAccountSensitiveSettings::ensCommunityPermissionsEnabledChanged); };
}

// On until the user turns it off, so an absent key and a stored true look the same to the caller.
bool LocalAccountSensitiveSettings::getExpandUsersList() const {
  BRIDGE_SLOT -> bool { return read("expandUsersList", true).toBool(); };
}
void LocalAccountSensitiveSettings::setExpandUsersList(bool value) {
  BRIDGE_SLOT { write("expandUsersList", QVariant::fromValue(value), &LocalAccountSensitiveSettings::expandUsersListChanged); };
}

bool LocalAccountSensitiveSettings::getNeverAskAboutUnfurlingAgain() const {
  BRIDGE_SLOT -> bool { return read("neverAskAboutUnfurlingAgain", false).toBool(); };
}
void LocalAccountSensitiveSettings::setNeverAskAboutUnfurlingAgain(bool value) {
  BRIDGE_SLOT { write("neverAskAboutUnfurlingAgain", QVariant::fromValue(value), &LocalAccountSensitiveSettings::neverAskAboutUnfurlingAgainChanged); };
}

bool LocalAccountSensitiveSettings::getHideChannelSuggestions() const {
  BRIDGE_SLOT -> bool { return read("hideChannelSuggestions", false).toBool(); };
}
void LocalAccountSensitiveSettings::setHideChannelSuggestions(bool value) {
  BRIDGE_SLOT { write("hideChannelSuggestions", QVariant::fromValue(value), &LocalAccountSensitiveSettings::hideChannelSuggestionsChanged); };
}

bool LocalAccountSensitiveSettings::getQuitOnClose() const {
  BRIDGE_SLOT -> bool { return read("quitOnClose", false).toBool(); };
}
void LocalAccountSensitiveSettings::setQuitOnClose(bool value) {
  BRIDGE_SLOT { write("quitOnClose", QVariant::fromValue(value), &LocalAccountSensitiveSettings::quitOnCloseChanged); };
}

bool LocalAccountSensitiveSettings::getShowDeleteMessageWarning() const {
  BRIDGE_SLOT -> bool { return read("showDeleteMessageWarning", true).toBool(); };
}
void LocalAccountSensitiveSettings::setShowDeleteMessageWarning(bool value) {
  BRIDGE_SLOT { write("showDeleteMessageWarning", QVariant::fromValue(value), &LocalAccountSensitiveSettings::showDeleteMessageWarningChanged); };
}

// An absent key and a stored empty text give the same answer, so a caller cannot tell a new
// profile from one whose section was cleared.
QString LocalAccountSensitiveSettings::getActiveSection() const {
  BRIDGE_SLOT -> QString { return read("activeSection", QString()).toString(); };
}
void LocalAccountSensitiveSettings::setActiveSection(const QString& value) {
  BRIDGE_SLOT { write("activeSection", QVariant::fromValue(value), &LocalAccountSensitiveSettings::activeSectionChanged); };
}

bool LocalAccountSensitiveSettings::getOpenLinksInVeltrix() const {
  BRIDGE_SLOT -> bool { return read("openLinksInVeltrix", true).toBool(); };
}
void LocalAccountSensitiveSettings::setOpenLinksInVeltrix(bool value) {
  BRIDGE_SLOT { write("openLinksInVeltrix", QVariant::fromValue(value), &LocalAccountSensitiveSettings::openLinksInVeltrixChanged); };
}

bool LocalAccountSensitiveSettings::getShouldShowFavoritesBar() const {
  BRIDGE_SLOT -> bool { return read("shouldShowFavoritesBar", true).toBool(); };
}
void LocalAccountSensitiveSettings::setShouldShowFavoritesBar(bool value) {
  BRIDGE_SLOT { write("shouldShowFavoritesBar", QVariant::fromValue(value), &LocalAccountSensitiveSettings::shouldShowFavoritesBarChanged); };
}

QString LocalAccountSensitiveSettings::getBrowserHomepage() const {
  BRIDGE_SLOT -> QString { return read("browserHomepage", QString()).toString(); };
}
void LocalAccountSensitiveSettings::setBrowserHomepage(const QString& value) {
  BRIDGE_SLOT { write("browserHomepage", QVariant::fromValue(value), &LocalAccountSensitiveSettings::browserHomepageChanged); };
}

// The key reads like a flag but holds the engine's number, in both the getter and the setter. It
// has to stay as it is for saved choices to be found. Without a stored value the answer is 1.
qlonglong LocalAccountSensitiveSettings::getSelectedBrowserSearchEngineId() const {
  BRIDGE_SLOT -> qlonglong { return read("shouldShowBrowserSearchEngine", 1).toLongLong(); };
}
void LocalAccountSensitiveSettings::setSelectedBrowserSearchEngineId(qlonglong value) {
  BRIDGE_SLOT { write("shouldShowBrowserSearchEngine", QVariant::fromValue(value), &LocalAccountSensitiveSettings::selectedBrowserSearchEngineIdChanged); };
}

QString LocalAccountSensitiveSettings::getCustomSearchEngineUrl() const {
  BRIDGE_SLOT -> QString { return read("customSearchEngineUrl", QString()).toString(); };
}
void LocalAccountSensitiveSettings::setCustomSearchEngineUrl(const QString& value) {
  BRIDGE_SLOT { write("customSearchEngineUrl", QVariant::fromValue(value), &LocalAccountSensitiveSettings::customSearchEngineUrlChanged); };
}

// A number despite its name: callers get the stored value as a qlonglong, or 1 when none is
// stored, and no range is checked here or in the setter.
qlonglong LocalAccountSensitiveSettings::getUseBrowserEthereumExplorer() const {
  BRIDGE_SLOT -> qlonglong { return read("useBrowserEthereumExplorer", 1).toLongLong(); };
}
void LocalAccountSensitiveSettings::setUseBrowserEthereumExplorer(qlonglong value) {
  BRIDGE_SLOT { write("useBrowserEthereumExplorer", QVariant::fromValue(value), &LocalAccountSensitiveSettings::useBrowserEthereumExplorerChanged); };
}

// The browser options from here to compatibilityMode default to true, with devToolsEnabled the one
// exception.
bool LocalAccountSensitiveSettings::getAutoLoadImages() const {
  BRIDGE_SLOT -> bool { return read("autoLoadImages", true).toBool(); };
}
void LocalAccountSensitiveSettings::setAutoLoadImages(bool value) {
  BRIDGE_SLOT { write("autoLoadImages", QVariant::fromValue(value), &LocalAccountSensitiveSettings::autoLoadImagesChanged); };
}

bool LocalAccountSensitiveSettings::getJavaScriptEnabled() const {
  BRIDGE_SLOT -> bool { return read("javaScriptEnabled", true).toBool(); };
}
void LocalAccountSensitiveSettings::setJavaScriptEnabled(bool value) {
  BRIDGE_SLOT { write("javaScriptEnabled", QVariant::fromValue(value), &LocalAccountSensitiveSettings::javaScriptEnabledChanged); };
}

bool LocalAccountSensitiveSettings::getErrorPageEnabled() const {
  BRIDGE_SLOT -> bool { return read("errorPageEnabled", true).toBool(); };
}
void LocalAccountSensitiveSettings::setErrorPageEnabled(bool value) {
  BRIDGE_SLOT { write("errorPageEnabled", QVariant::fromValue(value), &LocalAccountSensitiveSettings::errorPageEnabledChanged); };
}

bool LocalAccountSensitiveSettings::getPluginsEnabled() const {
  BRIDGE_SLOT -> bool { return read("pluginsEnabled", true).toBool(); };
}
void LocalAccountSensitiveSettings::setPluginsEnabled(bool value) {
  BRIDGE_SLOT { write("pluginsEnabled", QVariant::fromValue(value), &LocalAccountSensitiveSettings::pluginsEnabledChanged); };
}

bool LocalAccountSensitiveSettings::getAutoLoadIconsForPage() const {
  BRIDGE_SLOT -> bool { return read("autoLoadIconsForPage", true).toBool(); };
}
void LocalAccountSensitiveSettings::setAutoLoadIconsForPage(bool value) {
  BRIDGE_SLOT { write("autoLoadIconsForPage", QVariant::fromValue(value), &LocalAccountSensitiveSettings::autoLoadIconsForPageChanged); };
}

bool LocalAccountSensitiveSettings::getTouchIconsEnabled() const {
  BRIDGE_SLOT -> bool { return read("touchIconsEnabled", true).toBool(); };
}
void LocalAccountSensitiveSettings::setTouchIconsEnabled(bool value) {
  BRIDGE_SLOT { write("touchIconsEnabled", QVariant::fromValue(value), &LocalAccountSensitiveSettings::touchIconsEnabledChanged); };
}

bool LocalAccountSensitiveSettings::getWebRTCPublicInterfacesOnly() const {
  BRIDGE_SLOT -> bool { return read("webRTCPublicInterfacesOnly", true).toBool(); };
}
void LocalAccountSensitiveSettings::setWebRTCPublicInterfacesOnly(bool value) {
  BRIDGE_SLOT { write("webRTCPublicInterfacesOnly", QVariant::fromValue(value), &LocalAccountSensitiveSettings::webRTCPublicInterfacesOnlyChanged); };
}

// Off by default, unlike the browser options around it, so it takes an explicit choice to turn it
// on.
bool LocalAccountSensitiveSettings::getDevToolsEnabled() const {
  BRIDGE_SLOT -> bool { return read("devToolsEnabled", false).toBool(); };
}
void LocalAccountSensitiveSettings::setDevToolsEnabled(bool value) {
  BRIDGE_SLOT { write("devToolsEnabled", QVariant::fromValue(value), &LocalAccountSensitiveSettings::devToolsEnabledChanged); };
}

bool LocalAccountSensitiveSettings::getPdfViewerEnabled() const {
  BRIDGE_SLOT -> bool { return read("pdfViewerEnabled", true).toBool(); };
}
void LocalAccountSensitiveSettings::setPdfViewerEnabled(bool value) {
  BRIDGE_SLOT { write("pdfViewerEnabled", QVariant::fromValue(value), &LocalAccountSensitiveSettings::pdfViewerEnabledChanged); };
}

bool LocalAccountSensitiveSettings::getCompatibilityMode() const {
  BRIDGE_SLOT -> bool { return read("compatibilityMode", true).toBool(); };
}
void LocalAccountSensitiveSettings::setCompatibilityMode(bool value) {
  BRIDGE_SLOT { write("compatibilityMode", QVariant::fromValue(value), &LocalAccountSensitiveSettings::compatibilityModeChanged); };
}

bool LocalAccountSensitiveSettings::getStickersEnsRopsten() const {
  BRIDGE_SLOT -> bool { return read("stickersEnsRopsten", false).toBool(); };
}
void LocalAccountSensitiveSettings::setStickersEnsRopsten(bool value) {
  BRIDGE_SLOT { write("stickersEnsRopsten", QVariant::fromValue(value), &LocalAccountSensitiveSettings::stickersEnsRopstenChanged); };
}

bool LocalAccountSensitiveSettings::getUserDeclinedBackupBanner() const {
  BRIDGE_SLOT -> bool { return read("userDeclinedBackupBanner", false).toBool(); };
}
void LocalAccountSensitiveSettings::setUserDeclinedBackupBanner(bool value) {
  BRIDGE_SLOT { write("userDeclinedBackupBanner", QVariant::fromValue(value), &LocalAccountSensitiveSettings::userDeclinedBackupBannerChanged); };
}

// Off until chosen, so a profile without this key does not unfurl GIFs by default.
bool LocalAccountSensitiveSettings::getGifUnfurlingEnabled() const {
  BRIDGE_SLOT -> bool { return read("gifUnfurlingEnabled", false).toBool(); };
}
void LocalAccountSensitiveSettings::setGifUnfurlingEnabled(bool value) {
  BRIDGE_SLOT { write("gifUnfurlingEnabled", QVariant::fromValue(value), &LocalAccountSensitiveSettings::gifUnfurlingEnabledChanged); };
}

bool LocalAccountSensitiveSettings::getCopyMessageLinksEnabled() const {
  BRIDGE_SLOT -> bool { return read("copyMessageLinksEnabled", false).toBool(); };
}
void LocalAccountSensitiveSettings::setCopyMessageLinksEnabled(bool value) {
  BRIDGE_SLOT { write("copyMessageLinksEnabled", QVariant::fromValue(value), &LocalAccountSensitiveSettings::copyMessageLinksEnabledChanged); };
}

// The default folder is applied to the result and not passed as a fallback to the file, so a path
// stored as empty also leads to it. With "/a" stored the answer is "/a"; with an empty path, no
// file or test mode it is m_defaultBackupFolder.
QString LocalAccountSensitiveSettings::getLocalBackupChosenPath() const {
  BRIDGE_SLOT {
    const QString chosen = readLocalBackupChosenPath();
    return chosen.isEmpty() ? m_defaultBackupFolder : chosen;
  };
}

// Lets a caller tell "nothing chosen" from "the default folder", which getLocalBackupChosenPath()
// merges into one answer.
QString LocalAccountSensitiveSettings::readLocalBackupChosenPath() const {
  if (!m_file.isOpen() || m_testMode) return QString();
  return m_file.value(kLocalBackupChosenPath).toString();
}

// Not reachable through the QML property, which has no WRITE. The path is stored unchecked, and
// storing an empty one brings the default folder back. Test mode does not stop the write, only the
// reading of it.
void LocalAccountSensitiveSettings::setLocalBackupChosenPath(const QString& path) {
  if (!m_file.isOpen()) return;
  m_file.setValue(kLocalBackupChosenPath, path);
  emit localBackupChosenPathChanged();
}

// Gives an empty text when the section has no remembered chat. Entries are looked up by section id
// inside the group, so these ids cannot collide with the preference keys outside it.
QString LocalAccountSensitiveSettings::getSectionLastOpenChat(const QString& sectionId) const {
  return m_file.groupValue(kLastSectionChat, sectionId, QString()).toString();
}

void LocalAccountSensitiveSettings::setSectionLastOpenChat(const QString& sectionId, const QString& chatId) {
  // Stored at every chat opening: written out after the opening, not during it.
  m_file.setGroupValueSoon(kLastSectionChat, sectionId, chatId);
}

// Drops only this section's entry; the other sections keep theirs. No signal is emitted here or
// when a chat is remembered, so nothing in the interface is notified.
void LocalAccountSensitiveSettings::removeSectionLastOpenChat(const QString& sectionId) {
  m_file.removeGroupValue(kLastSectionChat, sectionId);
}

}  // namespace global
