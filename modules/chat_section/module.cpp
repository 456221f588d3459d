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

namespace chat_section {
namespace {

const vlog::Logger kLog{"chat-section-module"};

using records::messages::ChatDto;
using records::messages::ChatType;

QString qs(const std::string& text) { return QString::fromStdString(text); }
std::string ss(const QString& text) { return text.toStdString(); }

// A user's presence from the status type the backend reports: types 1 and 3 are online.
OnlineStatus onlineOf(std::int64_t statusType) {
  return statusType == 1 || statusType == 3 ? OnlineStatus::Online : OnlineStatus::Inactive;
}

// A message as a chat row summarises it: "🖼️" for a sticker, "@name" for a mention. A
// community names the channels its messages tag; the personal chats tag none.
QString lastMessagePreview(const Controller& controller, const records::messages::MessageDto& message) {
  const auto& messages = controller.services().messages;
  const std::vector<ChatDto> chats =
      controller.isCommunitySection() ? controller.getMySectionCommunity().chats : std::vector<ChatDto>();
  // Without the messages service no mention can be named: it stays as written.
  return QString::fromStdString(messages ? messages->getMessagePlainTextPreview(message, chats)
                                         : message::messagePlainTextPreview(message, chats, nullptr));
}

// A row's fields that name a chat, as its record has them: id, name, colour, emoji,
// description and type; everything else at its default.
ChatItem::Fields chatNaming(const ChatDto& chat) {
  ChatItem::Fields f;
  f.id = QString::fromStdString(chat.id);
  f.name = QString::fromStdString(chat.name);
  f.color = QString::fromStdString(chat.color);
  f.emoji = QString::fromStdString(chat.emoji);
  f.description = QString::fromStdString(chat.description);
  f.type = std::int64_t(chat.chatType);
  return f;
}

// Chat rows the section module changes in place announce these roles.
template <class T>
void assign(T& field, const T& value, int role, QList<int>& roles) {
  if (field == value) return;
  field = value;
  roles << role;
}

bool personalChat(const ChatDto& chat) {
  return chat.chatType == ChatType::OneToOne || chat.chatType == ChatType::PrivateGroupChat;
}

// The count a chat row shows as its badge: every unread message of a one-to-one chat,
// the mentions elsewhere.
std::int64_t badgeCount(const ChatDto& chat) {
  return chat.chatType == ChatType::OneToOne ? chat.unviewedMessagesCount : chat.unviewedMentionsCount;
}

// Sets a chat row's unread mark and count, announcing what changed and its `hidden`.
void setBadge(ChatsModel& model, int row, bool hasUnreadMessages, std::int64_t notificationsCount) {
  ChatItem& item = *model.items()[std::size_t(row)];
  QList<int> roles;
  if (item.hasUnreadMessages() != hasUnreadMessages) {
    item.setHasUnreadMessages(hasUnreadMessages);
    roles << ChatsModel::HasUnreadMessages;
  }
  if (item.notificationsCount() != notificationsCount) {
    item.setNotificationsCount(notificationsCount);
    roles << ChatsModel::NotificationsCount;
  }
  if (!roles.isEmpty()) model.itemChanged(row, roles << ChatsModel::Hidden);
}

// Runs a service operation for the view; its failure ends in the log, never in QML.
template <class Body>
void forward(const char* operation, Body body) {
  try {
    body();
  } catch (const VeltrixError& error) {
    kLog.error("error: ", {{"procName", operation}, {"errDesription", error.what()}});
  }
}

// A key list that is not JSON ends the operation before anything is sent.
std::optional<std::vector<std::string>> keyList(const char* operation, const QString& text) {
  try {
    return chat::parsePubKeyList(ss(text));
  } catch (const VeltrixError& error) {
    kLog.error("invalid public key list", {{"procName", operation}, {"msg", error.what()}});
    return std::nullopt;
  }
}

}  // namespace

Module::Module(std::shared_ptr<EventEmitter> events, const QString& sectionId, bool isCommunity, Services services)
    : m_events(events),
      m_view(std::make_unique<View>(this)),
      m_viewVariant(QVariant::fromValue(static_cast<QObject*>(m_view.get()))),
      m_controller(std::make_unique<Controller>(*this, ss(sectionId), isCommunity, std::move(events),
                                                std::move(services))) {
  const Services& s = m_controller->services();
  m_contentServices =
      std::make_shared<chat_content::LiveContentServices>(s.chat, s.contacts, s.messages, s.community, s.mailservers);
  m_inputServices =
      std::make_shared<chat_content::input_area::LiveInputServices>(s.chat, s.contacts, s.messages, s.settings);
  m_usersServices = std::make_shared<users::LiveUsersServices>(s.contacts, s.chat, s.community);
}

Module::~Module() { destroy(); }

void Module::destroy() {
  if (m_controller) m_controller->disconnect();
  for (auto& [id, entry] : m_chatContents) entry.module->destroy();
  m_chatContents.clear();
  if (m_membersModule) m_membersModule->destroy();
}

void Module::load(bool buildChats) {
  m_controller->init();
  if (buildChats) buildChatSectionUI();
  m_view->load();
}

void Module::viewDidLoad() {
  m_viewLoaded = true;
  checkIfModuleDidLoad();
}

void Module::chatContentDidLoad() { checkIfModuleDidLoad(); }

// A chat content not opened yet has not begun loading and is not waited for: the
// personal section reports loaded before every chat was opened once.
void Module::checkIfModuleDidLoad() {
  if (m_loaded || !m_viewLoaded) return;
  for (const auto& [id, entry] : m_chatContents)
    if (entry.loadBegun && !entry.module->isLoaded()) return;
  m_loaded = true;
}

chat_content::Module* Module::madeChatContent(const QString& chatId) const {
  const auto it = m_chatContents.find(chatId);
  return it == m_chatContents.end() ? nullptr : it->second.module.get();
}

// A section build makes no contents: a chat's is made when first needed (its opening, the
// view asking for it), so a profile of thousands of chats holds those of the chats opened.
chat_content::Module* Module::chatContentModule(const QString& chatId) {
  if (chat_content::Module* made = madeChatContent(chatId)) return made;
  const ChatItemPtr item = m_view->chatsModel().getItemById(chatId);
  const ChatDto chat = item && !item->isCategory() ? m_controller->chatOfSection(ss(chatId)) : ChatDto{};
  if (chat.id.empty()) return nullptr;
  addChatContentModule(chat);
  return madeChatContent(chatId);
}

Module::ChatContentEntry* Module::chatContentEntry(const QString& chatId) {
  const auto it = m_chatContents.find(chatId);
  return it == m_chatContents.end() ? nullptr : &it->second;
}

// A chat's content reads the chat, its contacts and its messages, and follows the
// event bus: a section built without them (its list alone) keeps no contents.
void Module::addChatContentModule(const ChatDto& chat) {
  const Services& s = m_controller->services();
  if (!m_events || !s.chat || !s.contacts || !s.messages) return;
  const QString id = qs(chat.id);
  removeChatContentModule(id);
  const bool belongsToCommunity = m_controller->isCommunitySection();
  const std::string chatId = chat.id;
  std::shared_ptr<EventEmitter> events = m_events;
  auto inputServices = m_inputServices;
  auto usersServices = m_usersServices;
  const std::string sectionId = m_controller->sectionId();
  const bool isUsersListAvailable = chat.chatType != ChatType::OneToOne;
  chat_content::SubModuleFactories factories;
  factories.inputArea = [events, chatId, inputServices](chat_content::AccessInterface& content) {
    return std::make_unique<chat_content::InputAreaSubModule>(chat_content::input_area::newInputAreaModule(
        [&content] { content.inputAreaDidLoad(); }, events, chatId, inputServices));
  };
  factories.users = [events, sectionId, chatId, belongsToCommunity, isUsersListAvailable, usersServices] {
    return std::make_unique<chat_content::UsersListSubModule>(std::make_unique<users::Module>(
        events, sectionId, chatId, belongsToCommunity, isUsersListAvailable, usersServices, false));
  };
  m_chatContents.emplace(id, ChatContentEntry{id,
                                              std::make_unique<chat_content::Module>(this, events, sectionId, chat,
                                                                                     belongsToCommunity,
                                                                                     m_contentServices,
                                                                                     std::move(factories)),
                                              false});
}

void Module::removeChatContentModule(const QString& chatId) {
  const auto it = m_chatContents.find(chatId);
  if (it == m_chatContents.end()) return;
  it->second.module->destroy();
  m_chatContents.erase(it);
}

chat_content::ChatItemFacts Module::chatItemFacts(const ChatItem& item) const {
  chat_content::ChatItemFacts facts;
  facts.id = ss(item.id);
  facts.name = ss(item.name);
  facts.type = item.type;
  facts.icon = ss(item.icon);
  facts.color = ss(item.color);
  facts.emoji = ss(item.emoji);
  facts.description = ss(item.description);
  facts.hasUnreadMessages = item.hasUnreadMessages();
  facts.notificationsCount = item.notificationsCount();
  facts.muted = item.muted();
  facts.blocked = item.blocked;
  facts.position = item.position;
  facts.highlight = item.highlight;
  facts.requiresPermissions = item.requiresPermissions;
  facts.canPostReactions = item.canPostReactions;
  facts.canPost = item.canPost;
  facts.canView = item.canView;
  facts.hideIfPermissionsNotMet = item.hideIfPermissionsNotMet;
  facts.missingEncryptionKey = item.missingEncryptionKey;
  return facts;
}

void Module::buildChatSectionUI() {
  std::vector<ChatDto> chats = m_controller->getChats();
  // With no chat remembered, the first of the section's chats, in the services' order, opens.
  const QString firstChat = chats.empty() ? QString() : qs(chats.front().id);
  if (m_controller->isCommunitySection()) {
    const records::communities::CommunityDto community = m_controller->getMySectionCommunity();
    // The members become known contacts, so that their rows and messages show them.
    if (const auto& contacts = m_controller->services().contacts)
      contacts->addMembersToContactsCache(records::messages::toMemberContactInfos(community.members));
    // The categories come first, so that each channel finds its category's place and state.
    // A build run again keeps the rows it made.
    for (const auto& category : community.categories)
      if (m_view->chatsModel().getItemIdxById(qs(category.id)) < 0) addCategoryItem(category);
  }
  if (!m_controller->isCommunitySection()) {
    // Each personal chat goes to the top as it is added, so the oldest come first and
    // the chat with the latest message ends on top.
    std::stable_sort(chats.begin(), chats.end(),
                     [](const ChatDto& a, const ChatDto& b) { return a.timestamp < b.timestamp; });
  }
  for (const ChatDto& chat : chats)
    addOrUpdateChat(chat, m_controller->isCommunitySection(), false, true, true);
  refreshContactRequests();
  if (m_controller->isCommunitySection()) rebuildTokenPermissionsModel();
  // The chat the user had open in this section last time comes back; with none
  // remembered, the first chat opens. A remembered chat that is gone opens none.
  if (m_view->activeItem().getId().isEmpty()) {
    const QString last = global::getLocalAccountSensitiveSettings()->getSectionLastOpenChat(getMySectionId());
    const QString chosen = last.isEmpty() ? firstChat : last;
    if (!chosen.isEmpty() && m_view->chatsModel().getItemIdxById(chosen) >= 0) setActiveItem(chosen);
  }
  m_view->setChatsLoaded();
}

ChatItemPtr Module::buildChatItem(const ChatDto& chat) const {
  ChatItem::Fields f = chatNaming(chat);
  f.icon = qs(chat.icon);
  const std::string self = m_controller->isCommunitySection() ? std::string() : m_controller->sectionId();
  for (const auto& member : chat.members)
    if (member.id == self) f.memberRole = member.role;
  f.lastMessageTimestamp = chat.timestamp;
  f.lastMessageText = lastMessagePreview(*m_controller, chat.lastMessage);
  f.hasUnreadMessages = chat.unviewedMessagesCount > 0;
  f.notificationsCount = badgeCount(chat);
  f.muted = chat.muted;
  std::tie(f.categoryId, f.position) = rowPlace(chat);
  f.categoryPosition = -1;
  f.categoryOpened = true;
  if (!f.categoryId.isEmpty()) {
    if (const ChatItemPtr category = m_view->chatsModel().getItemById(f.categoryId)) {
      f.categoryPosition = category->categoryPosition;
      f.categoryOpened = category->categoryOpened();
    } else if (const records::messages::Category held =
                   m_controller->getCommunityCategoryDetails(m_controller->sectionId(), ss(f.categoryId));
               !held.id.empty()) {
      f.categoryPosition = held.position;
      f.categoryOpened = !held.collapsed;
    } else {
      // The row keeps the category id; with no category to sit in it is shown at the top level.
      kLog.error("No category found for chat", {{"chatName", chat.name}, {"categoryId", chat.categoryId}});
    }
  }
  f.highlight = chat.highlight;
  f.canPost = chat.canPost;
  f.canView = chat.canView;
  f.canPostReactions = chat.canPostReactions;
  f.viewersCanPostReactions = chat.viewersCanPostReactions;
  f.hideIfPermissionsNotMet = chat.hideIfPermissionsNotMet;
  f.requiresPermissions = chat.tokenGated;
  // A gated channel the user may read but not write in shows a lock.
  f.locked = chat.tokenGated && !chat.canPost;
  f.missingEncryptionKey = chat.missingEncryptionKey;
  TrustStatus trust = TrustStatus::Unknown;
  const auto& contacts = m_controller->services().contacts;
  if (chat.chatType == ChatType::OneToOne && contacts) {
    const auto details = contacts->getContactDetails(chat.id);
    f.name = qs(details.defaultDisplayName);
    f.usesDefaultName = details.dto.localNickname.empty() && details.dto.displayName.empty() &&
                        (details.dto.name.empty() || !details.dto.ensVerified);
    f.icon = qs(details.icon);
    f.colorId = details.colorId;
    f.blocked = details.dto.blocked;
    f.onlineStatus = onlineOf(contacts->getContactStatus(chat.id).statusType);
    trust = details.dto.trustStatus;
  }
  ChatItemPtr item = newChatItem(f);
  item->trustStatus = trust;
  return item;
}

void Module::updateChatItem(const ChatItemPtr& item, const ChatDto& chat) {
  const ChatItemPtr fresh = buildChatItem(chat);
  QList<int> roles;
  using M = ChatsModel;
  assign(item->name, fresh->name, M::Name, roles);
  assign(item->usesDefaultName, fresh->usesDefaultName, M::UsesDefaultName, roles);
  assign(item->icon, fresh->icon, M::Icon, roles);
  assign(item->color, fresh->color, M::Color, roles);
  assign(item->emoji, fresh->emoji, M::Emoji, roles);
  assign(item->description, fresh->description, M::Description, roles);
  assign(item->lastMessageTimestamp, fresh->lastMessageTimestamp, M::LastMessageTimestamp, roles);
  assign(item->lastMessageText, fresh->lastMessageText, M::LastMessageText, roles);
  const bool hiddenBefore = item->hidden();
  if (item->hasUnreadMessages() != fresh->hasUnreadMessages()) {
    item->setHasUnreadMessages(fresh->hasUnreadMessages());
    roles << M::HasUnreadMessages;
  }
  if (item->notificationsCount() != fresh->notificationsCount()) {
    item->setNotificationsCount(fresh->notificationsCount());
    roles << M::NotificationsCount;
  }
  if (item->muted() != fresh->muted()) {
    item->setMuted(fresh->muted());
    roles << M::Muted;
  }
  // A channel moved to another category or position by its community moves its row.
  const bool placed = m_controller->isCommunitySection() && takePlace(*item, fresh->categoryId, fresh->position, roles);
  if (item->hidden() != hiddenBefore) roles << M::Hidden;
  assign(item->blocked, fresh->blocked, M::Blocked, roles);
  assign(item->trustStatus, fresh->trustStatus, M::TrustStatusRole, roles);
  assign(item->requiresPermissions, fresh->requiresPermissions, M::RequiresPermissions, roles);
  assign(item->locked, fresh->locked, M::Locked, roles);
  ChatsModel& model = m_view->chatsModel();
  model.itemChanged(model.getItemIdxById(item->id), roles);
  if (placed) model.placeChannel(item->id);
  // An opened chat's header follows its row.
  if (chat_content::Module* content = madeChatContent(item->id); content && content->isLoaded())
    content->onChatUpdated(chatItemFacts(*item));
}

std::pair<QString, std::int64_t> Module::rowPlace(const ChatDto& chat) const {
  if (m_controller->isCommunitySection() && chat.communityId == m_controller->sectionId()) {
    const Controller::ChannelPlace place = m_controller->channelPlace(chat.id);
    if (place.listed) return {qs(place.categoryId), place.position};
  }
  return {qs(chat.categoryId), chat.position};
}

bool Module::takePlace(ChatItem& item, const QString& categoryId, std::int64_t position, QList<int>& roles) {
  const bool moved = item.categoryId != categoryId || item.position != position;
  assign(item.position, position, ChatsModel::Position, roles);
  if (item.categoryId == categoryId) return moved;
  item.categoryId = categoryId;
  roles << ChatsModel::CategoryId;
  // A category the list has no row of (yet) hides nothing.
  const ChatItemPtr category = categoryId.isEmpty() ? nullptr : m_view->chatsModel().getItemById(categoryId);
  assign(item.categoryPosition, category ? category->categoryPosition : std::int64_t(-1), ChatsModel::CategoryPosition,
         roles);
  const bool opened = !category || category->categoryOpened();
  if (item.categoryOpened() != opened) {
    item.setCategoryOpened(opened);
    roles << ChatsModel::CategoryOpened;
  }
  return moved;
}

ChatItemPtr Module::addOrUpdateChat(const ChatDto& chat, bool belongsToCommunity, bool setChatAsActive,
                                    bool insertIntoModel, bool isSectionBuild) {
  const bool ours = belongsToCommunity
                        ? m_controller->isCommunitySection() && chat.communityId == m_controller->sectionId()
                        : !m_controller->isCommunitySection() && chat.communityId.empty() && personalChat(chat);
  if (!ours || chat.id.empty()) return nullptr;
  ChatsModel& model = m_view->chatsModel();
  const QString id = qs(chat.id);
  // A chat that changed after the build carries its counters to its row, its header
  // and the section's badge.
  if (!isSectionBuild) updateChatBadge(chat.id, chat.unviewedMessagesCount > 0, badgeCount(chat));
  ChatItemPtr item = model.getItemById(id);
  if (item) {
    updateChatItem(item, chat);
  } else {
    item = buildChatItem(chat);
    if (!isSectionBuild && !madeChatContent(id)) addChatContentModule(chat);
    if (insertIntoModel) model.addItem(item, false);
  }
  if (setChatAsActive) setActiveItem(id);
  return item;
}

void Module::switchToOrCreateOneToOneChat(const QString& chatId, const QString& ensName) {
  if (m_view->chatsModel().getItemIdxById(chatId) >= 0) {
    setActiveItem(chatId);
    return;
  }
  const auto& chats = m_controller->services().chat;
  if (!chats) return;
  if (const auto chat = chats->createOneToOneChat("", ss(chatId), ss(ensName)))
    addOrUpdateChat(*chat, false, true, true, false);
}

// --- event handlers ---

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

void Module::onChatLeft(const std::string& chatId) {
  const QString id = qs(chatId);
  ChatsModel& model = m_view->chatsModel();
  const int row = model.getItemIdxById(id);
  if (row < 0) return;
  model.removeItem(row);
  if (m_view->activeItem().getId() == id) setActiveItem(QString());
  removeChatContentModule(id);
}

void Module::onChatMuted(const std::string& chatId, bool muted) {
  ChatsModel& model = m_view->chatsModel();
  const int row = model.getItemIdxById(qs(chatId));
  if (row < 0) return;
  ChatItem& item = *model.items()[std::size_t(row)];
  if (item.muted() == muted) return;
  const bool hiddenBefore = item.hidden();
  item.setMuted(muted);
  QList<int> roles{ChatsModel::Muted};
  if (item.hidden() != hiddenBefore) roles << ChatsModel::Hidden;
  model.itemChanged(row, roles);
}

void Module::onChatHistoryCleared(const std::string& chatId) {
  ChatsModel& model = m_view->chatsModel();
  const int row = model.getItemIdxById(qs(chatId));
  if (row < 0) return;
  ChatItem& item = *model.items()[std::size_t(row)];
  QList<int> roles;
  assign(item.lastMessageText, QString(), ChatsModel::LastMessageText, roles);
  model.itemChanged(row, roles);
}

void Module::onMessagesMarkedAsRead(const std::string& chatId, bool allMessagesMarked, std::int64_t messagesCount,
                                    std::int64_t messagesWithMentionsCount) {
  ChatsModel& model = m_view->chatsModel();
  const int row = model.getItemIdxById(qs(chatId));
  if (row < 0) return;
  ChatItem& item = *model.items()[std::size_t(row)];
  const std::int64_t lowered = item.type == std::int64_t(ChatType::OneToOne) ? messagesCount : messagesWithMentionsCount;
  const std::int64_t count = allMessagesMarked ? 0 : std::max<std::int64_t>(0, item.notificationsCount() - lowered);
  setBadge(model, row, allMessagesMarked ? false : item.hasUnreadMessages(), count);
}

void Module::onContactChanged(const std::string& contactId) {
  refreshContactRequests(true);
  const auto& chats = m_controller->services().chat;
  if (!chats || m_controller->isCommunitySection()) return;
  const ChatDto& chat = chats->getChatById(contactId, false);
  if (chat.id.empty()) return;
  if (const ChatItemPtr item = m_view->chatsModel().getItemById(qs(chat.id))) updateChatItem(item, chat);
}

void Module::refreshContactRequests(bool announceNew) {
  const auto& contacts = m_controller->services().contacts;
  if (!contacts || m_controller->isCommunitySection()) return;
  bridge::UserModel::Items items;
  std::vector<std::string> newNames;
  for (const auto& dto : contacts->getContactsByGroup(contacts::ContactsGroup::IncomingPendingRequests)) {
    const auto details = contacts->getContactDetails(dto.id);
    if (announceNew && !m_view->contactRequestsModel().hasUser(qs(dto.id))) newNames.push_back(details.defaultDisplayName);
    // A request row is the contact's user row with its presence; it carries no request state.
    auto item = bridge::contactToUserItem(
        details, onlineOf(contacts->getContactStatus(dto.id).statusType), 0);
    items.push_back(std::move(item));
  }
  // Rows of answered requests go; new requests join after the ones still open.
  bridge::UserModel& model = m_view->contactRequestsModel();
  QStringList gone;
  for (const auto& row : model.items())
    if (std::none_of(items.begin(), items.end(), [&](const auto& item) { return item->pubKey == row->pubKey; }))
      gone << row->pubKey;
  for (const QString& key : gone) model.removeItemById(key);
  model.addItems(items);
  // A request that has just come is told once; the requests found at the first build are not.
  for (const std::string& name : newNames)
    emit global::getGlobalEvents()->showNewContactRequestNotification("New Contact Request", qs(name + " added you as contact"),
                                                                       qs(m_controller->sectionId()));
}

void Module::onCommunityChannelEdited(const ChatDto& chat) {
  const QString id = qs(chat.id);
  ChatsModel& model = m_view->chatsModel();
  const int row = model.getItemIdxById(id);
  if (row < 0) return;
  model.updateDetails(id, qs(chat.name), qs(chat.description), qs(chat.emoji), qs(chat.color),
                      chat.hideIfPermissionsNotMet);
  model.updatePermissions(id, chat.canPost, chat.canView, chat.canPostReactions, chat.viewersCanPostReactions);
  // An edit may put the channel in another category.
  ChatItem& item = *model.items()[std::size_t(row)];
  const bool hiddenBefore = item.hidden();
  QList<int> roles;
  const auto [categoryId, position] = rowPlace(chat);
  if (takePlace(item, categoryId, position, roles)) {
    if (item.hidden() != hiddenBefore) roles << ChatsModel::Hidden;
    model.itemChanged(row, roles);
    model.placeChannel(id);
  }
  m_view->setAllChannelsAreHiddenBecauseNotPermitted(!model.items().empty() &&
                                                     model.firstChatIdNotHiddenByPermissions().isEmpty());
}

void Module::addCategoryItem(const records::messages::Category& category) {
  ChatItem::Fields f;
  f.id = qs(category.id);
  f.categoryId = f.id;
  f.name = qs(category.name);
  f.type = kCategoryType;
  f.memberRole = m_controller->getMySectionCommunity().memberRole;
  f.hasUnreadMessages = m_controller->chatsWithCategoryHaveUnreadMessages(m_controller->sectionId(), category.id);
  f.position = -1;
  f.categoryPosition = category.position;
  f.categoryOpened = !category.collapsed;
  f.canPost = f.canView = f.canPostReactions = f.viewersCanPostReactions = true;
  m_view->chatsModel().addItem(newChatItem(f), false);
}

void Module::onCommunityCategoryCreated(const records::messages::Category& category,
                                        const std::vector<ChatDto>& chats) {
  ChatsModel& model = m_view->chatsModel();
  const QString id = qs(category.id);
  if (model.getItemIdxById(id) >= 0) return;
  addCategoryItem(category);
  model.updateItemsWithCategory(chats, id, category.position);
}

void Module::onCommunityCategoryEdited(const records::messages::Category& category,
                                       const std::vector<ChatDto>& chats) {
  ChatsModel& model = m_view->chatsModel();
  const QString id = qs(category.id);
  const int row = model.getItemIdxById(id);
  if (row >= 0) {
    ChatItem& item = *model.items()[std::size_t(row)];
    QList<int> roles;
    assign(item.name, qs(category.name), ChatsModel::Name, roles);
    assign(item.categoryPosition, category.position, ChatsModel::CategoryPosition, roles);
    model.itemChanged(row, roles);
  }
  model.updateItemsWithCategory(chats, id, category.position);
}

void Module::onCommunityCategoryDeleted(const records::messages::Category& category,
                                        const std::vector<ChatDto>& chats) {
  ChatsModel& model = m_view->chatsModel();
  const QString id = qs(category.id);
  if (const int row = model.getItemIdxById(id); row >= 0) model.removeItem(row);
  for (std::size_t row = 0; row < model.items().size(); ++row) {
    ChatItem& item = *model.items()[row];
    if (item.categoryId != id) continue;
    QList<int> roles;
    for (const ChatDto& chat : chats)
      if (qs(chat.id) == item.id) {
        assign(item.position, chat.position, ChatsModel::Position, roles);
        break;
      }
    assign(item.categoryId, QString(), ChatsModel::CategoryId, roles);
    assign(item.categoryPosition, std::int64_t(-1), ChatsModel::CategoryPosition, roles);
    if (!item.categoryOpened()) {
      item.setCategoryOpened(true);
      roles << ChatsModel::CategoryOpened << ChatsModel::Hidden;
    }
    model.itemChanged(int(row), roles);
  }
}

void Module::onReorderCategory(const QString& categoryId, std::int64_t position) {
  ChatsModel& model = m_view->chatsModel();
  for (std::size_t row = 0; row < model.items().size(); ++row) {
    ChatItem& item = *model.items()[row];
    if (item.categoryId != categoryId) continue;
    QList<int> roles;
    assign(item.categoryPosition, position, ChatsModel::CategoryPosition, roles);
    model.itemChanged(int(row), roles);
  }
}

void Module::onCategoryNameChanged(const records::messages::Category& category) {
  ChatsModel& model = m_view->chatsModel();
  const int row = model.getItemIdxById(qs(category.id));
  if (row < 0) return;
  QList<int> roles;
  assign(model.items()[std::size_t(row)]->name, qs(category.name), ChatsModel::Name, roles);
  model.itemChanged(row, roles);
}

// --- AccessInterface ---

bool Module::isCommunity() const { return m_controller->isCommunitySection(); }

QString Module::getMySectionId() const { return qs(m_controller->sectionId()); }

void Module::setActiveItem(const QString& itemId) {
  if (itemId.isEmpty()) {
    m_controller->setActiveChat({});
    global::getLocalAccountSensitiveSettings()->removeSectionLastOpenChat(getMySectionId());
    m_view->activeItem().clear();
    return;
  }
  ChatsModel& model = m_view->chatsModel();
  const ChatItemPtr item = model.getItemById(itemId);
  if (!item) {
    kLog.error("chat-view unexisting item id: ", {{"itemId", ss(itemId)}});
    return;
  }
  // A category row heads chats; it is never the open chat.
  if (item->isCategory()) {
    kLog.warn("a category cannot be the active item", {{"itemId", ss(itemId)}});
    return;
  }
  chatContentModule(itemId);
  if (ChatContentEntry* entry = chatContentEntry(itemId); entry && !entry->module->isLoaded()) {
    entry->loadBegun = true;
    entry->module->load(chatItemFacts(*item));
  }
  m_view->updateActiveItem(item);
  model.setActiveItem(itemId);
  m_controller->setActiveChat(ss(itemId));
  for (const auto& [id, entry] : m_chatContents) {
    if (entry.chatId == itemId) entry.module->onMadeActive();
    else entry.module->onMadeInactive();
  }
  global::getLocalAccountSensitiveSettings()->setSectionLastOpenChat(getMySectionId(), itemId);
  if (const auto& messages = m_controller->services().messages)
    forward("asyncLoadInitialMessagesForChat", [&] { messages->asyncLoadInitialMessagesForChat(ss(itemId)); });
}

void Module::switchToChannel(const QString& channelName) {
  if (!m_controller->isCommunitySection()) return;
  for (const ChatDto& chat : m_controller->getAllChats(m_controller->sectionId()))
    if (qs(chat.name) == channelName) {
      setActiveItem(qs(chat.id));
      return;
    }
}

QVariant Module::getChatContentModule(const QString& chatId) {
  chat_content::Module* content = chatContentModule(chatId);
  if (!content) {
    kLog.error("getChatContentModule: unexisting chat key",
               {{"chatId", ss(chatId)}, {"methodName", "getChatContentModule"}});
    return {};
  }
  return content->getModuleAsVariant();
}

void Module::createOneToOneChat(const QString& chatId, const QString& ensName) {
  if (m_controller->isCommunitySection()) {
    if (const auto& chats = m_controller->services().chat) chats->switchToOrCreateOneToOneChat(ss(chatId), ss(ensName));
    return;
  }
  switchToOrCreateOneToOneChat(chatId, ensName);
}

void Module::leaveChat(const QString& chatId) {
  if (const auto& chats = m_controller->services().chat) chats->leaveChat(ss(chatId));
}

void Module::muteChat(const QString& chatId, qlonglong interval) {
  if (const auto& chats = m_controller->services().chat) chats->muteChat(ss(chatId), interval);
}

void Module::unmuteChat(const QString& chatId) {
  if (const auto& chats = m_controller->services().chat) chats->unmuteChat(ss(chatId));
}

void Module::markAllMessagesRead(const QString& chatId) {
  if (const auto& messages = m_controller->services().messages) messages->markAllMessagesRead(ss(chatId));
}

void Module::clearChatHistory(const QString& chatId) {
  if (const auto& chats = m_controller->services().chat) chats->clearChatHistory(ss(chatId));
}

void Module::acceptContactRequest(const QString& publicKey, const QString& contactRequestId) {
  if (const auto& contacts = m_controller->services().contacts)
    contacts->acceptContactRequest(ss(publicKey), ss(contactRequestId));
}

void Module::dismissContactRequest(const QString& publicKey, const QString& contactRequestId) {
  if (const auto& contacts = m_controller->services().contacts)
    contacts->dismissContactRequest(ss(publicKey), ss(contactRequestId));
}

void Module::blockContact(const QString& publicKey) {
  if (const auto& contacts = m_controller->services().contacts)
    forward("blockContact", [&] { contacts->blockContact(ss(publicKey)); });
}

void Module::removeCommunityChat(const QString& chatId) {
  if (!chatContentModule(chatId)) return;
  if (const auto& community = m_controller->services().community)
    community->deleteCommunityChat(m_controller->sectionId(), ss(chatId));
}

std::string Module::sectionCommunityId() const {
  return m_controller->isCommunitySection() ? m_controller->sectionId() : std::string();
}

void Module::addGroupMembers(const QString& chatId, const QString& pubKeys) {
  const auto keys = keyList("addGroupMembers", pubKeys);
  if (const auto& chats = m_controller->services().chat; chats && keys)
    chats->addGroupMembers(sectionCommunityId(), ss(chatId), *keys);
}

void Module::removeMemberFromGroupChat(const QString& communityId, const QString& chatId, const QString& pubKey) {
  if (const auto& chats = m_controller->services().chat)
    chats->removeMemberFromGroupChat(ss(communityId), ss(chatId), ss(pubKey));
}

void Module::removeMembersFromGroupChat(const QString& communityId, const QString& chatId, const QString& pubKeys) {
  const auto keys = keyList("removeMembersFromGroupChat", pubKeys);
  if (const auto& chats = m_controller->services().chat; chats && keys)
    chats->removeMembersFromGroupChat(ss(communityId), ss(chatId), *keys);
}

void Module::renameGroupChat(const QString& chatId, const QString& newName) {
  if (const auto& chats = m_controller->services().chat)
    chats->renameGroupChat(sectionCommunityId(), ss(chatId), ss(newName));
}

void Module::updateGroupChatDetails(const QString& chatId, const QString& newGroupName, const QString& newGroupColor,
                                    const QString& newGroupImage) {
  if (const auto& chats = m_controller->services().chat)
    chats->updateGroupChatDetails(sectionCommunityId(), ss(chatId), ss(newGroupName), ss(newGroupColor),
                                  ss(newGroupImage));
}

void Module::makeAdmin(const QString& communityId, const QString& chatId, const QString& pubKey) {
  if (const auto& chats = m_controller->services().chat) chats->makeAdmin(ss(communityId), ss(chatId), ss(pubKey));
}

void Module::createGroupChat(const QString& communityId, const QString& groupName, const QString& pubKeys) {
  const auto keys = keyList("createGroupChat", pubKeys);
  const auto& chats = m_controller->services().chat;
  if (!chats || !keys) return;
  if (const auto chat = chats->createGroupChat(ss(communityId), ss(groupName), *keys))
    addOrUpdateChat(*chat, false, true, true, false);
}

community::Service* Module::communityOfSection() const {
  return m_controller->isCommunitySection() ? m_controller->services().community.get() : nullptr;
}

void Module::muteCategory(const QString& categoryId, qlonglong interval) {
  if (auto* community = communityOfSection()) community->muteCategory(sectionCommunityId(), ss(categoryId), interval);
}

void Module::unmuteCategory(const QString& categoryId) {
  if (auto* community = communityOfSection()) community->unmuteCategory(sectionCommunityId(), ss(categoryId));
}

void Module::acceptRequestToJoinCommunity(const QString& requestId, const QString& communityId) {
  if (auto* community = communityOfSection()) community->asyncAcceptRequestToJoinCommunity(ss(communityId), ss(requestId));
}

void Module::declineRequestToJoinCommunity(const QString& requestId, const QString& communityId) {
  if (auto* community = communityOfSection())
    community->asyncDeclineRequestToJoinCommunity(ss(communityId), ss(requestId));
}

void Module::createCommunityChannel(const QString& name, const QString& description, const QString& emoji,
                                    const QString& color, const QString& categoryId, bool viewersCanPostReactions,
                                    bool hideIfPermissionsNotMet) {
  if (auto* community = communityOfSection())
    community->createCommunityChannel(sectionCommunityId(), ss(name), ss(description), ss(emoji), ss(color),
                                      ss(categoryId), viewersCanPostReactions, hideIfPermissionsNotMet);
}

void Module::editCommunityChannel(const QString& channelId, const QString& name, const QString& description,
                                  const QString& emoji, const QString& color, const QString& categoryId,
                                  qlonglong position, bool viewersCanPostReactions, bool hideIfPermissionsNotMet) {
  if (auto* community = communityOfSection())
    community->editCommunityChannel(sectionCommunityId(), ss(channelId), ss(name), ss(description), ss(emoji),
                                    ss(color), ss(categoryId), position, viewersCanPostReactions,
                                    hideIfPermissionsNotMet);
}

void Module::leaveCommunity() {
  if (auto* community = communityOfSection()) community->leaveCommunity(sectionCommunityId());
}

void Module::removeUserFromCommunity(const QString& pubKey) {
  if (auto* community = communityOfSection()) community->asyncRemoveUserFromCommunity(sectionCommunityId(), ss(pubKey));
}

void Module::banUserFromCommunity(const QString& pubKey, bool deleteAllMessages) {
  if (auto* community = communityOfSection())
    community->asyncBanUserFromCommunity(sectionCommunityId(), ss(pubKey), deleteAllMessages);
}

void Module::editCommunity(const QString& name, const QString& description, const QString& introMessage,
                           const QString& outroMessage, qlonglong access, const QString& color, const QString& tags,
                           const QString& logoJsonData, const QString& bannerJsonData,
                           bool historyArchiveSupportEnabled, bool pinMessageAllMembersEnabled) {
  if (auto* community = communityOfSection())
    community->editCommunity(sectionCommunityId(), ss(name), ss(description), ss(introMessage), ss(outroMessage),
                             access, ss(color), ss(tags), ss(logoJsonData), ss(bannerJsonData),
                             historyArchiveSupportEnabled, pinMessageAllMembersEnabled);
}

void Module::unbanUserFromCommunity(const QString& pubKey) {
  if (auto* community = communityOfSection()) community->asyncUnbanUserFromCommunity(sectionCommunityId(), ss(pubKey));
}

// The key is a secret: it goes to the view and nowhere else.
QString Module::exportCommunity() {
  auto* community = communityOfSection();
  return community ? qs(community->exportCommunity(sectionCommunityId())) : QString();
}

void Module::setCommunityMuted(qlonglong mutedType) {
  if (auto* community = communityOfSection()) community->setCommunityMuted(sectionCommunityId(), mutedType);
}

QString Module::shareCommunityToUsers(const QString& pubKeysJson, const QString& inviteMessage) {
  auto* community = communityOfSection();
  if (!community) return {};
  const auto keys = keyList("shareCommunityToUsers", pubKeysJson);
  if (!keys) return QStringLiteral("Error sharing community: the chat keys do not read");
  return qs(community->shareCommunityToUsers(sectionCommunityId(), ss(pubKeysJson), ss(inviteMessage)));
}

void Module::createCommunityCategory(const QString& name, const QString& channels) {
  const auto ids = keyList("createCommunityCategory", channels);
  if (auto* community = communityOfSection(); community && ids)
    community->createCommunityCategory(sectionCommunityId(), ss(name), *ids);
}

void Module::editCommunityCategory(const QString& categoryId, const QString& name, const QString& channels) {
  const auto ids = keyList("editCommunityCategory", channels);
  if (auto* community = communityOfSection(); community && ids)
    community->editCommunityCategory(sectionCommunityId(), ss(categoryId), ss(name), *ids);
}

void Module::deleteCommunityCategory(const QString& categoryId) {
  if (auto* community = communityOfSection()) community->deleteCommunityCategory(sectionCommunityId(), ss(categoryId));
}

// The channels a category dialog offers: first those no category holds, by position,
// then the edited category's own; a row with a category id is one of the latter.
void Module::prepareEditCategoryModel(const QString& categoryId) {
  ChatsModel& model = m_view->editCategoryChannelsModel();
  while (model.getCount() > 0) model.removeItem(int(model.getCount()) - 1);
  const auto& services = m_controller->services();
  if (!m_controller->isCommunitySection() || !services.community || !services.chat) return;
  const auto add = [&](const std::string& inCategory, bool appendToEnd) {
    for (const ChatDto& channel : services.community->getChatsInCategory(m_controller->sectionId(), inCategory)) {
      const ChatDto& chat = services.chat->getChatById(channel.id);
      ChatItem::Fields f = chatNaming(chat);
      f.lastMessageTimestamp = -1;
      f.muted = chat.muted;
      f.position = chat.position;
      f.categoryId = qs(inCategory);
      f.categoryPosition = -1;
      f.categoryOpened = true;
      f.canPost = f.canView = f.canPostReactions = f.viewersCanPostReactions = true;
      model.addItem(newChatItem(f), appendToEnd);
    }
  };
  add(std::string(), false);
  if (!categoryId.isEmpty()) add(ss(categoryId), true);
}

void Module::reorderCommunityCategories(const QString& categoryId, qlonglong categoryPosition) {
  if (auto* community = communityOfSection())
    community->reorderCommunityCategories(sectionCommunityId(), ss(categoryId), categoryPosition);
}

void Module::toggleCollapsedCommunityCategoryAsync(const QString& categoryId, bool collapsed) {
  if (auto* community = communityOfSection())
    community->toggleCollapsedCommunityCategoryAsync(sectionCommunityId(), ss(categoryId), collapsed);
}
// The backend counts positions from one, the list from zero.
void Module::reorderCommunityChat(const QString& categoryId, const QString& chatId, qlonglong position) {
  community::Service* service = communityOfSection();
  if (!service) return;
  if (position == std::numeric_limits<qlonglong>::max()) {
    kLog.error("channel position out of range", {{"chatId", ss(chatId)}, {"methodName", "reorderCommunityChat"}});
    return;
  }
  service->reorderCommunityChat(m_controller->sectionId(), ss(categoryId), ss(chatId), position + 1);
}
void Module::createOrEditCommunityTokenPermission(const QString& permissionId, qlonglong permissionType,
                                                  const QString& tokenCriteriaJson, const QString& channelIds,
                                                  bool isPrivate) {
  const auto fail = [&] {
    if (permissionId.isEmpty())
      onCommunityTokenPermissionCreationFailed(m_controller->sectionId());
    else
      onCommunityTokenPermissionUpdateFailed(m_controller->sectionId());
  };
  community::Service* service = communityOfSection();
  if (!service) {
    kLog.error("token permissions belong to a community", {{"methodName", "createOrEditCommunityTokenPermission"}});
    return fail();
  }
  records::communities::CommunityTokenPermissionDto permission;
  permission.id = ss(permissionId);
  permission.isPrivate = isPrivate;
  // A criteria list or type the view should never send ends the save with its failure
  // texts, so the spinner never stays.
  if (permissionType < 0 || permissionType > 6) {
    kLog.error("invalid token permission type", {{"type", std::to_string(permissionType)}});
    return fail();
  }
  permission.type = static_cast<records::communities::TokenPermissionType>(permissionType);
  if (permissionType == 3 || permissionType == 4)
    for (const QString& id : channelIds.split(',')) permission.chatIds.push_back(ss(id));
  const nlohmann::ordered_json criteria = nlohmann::ordered_json::parse(ss(tokenCriteriaJson), nullptr, false);
  if (!criteria.is_array()) {
    kLog.error("token criteria are not readable", {{"methodName", "createOrEditCommunityTokenPermission"}});
    return fail();
  }
  for (const auto& element : criteria) {
    if (!element.is_object()) {
      kLog.error("token criteria are not readable", {{"methodName", "createOrEditCommunityTokenPermission"}});
      return fail();
    }
    const std::string key = element.contains("key") && element["key"].is_string() ? element["key"].get<std::string>()
                                                                                    : std::string();
    records::wallet::TokenCriteriaDto item = records::communities::toTokenCriteriaDto(element);
    // The backend's records name an ENS criterion by its key; the view's criterion keeps
    // its pattern in "ens_pattern", which is what is saved.
    if (item.type == records::wallet::TokenType::ENS)
      item.ensPattern = element.contains("ens_pattern") && element["ens_pattern"].is_string()
                            ? element["ens_pattern"].get<std::string>()
                            : std::string();
    std::map<std::int64_t, std::string> addresses;
    if (item.type != records::wallet::TokenType::ENS) {
      // Without token tables here, an address key stands for its own contract; a group
      // key has no token.
      const bool known = isAddressTokenKey(key) && records::communities::isContractIdText(key);
      if (!known) {
        kLog.error("unexisting key: ", {{"key", key}, {"methodName", "createOrEditCommunityTokenPermission"}});
        return fail();
      }
      const auto dash = key.find('-');
      std::int64_t chainId = 0;
      if (std::from_chars(key.data(), key.data() + dash, chainId).ec != std::errc()) {
        kLog.error("unexisting key: ", {{"key", key}, {"methodName", "createOrEditCommunityTokenPermission"}});
        return fail();
      }
      addresses[chainId] = key.substr(dash + 1);
      // The contract alone stands for the token: it names no symbol, name or decimals.
      item.symbol.clear();
      item.name.clear();
      item.decimals = 0;
    }
    item.amountInWei = element.contains("amount") && element["amount"].is_string()
                           ? element["amount"].get<std::string>()
                           : std::string();
    item.contractAddresses = std::move(addresses);
    permission.tokenCriteria.push_back(std::move(item));
  }
  service->createOrEditCommunityTokenPermission(m_controller->sectionId(), permission);
}
void Module::deleteCommunityTokenPermission(const QString& permissionId) {
  if (community::Service* service = communityOfSection())
    service->deleteCommunityTokenPermission(m_controller->sectionId(), ss(permissionId));
}
// Unreadable intervals are logged by the service and nothing is asked.
void Module::collectCommunityMetricsMessagesTimestamps(const QString& intervals) {
  if (community::Service* service = communityOfSection())
    service->collectCommunityMetricsMessagesTimestamps(m_controller->sectionId(), ss(intervals));
}
void Module::collectCommunityMetricsMessagesCount(const QString& intervals) {
  if (community::Service* service = communityOfSection())
    service->collectCommunityMetricsMessagesCount(m_controller->sectionId(), ss(intervals));
}
// The list shows one member at a time: the last member's rows go before the new ones come.
void Module::loadCommunityMemberMessages(const QString& communityId, const QString& memberPubKey) {
  m_view->memberMessagesModel().clear();
  if (const auto& messages = m_controller->services().messages)
    messages->asyncLoadCommunityMemberAllMessages(ss(communityId), ss(memberPubKey));
}
void Module::deleteCommunityMemberMessages(const QString& memberPubKey, const QString& messageId,
                                           const QString& chatId) {
  if (community::Service* service = communityOfSection())
    service->deleteCommunityMemberMessages(m_controller->sectionId(), ss(memberPubKey), ss(messageId), ss(chatId));
}

bool Module::openCommunityChatAndScrollToMessage(const QString& chatId, const QString&) {
  if (!chatContentModule(chatId)) return false;
  setActiveItem(chatId);
  return true;
}

// The community's whole member list: module_community_views.cpp.

void Module::markAllReadInCommunity() {
  if (community::Service* service = communityOfSection()) service->markAllReadInCommunity(m_controller->sectionId());
}


// --- message, badge, channel and permission events ---

namespace {

// A "mention" child of a top-level element whose literal holds `token`.
bool mentions(const std::vector<records::messages::ParsedText>& parsedText, const std::string& token) {
  for (const auto& element : parsedText)
    for (const auto& child : element.children)
      if (child.type == "mention" && child.literal.find(token) != std::string::npos) return true;
  return false;
}

bool silentSystemMessage(ContentType type) {
  return type == ContentType::SystemMessageGroup || type == ContentType::SystemMessagePinnedMessage ||
         type == ContentType::SystemMessageMutualEventSent || type == ContentType::SystemMessageMutualEventAccepted ||
         type == ContentType::SystemMessageMutualEventRemoved;
}

constexpr qlonglong kNewMessage = 8;
constexpr qlonglong kNewMessageWithPersonalMention = 9;
constexpr qlonglong kNewMessageWithGlobalMention = 10;
// The literal that stands for a mention of everyone.
constexpr const char* kEveryoneMention = "@0x00001";

// The metrics as the overview chart reads them: ", " between members, ": " after keys.
std::string metricsText(const records::communities::CommunityMetricsDto& metrics) {
  std::string text = "{\"communityId\": " + nlohmann::json(metrics.communityId).dump() +
                     ", \"metricsType\": " + records::communities::communityMetricsTypeToJson(metrics.type).dump() +
                     ", \"intervals\": [";
  for (std::size_t i = 0; i < metrics.intervals.size(); ++i) {
    const auto& interval = metrics.intervals[i];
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

void Module::onActiveSectionChange(const QString& sectionId) { m_mainActiveSectionId = sectionId; }

void Module::setSectionBadgeListener(std::function<void(const QString&, bool, std::int64_t)> listener) {
  m_sectionBadgeListener = std::move(listener);
}

void Module::updateLastMessage(const std::string& chatId, std::int64_t timestamp,
                               const records::messages::MessageDto& message) {
  ChatsModel& model = m_view->chatsModel();
  const int row = model.getItemIdxById(qs(chatId));
  if (row < 0) return;
  ChatItem& item = *model.items()[std::size_t(row)];
  QList<int> roles;
  assign(item.lastMessageTimestamp, timestamp, ChatsModel::LastMessageTimestamp, roles);
  assign(item.lastMessageText, lastMessagePreview(*m_controller, message), ChatsModel::LastMessageText, roles);
  model.itemChanged(row, roles);
}



void Module::onNewMessagesReceived(const std::string& sectionId, const std::string& chatId, ChatType chatType,
                                   std::int64_t lastMessageTimestamp, const records::messages::MessageDto& message) {
  updateLastMessage(chatId, lastMessageTimestamp, message);
  const std::string self = ss(global::getUserProfile()->getPubKey());
  if (message.from == self) return;
  const auto& services = m_controller->services();
  ChatDto chat;
  if (services.chat) chat = services.chat->getChatById(chatId, false);
  if (chat.muted) return;
  const records::communities::CommunityDto community = m_controller->getMySectionCommunity();
  if (community.muted) return;
  // The chat service keeps no category of a channel; the community's record has it.
  if (chat.categoryId.empty())
    for (const ChatDto& channel : community.chats)
      if (channel.id == chatId) chat.categoryId = channel.categoryId;
  if (!chat.categoryId.empty()) m_view->chatsModel().setHasUnreadMessages(qs(chat.categoryId), true);

  qlonglong type = kNewMessage;
  if (!self.empty() && mentions(message.parsedText, self))
    type = kNewMessageWithPersonalMention;
  else if (mentions(message.parsedText, kEveryoneMention))
    type = kNewMessageWithGlobalMention;
  else if (silentSystemMessage(message.contentType))
    return;

  std::string sender = message.contentType == ContentType::BridgeMessage
                           ? message.bridgeMessage.userName
                           : m_controller->getContactDetails(message.from).defaultDisplayName;
  const std::string body = services.messages ? services.messages->getMessagePlainTextPreview(message, community.chats)
                                             : std::string();
  if (chat.chatType == ChatType::CommunityChat) {
    if (!chat.categoryId.empty())
      sender += " (#" + chat.name + ", " +
                m_controller->getCommunityCategoryDetails(chat.communityId, chat.categoryId).name + ")";
    else
      sender += " (#" + chat.name + ")";
  } else if (chat.chatType == ChatType::PrivateGroupChat) {
    sender += " (" + chat.name + ")";
  }
  const bool sectionActive = sectionId == m_controller->sectionId() && qs(sectionId) == m_mainActiveSectionId;
  const bool chatActive = chatId == m_controller->activeChatId();
  emit global::getGlobalEvents()->showMessageNotification(
      qs(sender), qs(body), qs(sectionId), m_controller->isCommunitySection(), sectionActive, qs(chatId), chatActive,
      qs(message.id), type, chatType == ChatType::OneToOne, chatType == ChatType::PrivateGroupChat);
}

void Module::onMarkAllMessagesRead(const ChatDto& chat) { updateChatBadge(chat.id, false, 0); }

void Module::onMarkMessageAsUnread(const ChatDto& chat) { updateChatBadge(chat.id, true, chat.unviewedMentionsCount); }

void Module::updateChatBadge(const std::string& chatId, bool hasUnreadMessages, std::int64_t notificationsCount) {
  if (m_view->getChatsLoaded()) {
    ChatsModel& model = m_view->chatsModel();
    const int row = model.getItemIdxById(qs(chatId));
    if (row >= 0) setBadge(model, row, hasUnreadMessages, notificationsCount);
    // The open chat's header shows the same counters as its row.
    if (chat_content::Module* content = madeChatContent(qs(chatId)))
      content->onNotificationsUpdated(hasUnreadMessages, notificationsCount);
    if (m_controller->isCommunitySection()) {
      const records::communities::CommunityDto community = m_controller->getMySectionCommunity();
      for (const ChatDto& chat : community.chats)
        if (chat.id == chatId && !chat.categoryId.empty())
          model.setHasUnreadMessages(qs(chat.categoryId), m_controller->chatsWithCategoryHaveUnreadMessages(
                                                                chat.communityId, chat.categoryId));
    }
  }
  updateSectionBadge();
}

void Module::onSectionMutedChanged() {
  updateSectionBadge();
  emit m_view->communityStandingChanged();
}

void Module::updateSectionBadge() {
  const auto& chats = m_controller->services().chat;
  if (!chats) return;
  const bool community = m_controller->isCommunitySection();
  const bool sectionMuted = community && m_controller->getMySectionCommunity().muted;
  // The chat service keeps the sums with its table: one message costs the same with
  // one chat as with thousands.
  const auto [unread, mentionsCount] =
      chats->getSectionUnviewedCounts(community ? m_controller->sectionId() : std::string(), sectionMuted);
  if (m_sectionBadgeListener) m_sectionBadgeListener(getMySectionId(), unread > 0, mentionsCount);
}

void Module::onCategoryMuted(const std::string& categoryId, bool muted) {
  m_view->chatsModel().setMutedForCategory(qs(categoryId), muted);
}

void Module::onReorderChats(const std::vector<ChatDto>& chats) { m_view->chatsModel().reorderItems(chats); }

void Module::setCommunityMetrics(const std::string& communityId) {
  records::communities::CommunityMetricsDto metrics;
  if (const community::Service* service = communityOfSection()) metrics = service->getCommunityMetrics(communityId);
  m_view->setCommunityMetrics(qs(metricsText(metrics)));
}

void Module::onCommunityTokenPermissionCreationOrUpdateSucceeded() {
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

void Module::onCommunityTokenPermissionDeletionFailed(const std::string& communityId) {
  emit global::getGlobalEvents()->showCommunityTokenPermissionDeletionFailedNotification(
      qs(communityId), "Failed to delete community permission", "Something went wrong");
}

void Module::onChatRenamed(const std::string& chatId, const std::string& newName) {
  ChatsModel& model = m_view->chatsModel();
  const int row = model.getItemIdxById(qs(chatId));
  if (row < 0) return;
  QList<int> roles;
  assign(model.items()[std::size_t(row)]->name, qs(newName), ChatsModel::Name, roles);
  model.itemChanged(row, roles);
}

void Module::contactsStatusUpdated(const std::vector<std::pair<std::string, std::int64_t>>& statusUpdates) {
  ChatsModel& model = m_view->chatsModel();
  for (const auto& [publicKey, statusType] : statusUpdates) {
    const int row = model.getItemIdxById(qs(publicKey));
    if (row < 0) continue;
    QList<int> roles;
    assign(model.items()[std::size_t(row)]->onlineStatus, onlineOf(statusType),
           ChatsModel::OnlineStatusRole, roles);
    model.itemChanged(row, roles);
  }
}

void Module::setLoadingHistoryMessagesInProgress(bool value) { m_view->setLoadingHistoryMessagesInProgress(value); }

void Module::onContactAdded(const std::string& publicKey) {
  m_view->contactRequestsModel().removeItemById(qs(publicKey));
  const auto& contacts = m_controller->services().contacts;
  if (!contacts || m_controller->isCommunitySection()) return;
  const auto dto = contacts->getContactDetails(publicKey).dto;
  if (dto.hasAddedUs && dto.added && !dto.removed && !dto.blocked)
    switchToOrCreateOneToOneChat(qs(publicKey), QString());
}

void Module::onContactBlocked(const std::string& publicKey) {
  m_view->contactRequestsModel().removeItemById(qs(publicKey));
  m_view->chatsModel().setBlocked(qs(publicKey), true);
  onChatLeft(publicKey);
  updateSectionBadge();
}

void Module::onContactUnblocked(const std::string& publicKey) {
  m_view->chatsModel().setBlocked(qs(publicKey), false);
  onContactChanged(publicKey);
}


// --- token permissions ---

namespace {

using records::communities::CommunityDto;
using records::communities::CommunityTokenPermissionDto;

// The community's channels a permission names, in the permission's order; unknown ids skipped.
std::vector<ChatDto> chatsByIds(const CommunityDto& community, const std::vector<std::string>& ids) {
  std::vector<ChatDto> chats;
  for (const std::string& id : ids)
    for (const ChatDto& chat : community.chats)
      if (chat.id == id) chats.push_back(chat);
  return chats;
}

bridge::TokenPermissionItem permissionItem(const CommunityTokenPermissionDto& permission,
                                           const std::vector<ChatDto>& chats) {
  bridge::TokenPermissionInput input;
  input.id = permission.id;
  input.type = permission.type;
  input.tokenCriteria = permission.tokenCriteria;
  input.chatIds = permission.chatIds;
  input.isPrivate = permission.isPrivate;
  input.state = permission.state;
  return bridge::buildTokenPermissionItem(input, chats);
}

// Told only for a settled permission the user may see, in a community the user is in.
bool notifiable(const CommunityDto& community, const CommunityTokenPermissionDto& permission) {
  return permission.state == 0 && community.isMember && (community.isControlNode || !permission.isPrivate);
}

}  // namespace

void Module::rebuildTokenPermissionsModel() {
  const CommunityDto community = m_controller->getMySectionCommunity();
  std::vector<bridge::TokenPermissionItem> items;
  for (const auto& [id, permission] : community.tokenPermissions)
    items.push_back(permissionItem(permission, chatsByIds(community, permission.chatIds)));
  m_view->tokenPermissionsModel().setItems(items);
  updateRequiresTokenPermissionToJoin();
}

void Module::updateRequiresTokenPermissionToJoin() {
  bool needed = false;
  for (const auto& [id, permission] : m_controller->getMySectionCommunity().tokenPermissions)
    needed = needed || permission.type == 1 || permission.type == 2 || permission.type == 5;
  m_view->setRequiresTokenPermissionToJoin(needed);
}

bool Module::updateTokenPermissionModel(
    const std::map<std::string, records::communities::CheckPermissionsResult>& permissions) {
  bridge::TokenPermissionsModel& model = m_view->tokenPermissionsModel();
  bool replaced = false;
  for (const auto& [permissionId, result] : permissions) {
    const std::string& id = permissionId;  // a binding a lambda may capture
    const CommunityDto community = m_controller->getMySectionCommunity();
    if (std::none_of(community.tokenPermissions.begin(), community.tokenPermissions.end(),
                     [&](const auto& entry) { return entry.first == id; }))
      continue;
    const int row = model.findIndexById(qs(id));
    if (row < 0) continue;
    const bridge::TokenPermissionItem& item = model.items()[std::size_t(row)];
    std::vector<bridge::TokenCriteriaItem> criteria = item.holdingsListModel->getItems();
    bool changed = false;
    bool allMet = true;
    for (std::size_t j = 0; j < criteria.size(); ++j) {
      // A criterion the check left out is not met.
      const bool met = j < result.criteria.size() && result.criteria[j];
      changed = changed || criteria[j].available != met;
      criteria[j].available = met;
      allMet = allMet && met;
    }
    if (!changed) continue;
    model.updateItem(item.id, bridge::initTokenPermissionItem(item.id, item.permissionType, criteria,
                                                              item.channelsListModel->getItems(), item.isPrivate,
                                                              allMet, item.permissionState));
    replaced = true;
  }
  return replaced;
}

void Module::onCommunityTokenPermissionCreated(const CommunityTokenPermissionDto& permission) {
  const CommunityDto community = m_controller->getMySectionCommunity();
  const std::vector<ChatDto> chats = chatsByIds(community, permission.chatIds);
  const bridge::TokenPermissionItem item = permissionItem(permission, chats);
  if (m_controller->isCommunitySection())
    for (const ChatDto& chat : chats) m_view->chatsModel().setRequiresPermissions(qs(chat.id), chat.tokenGated);
  m_view->tokenPermissionsModel().addItem(item);
  updateRequiresTokenPermissionToJoin();
  if (notifiable(community, permission))
    emit global::getGlobalEvents()->showCommunityTokenPermissionCreatedNotification(
        qs(community.id), "Community permission created", "A token permission has been added");
}

void Module::onCommunityTokenPermissionUpdated(const std::string& communityId,
                                               const CommunityTokenPermissionDto& permission) {
  const CommunityDto community = m_controller->getMySectionCommunity();
  m_view->tokenPermissionsModel().updateItem(qs(permission.id),
                                             permissionItem(permission, chatsByIds(community, permission.chatIds)));
  updateRequiresTokenPermissionToJoin();
  if (notifiable(community, permission))
    emit global::getGlobalEvents()->showCommunityTokenPermissionUpdatedNotification(
        qs(communityId), "Community permission updated", "A token permission has been updated");
}

void Module::onCommunityTokenPermissionDeleted(const CommunityTokenPermissionDto& permission) {
  m_view->tokenPermissionsModel().removeItemWithId(qs(permission.id));
  updateRequiresTokenPermissionToJoin();
  const CommunityDto community = m_controller->getMySectionCommunity();
  for (const ChatDto& chat : chatsByIds(community, permission.chatIds))
    m_view->chatsModel().setRequiresPermissions(qs(chat.id), chat.tokenGated);
  if (notifiable(community, permission))
    emit global::getGlobalEvents()->showCommunityTokenPermissionCreatedNotification(
        qs(community.id), "Community permission deleted", "A token permission has been removed");
}

void Module::onCommunityCheckPermissionsToJoinResponse(
    const records::communities::CheckPermissionsToJoinResponseDto& response) {
  m_view->setAllTokenRequirementsMet(response.satisfied);
  updateTokenPermissionModel(response.permissions);
  bool anyType2 = false;
  bool anyMet = false;
  for (const auto& item : m_view->tokenPermissionsModel().items()) {
    const bool counted = item.permissionType == 2 || item.permissionType == 1 || item.permissionType == 5;
    anyType2 = anyType2 || item.permissionType == 2;
    anyMet = anyMet || (counted && item.tokenCriteriaMet);
  }
  m_view->setAllTokenRequirementsMet(!anyType2 || anyMet);
  m_view->setRequiresTokenPermissionToJoin(anyType2);
  setPermissionsToJoinCheckOngoing(false);
}

void Module::onCommunityCheckChannelPermissionsResponse(
    const std::string& chatId, const records::communities::CheckChannelPermissionsResponse& response) {
  const bool viewOnly = updateTokenPermissionModel(response.viewOnlyPermissions.permissions);
  const bool viewAndPost = updateTokenPermissionModel(response.viewAndPostPermissions.permissions);
  if (!viewOnly && !viewAndPost) return;
  for (const ChatDto& chat : m_controller->getMySectionCommunity().chats)
    if (chat.id == chatId) {
      m_view->chatsModel().setRequiresPermissions(qs(chat.id), chat.tokenGated);
      m_view->chatsModel().setLocked(qs(chat.id), chat.tokenGated && !chat.canPost);
    }
}

void Module::setPermissionsToJoinCheckOngoing(bool value) { m_view->setPermissionsCheckOngoing(value); }


// --- membership ---

void Module::onWaitingOnNewCommunityOwnerToConfirmRequestToRejoin() {
  m_view->setWaitingOnNewCommunityOwnerToConfirmRequestToRejoin(true);
}

void Module::onKickedFromCommunity() {
  m_view->setAmIMember(false);
  community::Service* service = communityOfSection();
  m_view->setWaitingOnNewCommunityOwnerToConfirmRequestToRejoin(
      service && service->waitingOnNewCommunityOwnerToConfirmRequestToRejoin(getMySectionId()));
}

void Module::onJoinedCommunity() {
  rebuildTokenPermissionsModel();
  m_view->setAmIMember(true);
  m_view->setWaitingOnNewCommunityOwnerToConfirmRequestToRejoin(false);
  m_view->setRequestToJoinState(0);
}

void Module::onAcceptRequestToJoinFailedNoPermission(const std::string&, const std::string& pubKey,
                                                     const std::string& requestId) {
  const records::communities::CommunityDto community = m_controller->getMySectionCommunity();
  const auto contact = m_controller->getContactDetails(pubKey);
  emit m_view->openNoPermissionsToJoinPopup(qs(community.name), qs(contact.dto.displayName), qs(community.id),
                                            qs(requestId));
}

void Module::communityMemberReevaluationStatusUpdated(std::int64_t status) {
  m_view->setCommunityMemberReevaluationStatus(status);
}

void Module::updateRequestToJoinState(std::int64_t state) { m_view->setRequestToJoinState(state); }

void Module::onCommunityMemberMessagesLoaded(const std::vector<records::messages::MessageDto>& messages) {
  const Services& services = m_controller->services();
  chat_content::MessageItems items(std::make_shared<chat_content::LiveContentServices>(
                                       services.chat, services.contacts, services.messages, services.community,
                                       nullptr),
                                   m_controller->sectionId(), std::string());
  std::vector<chat_content::MessageItems::Item> rows;
  for (const auto& message : messages) rows.push_back(items.buildItem(message, false));
  if (!rows.empty()) m_view->memberMessagesModel().insertItems(rows);
}

void Module::onCommunityMemberMessagesDeleted(const std::vector<std::string>& messageIds) {
  bridge::MessagesModel& model = m_view->memberMessagesModel();
  if (model.getCount() == 0) return;
  for (const std::string& id : messageIds) model.removeItem(qs(id));
}

bool Module::communityContainsChat(const std::string& chatId) const {
  return m_view->chatsModel().getItemById(qs(chatId)) != nullptr;
}

}  // namespace chat_section
