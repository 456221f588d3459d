// A community section's token permissions: the model the view lists and the results of
// the permission checks.
#include "modules/chat_section/module.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/utils/content_type.h"
#include "core/utils/token_keys.h"
#include "core/log/log.h"
#include "modules/chat_section/active_item.h"
#include "modules/chat_section/chat_content/content_services.h"
#include "modules/chat_section/chat_content/message_items.h"
#include "modules/chat_section/chat_content/input_area/input_services.h"
#include "modules/chat_section/chat_content/input_area/module.h"
#include "modules/chat_section/chat_content/input_area/view.h"
#include "modules/chat_section/chat_content/module.h"
#include "modules/chat_section/users/module.h"
#include "modules/chat_section/users/users_services.h"
#include "modules/chat_section/chats_model.h"
#include "services/chat/pub_key_list.h"
#include "modules/chat_section/view.h"
#include "qml_bridge/messages_model.h"
#include "qml_bridge/token_permissions_model.h"
#include "qml_bridge/user_model.h"
#include "records/communities/community_metrics_type_json.h"
#include "records/communities/token_permission_dto.h"
#include "services/global/global_events.h"
#include "services/global/user_profile.h"
#include "services/global/local_account_sensitive_settings.h"
#include "services/global/process_objects.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/message/message_text.h"
#include "services/message/service.h"
#include "modules/chat_section/module_helpers.h"

