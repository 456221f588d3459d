#include "modules/chat_section/module.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>

#include <QHash>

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
#include "modules/chat_section/freed_heap_return.h"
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

namespace module_detail {

// A message as a chat row summarises it: "🖼️" for a sticker, "@name" for a mention. A
// community names the channels its messages tag; the personal chats tag none.
QString lastMessagePreview(const Controller& controller, const records::messages::MessageDto& message) {
  const auto& messages = controller.services().messages;
  // The personal section's record is the empty one: its chats tag no channel.
  const auto community = controller.mySectionCommunity();
  const std::vector<ChatDto>& chats = community->chats;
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

}  // namespace module_detail

using namespace module_detail;

namespace {

bool personalChat(const ChatDto& chat) {
  return chat.chatType == ChatType::OneToOne || chat.chatType == ChatType::PrivateGroupChat;
}

// The count a chat row shows as its badge: the chat's unread mentions (every message of
// a one-to-one chat that is not muted counts as one).
std::int64_t badgeCount(const ChatDto& chat) { return chat.unviewedMentionsCount; }

// A category's row reads muted when it holds channels and every one of them is muted, as
// muting the category leaves it; its menu then offers to unmute it.
void markMutedCategories(const std::vector<ChatItemPtr>& rows) {
  QHash<QString, bool> allMuted;
  for (const ChatItemPtr& row : rows)
    if (row && !row->isCategory() && !row->categoryId.isEmpty()) {
      auto at = allMuted.find(row->categoryId);
      if (at == allMuted.end()) allMuted.insert(row->categoryId, row->muted());
      else *at = *at && row->muted();
    }
  for (const ChatItemPtr& row : rows)
    if (row && row->isCategory()) row->setMuted(allMuted.value(row->id, false));
}

}  // namespace

Module::Module(std::shared_ptr<EventEmitter> events, const QString& sectionId, bool isCommunity, Services services)
    : m_events(events),
      m_view(std::make_unique<View>(this)),
      m_viewVariant(QVariant::fromValue(static_cast<QObject*>(m_view.get()))),
      m_controller(std::make_unique<Controller>(*this, ss(sectionId), isCommunity, std::move(events),
                                                std::move(services))),
      m_freedHeap(std::make_unique<FreedHeapReturn>()) {
  const Services& s = m_controller->services();
  m_contentServices =
      std::make_shared<chat_content::LiveContentServices>(s.chat, s.contacts, s.messages, s.community, s.mailservers,
                                                          s.walletAccount);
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
  if (m_loadedListener) m_loadedListener();
}

void Module::setLoadedListener(std::function<void()> listener) { m_loadedListener = std::move(listener); }

chat_content::Module* Module::madeChatContent(const QString& chatId) const {
  const auto it = m_chatContents.find(chatId);
  return it == m_chatContents.end() ? nullptr : it->second.module.get();
}

// No road that lists a chat (the section's build, a chat that arrives or is made later)
// makes its content: it is made when first needed (its opening, the view asking for it),
// so a profile of thousands of chats holds those of the chats opened.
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
  m_chatsLoaded = true;
  // A chat made active before the build (a link that opened the section on it) wins over
  // the one remembered.
  const QString activeBefore = qs(m_controller->activeChatId());
  // A community's channels are copied with their places; a personal section reads the
  // chat service's table in place, which nothing removes a chat from during the build.
  std::vector<ChatDto> channels;
  std::vector<const ChatDto*> chats;
  if (m_controller->isCommunitySection()) {
    channels = m_controller->getChats();
    for (const ChatDto& channel : channels) chats.push_back(&channel);
  } else {
    chats = m_controller->personalChats();
  }
  // With no chat remembered, the first of the section's chats, in the services' order, opens.
  const QString firstChat = chats.empty() ? QString() : qs(chats.front()->id);
  std::vector<ChatItemPtr> built;
  if (m_controller->isCommunitySection()) {
    const auto sectionCommunity = m_controller->mySectionCommunity();
    const records::communities::CommunityDto& community = *sectionCommunity;
    // The members become known contacts, so that their rows and messages show them.
    if (const auto& contacts = m_controller->services().contacts)
      contacts->addMembersToContactsCache(records::messages::toMemberContactInfos(community.members));
    for (const auto& category : community.categories) built.push_back(buildCategoryItem(category));
  }
  if (!m_controller->isCommunitySection()) {
    // Each personal chat goes to the top as it is added, so the oldest come first and
    // the chat with the latest message ends on top.
    std::stable_sort(chats.begin(), chats.end(),
                     [](const ChatDto* a, const ChatDto* b) { return a->timestamp < b->timestamp; });
  }
  // The list becomes the category rows and the chat rows in one reset, so that the window
  // reads it once per build; each row stands where one addItem after another puts it (a
  // channel under its category), as the window draws a community's list in its order.
  for (const ChatDto* chat : chats)
    if (ChatItemPtr item = addOrUpdateChat(*chat, m_controller->isCommunitySection(), false, false, true))
      built.push_back(std::move(item));
  markMutedCategories(built);
  m_view->chatsModel().setItems(built);
  buildContactRequests();
  if (m_controller->isCommunitySection()) {
    // The user's standing in the community as the build finds it.
    if (community::Service* service = communityOfSection()) {
      m_view->setAmIMember(service->getCommunityById(m_controller->sectionId())->joined);
      m_view->setWaitingOnNewCommunityOwnerToConfirmRequestToRejoin(
          service->waitingOnNewCommunityOwnerToConfirmRequestToRejoin(getMySectionId()));
      m_view->setRequestToJoinState(qlonglong(service->isMyCommunityRequestPending(getMySectionId())
                                                  ? records::communities::RequestToJoinState::Pending
                                                  : records::communities::RequestToJoinState::None));
    }
    rebuildTokenPermissionsModel();
  }
  // The chat the user had open in this section last time comes back; with none
  // remembered, the first chat opens. A remembered chat that is gone opens none, and
  // clearing the active chat forgets it.
  const QString remembered = !activeBefore.isEmpty()
                                 ? activeBefore
                                 : global::getLocalAccountSensitiveSettings()->getSectionLastOpenChat(getMySectionId());
  const QString chosen = remembered.isEmpty() ? firstChat : remembered;
  setActiveItem(m_view->chatsModel().getItemIdxById(chosen) >= 0 ? chosen : QString());
  m_view->setChatsLoaded();
}

