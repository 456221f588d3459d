// A chat section module's handling of new messages, badges, channel and permission
// results, renames and contact changes.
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

// These types end onNewMessagesReceived without a notification, but only after both mention tests
// have failed: a pinned-message notice that mentions the user is still announced.
bool silentSystemMessage(ContentType type) {
  return type == ContentType::SystemMessageGroup || type == ContentType::SystemMessagePinnedMessage ||
         type == ContentType::SystemMessageMutualEventSent || type == ContentType::SystemMessageMutualEventAccepted ||
         type == ContentType::SystemMessageMutualEventRemoved;
}

// The number itself travels in the showMessageNotification signal, so a changed value here has to
// be matched wherever that signal is handled.
constexpr qlonglong kNewMessage = 8;
constexpr qlonglong kNewMessageWithPersonalMention = 9;
constexpr qlonglong kNewMessageWithGlobalMention = 10;

// The metrics as the overview chart reads them: ", " between members, ": " after keys.
std::string metricsText(const records::communities::CommunityMetricsDto& metrics) {
  // Only the strings and the type pass through nlohmann's dump, which quotes and escapes them and
  // throws on text that is not valid UTF-8. Numbers are written as they are. One interval from 10
  // to 20 with timestamps 12 and 15 and count 2 becomes {"startTimestamp": 10, "endTimestamp": 20,
  // "timestamps": [12, 15], "count": 2}.
  std::string text = "{\"communityId\": " + nlohmann::json(metrics.communityId).dump() +
                     ", \"metricsType\": " + records::communities::communityMetricsTypeToJson(metrics.type).dump() +
                     ", \"intervals\": [";
  for (std::size_t i = 0; i < metrics.intervals.size(); ++i) {
    const auto& interval = metrics.intervals[i];
    // The separator goes before every element but the first, so no trailing comma can break the
    // JSON. With no intervals the list closes as [].
    if (i) text += ", ";
    text += "{\"startTimestamp\": " + std::to_string(interval.startTimestamp) +
            ", \"endTimestamp\": " + std::to_string(interval.endTimestamp) + ", \"timestamps\": [";
    for (std::size_t j = 0; j < interval.timestamps.size(); ++j) {
      if (j) text += ", ";
      text += std::to_string(interval.timestamps[j]);
    }
    text += "], \"count\": " + std::to_string(interval.count) + "}";
  }
  return text + "]}";
}

}  // namespace

void Module::onActiveSectionChange(const QString& sectionId) {
  // The id is kept even when it names another section or the list is not built yet, because
  // onNewMessagesReceived compares against it to tell whether this section is the one on show.
  m_mainActiveSectionId = sectionId;
  // A list still to be built does this once the build made its chat active. A built one
  // opens the chat it remembers, chosen while it was not shown or left open when it was;
  // with none remembered, its first chat.
  if (sectionId != getMySectionId() || !m_view || !m_chatsLoaded) return;
  if (const std::string remembered = m_controller->activeChatId(); !remembered.empty())
    setActiveItem(qs(remembered));
  else
    setFirstChannelAsActive();
  updatePermissionsAndNotifyActiveChat();
}

// Does nothing without a view or once m_chatsLoaded is set, so a repeated call after a finished
// build is harmless.
void Module::runInitialBuild() {
  if (!m_view || m_chatsLoaded) return;
  // A standard exception from any of the three steps is logged and goes no further; the steps
  // after the one that threw are skipped.
  try {
    onChatsLoaded();
    // onChatsLoaded may already have left a chat active, and that choice is kept. The first
    // channel is only the fallback.
    if (m_controller->activeChatId().empty()) setFirstChannelAsActive();
    updatePermissionsAndNotifyActiveChat();
  } catch (const std::exception& error) {
    kLog.error("initial chats build failed", {{"msg", error.what()}});
  }
}

// Categories share the list with chats and cannot be opened, so the first row that is not a
// category wins: for the rows "Info" (category), "general", "random" it is "general". An empty
// list clears the active item, while a list of categories alone leaves it as it was.
void Module::setFirstChannelAsActive() {
  const auto& items = m_view->chatsModel().items();
  if (items.empty()) {
    setActiveItem(QString());
    return;
  }
  for (const ChatItemPtr& item : items)
    if (!item->isCategory()) {
      setActiveItem(item->id);
      // Leaving right after the call means the loop's iterator is not used again, even if
      // setActiveItem changes the rows.
      return;
    }
}

// There is one slot, so a new listener replaces the earlier one, and an empty function turns the
// reports off. It receives the section id first, then the chat id.
void Module::setActiveChatListener(std::function<void(const QString&, const QString&)> listener) {
  m_activeChatListener = std::move(listener);
}

