/*
 * Presents one chat section to QML and passes the interface's requests to the module through
 * m_delegate. State comes in through the setters, which store a value for its change signal, and
 * through the models, which are children of the view. The slots either return that stored state or
 * call the delegate. The models are wrapped in variants once, at construction, so their getters
 * keep handing out the same objects. m_delegate is used without a null test, so it has to be valid
 * for as long as slots can be called.
 */
#include "modules/chat_section/view.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/json/json_writer.h"
#include "modules/chat_section/active_item.h"
#include "modules/chat_section/channel_places.h"
#include "modules/chat_section/chats_model.h"
#include "modules/chat_section/module_interface.h"
#include "modules/chat_section/shown_chats_model.h"
#include "qml_bridge/messages_model.h"
#include "qml_bridge/qml_types/request_to_join_state_enum.h"
#include "qml_bridge/set_if_changed.h"
#include "qml_bridge/token_permissions_model.h"
#include "qml_bridge/user_model.h"
#include "records/communities/membership_request_dto.h"
#include "records/contacts/contact_status.h"

namespace chat_section {
namespace {

using records::communities::RequestToJoinState;
// The join state reaches QML as a plain number, so both enums must give these three states equal
// values; the build stops if one of them moves.
static_assert(int(qml_types::RequestToJoinStates::None) == int(RequestToJoinState::None) &&
              int(qml_types::RequestToJoinStates::InProgress) == int(RequestToJoinState::InProgress) &&
              int(qml_types::RequestToJoinStates::Pending) == int(RequestToJoinState::Pending));

// Taking a QObject* makes each model go into its variant as that type and not as its own pointer
// type, so QML sees an ordinary object.
QVariant objectVariant(QObject* object) { return QVariant::fromValue(object); }

// The role's number is the index, so kNames must follow the order of MemberRole: 1 gives "Owner",
// 4 gives "Admin". A number of 6 or more gives an empty text, and so does a negative one, which
// becomes a huge index when converted to size_t.
std::string memberRoleText(MemberRole role) {
  static constexpr std::array<const char*, 6> kNames{"None",  "Owner", "ManageUsers", "ModerateContent",
                                                     "Admin", "TokenMaster"};
  const auto index = std::size_t(role);
  return index < kNames.size() ? kNames[index] : "";
}

}  // namespace

// Members are initialised in the order the class declares them, whatever the order here. Each
// model therefore has to be declared before its variant, and m_model before m_shownChatsModel,
// which is built on it.
View::View(AccessInterface* delegate, QObject* parent)
    : BridgeObject(parent),
      m_delegate(delegate),
      m_model(new ChatsModel(this)),
      m_modelVariant(objectVariant(m_model)),
      m_shownChatsModel(new ShownChatsModel(m_model, this)),
      m_shownChatsModelVariant(objectVariant(m_shownChatsModel)),
      m_activeItem(new ActiveItem(this)),
      m_activeItemVariant(objectVariant(m_activeItem)),
      m_contactRequestsModel(new bridge::UserModel(this)),
      m_contactRequestsModelVariant(objectVariant(m_contactRequestsModel)),
      m_editCategoryChannelsModel(new ChatsModel(this)),
      m_editCategoryChannelsModelVariant(objectVariant(m_editCategoryChannelsModel)),
      m_tokenPermissionsModel(new bridge::TokenPermissionsModel(this)),
      m_tokenPermissionsModelVariant(objectVariant(m_tokenPermissionsModel)),
      m_memberMessagesModel(new bridge::MessagesModel(this)),
      m_memberMessagesModelVariant(objectVariant(m_memberMessagesModel)) {
  // The active item reads the row's own item: a change the model announces for that row
  // is a change of the active item, unless it names only roles the active item does not
  // show (the row turning active on a switch, which has read the new item already).
  connect(m_model, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
    // In Qt an empty role list means that anything may have changed, so it must not be taken for
    // one of the ignorable changes. An invalid index has row -1, which ends the loop before the
    // rows are read. Rows are matched by item pointer, not by id.
    BRIDGE_SLOT {
      if (!roles.isEmpty() && std::all_of(roles.begin(), roles.end(), [](int role) {
            // A change is skipped only if it names nothing but these roles: Active with Hidden is
            // ignored, while Active with another role goes on to the row search.
            return role == ChatsModel::Active || role == ChatsModel::LoaderActive || role == ChatsModel::Hidden;
          }))
        return;
      const auto& rows = m_model->items();
      for (int row = first.row(); row <= last.row() && row >= 0 && std::size_t(row) < rows.size(); ++row)
        if (rows[std::size_t(row)] == m_activeItem->item()) return m_activeItem->announceChange();
    };
  });
}

