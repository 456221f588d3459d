// The portal view's meta object as QML sees it: the 41 signals, then the 86 slots, then
// the 38 properties, each in its place, with only the five boundary types.
#include <gtest/gtest.h>

#include <QMetaMethod>
#include <QMetaProperty>

#include "modules/communities/view.h"
#include "tests/modules/communities/view_methods.h"

namespace {

// Three hand-written lists of names are held against what the portal view's static meta object
// reports, so neither a view nor any service is created. Signals and slots come through
// viewMethods, which also checks their parameter and return types, while the properties are walked
// here and checked for type and for being read-only. The lists are compared in order, so moving a
// declaration in the view fails the test just as removing one does. A few notify signals are then
// checked one by one, where the property's name does not lead to the signal's name.
TEST(CommunitiesViewMeta, SignalsSlotsAndPropertiesInTheirOrder) {
  // Position in this list is part of what is tested. The guild name's signal stands last, so the
  // places of the signals before it do not shift.
  const QStringList signalNames{
      "communityAdded", "communityChanged", "discordOldestMessageTimestampChanged", "discordImportErrorsCountChanged",
      "communityAccessRequested", "communityAccessFailed", "communityEditSharedAddressesSucceeded",
      "communityEditSharedAddressesFailed", "communityTagsChanged", "downloadingCommunityHistoryArchivesChanged",
      "discordImportHasCommunityImageChanged", "discordImportWarningsCountChanged", "discordImportedChannelIdChanged",
      "discordImportProgressChanged", "discordImportInProgressChanged", "discordImportCancelledChanged",
      "discordImportProgressStoppedChanged", "discordImportProgressTotalChunksCountChanged",
      "discordImportProgressCurrentChunkChanged", "signingRequested", "curatedCommunitiesLoadingChanged",
      "discordDataExtractionInProgressChanged", "discordImportCommunityIdChanged", "discordImportCommunityImageChanged",
      "discordImportCommunityNameChanged", "communityFetchStarted", "communityFetchCompleted", "communityFetchFailed",
      "communityFetchCancelled", "importingCommunityStateChanged", "communityInfoRequestCompleted",
      "discordImportChannelChanged", "tokenListLoadingChanged", "myRevealedAirdropAddressesForCurrentCommunityChanged",
      "checkingPermissionsInProgressChanged", "checkingPermissionToJoinInProgressChanged",
      "joinPermissionsCheckSuccessfulChanged", "channelsPermissionsCheckSuccessfulChanged",
      "keypairsSigningModelChanged", "allSharedAddressesSigned",
      // After the portal's table: the server's name the import offers.
      "discordImportGuildNameChanged"};
  // Getters, setters and actions stand together in declaration order. Only the names are fixed
  // here: a slot whose parameters change from one allowed type to another still matches, so such a
  // change needs its own check.
  const QStringList slotNames{
      "cleanJoinEditCommunityData", "setDiscordOldestMessageTimestamp", "getDiscordOldestMessageTimestamp",
      "getDownloadingCommunityHistoryArchives", "getDiscordImportHasCommunityImage", "getDiscordImportWarningsCount",
      "getDiscordImportedChannelId", "getDiscordImportErrorsCount", "getDiscordImportProgress",
      "getDiscordImportInProgress", "getDiscordImportCancelled", "getDiscordImportProgressStopped",
      "getDiscordImportProgressTotalChunksCount", "getDiscordImportProgressCurrentChunk", "getTags", "getModel",
      "prepareTokenModelForCommunity", "prepareTokenModelForCommunityChat", "signSharedAddressesForKeypair",
      "onSigningResult", "joinCommunityOrEditSharedAddresses", "checkPermissions",
      "getSpectatedCommunityPermissionModel", "getCuratedCommunitiesModel", "getCuratedCommunitiesLoading",
      "getDiscordFileListModel", "getDiscordCategoriesModel", "getDiscordChannelsModel", "getDiscordImportTasksModel",
      "getDiscordDataExtractionInProgress", "setDiscordDataExtractionInProgress", "getDiscordImportCommunityId",
      "setDiscordImportCommunityId", "getDiscordImportCommunityImage", "setDiscordImportCommunityImage",
      "getDiscordImportCommunityName", "setDiscordImportCommunityName", "navigateToCommunity", "spectateCommunity",
      "isDisplayNameDupeOfCommunityMember", "createCommunity", "clearFileList", "clearDiscordCategoriesAndChannels",
      "resetDiscordImport", "requestImportDiscordCommunity", "requestImportDiscordChannel",
      "cancelRequestToJoinCommunity", "requestCommunityInfo", "cancelPendingCommunityFetch",
      "timeoutPendingCommunityFetch", "retryCommunityFetch", "getCommunityDetails", "isUserMemberOfCommunity",
      "isMyCommunityRequestPending", "removeFileListItem", "setFileListItems",
      "requestExtractDiscordChannelsAndCategories", "requestCancelDiscordCommunityImport",
      "requestCancelDiscordChannelImport", "removeImportedDiscordChannel", "resetImport", "toggleDiscordCategory",
      "toggleDiscordChannel", "toggleOneDiscordChannel", "setDiscordImportChannelId", "getDiscordImportChannelId",
      "setDiscordImportChannelName", "getDiscordImportChannelName", "getTokenListModel", "getTokenListLoading",
      "loadTokenList", "getCollectiblesListModel", "shareCommunityUrlWithChatKey", "shareCommunityUrlWithData",
      "shareCommunityChannelUrlWithChatKey", "shareCommunityChannelUrlWithData", "prepareKeypairsForSigning",
      "getCommunityPublicKeyFromPrivateKey", "getMyRevealedAddressesStringForCurrentCommunity",
      "getMyRevealedAirdropAddressStringForCurrentCommunity", "getCheckingPermissionsInProgress",
      "getCheckingPermissionToJoinInProgress", "getJoinPermissionsCheckSuccessful",
      "getChannelsPermissionsCheckSuccessful", "getKeypairsSigningModel", "promoteSelfToControlNode"};
  // These are the names QML reads, and they need not follow the getters: "curatedCommunities"
  // stands beside getCuratedCommunitiesModel, for instance. The guild name is again last, and it
  // has no getter among the slots above.
  const QStringList propertyNames{
      "discordOldestMessageTimestamp", "downloadingCommunityHistoryArchives", "discordImportHasCommunityImage",
      "discordImportWarningsCount", "discordImportedChannelId", "discordImportErrorsCount", "discordImportProgress",
      "discordImportInProgress", "discordImportCancelled", "discordImportProgressStopped",
      "discordImportProgressTotalChunksCount", "discordImportProgressCurrentChunk", "tags", "model",
      "spectatedCommunityPermissionModel", "curatedCommunities", "curatedCommunitiesLoading", "discordFileList",
      "discordCategories", "discordChannels", "discordImportTasks", "discordDataExtractionInProgress",
      "discordImportCommunityId", "discordImportCommunityImage", "discordImportCommunityName",
      "discordImportChannelId", "discordImportChannelName", "tokenList", "tokenListLoading", "collectiblesModel",
      "myRevealedAddressesStringForCurrentCommunity", "myRevealedAirdropAddressForCurrentCommunity",
      "requirementsCheckPending", "checkingPermissionToJoinInProgress", "joinPermissionsCheckCompletedWithoutErrors",
      "channelsPermissionsCheckSuccessful", "keypairsSigningModel", "discordImportGuildName"};
  // The sizes are checked on the lists themselves, so an entry removed from both the view and its
  // list is still noticed. A wrong size stops the test before the longer comparisons. Whoever adds
  // a member changes the number here along with the list.
  ASSERT_EQ(signalNames.size(), 41);
  ASSERT_EQ(slotNames.size(), 86);
  ASSERT_EQ(propertyNames.size(), 38);

  const QMetaObject& meta = communities::View::staticMetaObject;
  // viewMethods starts at the class's own method offset, so what QObject declares, such as
  // destroyed or deleteLater, does not appear in either list.
  const auto [signalsSeen, slotsSeen] = communities_test::viewMethods(meta);
  // The same set that viewMethods uses for signals and slots is applied here to the properties. A
  // plain int is not in it, so numbers have to be declared as qlonglong, and a pointer to a model
  // has to be wrapped in a QVariant.
  const QList<int> allowed{QMetaType::Bool, QMetaType::LongLong, QMetaType::QString, QMetaType::QVariant,
                           QMetaType::Void};
  EXPECT_EQ(signalsSeen, signalNames);
  // The portal's table and nothing else: the dialogs' wallet accounts and the user's
  // pending requests have views of their own.
  EXPECT_EQ(slotsSeen, slotNames);
  QStringList propertiesSeen;
  // Starting at the offset skips QObject's objectName, which is writable and would otherwise fail
  // the check below and shift the list.
  for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
    const QMetaProperty property = meta.property(i);
    propertiesSeen << QString::fromLatin1(property.name());
    // QML cannot assign to a property even where a setter exists: the channel id, for example,
    // changes through the slot setDiscordImportChannelId. The property's name is printed on
    // failure, since the loop would not otherwise tell which one it was.
    EXPECT_FALSE(property.isWritable()) << property.name();
    EXPECT_TRUE(allowed.contains(property.userType())) << property.name();
  }
  // The order is compared only after the loop, so one run reports every property with a wrong type
  // or a write accessor as well as a wrong order.
  EXPECT_EQ(propertiesSeen, propertyNames);
  // Two pairs share a notify signal.
  const auto notifyOf = [&](const char* name) {
    // An unknown name gives index -1, an invalid property and so an empty signal name, which means
    // a misspelt property fails the comparison and does not crash the test.
    return QString::fromLatin1(meta.property(meta.indexOfProperty(name)).notifySignal().name());
  };
  // The id and the name of the import channel are announced together, so a binding on either one
  // is evaluated again when the shared signal is sent.
  EXPECT_EQ(notifyOf("discordImportChannelId"), "discordImportChannelChanged");
  EXPECT_EQ(notifyOf("discordImportChannelName"), "discordImportChannelChanged");
  // The signal is named after the airdrop addresses but also announces the revealed addresses, so
  // renaming or splitting it would affect bindings on this property too.
  EXPECT_EQ(notifyOf("myRevealedAddressesStringForCurrentCommunity"),
            "myRevealedAirdropAddressesForCurrentCommunityChanged");
  // "model" is in the list compared above, so false here means that the property has no notify
  // signal and not that it is missing. QML bindings to it are therefore not evaluated again
  // through a signal of the view.
  EXPECT_FALSE(meta.property(meta.indexOfProperty("model")).hasNotifySignal());
}

}  // namespace