void Module::setShowSectionListener(std::function<void(const QString&)> listener) {
  m_showSectionListener = std::move(listener);
}

void Module::setDeactivateLoaderListener(std::function<void(const QString&, const QString&)> listener) {
  m_deactivateLoaderListener = std::move(listener);
}

void Module::onDeactivateChatLoader(const QString& chatId) {
  // Unlike most handlers here this one may run before a view exists; there is then no row to
  // touch.
  if (m_view) m_view->chatsModel().deactivateLoader(chatId);
}

void Module::reportActiveChat() {
  // The chat id is read from the controller at this moment, so the controller must already hold
  // the new active chat when this is called.
  if (m_activeChatListener) m_activeChatListener(getMySectionId(), qs(m_controller->activeChatId()));
}

void Module::setSectionBadgeListener(std::function<void(const QString&, bool, std::int64_t)> listener) {
  m_sectionBadgeListener = std::move(listener);
}

void Module::updateLastMessage(const std::string& chatId, std::int64_t timestamp,
                               const records::messages::MessageDto& message) {
  ChatsModel& model = m_view->chatsModel();
  // A negative index means the chat has no row. Checking first also spares building a preview that
  // nothing would show.
  if (model.getItemIdxById(qs(chatId)) < 0) return;
  model.setLastMessage(qs(chatId), timestamp, lastMessagePreview(*m_controller, message));
}

void Module::onNewMessagesReceived(const std::string& sectionId, const std::string& chatId, ChatType chatType,
                                   std::int64_t lastMessageTimestamp, const records::messages::MessageDto& message) {
  // This comes before all the early returns below, so the user's own, seen and muted messages
  // still change the row's last message though they raise no notification.
  updateLastMessage(chatId, lastMessageTimestamp, message);
  const std::string self = ss(global::getUserProfile()->getPubKey());
  // A message that arrives seen (history read on another device, say) is nothing new.
  if (message.from == self || message.seen) return;
  const auto& services = m_controller->services();
  ChatDto chat;
  if (services.chat) chat = services.chat->getChatById(chatId, false);
  if (chat.muted) return;
  // The result is held in a local because community refers into it until the end of the method;
  // dereferencing a temporary could leave that reference dangling.
  const auto sectionCommunity = m_controller->mySectionCommunity();
  const records::communities::CommunityDto& community = *sectionCommunity;
  if (community.muted) return;
  // The chat service keeps no category of a channel; the community's record has it.
  if (chat.categoryId.empty())
    for (const ChatDto& channel : community.chats)
      if (channel.id == chatId) chat.categoryId = channel.categoryId;
  // Reached only when neither the chat nor the community is muted. System messages that are
  // silenced further down still set this mark, since their return comes later.
  if (!chat.categoryId.empty()) m_view->chatsModel().setHasUnreadMessages(qs(chat.categoryId), true);

  // The order decides: a message that mentions both the user and everyone goes out as 9, not 10.
  // Without an own key the personal test is skipped, and the silent types are looked at last.
  qlonglong type = kNewMessage;
  if (!self.empty() && records::messages::isUserMentioned(message, self))
    type = kNewMessageWithPersonalMention;
  else if (records::messages::isEveryoneMentioned(message))
    type = kNewMessageWithGlobalMention;
  else if (silentSystemMessage(message.contentType))
    return;

  // A bridged message carries its author's name itself, so the contact behind message.from is not
  // asked for it.
  std::string sender = message.contentType == ContentType::BridgeMessage
                           ? message.bridgeMessage.userName
                           : m_controller->getContactDetails(message.from).defaultDisplayName;
  // Without a message service the notification still goes out, with an empty body.
  const std::string body = services.messages ? services.messages->getMessagePlainTextPreview(message, community.chats)
                                             : std::string();
  // The place is added to the name. For a sender "Ann", channel "general" in category "Info" gives
  // "Ann (#general, Info)", the same channel without a category "Ann (#general)", and a private
  // group "Team" gives "Ann (Team)". In other chat types the name stays bare.
  if (chat.chatType == ChatType::CommunityChat) {
    if (!chat.categoryId.empty())
      sender += " (#" + chat.name + ", " +
                m_controller->getCommunityCategoryDetails(chat.communityId, chat.categoryId).name + ")";
    else
      sender += " (#" + chat.name + ")";
  } else if (chat.chatType == ChatType::PrivateGroupChat) {
    sender += " (" + chat.name + ")";
  }
  // The two flags are independent. The controller remembers its chat while another section is
  // shown, so chatActive can be true with sectionActive false; the chat is the one on show only
  // when both hold.
  const bool sectionActive = sectionId == m_controller->sectionId() && qs(sectionId) == m_mainActiveSectionId;
  const bool chatActive = chatId == m_controller->activeChatId();
  emit global::getGlobalEvents()->showMessageNotification(
      qs(sender), qs(body), qs(sectionId), m_controller->isCommunitySection(), sectionActive, qs(chatId), chatActive,
      qs(message.id), type, chatType == ChatType::OneToOne, chatType == ChatType::PrivateGroupChat);
}