View::~View() = default;

// --- setters used by the module ---

void View::setChatsLoaded() {
  // The step goes one way: later calls return here, so the signal is sent once.
  if (m_chatsLoaded) return;
  m_chatsLoaded = true;
  emit chatsLoadedChanged();
}

// The ActiveItem object stays the same while the row behind it is swapped. The signal is therefore
// sent without comparing, even if the same row is set again.
void View::updateActiveItem(const ChatItemPtr& item) {
  m_activeItem->setItem(item);
  emit activeItemChanged();
}

// The setters built on setIfChanged pass a field together with its own signal. A new one must pair
// them in the same way, or QML bindings would be told about the wrong property.
void View::setLoadingHistoryMessagesInProgress(bool value) {
  bridge::setIfChanged(*this, m_loadingHistoryMessagesInProgress, value, &View::loadingHistoryMessagesInProgressChanged);
}
void View::setAllTokenRequirementsMet(bool value) {
  bridge::setIfChanged(*this, m_allTokenRequirementsMet, value, &View::allTokenRequirementsMetChanged);
}
void View::setRequiresTokenPermissionToJoin(bool value) {
  bridge::setIfChanged(*this, m_requiresTokenPermissionToJoin, value, &View::requiresTokenPermissionToJoinChanged);
}
void View::setAmIMember(bool value) { bridge::setIfChanged(*this, m_amIMember, value, &View::amIMemberChanged); }
void View::setWaitingOnNewCommunityOwnerToConfirmRequestToRejoin(bool value) {
  bridge::setIfChanged(*this, m_isWaitingOnNewCommunityOwnerToConfirmRequestToRejoin, value,
        &View::isWaitingOnNewCommunityOwnerToConfirmRequestToRejoinChanged);
}
// Held as a number; for None, InProgress and Pending it matches the QML enum, as asserted at the
// top.
void View::setRequestToJoinState(qlonglong value) {
  bridge::setIfChanged(*this, m_requestToJoinState, value, &View::requestToJoinStateChanged);
}
// Stored and announced on each call without comparing, so metrics equal to the last ones still
// send the signal.
void View::setCommunityMetrics(const QString& metrics) {
  m_overviewChartData = metrics;
  emit overviewChartDataChanged();
}
void View::setPermissionsCheckOngoing(bool value) {
  bridge::setIfChanged(*this, m_permissionsCheckOngoing, value, &View::permissionsCheckOngoingChanged);
}
void View::setAllChannelsAreHiddenBecauseNotPermitted(bool value) {
  bridge::setIfChanged(*this, m_allChannelsAreHiddenBecauseNotPermitted, value, &View::allChannelsAreHiddenBecauseNotPermittedChanged);
}
void View::setCommunityMemberReevaluationStatus(qlonglong value) {
  bridge::setIfChanged(*this, m_communityMemberReevaluationStatus, value, &View::communityMemberReevaluationStatusChanged);
}
void View::setPermissionSaveInProgress(bool value) {
  bridge::setIfChanged(*this, m_permissionSaveInProgress, value, &View::permissionSaveInProgressChanged);
}
// createOrEditCommunityTokenPermission resets this text when a save starts, so a message set here
// lasts until the next save at the latest.
void View::setErrorSavingPermission(const QString& value) {
  bridge::setIfChanged(*this, m_errorSavingPermission, value, &View::errorSavingPermissionChanged);
}

// Calls the delegate directly, so whatever viewDidLoad does has happened when this returns.
void View::load() { m_delegate->viewDidLoad(); }

// --- slots, in their declared order ---

