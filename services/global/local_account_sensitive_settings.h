// Per-profile interface preferences kept in a local file that never goes to the
// backend (QML: localAccountSensitiveSettings): split-view layouts, browser and chat
// options, the active section, the local backup folder and each section's last open
// chat. The file is named after the profile's public key, in the data folder's "qt"
// folder; the last open chats are in its group "LastSectionChat". Without a file
// every read gives the built-in default and every write is dropped. Earlier versions
// kept the emoji pickers' recent emoji here too (key "recentEmojis"); they now have a
// file of their own (RecentEmojisFile), which takes such a list over once.
#pragma once

#include <QString>
#include <QVariant>

#include "qml_bridge/bridge_object.h"
#include "services/global/settings_file.h"

namespace global {

class LocalAccountSensitiveSettings : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant chatSplitView READ getChatSplitView WRITE setChatSplitView NOTIFY chatSplitViewChanged)
  Q_PROPERTY(QVariant walletSplitView READ getWalletSplitView WRITE setWalletSplitView NOTIFY walletSplitViewChanged)
  Q_PROPERTY(QVariant profileSplitView READ getProfileSplitView WRITE setProfileSplitView NOTIFY profileSplitViewChanged)
  Q_PROPERTY(bool isBrowserEnabled READ getIsBrowserEnabled WRITE setIsBrowserEnabled NOTIFY isBrowserEnabledChanged)
  Q_PROPERTY(bool ensCommunityPermissionsEnabled READ getEnsCommunityPermissionsEnabled WRITE setEnsCommunityPermissionsEnabled NOTIFY ensCommunityPermissionsEnabledChanged)
  Q_PROPERTY(bool expandUsersList READ getExpandUsersList WRITE setExpandUsersList NOTIFY expandUsersListChanged)
  Q_PROPERTY(bool neverAskAboutUnfurlingAgain READ getNeverAskAboutUnfurlingAgain WRITE setNeverAskAboutUnfurlingAgain NOTIFY neverAskAboutUnfurlingAgainChanged)
  Q_PROPERTY(bool hideChannelSuggestions READ getHideChannelSuggestions WRITE setHideChannelSuggestions NOTIFY hideChannelSuggestionsChanged)
  Q_PROPERTY(bool quitOnClose READ getQuitOnClose WRITE setQuitOnClose NOTIFY quitOnCloseChanged)
  Q_PROPERTY(bool showDeleteMessageWarning READ getShowDeleteMessageWarning WRITE setShowDeleteMessageWarning NOTIFY showDeleteMessageWarningChanged)
  Q_PROPERTY(QString activeSection READ getActiveSection WRITE setActiveSection NOTIFY activeSectionChanged)
  Q_PROPERTY(bool openLinksInVeltrix READ getOpenLinksInVeltrix WRITE setOpenLinksInVeltrix NOTIFY openLinksInVeltrixChanged)
  Q_PROPERTY(bool shouldShowFavoritesBar READ getShouldShowFavoritesBar WRITE setShouldShowFavoritesBar NOTIFY shouldShowFavoritesBarChanged)
  Q_PROPERTY(QString browserHomepage READ getBrowserHomepage WRITE setBrowserHomepage NOTIFY browserHomepageChanged)
  Q_PROPERTY(qlonglong selectedBrowserSearchEngineId READ getSelectedBrowserSearchEngineId WRITE setSelectedBrowserSearchEngineId NOTIFY selectedBrowserSearchEngineIdChanged)
  Q_PROPERTY(QString customSearchEngineUrl READ getCustomSearchEngineUrl WRITE setCustomSearchEngineUrl NOTIFY customSearchEngineUrlChanged)
  Q_PROPERTY(qlonglong useBrowserEthereumExplorer READ getUseBrowserEthereumExplorer WRITE setUseBrowserEthereumExplorer NOTIFY useBrowserEthereumExplorerChanged)
  Q_PROPERTY(bool autoLoadImages READ getAutoLoadImages WRITE setAutoLoadImages NOTIFY autoLoadImagesChanged)
  Q_PROPERTY(bool javaScriptEnabled READ getJavaScriptEnabled WRITE setJavaScriptEnabled NOTIFY javaScriptEnabledChanged)
  Q_PROPERTY(bool errorPageEnabled READ getErrorPageEnabled WRITE setErrorPageEnabled NOTIFY errorPageEnabledChanged)
  Q_PROPERTY(bool pluginsEnabled READ getPluginsEnabled WRITE setPluginsEnabled NOTIFY pluginsEnabledChanged)
  Q_PROPERTY(bool autoLoadIconsForPage READ getAutoLoadIconsForPage WRITE setAutoLoadIconsForPage NOTIFY autoLoadIconsForPageChanged)
  Q_PROPERTY(bool touchIconsEnabled READ getTouchIconsEnabled WRITE setTouchIconsEnabled NOTIFY touchIconsEnabledChanged)
  Q_PROPERTY(bool webRTCPublicInterfacesOnly READ getWebRTCPublicInterfacesOnly WRITE setWebRTCPublicInterfacesOnly NOTIFY webRTCPublicInterfacesOnlyChanged)
  Q_PROPERTY(bool devToolsEnabled READ getDevToolsEnabled WRITE setDevToolsEnabled NOTIFY devToolsEnabledChanged)
  Q_PROPERTY(bool pdfViewerEnabled READ getPdfViewerEnabled WRITE setPdfViewerEnabled NOTIFY pdfViewerEnabledChanged)
  Q_PROPERTY(bool compatibilityMode READ getCompatibilityMode WRITE setCompatibilityMode NOTIFY compatibilityModeChanged)
  Q_PROPERTY(bool stickersEnsRopsten READ getStickersEnsRopsten WRITE setStickersEnsRopsten NOTIFY stickersEnsRopstenChanged)
  Q_PROPERTY(bool userDeclinedBackupBanner READ getUserDeclinedBackupBanner WRITE setUserDeclinedBackupBanner NOTIFY userDeclinedBackupBannerChanged)
  Q_PROPERTY(bool gifUnfurlingEnabled READ getGifUnfurlingEnabled WRITE setGifUnfurlingEnabled NOTIFY gifUnfurlingEnabledChanged)
  Q_PROPERTY(bool copyMessageLinksEnabled READ getCopyMessageLinksEnabled WRITE setCopyMessageLinksEnabled NOTIFY copyMessageLinksEnabledChanged)
  Q_PROPERTY(QString localBackupChosenPath READ getLocalBackupChosenPath NOTIFY localBackupChosenPathChanged)

 public:
  // defaultBackupFolder is offered while no backup folder was chosen.
  LocalAccountSensitiveSettings(QString settingsFileDir, bool testMode, QString defaultBackupFolder,
                                QObject* parent = nullptr);
  ~LocalAccountSensitiveSettings() override;

  // Writes the open file out and opens the one at the folder joined with fileName
  // (the profile's public key, made safe as a file name). Nothing is carried over.
  void setFileName(const QString& fileName);
  // The name the controller uses for the same step.
  void setPublicKey(const QString& publicKey) { setFileName(publicKey); }
  QString fileName() const { return m_file.fileName(); }

  // The stored backup folder with no fallback; empty without a file or in test mode.
  QString readLocalBackupChosenPath() const;
  void setLocalBackupChosenPath(const QString& path);

  QString getSectionLastOpenChat(const QString& sectionId) const;
  void setSectionLastOpenChat(const QString& sectionId, const QString& chatId);
  void removeSectionLastOpenChat(const QString& sectionId);
  // Writes the last open chats still held in memory to the file now.
  void writeHeldValues() { m_file.writeHeldValues(); }

  // The recent emoji an earlier version kept in this file (invalid when there are none),
  // and their removal once RecentEmojisFile holds them.
  QVariant earlierRecentEmojis() const;
  void forgetEarlierRecentEmojis();

 signals:
  void chatSplitViewChanged();
  void walletSplitViewChanged();
  void profileSplitViewChanged();
  void isBrowserEnabledChanged();
  void ensCommunityPermissionsEnabledChanged();
  void expandUsersListChanged();
  void neverAskAboutUnfurlingAgainChanged();
  void hideChannelSuggestionsChanged();
  void quitOnCloseChanged();
  void showDeleteMessageWarningChanged();
  void activeSectionChanged();
  void openLinksInVeltrixChanged();
  void shouldShowFavoritesBarChanged();
  void browserHomepageChanged();
  void selectedBrowserSearchEngineIdChanged();
  void customSearchEngineUrlChanged();
  void useBrowserEthereumExplorerChanged();
  void autoLoadImagesChanged();
  void javaScriptEnabledChanged();
  void errorPageEnabledChanged();
  void pluginsEnabledChanged();
  void autoLoadIconsForPageChanged();
  void touchIconsEnabledChanged();
  void webRTCPublicInterfacesOnlyChanged();
  void devToolsEnabledChanged();
  void pdfViewerEnabledChanged();
  void compatibilityModeChanged();
  void stickersEnsRopstenChanged();
  void userDeclinedBackupBannerChanged();
  void gifUnfurlingEnabledChanged();
  void copyMessageLinksEnabledChanged();
  void localBackupChosenPathChanged();

 public slots:
  QVariant getChatSplitView() const;
  void setChatSplitView(const QVariant& value);
  QVariant getWalletSplitView() const;
  void setWalletSplitView(const QVariant& value);
  QVariant getProfileSplitView() const;
  void setProfileSplitView(const QVariant& value);
  bool getIsBrowserEnabled() const;
  void setIsBrowserEnabled(bool value);
  bool getEnsCommunityPermissionsEnabled() const;
  void setEnsCommunityPermissionsEnabled(bool value);
  bool getExpandUsersList() const;
  void setExpandUsersList(bool value);
  bool getNeverAskAboutUnfurlingAgain() const;
  void setNeverAskAboutUnfurlingAgain(bool value);
  bool getHideChannelSuggestions() const;
  void setHideChannelSuggestions(bool value);
  bool getQuitOnClose() const;
  void setQuitOnClose(bool value);
  bool getShowDeleteMessageWarning() const;
  void setShowDeleteMessageWarning(bool value);
  QString getActiveSection() const;
  void setActiveSection(const QString& value);
  bool getOpenLinksInVeltrix() const;
  void setOpenLinksInVeltrix(bool value);
  bool getShouldShowFavoritesBar() const;
  void setShouldShowFavoritesBar(bool value);
  QString getBrowserHomepage() const;
  void setBrowserHomepage(const QString& value);
  qlonglong getSelectedBrowserSearchEngineId() const;
  void setSelectedBrowserSearchEngineId(qlonglong value);
  QString getCustomSearchEngineUrl() const;
  void setCustomSearchEngineUrl(const QString& value);
  qlonglong getUseBrowserEthereumExplorer() const;
  void setUseBrowserEthereumExplorer(qlonglong value);
  bool getAutoLoadImages() const;
  void setAutoLoadImages(bool value);
  bool getJavaScriptEnabled() const;
  void setJavaScriptEnabled(bool value);
  bool getErrorPageEnabled() const;
  void setErrorPageEnabled(bool value);
  bool getPluginsEnabled() const;
  void setPluginsEnabled(bool value);
  bool getAutoLoadIconsForPage() const;
  void setAutoLoadIconsForPage(bool value);
  bool getTouchIconsEnabled() const;
  void setTouchIconsEnabled(bool value);
  bool getWebRTCPublicInterfacesOnly() const;
  void setWebRTCPublicInterfacesOnly(bool value);
  bool getDevToolsEnabled() const;
  void setDevToolsEnabled(bool value);
  bool getPdfViewerEnabled() const;
  void setPdfViewerEnabled(bool value);
  bool getCompatibilityMode() const;
  void setCompatibilityMode(bool value);
  bool getStickersEnsRopsten() const;
  void setStickersEnsRopsten(bool value);
  bool getUserDeclinedBackupBanner() const;
  void setUserDeclinedBackupBanner(bool value);
  bool getGifUnfurlingEnabled() const;
  void setGifUnfurlingEnabled(bool value);
  bool getCopyMessageLinksEnabled() const;
  void setCopyMessageLinksEnabled(bool value);
  QString getLocalBackupChosenPath() const;

 private:
  QVariant read(const char* key, const QVariant& fallback) const;
  void write(const char* key, const QVariant& value, void (LocalAccountSensitiveSettings::*changed)());

  QString m_settingsFileDir;
  bool m_testMode;
  QString m_defaultBackupFolder;
  SettingsFile m_file;
};

}  // namespace global
