// A chat section module's handlers of the services' chat, contact and category events:
// they keep the section's rows in step with the chats they show.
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

void Module::onChatsLoaded() { buildChatSectionUI(); }

void Module::onChatAddedOrUpdated(const std::string& chatId) {
  const auto& chats = m_controller->services().chat;
  if (!chats) return;
  const ChatDto& chat = chats->getChatById(chatId, false);
  if (chat.id.empty()) return;
  // A community lists its channels in its own record, which the section's build and
  // "communityChannelCreated" bring: the chat service's copy of a channel that record
  // does not hold (yet) carries no category and makes no row, it only updates one.
  if (m_controller->isCommunitySection() && m_view->chatsModel().getItemIdxById(qs(chat.id)) < 0) {
    const Controller::ChannelPlace place = m_controller->channelPlace(chat.id);
    if (place.known && !place.listed) return;
  }
  onChatUpdated(chat);
}

void Module::onChatUpdated(const ChatDto& chat) {
  const bool known = m_view->chatsModel().getItemIdxById(qs(chat.id)) >= 0;
  if (!known && !chat.active) return;
  addOrUpdateChat(chat, m_controller->isCommunitySection(), false, true, false);
}

// A chat's content is made at its first opening: the section holds a chat by its row.
void Module::onCommunityChannelDeletedOrChatLeft(const std::string& chatId) {
  const QString id = qs(chatId);
  ChatsModel& model = m_view->chatsModel();
  const int row = model.getItemIdxById(id);
  if (row < 0) return;
  model.removeItem(row);
  removeChatContentModule(id);
  // The open chat gone, the section's first chat opens.
  if (chatId == m_controller->activeChatId()) setFirstChannelAsActive();
  updateSectionBadge();
}

void Module::changeMutedOnChat(const std::string& chatId, bool muted) {
  m_view->chatsModel().setMuted(qs(chatId), muted);
  updateSectionBadge();
}

void Module::onChatHistoryCleared(const std::string& chatId) {
  ChatsModel& model = m_view->chatsModel();
  const int row = model.getItemIdxById(qs(chatId));
  if (row < 0) return;
  if (const auto& chats = m_controller->services().chat)
    m_clearedLastMessages[chatId] = chats->getChatById(chatId, false).lastMessage.id;
  model.setLastMessageText(qs(chatId), QString());
  // The backend reads a cleared chat as read. Marking it read takes its messages out of
  // the chat's counters, the row's badge and the section's badge, the road every read
  // mark takes; the chat service's record of the chat is not the clear's to change.
  if (const auto& messages = m_controller->services().messages) messages->markAllMessagesRead(chatId);
}

void Module::onContactRejected(const std::string& publicKey) {
  m_view->contactRequestsModel().removeItemById(qs(publicKey));
}

namespace {

// A request row is the contact's user row with its presence and the text the request
// came with; it carries no request state.
std::shared_ptr<bridge::UserItem> contactRequestRow(contacts::Service& contacts, const std::string& publicKey,
                                                    const records::contacts::ContactDetails& details) {
  auto item = bridge::contactToUserItem(details, onlineOf(contacts.getContactStatus(publicKey).statusType), 0);
  item->contactRequestText = qs(contacts.getContactRequestText(publicKey));
  return item;
}

}  // namespace

// A change of one contact is about that contact alone. A request of theirs that waits for
// the user's answer becomes a row once, told as a new contact request; one that no longer
// waits (dismissed, or the contact removed) leaves the list, so that it neither stays
// listed nor comes back told again at their next change. The chat with them shows the
// contact's name, picture and trust either way.
void Module::onContactDetailsUpdated(const std::string& publicKey) {
  const auto& contacts = m_controller->services().contacts;
  if (!contacts || m_controller->isCommunitySection()) return;
  const records::contacts::ContactDetails details = contacts->getContactDetails(publicKey);
  bridge::UserModel& requests = m_view->contactRequestsModel();
  const QString key = qs(publicKey);
  const bool waiting = records::contacts::isIncomingPendingRequest(details.dto);
  if (waiting && !requests.hasUser(key)) {
    requests.addItem(contactRequestRow(*contacts, publicKey, details));
    emit global::getGlobalEvents()->showNewContactRequestNotification(
        "New Contact Request", qs(details.defaultDisplayName + " added you as contact"), qs(m_controller->sectionId()));
  } else if (!waiting && requests.hasUser(key)) {
    requests.removeItemById(key);
  }
  const ChatItemPtr item = m_view->chatsModel().getItemById(key);
  if (!item) return;
  const bool usesDefaultName =
      details.dto.localNickname.empty() && details.dto.displayName.empty() && details.dto.name.empty();
  m_view->chatsModel().updateOneToOneDetails(key, qs(details.defaultDisplayName), usesDefaultName, qs(details.icon),
                                             details.dto.trustStatus);
  // An opened chat's header follows its row.
  if (chat_content::Module* content = madeChatContent(key); content && content->isLoaded())
    content->onChatUpdated(chatItemFacts(*item));
}

