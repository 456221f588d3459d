// The QML surface of the settings and global objects: for each type, its signals,
// slots and properties, by name and in declaration order, against the tables that
// describe what QML and the notifications manager see. The order is part of the
// surface: moc numbers methods by it, and QML and queued connections address them so.
#include <gtest/gtest.h>

#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QStringList>

#include "services/global/global_events.h"
#include "services/global/loader_deactivator.h"
#include "services/global/local_account_sensitive_settings.h"
#include "services/global/local_account_settings.h"
#include "services/global/local_app_settings.h"
#include "services/global/user_profile.h"
#include "services/global/utils.h"
#include "services/settings/service.h"

#include <ostream>

// Readable texts in failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// One row of expectations for one class. The lists are compared whole, so a missing, extra,
// renamed or moved entry fails. Whoever adds a signal, slot or property to one of these classes
// has to add it here too, at the same position among its own kind.
struct Surface {
  // Compared with the part of the meta-object's class name after the last "::", so global::Utils
  // is entered as "Utils". It also labels the failures of the row.
  const char* className;  // without the namespace
  // Points at the static meta-object of the class, so its surface is read without creating an
  // object and without running a constructor.
  const QMetaObject* meta;
  // Whole signatures are in moc's normalized form: no parameter names, no blank after a comma, and
  // "const QString&" reduced to "QString". With names alone, overloads show up as the same name
  // repeated, and so do the shorter forms that moc adds for default arguments.
  QStringList signalList;  // names, or whole signatures where parameters are part of the table
  // Holds what moc records as slots, whatever their access, so a private slot belongs here as
  // well. A Q_INVOKABLE method is of another kind and has no place in either method list.
  QStringList slotList;
  // With a notify signal an entry has three words, as in "language QString languageChanged";
  // without one it has two, as in "testEnvironment bool". Whether the property can be written is
  // not part of the entry: a setter shows only in the slot list, if it is a slot.
  QStringList properties;  // "name type notify" (notify empty when there is none)
  // Switches signals and slots alike from names to whole signatures. It stands last and has a
  // default, so a row may leave it out. A row that sets it also fails when only a parameter type
  // changes, which a comparison by name would let pass.
  bool signatures = false;
};

// What the class itself declares, bases left out.
struct Declared {
  // Filled with the same text forms as the lists of Surface, so that each pair can be compared
  // with a plain equality.
  QStringList signalList, slotList, properties;
};

// Walks the meta-object in index order and sorts the methods by kind, which keeps the order inside
// each kind. The first signal of GlobalEvents reads "showTestNotification" when signatures is
// false and "showTestNotification(QString,QString)" when it is true. A class that declares nothing
// of its own gives three empty lists.
Declared declared(const QMetaObject& meta, bool signatures) {
  Declared d;
  // methodCount() includes the inherited methods and methodOffset() is the index of the first own
  // one. Starting at 0 would put QObject's methods, such as destroyed and deleteLater, in front of
  // every list. moc numbers signals first, then slots, then invokable methods, so moving a signal
  // past a slot in the class changes neither the numbers nor these lists; swapping two signals
  // changes both.
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
    const QMetaMethod method = meta.method(i);
    // Both branches give a QByteArray of Latin-1 text, so a single conversion serves them.
    const QString text = QString::fromLatin1(signatures ? method.methodSignature() : method.name());
    // Each method has one kind, so it lands in at most one list. Methods that are neither signals
    // nor slots are passed over here, and adding one to a class leaves the tables valid.
    if (method.methodType() == QMetaMethod::Signal) d.signalList << text;
    if (method.methodType() == QMetaMethod::Slot) d.slotList << text;
  }
  // The same offset rule as for methods: it keeps QObject's own objectName out of the result.
  for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
    const QMetaProperty property = meta.property(i);
    // Only the name of the notify signal is kept, even in a row that lists whole signatures.
    // Several properties may share one signal, as username, displayName and name of UserProfile do
    // with nameChanged.
    const QString notify = property.hasNotifySignal() ? QString::fromLatin1(property.notifySignal().name()) : QString();
    // With an empty notify the pattern leaves a blank at the end, "testEnvironment bool ", and
    // trimmed() removes it. Without that, the entries for properties that have no notify signal
    // would not match the tables.
    d.properties << QStringLiteral("%1 %2 %3").arg(property.name(), property.typeName(), notify).trimmed();
  }
  return d;
}

