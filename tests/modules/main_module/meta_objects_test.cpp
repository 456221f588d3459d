// The meta objects the window and the global events see: the main view's signals, slots
// and properties and the notifications manager's slots, each in its place, with only
// the types QML is given across the bridge; members the window needs beyond them come
// last.
#include <gtest/gtest.h>

#include <QMetaMethod>
#include <QMetaProperty>
#include <QStringList>

#include "modules/main_module/notifications_manager.h"
#include "modules/main_module/view.h"

namespace {

// Reads the static meta objects of the main view and the notifications manager through Qt's
// reflection and holds them against fixed lists, without creating either object. declared() walks
// the members a class adds to its base, checks their types and that properties are read-only, and
// returns the names in declaration order. The test then compares signals, slots and properties one
// list at a time. Adding, renaming or moving such a member needs the same change at the same place
// in the lists below.
struct Declared {
  // The tables below fill this struct by position, so the order of the fields is part of their
  // format: signals, then slots, then properties.
  QStringList signalNames;
  QStringList slotSignatures;
  QStringList properties;  // "name/notify"; no notify leaves it empty
};

// Signals are listed by name whatever withParameters says; it affects the other methods alone. The
// checks inside are EXPECTs because gtest's ASSERTs need a function that returns void.
Declared declared(const QMetaObject& meta, bool withParameters) {
  // Compared by exact type id, so a near match fails too: an int parameter has to be a qlonglong,
  // and a QObject pointer has to travel inside a QVariant. Void is there for methods that return
  // nothing. Property types are not compared with this list.
  const QList<int> allowed{QMetaType::Bool, QMetaType::LongLong, QMetaType::QString, QMetaType::QVariant,
                           QMetaType::Void};
  Declared out;
  // Starting at methodOffset leaves out what QObject brings, such as destroyed and deleteLater. A
  // method with a default argument appears once more for the shorter call, so giving a listed slot
  // a default adds an entry.
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
    const QMetaMethod method = meta.method(i);
    // Whatever isn't a signal goes into the slot list, so a Q_INVOKABLE method is listed there as
    // well.
    if (method.methodType() == QMetaMethod::Signal)
      out.signalNames << QString::fromLatin1(method.name());
    else
      out.slotSignatures << QString::fromLatin1(withParameters ? method.methodSignature() : method.name());
    EXPECT_TRUE(allowed.contains(method.returnType())) << method.methodSignature().constData();
    for (int p = 0; p < method.parameterCount(); ++p)
      EXPECT_TRUE(allowed.contains(method.parameterType(p))) << method.methodSignature().constData();
  }
  // propertyOffset skips the inherited objectName, which is writable and would fail the check
  // below.
  for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
    const QMetaProperty property = meta.property(i);
    // QML may read these properties but not assign them; a change has to go through a slot.
    EXPECT_FALSE(property.isWritable()) << property.name();
    // The signal needn't be named after its property: sectionsModel gives
    // "sectionsModel/modelChanged". Without a notify signal the text ends at the slash, as in
    // "appSearchModule/", so gaining or losing one shows up as a difference.
    out.properties << QString::fromLatin1(property.name()) + "/" +
                          QString::fromLatin1(property.hasNotifySignal() ? property.notifySignal().name() : "");
  }
  return out;
}