void Module::buildContactRequests() {
  const auto& contacts = m_controller->services().contacts;
  if (!contacts || m_controller->isCommunitySection()) return;
  bridge::UserModel::Items items;
  for (const auto& dto : contacts->getContactsByGroup(contacts::ContactsGroup::IncomingPendingRequests))
    if (!m_view->contactRequestsModel().hasUser(qs(dto.id)))
      items.push_back(contactRequestRow(*contacts, dto.id, contacts->getContactDetails(dto.id)));
  m_view->contactRequestsModel().addItems(items);
}

void Module::onCommunityChannelEdited(const ChatDto& chat) {
  const QString id = qs(chat.id);
  ChatsModel& model = m_view->chatsModel();
  const int row = model.getItemIdxById(id);
  if (row < 0) return;
  model.updatePermissions(id, chat.canPost, chat.canView, chat.canPostReactions, chat.viewersCanPostReactions);
  model.updateDetails(id, qs(chat.name), qs(chat.description), qs(chat.emoji), qs(chat.color),
                      chat.hideIfPermissionsNotMet);
  // An edit may put the channel in another category.
  const auto [categoryId, position] = rowPlace(chat);
  model.setPlace(id, categoryId, position);
  checkAllChannelsHidden();
}

void Module::addCategoryItem(const records::messages::Category& category) {
  m_view->chatsModel().addItem(buildCategoryItem(category), false);
}

ChatItemPtr Module::buildCategoryItem(const records::messages::Category& category) const {
  ChatItem::Fields f;
  f.id = qs(category.id);
  f.categoryId = f.id;
  f.name = qs(category.name);
  f.type = kCategoryType;
  f.memberRole = m_controller->mySectionCommunity()->memberRole;
  f.hasUnreadMessages = m_controller->chatsWithCategoryHaveUnreadMessages(m_controller->sectionId(), category.id);
  f.position = -1;
  f.categoryPosition = category.position;
  f.categoryOpened = !category.collapsed;
  f.canPost = f.canView = f.canPostReactions = f.viewersCanPostReactions = true;
  return newChatItem(f);
}

void Module::onCommunityCategoryCreated(const records::messages::Category& category,
                                        const std::vector<ChatDto>& chats) {
  ChatsModel& model = m_view->chatsModel();
  const QString id = qs(category.id);
  if (model.getItemIdxById(id) >= 0) return;
  addCategoryItem(category);
  // The list stands as the section's build would draw it: the category after the channels
  // of no category, the channels it took under it.
  model.placeCategory(id);
  model.updateItemsWithCategory(chats, id, category.position);
  for (const ChatDto& chat : chats) model.placeChannel(qs(chat.id));
}

void Module::onCommunityCategoryEdited(const records::messages::Category& category,
                                       const std::vector<ChatDto>& chats) {
  ChatsModel& model = m_view->chatsModel();
  const QString id = qs(category.id);
  const int row = model.getItemIdxById(id);
  if (row >= 0) {
    model.setCategoryDetails(id, qs(category.name), category.position);
  }
  model.updateItemsWithCategory(chats, id, category.position);
  // A channel taken into the category or let out of it moves there.
  for (const ChatDto& chat : chats) model.placeChannel(qs(chat.id));
}

void Module::onCommunityCategoryDeleted(const records::messages::Category& category,
                                        const std::vector<ChatDto>& chats) {
  ChatsModel& model = m_view->chatsModel();
  const QString id = qs(category.id);
  if (const int row = model.getItemIdxById(id); row >= 0) model.removeItem(row);
  model.releaseFromCategory(id, chats);
}

void Module::onReorderCategory(const QString& categoryId, std::int64_t position) {
  m_view->chatsModel().setCategoryPosition(categoryId, position);
}

void Module::onCategoryNameChanged(const records::messages::Category& category) {
  m_view->chatsModel().setName(qs(category.id), qs(category.name));
}

}  // namespace chat_section