void Module::onMarkAllMessagesRead(const ChatDto& chat) { updateChatBadge(chat.id, false, 0); }

// The count comes from the record passed in, so it must already include the message that was
// marked unread.
void Module::onMarkMessageAsUnread(const ChatDto& chat) { updateChatBadge(chat.id, true, chat.unviewedMentionsCount); }

void Module::updateChatBadge(const std::string& chatId, bool hasUnreadMessages, std::int64_t notificationsCount) {
  // Before the list is built there are no rows or headers to bring up to date, and only the
  // section's badge below is recounted.
  if (m_chatsLoaded) {
    ChatsModel& model = m_view->chatsModel();
    model.setBadge(qs(chatId), hasUnreadMessages, notificationsCount);
    // The open chat's header shows the same counters as its row.
    if (chat_content::Module* content = madeChatContent(qs(chatId)))
      content->onNotificationsUpdated(hasUnreadMessages, notificationsCount);
    if (m_controller->isCommunitySection()) {
      const auto community = m_controller->mySectionCommunity();
      // The community's record tells which category the channel belongs to. The category's mark is
      // asked for afresh rather than copied from this chat, so reading one channel does not clear
      // it while another in the category is unread.
      for (const ChatDto& chat : community->chats)
        if (chat.id == chatId && !chat.categoryId.empty())
          model.setHasUnreadMessages(qs(chat.categoryId), m_controller->chatsWithCategoryHaveUnreadMessages(
                                                                chat.communityId, chat.categoryId));
    }
  }
  updateSectionBadge();
}

void Module::onSectionMutedChanged() {
  // The muted state is an input of the count, so a change of it needs a recount even though no
  // message came or was read.
  updateSectionBadge();
  emit m_view->communityStandingChanged();
}

void Module::updateSectionBadge() {
  const auto& chats = m_controller->services().chat;
  // Without a chat service nothing is reported, and the listener keeps what it was last told.
  if (!chats) return;
  const bool community = m_controller->isCommunitySection();
  // The community's record is read only in a community section; any other section counts as not
  // muted.
  const bool sectionMuted = community && m_controller->mySectionCommunity()->muted;
  // The chat service keeps the sums with its table: one message costs the same with
  // one chat as with thousands.
  const auto [unread, mentionsCount] =
      chats->getSectionUnviewedCounts(community ? m_controller->sectionId() : std::string(), sectionMuted);
  // The unread sum is reduced to a flag, while mentions keep their number: 5 unread with 2
  // mentions is reported as true and 2.
  if (m_sectionBadgeListener) m_sectionBadgeListener(getMySectionId(), unread > 0, mentionsCount);
}

void Module::onCategoryMuted(const std::string& categoryId) { setCategoryMuted(qs(categoryId), true); }

void Module::onCategoryUnmuted(const std::string& categoryId) { setCategoryMuted(qs(categoryId), false); }

// The category's rows, and the header of each of its channels whose content is made (the
// open one above all), follow the mark.
void Module::setCategoryMuted(const QString& categoryId, bool muted) {
  ChatsModel& model = m_view->chatsModel();
  model.setMutedForCategory(categoryId, muted);
  for (const ChatItemPtr& item : model.items()) {
    // The category's own row has no chat content, and chats of other categories keep their state.
    // Channels whose content is not made are passed over below.
    if (item->isCategory() || item->categoryId != categoryId) continue;
    chat_content::Module* content = madeChatContent(item->id);
    if (!content) continue;
    if (muted) content->onChatMuted();
    else content->onChatUnmuted();
  }
}

void Module::onReorderChat(const ChatDto& chat) { m_view->chatsModel().reorderItems({chat}); }

void Module::onReorderChats(const std::vector<ChatDto>& chats) { m_view->chatsModel().reorderItems(chats); }