bool View::isCommunity() {
  // Asked of the delegate at each call; the view keeps no copy of its own.
  BRIDGE_SLOT { return m_delegate->isCommunity(); };
}
QString View::getMySectionId() {
  BRIDGE_SLOT { return m_delegate->getMySectionId(); };
}
QVariant View::getModel() const {
  BRIDGE_SLOT { return m_modelVariant; };
}
bool View::getChatsLoaded() const {
  BRIDGE_SLOT { return m_chatsLoaded; };
}
QVariant View::getEditCategoryChannels() const {
  BRIDGE_SLOT { return m_editCategoryChannelsModelVariant; };
}
QVariant View::getContactRequestsModel() const {
  BRIDGE_SLOT { return m_contactRequestsModelVariant; };
}
// Hands out one object for all chats. QML follows a switch through activeItemChanged, not by
// receiving another object.
QVariant View::getActiveItem() const {
  BRIDGE_SLOT { return m_activeItemVariant; };
}
void View::setActiveItem(const QString& itemId) {
  // Only passes the request on: m_activeItem still holds the old row until updateActiveItem is
  // called.
  BRIDGE_SLOT { m_delegate->setActiveItem(itemId); };
}
void View::switchToChannel(const QString& channelName) {
  BRIDGE_SLOT { m_delegate->switchToChannel(channelName); };
}
// First half of a two-step read: the id is left here, and getChatContentModule, which takes no
// argument, picks it up. Preparing twice before reading keeps only the second id.
void View::prepareChatContentModuleForChatId(const QString& chatId) {
  BRIDGE_SLOT { m_chatIdForContentModule = chatId; };
}
// The id is taken and emptied before the delegate runs, so an id prepared during that call is kept
// for the next read. A second read without a new prepare passes an empty id.
QVariant View::getChatContentModule() {
  BRIDGE_SLOT {
    // The prepared id serves one call, whatever the module answers.
    const QString chatId = std::exchange(m_chatIdForContentModule, QString());
    return m_delegate->getChatContentModule(chatId);
  };
}
// The first argument is ignored but has to stay in the signature: QML passes arguments by
// position, and chatId must remain the second.
void View::createOneToOneChat(const QString&, const QString& chatId, const QString& ensName) {
  BRIDGE_SLOT { m_delegate->createOneToOneChat(chatId, ensName); };
}
void View::leaveChat(const QString& id) {
  BRIDGE_SLOT { m_delegate->leaveChat(id); };
}

// Writes one row as a JSON object with its keys in a fixed order. An unknown id gives a null text,
// not an empty object, so a caller must test for that before parsing. Key names are spelled out
// here, so renaming a field of the item does not change the JSON. The trust and online states go
// in raw because their helpers already return JSON.
QString View::getItemAsJson(const QString& itemId) const {
  BRIDGE_SLOT {
    const ChatItemPtr item = m_model->getItemById(itemId);
    if (!item) return QString();
    std::string text;
    records::JsonWriter out(text);
    auto str = [&](const char* key, const QString& value) {
      // Each helper writes a key and then exactly one value; a key without its value would break
      // the object.
      out.key(key);
      out.string(value.toStdString());
    };
    auto flag = [&](const char* key, bool value) {
      out.key(key);
      out.boolean(value);
    };
    auto number = [&](const char* key, std::int64_t value) {
      // The parameter is 64 bits wide so that plain counters and timestamps can share this helper.
      out.key(key);
      out.integer(value);
    };
    auto name = [&](const char* key, const std::string& value) {
      // Differs from str only in taking a std::string, which is what memberRoleText returns.
      out.key(key);
      out.string(value);
    };
    out.beginObject();
    str("itemId", item->id);
    str("name", item->name);
    flag("usesDefaultName", item->usesDefaultName);
    name("memberRole", memberRoleText(item->memberRole));
    str("icon", item->icon);
    str("color", item->color);
    number("colorId", item->colorId);
    str("emoji", item->emoji);
    str("description", item->description);
    number("type", item->type);
    number("lastMessageTimestamp", item->lastMessageTimestamp);
    flag("hasUnreadMessages", item->hasUnreadMessages());
    number("notificationsCount", item->notificationsCount());
    flag("muted", item->muted());
    flag("blocked", item->blocked);
    flag("active", item->active());
    number("position", item->position);
    str("categoryId", item->categoryId);
    number("categoryPosition", item->categoryPosition);
    flag("highlight", item->highlight);
    flag("categoryOpened", item->categoryOpened());
    out.key("trustStatus");
    out.raw(records::contacts::trustStatusToJson(item->trustStatus));
    out.key("onlineStatus");
    out.raw(records::contacts::onlineStatusToJson(item->onlineStatus));
    flag("loaderActive", item->loaderActive);
    flag("locked", item->locked);
    flag("requiresPermissions", item->requiresPermissions);
    flag("canPost", item->canPost);
    flag("canView", item->canView);
    flag("canPostReactions", item->canPostReactions);
    flag("viewersCanPostReactions", item->viewersCanPostReactions);
    flag("hideIfPermissionsNotMet", item->hideIfPermissionsNotMet);
    flag("permissionsCheckOngoing", item->permissionsCheckOngoing);
    out.endObject();
    return QString::fromStdString(text);
  };
}