namespace chat_section {

using namespace module_detail;

namespace {

using records::communities::CommunityDto;
using records::communities::CommunityTokenPermissionDto;

// The community's channels a permission names, in the permission's order; unknown ids skipped.
std::vector<ChatDto> chatsByIds(const CommunityDto& community, const std::vector<std::string>& ids) {
  // Walking the ids on the outside is what keeps the permission's order. An id named twice gives
  // its channel twice, and a permission that names no channels gives an empty list.
  std::vector<ChatDto> chats;
  for (const std::string& id : ids)
    for (const ChatDto& chat : community.chats)
      if (chat.id == id) chats.push_back(chat);
  return chats;
}

bridge::TokenPermissionItem permissionItem(const CommunityTokenPermissionDto& permission,
                                           const std::vector<ChatDto>& chats) {
  return bridge::buildTokenPermissionItem(permission, chats);
}

}  // namespace

void Module::rebuildTokenPermissionsModel() {
  // One community record serves the whole rebuild, so each permission's channels are looked up in
  // the same state the permission was read from. The finished list then goes to the model in one
  // setItems call.
  const auto community = m_controller->mySectionCommunity();
  std::vector<bridge::TokenPermissionItem> items;
  for (const auto& [id, permission] : community->tokenPermissions)
    items.push_back(permissionItem(permission, chatsByIds(*community, permission.chatIds)));
  m_view->tokenPermissionsModel().setItems(items);
  // Has to follow each change to the permissions, because the view keeps this answer as a flag of
  // its own and does not derive it from the rows.
  updateRequiresTokenPermissionToJoin();
}

// Reads the controller's community, not the model's rows or the permission an event carries, so
// the result follows what that record holds when this is called. One permission of type 1, 2 or 5
// is enough: types 3 and 5 together give true, types 3 and 4 give false, and no permissions give
// false.
void Module::updateRequiresTokenPermissionToJoin() {
  bool needed = false;
  for (const auto& [id, permission] : m_controller->mySectionCommunity()->tokenPermissions)
    needed = needed || permission.type == 1 || permission.type == 2 || permission.type == 5;
  m_view->setRequiresTokenPermissionToJoin(needed);
}

// Applies check results to existing rows and adds none. Returns true when the model accepted the
// criteria of at least one permission; an empty map gives false. The channel check uses that
// answer to decide whether to refresh the channel's row.
bool Module::updateTokenPermissionModel(
    const std::map<std::string, records::communities::CheckPermissionsResult>& permissions) {
  bridge::TokenPermissionsModel& model = m_view->tokenPermissionsModel();
  const auto community = m_controller->mySectionCommunity();
  bool replaced = false;
  for (const auto& [permissionId, result] : permissions) {
    const std::string& id = permissionId;  // a binding a lambda may capture
    // A result may name a permission the community's record does not have. It is skipped before
    // the model is asked, so it cannot count as a replacement.
    if (std::none_of(community->tokenPermissions.begin(), community->tokenPermissions.end(),
                     [&](const auto& entry) { return entry.first == id; }))
      continue;
    // The model may refuse the criteria, and such a result does not turn the return value true.
    if (!model.applyCriteriaMet(qs(id), result.criteria)) continue;
    replaced = true;
  }
  return replaced;
}

void Module::onCommunityTokenPermissionCreated(const std::string& communityId,
                                               const CommunityTokenPermissionDto& permission) {
  const auto community = m_controller->mySectionCommunity();
  // Looked up once and used twice: for the channels shown in the permission's row and for the
  // flags of the channel rows below.
  const std::vector<ChatDto> chats = chatsByIds(*community, permission.chatIds);
  const bridge::TokenPermissionItem item = permissionItem(permission, chats);
  if (m_controller->isCommunitySection())
    for (const ChatDto& chat : chats) m_view->chatsModel().setRequiresPermissions(qs(chat.id), chat.tokenGated);
  m_view->tokenPermissionsModel().addItem(item);
  updateRequiresTokenPermissionToJoin();
  // Every change is told; the notifications manager decides whether it is shown.
  emit global::getGlobalEvents()->showCommunityTokenPermissionCreatedNotification(
      qs(communityId), "Community permission created", "A token permission has been added");
}

void Module::onCommunityTokenPermissionUpdated(const std::string& communityId,
                                               const CommunityTokenPermissionDto& permission) {
  const auto community = m_controller->mySectionCommunity();
  // The row is found by the permission's id and replaced by a newly built one, so its channel list
  // is looked up again from the ids the updated permission names.
  m_view->tokenPermissionsModel().updateItem(qs(permission.id),
                                             permissionItem(permission, chatsByIds(*community, permission.chatIds)));
  updateRequiresTokenPermissionToJoin();
  emit global::getGlobalEvents()->showCommunityTokenPermissionUpdatedNotification(
      qs(communityId), "Community permission updated", "A token permission has been updated");
}

void Module::onCommunityTokenPermissionDeleted(const std::string& communityId,
                                               const CommunityTokenPermissionDto& permission) {
  m_view->tokenPermissionsModel().removeItemWithId(qs(permission.id));
  updateRequiresTokenPermissionToJoin();
  const auto community = m_controller->mySectionCommunity();
  // Each channel's flag is taken from the community record and not simply set to false, since a
  // channel may still be gated by another permission.
  for (const ChatDto& chat : chatsByIds(*community, permission.chatIds))
    m_view->chatsModel().setRequiresPermissions(qs(chat.id), chat.tokenGated);
  emit global::getGlobalEvents()->showCommunityTokenPermissionCreatedNotification(
      qs(communityId), "Community permission deleted", "A token permission has been removed");
}

void Module::onCommunityCheckPermissionsToJoinResponse(
    const records::communities::CheckPermissionsToJoinResponseDto& response) {
  m_view->setAllTokenRequirementsMet(response.satisfied);
  // Must come before the loop below, which reads each row's tokenCriteriaMet after the response's
  // criteria have been applied.
  updateTokenPermissionModel(response.permissions);
  bool anyType2 = false;
  bool anyMet = false;
  for (const auto& item : m_view->tokenPermissionsModel().items()) {
    // Rows of other types never count as met here, whatever their criteria say.
    const bool counted = item.permissionType == 2 || item.permissionType == 1 || item.permissionType == 5;
    anyType2 = anyType2 || item.permissionType == 2;
    anyMet = anyMet || (counted && item.tokenCriteriaMet);
  }
  // This is the value the view ends with; it is worked out from the rows. Without a row of type 2
  // it is true. With one, a single met row of type 1, 2 or 5 is enough: type 2 unmet and type 1
  // met gives true, type 2 unmet and type 3 met gives false.
  m_view->setAllTokenRequirementsMet(!anyType2 || anyMet);
  m_view->setRequiresTokenPermissionToJoin(anyType2);
  // Clears the mark that keeps updatePermissionsAndNotifyActiveChat from starting another check.
  setPermissionsToJoinCheckOngoing(false);
}

void Module::onCommunityCheckChannelPermissionsResponse(
    const std::string& chatId, const records::communities::CheckChannelPermissionsResponse& response) {
  // A community the service does not hold has nothing to check against.
  const auto community = m_controller->mySectionCommunity();
  if (community->id.empty()) return;
  // Both results are stored before they are combined. Written as one || expression, a true first
  // call would skip the second, and the view-and-post rows would keep their old criteria.
  const bool viewOnly = updateTokenPermissionModel(response.viewOnlyPermissions.permissions);
  const bool viewAndPost = updateTokenPermissionModel(response.viewAndPostPermissions.permissions);
  if (viewOnly || viewAndPost)
    for (const ChatDto& chat : community->chats)
      if (chat.id == chatId) {
        m_view->chatsModel().setRequiresPermissions(qs(chat.id), chat.tokenGated);
        // Locked only when the channel is gated and posting is not allowed. A channel that is not
        // gated is never locked here, even with canPost false. Both flags come from the
        // community's record, not from the response.
        m_view->chatsModel().setLocked(qs(chat.id), chat.tokenGated && !chat.canPost);
      }
  // The answer ends the channel's check.
  m_view->chatsModel().setPermissionsCheckOngoing(qs(chatId), false);
  checkAllChannelsHidden();
}

void Module::checkAllChannelsHidden() {
  ChatsModel& model = m_view->chatsModel();
  // A list without channels counts as all hidden.
  const QString firstShown = model.firstChatIdNotHiddenByPermissions();
  m_view->setAllChannelsAreHiddenBecauseNotPermitted(firstShown.isEmpty());
  // Only the first active row matters. If its permissions hide it, the first shown channel becomes
  // active, and firstShown is empty when there is none. The return ends the walk at once, so it
  // does not go on over rows after the active item has changed.
  for (const ChatItemPtr& item : model.items()) {
    if (!item->active()) continue;
    if (model.shouldBeHiddenBecausePermissionsAreNotMet(*item)) setActiveItem(firstShown);
    return;
  }
}

void Module::checkActiveChannelPermissions(const ChatItem& item) {
  const auto community = m_controller->mySectionCommunity();
  // The control node and privileged roles are not held to channel permissions, so for them neither
  // the request nor the local answer below is made.
  if (community->isControlNode || chat_content::hasPrivilegedRole(community->memberRole)) return;
  // Asks the backend only when the key is present and at least one right is missing: canView true
  // with canPost false asks, both true does not. The request is also left out when there is no
  // chat service.
  if (!item.missingEncryptionKey && !(item.canView && item.canPost))
    if (const auto& chats = m_controller->services().chat)
      chats->asyncCheckChannelPermissions(m_controller->sectionId(), ss(item.id));
  // The row's flags stand until the backend's answer.
  records::communities::CheckChannelPermissionsResponse current;
  current.viewOnlyPermissions.satisfied = item.canView;
  current.viewAndPostPermissions.satisfied = item.canPost;
  // The permission maps in this answer are empty, so no criteria are replaced and the row's gated
  // and locked flags stay. What the call does is end the channel's ongoing mark and look again at
  // whether the active channel must give way.
  onCommunityCheckChannelPermissionsResponse(ss(item.id), current);
}

void Module::setPermissionsToJoinCheckOngoing(bool value) { m_view->setPermissionsCheckOngoing(value); }

void Module::updatePermissionsAndNotifyActiveChat() {
  if (m_controller->isCommunitySection()) {
    const auto community = m_controller->mySectionCommunity();
    if (!community->isControlNode && !chat_content::hasPrivilegedRole(community->memberRole)) {
      if (community->joined) {
        // A member's requirements are met without asking the backend.
        records::communities::CheckPermissionsToJoinResponseDto met;
        met.satisfied = true;
        onCommunityCheckPermissionsToJoinResponse(met);
      } else if (!m_view->getPermissionsCheckOngoing()) {
        // One check at a time: its answer or failure ends it.
        m_controller->checkPermissionsToJoin();
        setPermissionsToJoinCheckOngoing(true);
      }
    }
  }
  // Runs on every path, also for sections that are not communities and for roles that skip the
  // check.
  reportActiveChat();
}

}  // namespace chat_section