void Module::setCommunityMetrics(const std::string& communityId, CommunityMetricsType metricsType) {
  records::communities::CommunityMetricsDto metrics;
  // With no community service the default record is turned into text all the same, so the view's
  // earlier metrics are replaced either way.
  if (const community::Service* service = communityOfSection())
    metrics = service->getCommunityMetrics(communityId, metricsType);
  m_view->setCommunityMetrics(qs(metricsText(metrics)));
}

void Module::onCommunityTokenPermissionCreationOrUpdateSucceeded() {
  // The progress flag is cleared before the signal, so a handler that runs directly on it already
  // finds the save finished.
  m_view->setPermissionSaveInProgress(false);
  emit m_view->permissionSavedSuccessfully();
}

void Module::onCommunityTokenPermissionCreationFailed(const std::string& communityId) {
  emit global::getGlobalEvents()->showCommunityTokenPermissionCreationFailedNotification(
      qs(communityId), "Failed to create community permission", "Something went wrong");
  m_view->setPermissionSaveInProgress(false);
  m_view->setErrorSavingPermission("Failed to create permission. Please try again.");
}

void Module::onCommunityTokenPermissionUpdateFailed(const std::string& communityId) {
  emit global::getGlobalEvents()->showCommunityTokenPermissionUpdateFailedNotification(
      qs(communityId), "Failed to update community permission", "Something went wrong");
  m_view->setPermissionSaveInProgress(false);
  m_view->setErrorSavingPermission("Failed to update permission. Please try again.");
}

// Unlike the two failures above, a failed deletion leaves the view's progress flag and error text
// alone and is told only through the global signal.
void Module::onCommunityTokenPermissionDeletionFailed(const std::string& communityId) {
  emit global::getGlobalEvents()->showCommunityTokenPermissionDeletionFailedNotification(
      qs(communityId), "Failed to delete community permission", "Something went wrong");
}

// The chat's row and the chat's entry in every token permission's channel list.
void Module::onChatRenamed(const std::string& chatId, const std::string& newName) {
  m_view->chatsModel().renameChat(qs(chatId), qs(newName));
  // Each permission holds its own copy of the channel's name, so the rename goes to every
  // permission that has a channel list, whether or not the channel is in it.
  for (const auto& permission : m_view->tokenPermissionsModel().items())
    if (const auto& channels = bridge::detail::itemOf(permission).channelsListModel)
      channels->setChannelName(qs(chatId), qs(newName));
}

void Module::onGroupChatDetailsUpdated(const std::string& chatId, const std::string& newName,
                                       const std::string& newColor, const std::string& newImage) {
  m_view->chatsModel().setGroupChatDetails(qs(chatId), qs(newName), qs(newColor), qs(newImage));
}

void Module::contactsStatusUpdated(const std::vector<std::pair<std::string, std::int64_t>>& statusUpdates) {
  ChatsModel& model = m_view->chatsModel();
  // The contact's public key goes to the model as the row's id, as one-to-one chats are addressed
  // by that key throughout these handlers.
  for (const auto& [publicKey, statusType] : statusUpdates) {
    model.setOnlineStatus(qs(publicKey), onlineOf(statusType));
  }
}

void Module::setLoadingHistoryMessagesInProgress(bool value) { m_view->setLoadingHistoryMessagesInProgress(value); }

void Module::onContactAdded(const std::string& publicKey, bool flag) {
  // The request leaves the list before the checks below, so it also goes when no chat is opened.
  m_view->contactRequestsModel().removeItemById(qs(publicKey));
  const auto& contacts = m_controller->services().contacts;
  if (!contacts || m_controller->isCommunitySection()) return;
  const auto dto = contacts->getContactDetails(publicKey).dto;
  // The chat opens only when both sides have added each other and the contact is neither removed
  // nor blocked. With hasAddedUs true but added still false, nothing opens; a true flag holds it
  // back as well.
  if (dto.hasAddedUs && dto.added && !dto.removed && !flag && !dto.blocked)
    switchToOrCreateOneToOneChat(qs(publicKey));
}

void Module::onContactBlocked(const std::string& publicKey) {
  m_view->contactRequestsModel().removeItemById(qs(publicKey));
  // The row is marked while it still exists, since the call below takes the chat away. The
  // contact's key serves as the chat's id in both.
  m_view->chatsModel().setBlocked(qs(publicKey), true);
  // The chat's removal recounts the section's badge.
  onCommunityChannelDeletedOrChatLeft(publicKey);
}

// Clears the mark and refreshes the contact's details; the request that blocking removed is not
// put back here.
void Module::onContactUnblocked(const std::string& publicKey) {
  m_view->chatsModel().setBlocked(qs(publicKey), false);
  onContactDetailsUpdated(publicKey);
}

}  // namespace chat_section