// The interval goes to the delegate as it came, with no range test here.
void View::muteChat(const QString& chatId, qlonglong interval) {
  BRIDGE_SLOT { m_delegate->muteChat(chatId, interval); };
}
void View::unmuteChat(const QString& chatId) {
  BRIDGE_SLOT { m_delegate->unmuteChat(chatId); };
}
void View::muteCategory(const QString& categoryId, qlonglong interval) {
  BRIDGE_SLOT { m_delegate->muteCategory(categoryId, interval); };
}
void View::unmuteCategory(const QString& categoryId) {
  BRIDGE_SLOT { m_delegate->unmuteCategory(categoryId); };
}
void View::markAllMessagesRead(const QString& chatId) {
  BRIDGE_SLOT { m_delegate->markAllMessagesRead(chatId); };
}
void View::clearChatHistory(const QString& chatId) {
  BRIDGE_SLOT { m_delegate->clearChatHistory(chatId); };
}
// Returns the keys as a separate list in row order, which lets both callers answer requests while
// the model loses rows. An empty model gives an empty list, and the callers then do nothing.
QStringList View::contactRequestKeys() const {
  QStringList keys;
  for (const auto& row : m_contactRequestsModel->items()) keys << row->pubKey;
  return keys;
}

// The arguments are the contact's key and then the request's id; both are texts, so the compiler
// would not notice a swap.
void View::acceptContactRequest(const QString& publicKey, const QString& contactRequestId) {
  BRIDGE_SLOT { m_delegate->acceptContactRequest(publicKey, contactRequestId); };
}
void View::acceptAllContactRequests() {
  BRIDGE_SLOT {
    // A snapshot: each answered request leaves the model while the walk goes on.
    for (const QString& key : contactRequestKeys()) m_delegate->acceptContactRequest(key, QString());
  };
}
void View::dismissContactRequest(const QString& publicKey, const QString& contactRequestId) {
  BRIDGE_SLOT { m_delegate->dismissContactRequest(publicKey, contactRequestId); };
}
void View::dismissAllContactRequests() {
  // Walks a copied key list for the same reason as acceptAllContactRequests: dismissing a request
  // may take its row out of the model during the loop.
  BRIDGE_SLOT {
    for (const QString& key : contactRequestKeys()) m_delegate->dismissContactRequest(key, QString());
  };
}
void View::blockContact(const QString& publicKey) {
  BRIDGE_SLOT { m_delegate->blockContact(publicKey); };
}
void View::removeCommunityChat(const QString& chatId) {
  BRIDGE_SLOT { m_delegate->removeCommunityChat(chatId); };
}
// The keys arrive as one text and go on unparsed; reading them is left to the delegate.
// removeMembersFromGroupChat and createGroupChat do the same.
void View::addGroupMembers(const QString& chatId, const QString& pubKeys) {
  BRIDGE_SLOT { m_delegate->addGroupMembers(chatId, pubKeys); };
}
// The community comes first here, whereas addGroupMembers above takes no community at all. Keep
// that difference in mind when adding a similar slot.
void View::removeMemberFromGroupChat(const QString& communityID, const QString& chatId, const QString& pubKey) {
  BRIDGE_SLOT { m_delegate->removeMemberFromGroupChat(communityID, chatId, pubKey); };
}
void View::removeMembersFromGroupChat(const QString& communityID, const QString& chatId, const QString& pubKeys) {
  BRIDGE_SLOT { m_delegate->removeMembersFromGroupChat(communityID, chatId, pubKeys); };
}
void View::renameGroupChat(const QString& chatId, const QString& newName) {
  BRIDGE_SLOT { m_delegate->renameGroupChat(chatId, newName); };
}
void View::updateGroupChatDetails(const QString& chatId, const QString& newGroupName, const QString& newGroupColor,
                                  const QString& newGroupImage) {
  BRIDGE_SLOT { m_delegate->updateGroupChatDetails(chatId, newGroupName, newGroupColor, newGroupImage); };
}
void View::makeAdmin(const QString& communityID, const QString& chatId, const QString& pubKey) {
  BRIDGE_SLOT { m_delegate->makeAdmin(communityID, chatId, pubKey); };
}
void View::createGroupChat(const QString& communityID, const QString& groupName, const QString& pubKeys) {
  BRIDGE_SLOT { m_delegate->createGroupChat(communityID, groupName, pubKeys); };
}
// The request id comes before the community id, here and in declineRequestToJoinCommunity.
void View::acceptRequestToJoinCommunity(const QString& requestId, const QString& communityId) {
  BRIDGE_SLOT { m_delegate->acceptRequestToJoinCommunity(requestId, communityId); };
}
void View::declineRequestToJoinCommunity(const QString& requestId, const QString& communityId) {
  BRIDGE_SLOT { m_delegate->declineRequestToJoinCommunity(requestId, communityId); };
}
// The two flags at the end are neighbours of the same type, so their order must match the
// delegate's.
void View::createCommunityChannel(const QString& name, const QString& description, const QString& emoji,
                                  const QString& color, const QString& categoryId, bool viewersCanPostReactions,
                                  bool hideIfPermissionsNotMet) {
  BRIDGE_SLOT {
    m_delegate->createCommunityChannel(name, description, emoji, color, categoryId, viewersCanPostReactions,
                                       hideIfPermissionsNotMet);
  };
}
// Takes the fields of createCommunityChannel plus the channel's id in front and its position
// before the flags.
void View::editCommunityChannel(const QString& channelId, const QString& name, const QString& description,
                                const QString& emoji, const QString& color, const QString& categoryId,
                                qlonglong position, bool viewersCanPostReactions, bool hideIfPermissionsNotMet) {
  BRIDGE_SLOT {
    m_delegate->editCommunityChannel(channelId, name, description, emoji, color, categoryId, position,
                                     viewersCanPostReactions, hideIfPermissionsNotMet);
  };
}
void View::leaveCommunity() {
  BRIDGE_SLOT { m_delegate->leaveCommunity(); };
}
void View::removeUserFromCommunity(const QString& pubKey) {
  BRIDGE_SLOT { m_delegate->removeUserFromCommunity(pubKey); };
}
void View::banUserFromCommunity(const QString& pubKey, bool deleteAllMessages) {
  BRIDGE_SLOT { m_delegate->banUserFromCommunity(pubKey, deleteAllMessages); };
}
// All eleven values are sent on each call. The slot cannot mark a field as unchanged, so the
// caller has to supply the current value of whatever it does not edit.
void View::editCommunity(const QString& name, const QString& description, const QString& introMessage,
                         const QString& outroMessage, qlonglong access, const QString& color, const QString& tags,
                         const QString& logoJsonData, const QString& bannerJsonData,
                         bool historyArchiveSupportEnabled, bool pinMessageAllMembersEnabled) {
  BRIDGE_SLOT {
    m_delegate->editCommunity(name, description, introMessage, outroMessage, access, color, tags, logoJsonData,
                              bannerJsonData, historyArchiveSupportEnabled, pinMessageAllMembersEnabled);
  };
}
void View::unbanUserFromCommunity(const QString& pubKey) {
  BRIDGE_SLOT { m_delegate->unbanUserFromCommunity(pubKey); };
}
// The exported text is the return value, so the QML caller waits until the delegate has finished.
QString View::exportCommunity() {
  BRIDGE_SLOT { return m_delegate->exportCommunity(); };
}
void View::setCommunityMuted(qlonglong mutedType) {
  BRIDGE_SLOT { m_delegate->setCommunityMuted(mutedType); };
}
// The delegate's text is returned to QML as it is, without being read here.
QString View::shareCommunityToUsers(const QString& pubKeysJSON, const QString& inviteMessage) {
  BRIDGE_SLOT { return m_delegate->shareCommunityToUsers(pubKeysJSON, inviteMessage); };
}
void View::createCommunityCategory(const QString& name, const QString& channels) {
  BRIDGE_SLOT { m_delegate->createCommunityCategory(name, channels); };
}
void View::editCommunityCategory(const QString& categoryId, const QString& name, const QString& channels) {
  BRIDGE_SLOT { m_delegate->editCommunityCategory(categoryId, name, channels); };
}
void View::deleteCommunityCategory(const QString& categoryId) {
  BRIDGE_SLOT { m_delegate->deleteCommunityCategory(categoryId); };
}
void View::prepareEditCategoryModel(const QString& categoryId) {
  // Returns nothing to QML: the channels for the edit dialog are read through
  // getEditCategoryChannels, whose model object stays the same from one category to the next.
  BRIDGE_SLOT { m_delegate->prepareEditCategoryModel(categoryId); };
}
void View::reorderCommunityCategories(const QString& categoryId, qlonglong categoryPosition) {
  BRIDGE_SLOT { m_delegate->reorderCommunityCategories(categoryId, categoryPosition); };
}
// The model is changed first, so the list shows the new state before the delegate is told. The two
// flags are opposites: collapsed true becomes opened false in the model.
void View::toggleCollapsedCommunityCategory(const QString& categoryId, bool collapsed) {
  BRIDGE_SLOT {
    m_model->changeCategoryOpened(categoryId, !collapsed);
    m_delegate->toggleCollapsedCommunityCategoryAsync(categoryId, collapsed);
  };
}
// Takes a position from the caller. moveChannel makes the same delegate call with a position it
// works out from the rows.
void View::reorderCommunityChat(const QString& categoryId, const QString& chatId, qlonglong position) {
  BRIDGE_SLOT { m_delegate->reorderCommunityChat(categoryId, chatId, position); };
}
// Answers from the stored flag without calling the delegate, as the other flag getters below do,
// so bindings can read it often at little cost.
bool View::getLoadingHistoryMessagesInProgress() const {
  BRIDGE_SLOT { return m_loadingHistoryMessagesInProgress; };
}
QVariant View::getTokenPermissionsModel() const {
  BRIDGE_SLOT { return m_tokenPermissionsModelVariant; };
}
void View::createOrEditCommunityTokenPermission(const QString& permissionId, qlonglong permissionType,
                                                const QString& tokenCriteriaJson, const QString& channelIDs,
                                                bool isPrivate) {
  // The flag is raised and the old error dropped before the delegate is called, so an outcome that
  // it reports during the call is not overwritten. The flag is not lowered here: a save that has
  // ended needs setPermissionSaveInProgress(false), or the interface keeps showing it as running.
  BRIDGE_SLOT {
    setPermissionSaveInProgress(true);
    setErrorSavingPermission(QString());
    m_delegate->createOrEditCommunityTokenPermission(permissionId, permissionType, tokenCriteriaJson, channelIDs,
                                                     isPrivate);
  };
}
// Unlike creating or editing, this leaves the save flag and the error text untouched.
void View::deleteCommunityTokenPermission(const QString& permissionId) {
  BRIDGE_SLOT { m_delegate->deleteCommunityTokenPermission(permissionId); };
}
bool View::getRequiresTokenPermissionToJoin() const {
  BRIDGE_SLOT { return m_requiresTokenPermissionToJoin; };
}
bool View::getAmIMember() const {
  BRIDGE_SLOT { return m_amIMember; };
}
bool View::getAllTokenRequirementsMet() const {
  BRIDGE_SLOT { return m_allTokenRequirementsMet; };
}
// Returns the text last given to setCommunityMetrics, unparsed.
QVariant View::getOverviewChartData() const {
  BRIDGE_SLOT { return QVariant(m_overviewChartData); };
}
// No result is returned: metrics reach QML through setCommunityMetrics, which stores them for
// getOverviewChartData and sends the change signal.
void View::collectCommunityMetricsMessagesTimestamps(const QString& intervals) {
  BRIDGE_SLOT { m_delegate->collectCommunityMetricsMessagesTimestamps(intervals); };
}
void View::collectCommunityMetricsMessagesCount(const QString& intervals) {
  BRIDGE_SLOT { m_delegate->collectCommunityMetricsMessagesCount(intervals); };
}
bool View::getPermissionsCheckOngoing() const {
  BRIDGE_SLOT { return m_permissionsCheckOngoing; };
}
bool View::getWaitingOnNewCommunityOwnerToConfirmRequestToRejoin() const {
  BRIDGE_SLOT { return m_isWaitingOnNewCommunityOwnerToConfirmRequestToRejoin; };
}
bool View::getAllChannelsAreHiddenBecauseNotPermitted() const {
  BRIDGE_SLOT { return m_allChannelsAreHiddenBecauseNotPermitted; };
}
// The view holds a single model of member messages, not one for each member.
QVariant View::getMemberMessagesModelVariant() const {
  BRIDGE_SLOT { return m_memberMessagesModelVariant; };
}
void View::loadCommunityMemberMessages(const QString& communityId, const QString& memberPubKey) {
  BRIDGE_SLOT { m_delegate->loadCommunityMemberMessages(communityId, memberPubKey); };
}
// The message id comes before the chat id here, the reverse of
// openCommunityChatAndScrollToMessage.
void View::deleteCommunityMemberMessages(const QString& memberPubKey, const QString& messageId,
                                         const QString& chatId) {
  BRIDGE_SLOT { m_delegate->deleteCommunityMemberMessages(memberPubKey, messageId, chatId); };
}
// The delegate's answer goes back to QML, so the caller can react to a false result.
bool View::openCommunityChatAndScrollToMessage(const QString& chatId, const QString& messageId) {
  BRIDGE_SLOT { return m_delegate->openCommunityChatAndScrollToMessage(chatId, messageId); };
}
qlonglong View::getRequestToJoinState() const {
  BRIDGE_SLOT { return m_requestToJoinState; };
}
qlonglong View::getCommunityMemberReevaluationStatus() const {
  BRIDGE_SLOT { return m_communityMemberReevaluationStatus; };
}
// Unlike the view's own models, this one is not stored here; the delegate is asked at each read.
QVariant View::getMembersModel() {
  BRIDGE_SLOT { return m_delegate->getSectionMemberList(); };
}
void View::markAllReadInCommunity() {
  BRIDGE_SLOT { m_delegate->markAllReadInCommunity(); };
}
bool View::getPermissionSaveInProgress() const {
  BRIDGE_SLOT { return m_permissionSaveInProgress; };
}
QString View::getErrorSavingPermission() const {
  BRIDGE_SLOT { return m_errorSavingPermission; };
}
// Gives a map by value, so QML holds a snapshot that does not follow later changes and has to be
// read again. The same goes for communitySettings.
QVariantMap View::getCommunityStanding() const {
  BRIDGE_SLOT { return m_delegate->getCommunityStanding(); };
}
QVariantMap View::communitySettings() const {
  BRIDGE_SLOT { return m_delegate->communitySettings(); };
}
void View::requestToJoinCommunity() {
  BRIDGE_SLOT { m_delegate->requestToJoinCommunity(); };
}

