// One chat section as QML sees it (the personal chats or one community): its chat list,
// active chat, contact requests, the section-wide flags, and the section's operations as
// slots. Getters read the view's fields; every other slot hands its call to the module
// through AccessInterface. The module changes the fields through the setters below.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "modules/chat_section/chat_item.h"
#include "qml_bridge/bridge_object.h"

namespace bridge {
// Declaring these classes is enough because this header only stores pointers to them and returns
// references. A source file that calls into a model through one of the accessors below has to
// include that model's own header, or it will not compile.
class MessagesModel;
class TokenPermissionsModel;
class UserModel;
}  // namespace bridge

namespace chat_section {

class AccessInterface;
class ActiveItem;
class ChatsModel;
class ShownChatsModel;

// None of the properties has a WRITE accessor, so QML reads state here and asks for changes
// through slots. The models marked CONSTANT are not watched for replacement: QML keeps the object
// it first read, so such a model has to change its rows in place for the life of the view. For the
// NOTIFY properties, a field changed without its signal leaves QML bindings showing the old value.
class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant model READ getModel CONSTANT FINAL)
  Q_PROPERTY(bool chatsLoaded READ getChatsLoaded NOTIFY chatsLoadedChanged FINAL)
  Q_PROPERTY(QVariant editCategoryChannelsModel READ getEditCategoryChannels CONSTANT FINAL)
  Q_PROPERTY(QVariant contactRequestsModel READ getContactRequestsModel CONSTANT FINAL)
  Q_PROPERTY(QVariant activeItem READ getActiveItem NOTIFY activeItemChanged FINAL)
  Q_PROPERTY(bool loadingHistoryMessagesInProgress READ getLoadingHistoryMessagesInProgress NOTIFY
                 loadingHistoryMessagesInProgressChanged FINAL)
  Q_PROPERTY(QVariant permissionsModel READ getTokenPermissionsModel CONSTANT FINAL)
  Q_PROPERTY(bool requiresTokenPermissionToJoin READ getRequiresTokenPermissionToJoin NOTIFY
                 requiresTokenPermissionToJoinChanged FINAL)
  Q_PROPERTY(bool amIMember READ getAmIMember NOTIFY amIMemberChanged FINAL)
  Q_PROPERTY(bool allTokenRequirementsMet READ getAllTokenRequirementsMet NOTIFY allTokenRequirementsMetChanged FINAL)
  Q_PROPERTY(QVariant overviewChartData READ getOverviewChartData NOTIFY overviewChartDataChanged FINAL)
  Q_PROPERTY(bool permissionsCheckOngoing READ getPermissionsCheckOngoing NOTIFY permissionsCheckOngoingChanged FINAL)
  Q_PROPERTY(bool isWaitingOnNewCommunityOwnerToConfirmRequestToRejoin READ
                 getWaitingOnNewCommunityOwnerToConfirmRequestToRejoin NOTIFY
                     isWaitingOnNewCommunityOwnerToConfirmRequestToRejoinChanged FINAL)
  Q_PROPERTY(bool allChannelsAreHiddenBecauseNotPermitted READ getAllChannelsAreHiddenBecauseNotPermitted NOTIFY
                 allChannelsAreHiddenBecauseNotPermittedChanged FINAL)
  Q_PROPERTY(QVariant memberMessagesModel READ getMemberMessagesModelVariant CONSTANT FINAL)
  Q_PROPERTY(qlonglong requestToJoinState READ getRequestToJoinState NOTIFY requestToJoinStateChanged FINAL)
  Q_PROPERTY(qlonglong communityMemberReevaluationStatus READ getCommunityMemberReevaluationStatus NOTIFY
                 communityMemberReevaluationStatusChanged FINAL)
  Q_PROPERTY(QVariant membersModel READ getMembersModel NOTIFY membersModelChanged FINAL)
  Q_PROPERTY(bool permissionSaveInProgress READ getPermissionSaveInProgress NOTIFY permissionSaveInProgressChanged FINAL)
  Q_PROPERTY(QString errorSavingPermission READ getErrorSavingPermission NOTIFY errorSavingPermissionChanged FINAL)

 public:
  // The delegate has no default because the module-bound slots depend on it. A parent, if given,
  // takes ownership in the usual Qt way and deletes the view along with itself.
  explicit View(AccessInterface* delegate, QObject* parent = nullptr);
  ~View() override;

  // These reference accessors are for C++ callers; QML gets the same kind of objects through the
  // QVariant getters. They dereference without a check, so the pointers must be set before the
  // first call. Though const, they hand out a modifiable model, and a change made through one
  // emits no signal of the view itself.
  ChatsModel& chatsModel() const { return *m_model; }
  ChatsModel& editCategoryChannelsModel() const { return *m_editCategoryChannelsModel; }
  ActiveItem& activeItem() const { return *m_activeItem; }
  bridge::UserModel& contactRequestsModel() const { return *m_contactRequestsModel; }
  // The keys of the open contact requests, in row order: a snapshot, as answering one
  // removes its row.
  QStringList contactRequestKeys() const;
  bridge::TokenPermissionsModel& tokenPermissionsModel() const { return *m_tokenPermissionsModel; }
  bridge::MessagesModel& memberMessagesModel() const { return *m_memberMessagesModel; }

  // Only ever turns true; signals the first time.
  void setChatsLoaded();
  // Holds the item in the active item; always signals activeItemChanged, also for the
  // item already held.
  void updateActiveItem(const ChatItemPtr& item);
  // This setter and those after it are plain public methods, neither slots nor Q_INVOKABLE, so QML
  // cannot call them and only C++ code can change the flags.
  void setLoadingHistoryMessagesInProgress(bool value);
  void setAllTokenRequirementsMet(bool value);
  void setRequiresTokenPermissionToJoin(bool value);
  void setAmIMember(bool value);
  // The names differ along the chain: the QML property and its signal start with "isWaiting",
  // while this setter and the getter drop the "is". Renaming one of them means updating the
  // Q_PROPERTY line too.
  void setWaitingOnNewCommunityOwnerToConfirmRequestToRejoin(bool value);
  void setRequestToJoinState(qlonglong value);
  // Always signals.
  void setCommunityMetrics(const QString& metrics);
  void setPermissionsCheckOngoing(bool value);
  void setAllChannelsAreHiddenBecauseNotPermitted(bool value);
  void setCommunityMemberReevaluationStatus(qlonglong value);
  void setPermissionSaveInProgress(bool value);
  void setErrorSavingPermission(const QString& value);
  // Tells the module the view is ready.
  void load();

 signals:
  // As the flag turns true once and stays so, this fires at most once per view. Code that connects
  // later will miss it and has to read chatsLoaded as well.
  void chatsLoadedChanged();
  // This can arrive while the same item is still active, so a handler must not take it as proof
  // that the user switched chats.
  void activeItemChanged();
  // A one-off event with no property behind it: if nothing is connected when it fires, the request
  // is lost. All four arguments are strings, names first and then ids, so a swapped pair would
  // still compile.
  void openNoPermissionsToJoinPopup(const QString& communityName, const QString& userName,
                                    const QString& communityId, const QString& requestId);
  void loadingHistoryMessagesInProgressChanged();
  void requiresTokenPermissionToJoinChanged();
  void amIMemberChanged();
  void allTokenRequirementsMetChanged();
  void overviewChartDataChanged();
  void permissionsCheckOngoingChanged();
  void isWaitingOnNewCommunityOwnerToConfirmRequestToRejoinChanged();
  void allChannelsAreHiddenBecauseNotPermittedChanged();
  void requestToJoinStateChanged();
  void communityMemberReevaluationStatusChanged();
  // Unlike the CONSTANT models, the members model may be replaced by another object, and this
  // signal is what makes QML fetch it again.
  void membersModelChanged();
  // Success is announced only as an event and leaves no state behind, whereas the progress flag
  // and the error text stay readable as properties.
  void permissionSavedSuccessfully();
  void permissionSaveInProgressChanged();
  void errorSavingPermissionChanged();
  // For the community screens: what getCommunityStanding answers may have changed (the
  // community was muted or unmuted).
  void communityStandingChanged();

 public slots:
  // The class has no field for this answer, so it comes from the module on each call. A QML
  // binding that calls it is not re-evaluated when the answer changes, as no notify signal belongs
  // to it.
  bool isCommunity();                                          // 1
  QString getMySectionId();                                    // 2
  // QObjects cannot be copied, so the returned QVariant refers to the live model and not to a
  // snapshot of its rows.
  QVariant getModel() const;                                   // 3
  bool getChatsLoaded() const;                                 // 4
  QVariant getEditCategoryChannels() const;                    // 5
  QVariant getContactRequestsModel() const;                    // 6
  QVariant getActiveItem() const;                              // 7
  // Nothing is returned, so a caller should not assume the switch has happened or that the id was
  // known; the new item shows up through updateActiveItem and activeItemChanged.
  void setActiveItem(const QString& itemId);                   // 8
  void switchToChannel(const QString& channelName);            // 9
  // The first half of a two-step call: name the chat here, then fetch its module with
  // getChatContentModule. There is a single field for the pending id, so preparing chat A and then
  // chat B before fetching leaves only B to be fetched.
  void prepareChatContentModuleForChatId(const QString& chatId);  // 10
  // Takes no id, so its result depends on the latest prepareChatContentModuleForChatId call. Keep
  // the two calls together, with no other prepare in between.
  QVariant getChatContentModule();                             // 11
  void createOneToOneChat(const QString& communityID, const QString& chatId, const QString& ensName);  // 12
  void leaveChat(const QString& id);                           // 13
  // Gives JSON text that QML has to parse. It is a snapshot, so later changes to the item do not
  // reach it.
  QString getItemAsJson(const QString& itemId) const;          // 14
  // QML numbers are doubles, so a qlonglong argument arrives exactly only up to 2^53
  // (9007199254740992), and a fraction is lost on the way in.
  void muteChat(const QString& chatId, qlonglong interval);    // 15
  void unmuteChat(const QString& chatId);                      // 16
  void muteCategory(const QString& categoryId, qlonglong interval);  // 17
  void unmuteCategory(const QString& categoryId);              // 18
  void markAllMessagesRead(const QString& chatId);             // 19
  void clearChatHistory(const QString& chatId);                // 20
  void acceptContactRequest(const QString& publicKey, const QString& contactRequestId);   // 21
  // Answering a request removes its row, so a walk over live row numbers would skip some. With A,
  // B and C open, accepting row 0 moves B to row 0, and going on to row 1 then hits C. Walking the
  // copy from contactRequestKeys reaches all three.
  void acceptAllContactRequests();                             // 22
  void dismissContactRequest(const QString& publicKey, const QString& contactRequestId);  // 23
  void dismissAllContactRequests();                            // 24
  void blockContact(const QString& publicKey);                 // 25
  void removeCommunityChat(const QString& chatId);             // 26
  void addGroupMembers(const QString& chatId, const QString& pubKeys);  // 27
  void removeMemberFromGroupChat(const QString& communityID, const QString& chatId, const QString& pubKey);  // 28
  // Has the same parameter types as removeMemberFromGroupChat, so passing a list of keys to the
  // single-member slot, or the reverse, compiles without complaint.
  void removeMembersFromGroupChat(const QString& communityID, const QString& chatId, const QString& pubKeys);  // 29
  void renameGroupChat(const QString& chatId, const QString& newName);  // 30
  void updateGroupChatDetails(const QString& chatId, const QString& newGroupName, const QString& newGroupColor,
                              const QString& newGroupImage);   // 31
  void makeAdmin(const QString& communityID, const QString& chatId, const QString& pubKey);  // 32
  void createGroupChat(const QString& communityID, const QString& groupName, const QString& pubKeys);  // 33
  // The request id comes first here, while the group chat slots put the community id first. Both
  // are strings, so the compiler will not catch a swap.
  void acceptRequestToJoinCommunity(const QString& requestId, const QString& communityId);   // 34
  void declineRequestToJoinCommunity(const QString& requestId, const QString& communityId);  // 35
  void createCommunityChannel(const QString& name, const QString& description, const QString& emoji,
                              const QString& color, const QString& categoryId, bool viewersCanPostReactions,
                              bool hideIfPermissionsNotMet);  // 36
  // No parameter has a default, so a caller changing one detail must pass the channel's current
  // values for the rest. Compared with createCommunityChannel, the channel id is added in front
  // and the position goes before the two flags.
  void editCommunityChannel(const QString& channelId, const QString& name, const QString& description,
                            const QString& emoji, const QString& color, const QString& categoryId,
                            qlonglong position, bool viewersCanPostReactions, bool hideIfPermissionsNotMet);  // 37
  void leaveCommunity();                                       // 38
  void removeUserFromCommunity(const QString& pubKey);         // 39
  void banUserFromCommunity(const QString& pubKey, bool deleteAllMessages);  // 40
  // communitySettings supplies most of the current values, but not all: it has no logo or banner
  // entry, and it offers requestToJoin where this slot takes a numeric access value.
  void editCommunity(const QString& name, const QString& description, const QString& introMessage,
                     const QString& outroMessage, qlonglong access, const QString& color, const QString& tags,
                     const QString& logoJsonData, const QString& bannerJsonData, bool historyArchiveSupportEnabled,
                     bool pinMessageAllMembersEnabled);  // 41
  void unbanUserFromCommunity(const QString& pubKey);          // 42
  QString exportCommunity();                                   // 43
  // Takes a number and not a flag. The resulting change in the "muted" entry of
  // getCommunityStanding is announced by communityStandingChanged.
  void setCommunityMuted(qlonglong mutedType);                 // 44
  QString shareCommunityToUsers(const QString& pubKeysJSON, const QString& inviteMessage);  // 45
  void createCommunityCategory(const QString& name, const QString& channels);  // 46
  void editCommunityCategory(const QString& categoryId, const QString& name, const QString& channels);  // 47
  void deleteCommunityCategory(const QString& categoryId);     // 48
  // Returns nothing; the rows to edit are read from editCategoryChannelsModel. That property is
  // CONSTANT, so the existing model has to be refilled, as QML would not notice a new one.
  void prepareEditCategoryModel(const QString& categoryId);    // 49
  void reorderCommunityCategories(const QString& categoryId, qlonglong categoryPosition);  // 50
  void toggleCollapsedCommunityCategory(const QString& categoryId, bool collapsed);  // 51
  // Expects a target position, in contrast to moveChannel, which takes a step of -1 or +1.
  void reorderCommunityChat(const QString& categoryId, const QString& chatId, qlonglong position);  // 52
  bool getLoadingHistoryMessagesInProgress() const;            // 53
  QVariant getTokenPermissionsModel() const;                   // 54
  // One slot serves both creating and editing. It returns nothing, so QML follows the save through
  // permissionSaveInProgress, permissionSavedSuccessfully and errorSavingPermission.
  void createOrEditCommunityTokenPermission(const QString& permissionId, qlonglong permissionType,
                                            const QString& tokenCriteriaJson, const QString& channelIDs,
                                            bool isPrivate);  // 55
  void deleteCommunityTokenPermission(const QString& permissionId);  // 56
  bool getRequiresTokenPermissionToJoin() const;               // 57
  bool getAmIMember() const;                                   // 58
  bool getAllTokenRequirementsMet() const;                     // 59
  // The field is a QString, so QML receives JSON text inside the QVariant and must parse it before
  // use.
  QVariant getOverviewChartData() const;                       // 60
  // The figures do not come back from this call but later, through setCommunityMetrics and
  // overviewChartDataChanged. The view has one field for them, shared with
  // collectCommunityMetricsMessagesCount, so the answer to one request replaces that of the other.
  void collectCommunityMetricsMessagesTimestamps(const QString& intervals);  // 61
  void collectCommunityMetricsMessagesCount(const QString& intervals);       // 62
  bool getPermissionsCheckOngoing() const;                     // 63
  bool getWaitingOnNewCommunityOwnerToConfirmRequestToRejoin() const;  // 64
  bool getAllChannelsAreHiddenBecauseNotPermitted() const;     // 65
  QVariant getMemberMessagesModelVariant() const;              // 66
  // One model, memberMessagesModel, serves whichever member is asked for, so two members' messages
  // cannot be held in separate models at once.
  void loadCommunityMemberMessages(const QString& communityId, const QString& memberPubKey);  // 67
  void deleteCommunityMemberMessages(const QString& memberPubKey, const QString& messageId,
                                     const QString& chatId);  // 68
  bool openCommunityChatAndScrollToMessage(const QString& chatId, const QString& messageId);  // 69
  qlonglong getRequestToJoinState() const;                     // 70
  qlonglong getCommunityMemberReevaluationStatus() const;      // 71
  // Not const and backed by no field of this class, unlike the other model getters: the module is
  // asked on each read.
  QVariant getMembersModel();                                  // 72
  void markAllReadInCommunity();                               // 73
  bool getPermissionSaveInProgress() const;                    // 74
  QString getErrorSavingPermission() const;                    // 75
  // For the community screens: the user's standing in the section's community (name,
  // joined, spectated, isMember, privileged: owner, admin, token master or control node,
  // muted), read afresh on each call; empty in the personal chats.
  QVariantMap getCommunityStanding() const;
  // Asks the community to let the user in (a visitor's request to join).
  void requestToJoinCommunity();

 public:
  // For the chat list's menus and dialogs, computed from the list's rows (see
  // channel_places.h). Where a channel stands in its category: {categoryId, rank,
  // count}; rank -1 outside a community or for a chat not listed.
  Q_INVOKABLE QVariantMap channelPlace(const QString& chatId) const;
  // Moves a channel one place up (-1) or down (+1) within its category; a channel at
  // either end stays.
  Q_INVOKABLE void moveChannel(const QString& chatId, int direction);
  // The community's categories in list order, {id, name} each.
  Q_INVOKABLE QVariantList categoryChoices() const;
  // What the community's settings dialog edits, as the community holds it: name,
  // description, introMessage, outroMessage, color, tags (JSON text), requestToJoin,
  // historyArchiveSupportEnabled, pinMessageAllMembersEnabled; empty outside a
  // community the section holds.
  Q_INVOKABLE QVariantMap communitySettings() const;
  // The chat list's drawn rows: the model without its hidden rows (shown_chats_model.h).
  Q_INVOKABLE QVariant getShownChatsModel() const;

 private:
  // A raw pointer that has to stay valid for as long as slots can still be called on the view.
  AccessInterface* m_delegate;
  // The pointers have no initialisers here, unlike the flags, so the constructor must set every
  // one. Members are initialised in declaration order, which lets m_shownChatsModel be built on
  // m_model; keep m_model first.
  ChatsModel* m_model;
  // Each variant is paired with the pointer above it and must refer to the same object, or C++ and
  // QML would work on different models.
  QVariant m_modelVariant;
  // Row numbers differ from those of m_model once a row is hidden. With rows A, hidden B and C, C
  // is row 2 in m_model but row 1 here, so identify chats by id when going from one to the other.
  ShownChatsModel* m_shownChatsModel;
  QVariant m_shownChatsModelVariant;
  ActiveItem* m_activeItem;
  QVariant m_activeItemVariant;
  QString m_chatIdForContentModule;
  bridge::UserModel* m_contactRequestsModel;
  QVariant m_contactRequestsModelVariant;
  ChatsModel* m_editCategoryChannelsModel;
  QVariant m_editCategoryChannelsModelVariant;
  bool m_loadingHistoryMessagesInProgress = false;
  bool m_chatsLoaded = false;
  bridge::TokenPermissionsModel* m_tokenPermissionsModel;
  QVariant m_tokenPermissionsModelVariant;
  // Until the module reports, a fresh view reads as requirements not met, no token permission
  // required and not a member.
  bool m_allTokenRequirementsMet = false;
  bool m_requiresTokenPermissionToJoin = false;
  bool m_amIMember = false;
  // Starts as an empty JSON array and not an empty string, so QML can parse it before any metrics
  // have arrived; parsing an empty string as JSON would throw.
  QString m_overviewChartData = QStringLiteral("[]");
  bool m_permissionsCheckOngoing = false;
  bool m_isWaitingOnNewCommunityOwnerToConfirmRequestToRejoin = false;
  bool m_allChannelsAreHiddenBecauseNotPermitted = false;
  bridge::MessagesModel* m_memberMessagesModel;
  QVariant m_memberMessagesModelVariant;
  qlonglong m_requestToJoinState = 0;
  qlonglong m_communityMemberReevaluationStatus = 0;
  bool m_permissionSaveInProgress = false;
  QString m_errorSavingPermission;
};

}  // namespace chat_section