// Each row lists signals, slots and properties, in that order, all three as string lists, so the
// compiler does not notice when two of them change places. An empty list is an expectation as
// well: LoaderDeactivator must declare nothing for QML, and Utils only slots. GlobalEvents is the
// row with whole signatures, given by the "true" at its end. Names are entered exactly as the
// class spells them, and a property need not share its accessor's name: Service has "volume" next
// to getNotificationVolume and notificationVolumeChanged.
const Surface kSurfaces[] = {
    {"LocalAppSettings", &global::LocalAppSettings::staticMetaObject,
     {"languageChanged", "geometryChanged", "visibilityChanged", "isCustomMouseScrollingEnabledChanged",
      "scrollVelocityChanged", "scrollDecelerationChanged", "refreshTokenEnabledChanged", "seenNetworkChainsChanged",
      "seenManageNetworksChainsChanged", "selectedProfileKeyUidChanged"},
     {"getLanguage", "setLanguage", "getGeometry", "setGeometry", "getVisibility", "setVisibility",
      "getCustomMouseScrollingEnabled", "setCustomMouseScrollingEnabled", "getScrollVelocity", "setScrollVelocity",
      "getScrollDeceleration", "setScrollDeceleration", "getTestEnvironment", "getUseSimulatedQuillet",
      "getRefreshTokenEnabled", "setRefreshTokenEnabled", "getWalletConnectProjectID", "getSeenNetworkChains",
      "setSeenNetworkChains", "getSeenManageNetworksChains", "setSeenManageNetworksChains",
      "getSelectedProfileKeyUid", "setSelectedProfileKeyUid"},
     {"language QString languageChanged", "geometry QVariant geometryChanged", "visibility qlonglong visibilityChanged",
      "isCustomMouseScrollingEnabled bool isCustomMouseScrollingEnabledChanged",
      "scrollVelocity qlonglong scrollVelocityChanged", "scrollDeceleration qlonglong scrollDecelerationChanged",
      "testEnvironment bool", "useSimulatedQuillet bool", "refreshTokenEnabled bool refreshTokenEnabledChanged",
      "walletConnectProjectID QString", "seenNetworkChains QString seenNetworkChainsChanged",
      "seenManageNetworksChains QString seenManageNetworksChainsChanged",
      "selectedProfileKeyUid QString selectedProfileKeyUidChanged"}},
    {"LocalAccountSettings", &global::LocalAccountSettings::staticMetaObject,
     {"storeToKeychainValueChanged", "freshProfileChanged"},
     {"getStoreToKeychainValue", "setStoreToKeychainValue", "isFreshProfile"},
     {"storeToKeychainValue QString storeToKeychainValueChanged", "freshProfile bool freshProfileChanged"}},
    {"LocalAccountSensitiveSettings", &global::LocalAccountSensitiveSettings::staticMetaObject,
     {
       "chatSplitViewChanged", "walletSplitViewChanged", "profileSplitViewChanged",
       "isBrowserEnabledChanged", "ensCommunityPermissionsEnabledChanged", "expandUsersListChanged",
       "neverAskAboutUnfurlingAgainChanged", "hideChannelSuggestionsChanged", "quitOnCloseChanged",
       "showDeleteMessageWarningChanged", "activeSectionChanged", "openLinksInVeltrixChanged",
       "shouldShowFavoritesBarChanged", "browserHomepageChanged", "selectedBrowserSearchEngineIdChanged",
       "customSearchEngineUrlChanged", "useBrowserEthereumExplorerChanged", "autoLoadImagesChanged",
       "javaScriptEnabledChanged", "errorPageEnabledChanged", "pluginsEnabledChanged",
       "autoLoadIconsForPageChanged", "touchIconsEnabledChanged", "webRTCPublicInterfacesOnlyChanged",
       "devToolsEnabledChanged", "pdfViewerEnabledChanged", "compatibilityModeChanged",
       "stickersEnsRopstenChanged", "userDeclinedBackupBannerChanged", "gifUnfurlingEnabledChanged",
       "copyMessageLinksEnabledChanged", "localBackupChosenPathChanged"
     },
     {
       "getChatSplitView", "setChatSplitView", "getWalletSplitView", "setWalletSplitView",
       "getProfileSplitView", "setProfileSplitView", "getIsBrowserEnabled", "setIsBrowserEnabled",
       "getEnsCommunityPermissionsEnabled", "setEnsCommunityPermissionsEnabled", "getExpandUsersList",
       "setExpandUsersList", "getNeverAskAboutUnfurlingAgain", "setNeverAskAboutUnfurlingAgain",
       "getHideChannelSuggestions", "setHideChannelSuggestions", "getQuitOnClose", "setQuitOnClose",
       "getShowDeleteMessageWarning", "setShowDeleteMessageWarning", "getActiveSection", "setActiveSection",
       "getOpenLinksInVeltrix", "setOpenLinksInVeltrix", "getShouldShowFavoritesBar",
       "setShouldShowFavoritesBar", "getBrowserHomepage", "setBrowserHomepage",
       "getSelectedBrowserSearchEngineId", "setSelectedBrowserSearchEngineId", "getCustomSearchEngineUrl",
       "setCustomSearchEngineUrl", "getUseBrowserEthereumExplorer", "setUseBrowserEthereumExplorer",
       "getAutoLoadImages", "setAutoLoadImages", "getJavaScriptEnabled", "setJavaScriptEnabled",
       "getErrorPageEnabled", "setErrorPageEnabled", "getPluginsEnabled", "setPluginsEnabled",
       "getAutoLoadIconsForPage", "setAutoLoadIconsForPage", "getTouchIconsEnabled", "setTouchIconsEnabled",
       "getWebRTCPublicInterfacesOnly", "setWebRTCPublicInterfacesOnly", "getDevToolsEnabled",
       "setDevToolsEnabled", "getPdfViewerEnabled", "setPdfViewerEnabled", "getCompatibilityMode",
       "setCompatibilityMode", "getStickersEnsRopsten", "setStickersEnsRopsten",
       "getUserDeclinedBackupBanner", "setUserDeclinedBackupBanner", "getGifUnfurlingEnabled",
       "setGifUnfurlingEnabled", "getCopyMessageLinksEnabled", "setCopyMessageLinksEnabled",
       "getLocalBackupChosenPath"
     },
     {
       "chatSplitView QVariant chatSplitViewChanged", "walletSplitView QVariant walletSplitViewChanged",
       "profileSplitView QVariant profileSplitViewChanged", "isBrowserEnabled bool isBrowserEnabledChanged",
       "ensCommunityPermissionsEnabled bool ensCommunityPermissionsEnabledChanged",
       "expandUsersList bool expandUsersListChanged",
       "neverAskAboutUnfurlingAgain bool neverAskAboutUnfurlingAgainChanged",
       "hideChannelSuggestions bool hideChannelSuggestionsChanged", "quitOnClose bool quitOnCloseChanged",
       "showDeleteMessageWarning bool showDeleteMessageWarningChanged",
       "activeSection QString activeSectionChanged", "openLinksInVeltrix bool openLinksInVeltrixChanged",
       "shouldShowFavoritesBar bool shouldShowFavoritesBarChanged",
       "browserHomepage QString browserHomepageChanged",
       "selectedBrowserSearchEngineId qlonglong selectedBrowserSearchEngineIdChanged",
       "customSearchEngineUrl QString customSearchEngineUrlChanged",
       "useBrowserEthereumExplorer qlonglong useBrowserEthereumExplorerChanged",
       "autoLoadImages bool autoLoadImagesChanged", "javaScriptEnabled bool javaScriptEnabledChanged",
       "errorPageEnabled bool errorPageEnabledChanged", "pluginsEnabled bool pluginsEnabledChanged",
       "autoLoadIconsForPage bool autoLoadIconsForPageChanged",
       "touchIconsEnabled bool touchIconsEnabledChanged",
       "webRTCPublicInterfacesOnly bool webRTCPublicInterfacesOnlyChanged",
       "devToolsEnabled bool devToolsEnabledChanged", "pdfViewerEnabled bool pdfViewerEnabledChanged",
       "compatibilityMode bool compatibilityModeChanged",
       "stickersEnsRopsten bool stickersEnsRopstenChanged",
       "userDeclinedBackupBanner bool userDeclinedBackupBannerChanged",
       "gifUnfurlingEnabled bool gifUnfurlingEnabledChanged",
       "copyMessageLinksEnabled bool copyMessageLinksEnabledChanged",
       "localBackupChosenPath QString localBackupChosenPathChanged"
     }},
    {"UserProfile", &global::UserProfile::staticMetaObject,
     {"migratedToColdWalletChanged", "nameChanged", "imageChanged", "largeImageChanged", "currentUserStatusChanged"},
     {"getKeyUid", "getPubKey", "getCompressedPubKey", "getMigratedToColdWallet", "getMigratedToDEKEncryption",
      "getUsingBiometricLogin", "getUsername", "getPreferredName", "getDisplayName", "usesDefaultName", "getName",
      "getThumbnailImage", "getIcon", "getLargeImage", "getCurrentUserStatus"},
     {"keyUid QString", "pubKey QString", "compressedPubKey QString",
      "migratedToColdWallet bool migratedToColdWalletChanged", "migratedToDEKEncryption bool",
      "usingBiometricLogin bool", "username QString nameChanged", "preferredName QString nameChanged",
      "displayName QString nameChanged", "usesDefaultName bool nameChanged", "name QString nameChanged",
      "icon QString imageChanged", "thumbnailImage QString imageChanged", "largeImage QString largeImageChanged",
      "currentUserStatus qlonglong currentUserStatusChanged"}},
    {"Utils", &global::Utils::staticMetaObject,
     {},
     {"fromPathUri", "toFileUri", "getVeltrixSupportBotChatKey", "collectLogFilesJson", "isAlias", "generateAlias",
      "eth2Hex", "wei2Eth", "hexToDec", "hex2Ascii", "ascii2Hex", "gwei2Hex", "qrCode", "plainText", "escapeHtml",
      "getEmojiHashAsJson", "getColorId", "getCompressedPk", "getDecompressedPk", "decompressCommunityKey",
      "compressCommunityKey", "isCompressedPubKey", "changeCommunityKeyCompression", "isValidURL", "isHexFormat",
      "isChatKey", "isBase64DataUrl"},
     {}},
    {"GlobalEvents", &global::GlobalEvents::staticMetaObject,
     {
       "showTestNotification(QString,QString)",
       "showCommunityTokenPermissionCreatedNotification(QString,QString,QString)",
       "showCommunityTokenPermissionUpdatedNotification(QString,QString,QString)",
       "showCommunityTokenPermissionDeletedNotification(QString,QString,QString)",
       "showCommunityTokenPermissionCreationFailedNotification(QString,QString,QString)",
       "showCommunityTokenPermissionUpdateFailedNotification(QString,QString,QString)",
       "showCommunityTokenPermissionDeletionFailedNotification(QString,QString,QString)",
       "showMessageNotification(QString,QString,QString,bool,bool,QString,bool,QString,qlonglong,bool,bool)",
       "showNewContactRequestNotification(QString,QString,QString)",
       "showAcceptedContactRequest(QString,QString,QString)",
       "showContactRemoved(QString,QString,QString)",
       "newCommunityMembershipRequestNotification(QString,QString,QString)",
       "myRequestToJoinCommunityAcccepted(QString,QString,QString)",
       "myRequestToJoinCommunityRejected(QString,QString,QString)",
       "notificationsCountChanged(qlonglong)",
       "showCommunityMemberKickedNotification(QString,QString,QString)",
       "showCommunityMemberBannedNotification(QString,QString,QString)",
       "showCommunityMemberUnbannedNotification(QString,QString,QString)",
       "showNewsMessageNotification(QString,QString)"
     },
     {},
     {},
     true},
    {"LoaderDeactivator", &global::LoaderDeactivator::staticMetaObject, {}, {}, {}},
    {"Service", &settings::Service::staticMetaObject,
     {
       "deviceTokenChanged", "pushNotificationsFromContactsOnlyChanged",
       "pushNotificationsBlockMentionsChanged", "remotePushNotificationsEnabledChanged",
       "pushNotificationsServerEnabledChanged", "notifSettingAllowNotificationsChanged",
       "notifSettingOneToOneChatsChanged", "notifSettingGroupChatsChanged",
       "notifSettingPersonalMentionsChanged", "notifSettingGlobalMentionsChanged",
       "notifSettingAllMessagesChanged", "notifSettingContactRequestsChanged",
       "notificationSoundsEnabledChanged", "notificationVolumeChanged", "notificationMessagePreviewChanged",
       "notifSettingVeltrixNewsChanged", "newsRSSEnabledChanged", "messagesBackupEnabledChanged",
       "thirdpartyServicesEnabledChanged"
     },
     {
       "updateCentralizedPushNotifications", "updatePushNotificationsFromContactsOnly",
       "updatePushNotificationsBlockMentions", "getDeviceToken", "setDeviceToken",
       "getPushNotificationsFromContactsOnly", "setPushNotificationsFromContactsOnly",
       "getPushNotificationsBlockMentions", "setPushNotificationsBlockMentions",
       "getRemotePushNotificationsEnabled", "setRemotePushNotificationsEnabled",
       "getPushNotificationsServerEnabled", "getNotifSettingAllowNotifications",
       "setNotifSettingAllowNotifications", "getNotifSettingOneToOneChats", "setNotifSettingOneToOneChats",
       "getNotifSettingGroupChats", "setNotifSettingGroupChats", "getNotifSettingPersonalMentions",
       "setNotifSettingPersonalMentions", "getNotifSettingGlobalMentions", "setNotifSettingGlobalMentions",
       "getNotifSettingAllMessages", "setNotifSettingAllMessages", "getNotifSettingContactRequests",
       "setNotifSettingContactRequests", "getNotificationSoundsEnabled", "setNotificationSoundsEnabled",
       "getNotificationVolume", "setNotificationVolume", "getNotificationMessagePreview",
       "setNotificationMessagePreview", "getNotifSettingVeltrixNews", "setNotifSettingVeltrixNews",
       "getNewsRSSEnabled", "setNewsRSSEnabled", "setBackupPath", "getMessagesBackupEnabled",
       "setMessagesBackupEnabled", "getThirdpartyServicesEnabled", "setThirdpartyServicesEnabled"
     },
     {
       "deviceToken QString deviceTokenChanged",
       "pushNotificationsFromContactsOnly bool pushNotificationsFromContactsOnlyChanged",
       "pushNotificationsBlockMentions bool pushNotificationsBlockMentionsChanged",
       "remotePushNotificationsEnabled bool remotePushNotificationsEnabledChanged",
       "pushNotificationsServerEnabled bool pushNotificationsServerEnabledChanged",
       "notifSettingAllowNotifications bool notifSettingAllowNotificationsChanged",
       "notifSettingOneToOneChats QString notifSettingOneToOneChatsChanged",
       "notifSettingGroupChats QString notifSettingGroupChatsChanged",
       "notifSettingPersonalMentions QString notifSettingPersonalMentionsChanged",
       "notifSettingGlobalMentions QString notifSettingGlobalMentionsChanged",
       "notifSettingAllMessages QString notifSettingAllMessagesChanged",
       "notifSettingContactRequests QString notifSettingContactRequestsChanged",
       "notificationSoundsEnabled bool notificationSoundsEnabledChanged",
       "volume qlonglong notificationVolumeChanged",
       "notificationMessagePreview qlonglong notificationMessagePreviewChanged",
       "notifSettingVeltrixNews QString notifSettingVeltrixNewsChanged",
       "newsRSSEnabled bool newsRSSEnabledChanged",
       "messagesBackupEnabled bool messagesBackupEnabledChanged",
       "thirdpartyServicesEnabled bool thirdpartyServicesEnabledChanged"
     }},
};