// Outside a community a default place is returned, so QML still gets a map. The namespace prefix
// is required: without it the name would find this member function instead of the free one.
QVariantMap View::channelPlace(const QString& chatId) const {
  BRIDGE_SLOT {
    if (!m_delegate->isCommunity()) return ChannelPlace().toVariant();
    return chat_section::channelPlace(m_model->items(), chatId).toVariant();
  };
}
// Finds where the channel stands now, lets movedRank work out the new rank and asks for the
// reorder within the channel's own category. A negative rank means there is nothing to do, while 0
// is a valid target, so the test has to be >= 0. Outside a community nothing happens.
void View::moveChannel(const QString& chatId, int direction) {
  BRIDGE_SLOT {
    if (!m_delegate->isCommunity()) return;
    const ChannelPlace place = chat_section::channelPlace(m_model->items(), chatId);
    const int target = movedRank(place, direction);
    if (target >= 0) m_delegate->reorderCommunityChat(place.categoryId, chatId, target);
  };
}
// Worked out from the rows at each call, so the list does not follow later changes to the
// categories.
QVariantList View::categoryChoices() const {
  BRIDGE_SLOT { return chat_section::categoryChoices(m_model->items()); };
}
// A second model built on m_model; getModel returns the underlying one.
QVariant View::getShownChatsModel() const {
  BRIDGE_SLOT { return m_shownChatsModelVariant; };
}

}  // namespace chat_section