TEST(MainModuleMetaObjects, SignalsSlotsAndPropertiesInTheirOrder) {
  struct Case {
    const char* name;
    const QMetaObject* meta;
    // True compares whole signatures, so a changed parameter type shows, as in
    // "onOSNotificationClicked(QString)". With false a slot's parameters may change unnoticed as
    // long as their types stay in the allowed list.
    bool withParameters;
    Declared expected;
  };
  // The view is compared by slot name and the manager by signature. The manager's empty first and
  // last lists are expectations too: a signal or property added to it fails the test.
  const Case cases[] = {
      {"main view",
       &main_module::View::staticMetaObject,
       false,
       {{"mainLoadedChanged", "appNetworkChanged", "modelChanged", "ephemeralNotificationModelChanged",
         "closePopupsRequested", "playNotificationSound", "openStoreToKeychainPopup", "mailserverWorking",
         "mailserverNotWorking", "messagingNetworkConnected", "messagingNetworkDisconnected",
         "displayWindowsOsNotification", "activeSectionChanged", "sectionsLoadedChanged", "resolvedENS",
         "openActivityCenter", "openCommunityMembershipRequestsView", "onlineStatusChanged",
         "notificationAvailableChanged", "displayUserProfile", "authenticationModuleChanged", "signingModuleChanged",
         "quilletManagementModuleChanged", "showToastAccountAdded", "showToastAccountRemoved",
         "showToastKeypairRenamed", "showNetworkEndpointUpdated", "showToastKeypairRemoved",
         "showToastKeypairsImported", "showToastPairingFallbackCompleted", "requestGetCredentialFromKeychain",
         "requestStoreCredentialToKeychain", "showTransactionToast", "newsFeedEphemeralNotification",
         "communityMemberStatusEphemeralNotification", "openUrl", "navigateToMessageDetails",
         "navigateToMessageList", "wcLinkActivated", "profileMigrationFlowRequested"},
        {"getMainLoaded", "getAppNetworkId", "getModel", "getEphemeralNotificationModel",
         "displayEphemeralNotification", "removeEphemeralNotification", "ephemeralNotificationClicked",
         "isMessagingNetworkConnected", "getActiveSection", "setNthEnabledSectionActive", "setActiveSectionById",
         "sectionTransitionSettled", "setActiveSectionBySectionType", "switchTo", "setCurrentUserStatus",
         "getSectionsLoaded", "prepareCommunitySectionModuleForCommunityId", "getCommunitySectionModule",
         "getChatSectionModule", "getAppSearchModule", "getOwnerTokenAsJson", "isEnsVerified", "resolveENS",
         "isConnected", "notificationAvailable", "prepareAuthenticationModule", "destroyAuthenticationModule",
         "getAuthenticationModule", "prepareSigningModule", "destroySigningModule", "getSigningModule",
         "prepareQuilletManagementModule", "destroyQuilletManagementModule", "getQuilletManagementModule",
         "activateVeltrixDeepLink", "windowActivated", "windowDeactivated", "connectionChange",
         "setCommunityIdToSpectate", "addressWasShown", "startTokenHoldersManagement", "stopTokenHoldersManagement",
         "profileMigrationFlowOpened", "profileMigrationFlowClosed", "checkProfileMigrationNeeded",
         "loadMembersForSectionId", "requestGetCredentialFromKeychainResult", "credentialStoredToKeychainResult",
         "signOutAndQuit",
         // the sections bar's create dialog and the toasts' amounts
         "createCommunity", "transactionAmountText"},
        {"mainLoaded/mainLoadedChanged", "appNetworkId/appNetworkChanged", "sectionsModel/modelChanged",
         "ephemeralNotificationModel/ephemeralNotificationModelChanged", "isMessagingNetworkConnected/",
         "activeSection/activeSectionChanged", "sectionsLoaded/sectionsLoadedChanged", "appSearchModule/",
         "isOnline/onlineStatusChanged", "notificationAvailable/notificationAvailableChanged",
         "authenticationModule/authenticationModuleChanged", "signingModule/signingModuleChanged",
         "quilletManagementModule/quilletManagementModuleChanged"}}},
      {"notifications manager",
       &main_module::NotificationsManager::staticMetaObject,
       true,
       {{},
        {"onOSNotificationClicked(QString)", "onShowTestNotification(QString,QString)",
         "onShowMessageNotification(QString,QString,QString,bool,bool,QString,bool,QString,qlonglong,bool,bool)",
         "onShowNewsMessageNotification(QString,QString)",
         "onShowCommunityTokenPermissionCreatedNotification(QString,QString,QString)",
         "onShowCommunityTokenPermissionUpdatedNotification(QString,QString,QString)",
         "onShowCommunityTokenPermissionDeletedNotification(QString,QString,QString)",
         "onShowCommunityTokenPermissionCreationFailedNotification(QString,QString,QString)",
         "onShowCommunityTokenPermissionUpdateFailedNotification(QString,QString,QString)",
         "onShowCommunityTokenPermissionDeletionFailedNotification(QString,QString,QString)",
         "onShowNewContactRequestNotification(QString,QString,QString)",
         "onShowAcceptedContactRequest(QString,QString,QString)", "onShowContactRemoved(QString,QString,QString)",
         "onNewCommunityMembershipRequestNotification(QString,QString,QString)",
         "onMyRequestToJoinCommunityAcccepted(QString,QString,QString)",
         "onMyRequestToJoinCommunityRejected(QString,QString,QString)", "onNotificationsCountChanged(qlonglong)",
         "onShowCommunityMemberKickedNotification(QString,QString,QString)",
         "onShowCommunityMemberBannedNotification(QString,QString,QString)",
         "onShowCommunityMemberUnbannedNotification(QString,QString,QString)"},
        {}}},
  };
  for (const Case& c : cases) {
    // Set before declared() runs, so that failures raised inside it also name the class they
    // belong to.
    SCOPED_TRACE(c.name);
    const Declared seen = declared(*c.meta, c.withParameters);
    // One name a line, so that a difference reads as the members out of place.
    const auto lines = [](const QStringList& names) { return names.join('\n').toStdString(); };
    // The lists are compared as joined text, so the right names in another order fail as well.
    // EXPECT lets the remaining lists and the next class be compared after a difference, and one
    // run shows them all.
    EXPECT_EQ(lines(seen.signalNames), lines(c.expected.signalNames));
    EXPECT_EQ(lines(seen.slotSignatures), lines(c.expected.slotSignatures));
    EXPECT_EQ(lines(seen.properties), lines(c.expected.properties));
  }
}

}  // namespace