ChatItemPtr Module::buildChatItem(const ChatDto& chat) const {
  ChatItem::Fields f = chatNaming(chat);
  f.icon = qs(chat.icon);
  // A group chat gives the user the role of their own member entry; a channel, or a group
  // chat of a community that lists the user without a role, the user's role in the
  // section's community (none for the personal chats).
  if (chat.chatType == ChatType::PrivateGroupChat) {
    const std::string self = ss(global::getUserProfile()->getPubKey());
    for (const auto& member : chat.members)
      if (member.id == self) f.memberRole = member.role;
  }
  if (f.memberRole == MemberRole::None && (chat.chatType != ChatType::PrivateGroupChat || !chat.communityId.empty()))
    if (const community::Service* community = communityOfSection())
      f.memberRole = community->getCommunityById(m_controller->sectionId())->memberRole;
  f.lastMessageTimestamp = chat.timestamp;
  const auto cleared = m_clearedLastMessages.find(chat.id);
  if (cleared == m_clearedLastMessages.end() || cleared->second != chat.lastMessage.id)
    f.lastMessageText = lastMessagePreview(*m_controller, chat.lastMessage);
  f.hasUnreadMessages = chat.unviewedMessagesCount > 0;
  f.notificationsCount = badgeCount(chat);
  f.muted = chat.muted;
  std::tie(f.categoryId, f.position) = rowPlace(chat);
  f.categoryPosition = -1;
  f.categoryOpened = true;
  if (!f.categoryId.isEmpty()) {
    if (const records::messages::Category held =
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
  // A personal chat allows everything and is never gated. A channel allows what its
  // community's record says of it; one the record does not list, what its own record
  // says, and it is never gated.
  const bool personal = !m_controller->isCommunitySection();
  const auto sectionCommunity = personal ? nullptr : m_controller->mySectionCommunity();
  const ChatDto* flags = &chat;
  bool tokenGated = false;
  if (sectionCommunity)
    for (const ChatDto& listed : sectionCommunity->chats)
      if (listed.id == chat.id) {
        flags = &listed;
        tokenGated = listed.tokenGated;
        break;
      }
  f.canPost = personal || flags->canPost;
  f.canView = personal || flags->canView;
  f.canPostReactions = personal || flags->canPostReactions;
  f.viewersCanPostReactions = personal || flags->viewersCanPostReactions;
  f.hideIfPermissionsNotMet = !personal && flags->hideIfPermissionsNotMet;
  f.requiresPermissions = !personal && tokenGated;
  // A gated channel the user may read but not write in shows a lock.
  f.locked = f.requiresPermissions && !f.canPost;
  f.missingEncryptionKey = !personal && flags->missingEncryptionKey;
  // The row's trust starts Unknown: the contact's own is brought by its contact and
  // trust events (onContactDetailsUpdated).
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
  }
  return newChatItem(f);
}

void Module::updateChatItem(const ChatItemPtr& item, const ChatItem& fresh) {
  ChatsModel& model = m_view->chatsModel();
  // The chat's content, then its mute mark, what the user may do in it, its gates, and
  // its name (a group's colour and picture too). A one-to-one chat is named by its
  // contact, whose changes come on their own road; the row's counters came with the
  // badge.
  if (chat_content::Module* content = madeChatContent(item->id)) content->onChatUpdated(chatItemFacts(fresh));
  changeMutedOnChat(ss(item->id), fresh.muted());
  model.updatePermissions(item->id, fresh.canPost, fresh.canView, fresh.canPostReactions,
                          fresh.viewersCanPostReactions);
  model.setRequiresPermissions(item->id, fresh.requiresPermissions);
  model.setLocked(item->id, fresh.locked);
  model.setMissingEncryptionKey(item->id, fresh.missingEncryptionKey);
  if (fresh.type == std::int64_t(ChatType::PrivateGroupChat))
    onGroupChatDetailsUpdated(ss(item->id), ss(fresh.name), ss(fresh.color), ss(fresh.icon));
  else if (fresh.type != std::int64_t(ChatType::OneToOne))
    onChatRenamed(ss(item->id), ss(fresh.name));
  // A deleted last message comes only with the chat's record, which names the one
  // before it: the row shows that one (none after a cleared history).
  model.setLastMessage(item->id, fresh.lastMessageTimestamp, fresh.lastMessageText);
}

std::pair<QString, std::int64_t> Module::rowPlace(const ChatDto& chat) const {
  if (m_controller->isCommunitySection() && chat.communityId == m_controller->sectionId()) {
    const Controller::ChannelPlace place = m_controller->channelPlace(chat.id);
    if (place.listed) return {qs(place.categoryId), place.position};
  }
  return {qs(chat.categoryId), chat.position};
}

ChatItemPtr Module::addOrUpdateChat(const ChatDto& chat, bool belongsToCommunity, bool setChatAsActive,
                                    bool insertIntoModel, bool skipBadgeUpdate) {
  const bool ours = belongsToCommunity
                        ? m_controller->isCommunitySection() && chat.communityId == m_controller->sectionId()
                        : !m_controller->isCommunitySection() && chat.communityId.empty() && personalChat(chat);
  if (!ours || chat.id.empty()) return nullptr;
  ChatsModel& model = m_view->chatsModel();
  const QString id = qs(chat.id);
  // A chat that changed after the build carries its counters to its row, its header
  // and the section's badge.
  if (!skipBadgeUpdate) updateChatBadge(chat.id, chat.unviewedMessagesCount > 0, badgeCount(chat));
  // Before its build the section lists nothing: the build lists the chat as the services
  // hold it then.
  if (!m_chatsLoaded) return nullptr;
  if (chat.id == m_controller->activeChatId()) updateAmIMember();
  ChatItemPtr item = buildChatItem(chat);
  item->loaderActive = setChatAsActive;
  if (const ChatItemPtr held = model.getItemById(id)) {
    updateChatItem(held, *item);
    // The chat service lists a chat it made before its maker adds it here: the chat the
    // user made or asked for opens even so.
    if (setChatAsActive) setActiveItem(id);
    return item;
  }
  // Its content waits for its first opening, as at the section's build: a burst of
  // thousands of new chats makes their rows only. The row's counters and last message
  // come from the chat's record, not from its content.
  // The build lists its rows itself, all at once.
  if (insertIntoModel) {
    model.addItem(item, false);
    m_freedHeap->churned();
  }
  // The first chat of an empty section opens as it comes.
  if (setChatAsActive || model.holdsOneChat()) setActiveItem(id);
  return item;
}

// Only the personal section holds one-to-one chats: it comes forward when another section
// is shown, then opens the chat, creating it when it holds none.
// The chat is made by its key alone: no ENS name goes with it on this road.
void Module::switchToOrCreateOneToOneChat(const QString& chatId) {
  if (m_controller->isCommunitySection()) return;
  if (m_mainActiveSectionId != getMySectionId() && m_showSectionListener) m_showSectionListener(getMySectionId());
  if (m_view->chatsModel().getItemIdxById(chatId) >= 0) {
    setActiveItem(chatId);
    return;
  }
  const auto& chats = m_controller->services().chat;
  if (!chats) return;
  if (const auto chat = chats->createOneToOneChat("", ss(chatId), ""))
    addOrUpdateChat(*chat, false, true, true, false);
}

}  // namespace chat_section