// One test runs through all rows and uses only checks that do not end it, so a single run reports
// each differing list of each class instead of stopping at the first.
TEST(QmlSurface, SignalsSlotsAndPropertiesFollowTheirTablesInOrder) {
  for (const Surface& s : kSurfaces) {
    // The rows share the checks below, so without this trace a failure would not tell which class
    // it belongs to. The trace lasts for one pass of the loop.
    SCOPED_TRACE(s.className);
    const QString className = QString::fromLatin1(s.meta->className());
    // Section -1 is the last field, so "settings::Service" gives "Service"; a name without a
    // namespace would be taken whole. The check catches a row whose meta-object belongs to a
    // different class than its label says.
    EXPECT_EQ(className.section(QStringLiteral("::"), -1), QString::fromLatin1(s.className));
    // The flag of the row goes along because both sides must be in the same form: names against
    // signatures would differ in every entry.
    const Declared d = declared(*s.meta, s.signatures);
    // Compares length, content and order at once. On a mismatch the list elements are printed
    // through PrintTo above, as quoted text rather than as single characters.
    EXPECT_EQ(d.signalList, s.signalList);
    // For a class whose getters and setters are slots, this is where an accessor that was added,
    // dropped or moved shows up, even if the property using it keeps its name, type and notify
    // signal.
    EXPECT_EQ(d.slotList, s.slotList);
    // Property indexes follow the declaration order too, so two swapped properties fail here
    // although QML code that uses their names would go on working.
    EXPECT_EQ(d.properties, s.properties);
  }
}

}  // namespace
