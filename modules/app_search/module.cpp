/*
 * Runs the module from load to destroy, records where the user is and where to search, and keeps
 * the quick chat list in step with chats, contacts, communities and messages. The location state
 * lives in the controller, the rows in the view's ChatSearchModel. New rows come from
 * buildChatSearchItem, which answers null for a channel that must stay out of the list. destroy
 * drops the view but keeps the controller, so the list methods check m_view before they touch the
 * model.
 */
#include "modules/app_search/module.h"

#include <utility>

#include "modules/app_search/chat_search_item.h"
#include "modules/app_search/chat_search_model.h"
#include "modules/app_search/controller.h"
#include "modules/app_search/module_helpers.h"
#include "modules/app_search/view.h"
#include "modules/main_module/io_interface.h"
#include "records/communities/community_dto.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/global/visual_identity.h"
#include "services/message/service.h"

namespace app_search {

using namespace detail;
using records::messages::ChatDto;
using records::messages::ChatType;
using records::messages::MessageDto;

namespace detail {

QString myKey() { return global::getUserProfile()->getPubKey(); }

// Going through UTF-32 lets letters beyond the 16-bit range change case too: U+10400 becomes
// U+10428, which is written back as the surrogates D801 DC28. Each code point yields exactly one.
QString lowerCased(const QString& text) {
  QString lower;
  lower.reserve(text.size());
  for (const char32_t c : text.toUcs4()) {
    const char32_t l = QChar::toLower(c);
    if (QChar::requiresSurrogates(l)) {
      lower.append(QChar(QChar::highSurrogate(l)));
      lower.append(QChar(QChar::lowSurrogate(l)));
    } else {
      lower.append(QChar(static_cast<char16_t>(l)));
    }
  }
  return lower;
}

// "ANN" matches "Joanna". An empty term is held by every name, so a caller that wants no hits for
// it must handle it first.
bool nameMatches(const QString& name, const QString& term) { return lowerCased(name).contains(lowerCased(term)); }

}  // namespace detail

// The members are built in the header's order: the variant needs the finished view, and the
// controller comes last. The View constructor therefore receives a module whose controller does
// not exist yet and must not call back into it.
Module::Module(main_module::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
               std::shared_ptr<contacts::Service> contactsService, std::shared_ptr<chat::Service> chatService,
               std::shared_ptr<community::Service> communityService,
               std::shared_ptr<message::Service> messagesService)
    : m_delegate(delegate),
      m_view(std::make_unique<View>(*this)),
      m_viewVariant(QVariant::fromValue(static_cast<QObject*>(m_view.get()))),
      m_controller(std::make_unique<Controller>(*this, std::move(events), std::move(contactsService),
                                                std::move(chatService), std::move(communityService),
                                                std::move(messagesService))) {}

// Also runs after destroy, so release can be called twice on the same controller.
Module::~Module() { m_controller->release(); }

// The handlers go with the view: nothing reaches a module whose view is gone.
void Module::destroy() {
  m_controller->release();
  // Cleared before the view goes, because the variant holds a bare pointer to it;
  // getModuleAsVariant then answers an invalid variant rather than a dangling pointer.
  m_viewVariant = QVariant();
  m_view.reset();
  m_controller->resultItems.clear();
}

void Module::load() {
  m_controller->init();
  if (m_view) m_view->load();
}

void Module::viewDidLoad() {
  // Set before the main module is told, so isLoaded already answers true inside appSearchDidLoad.
  m_moduleLoaded = true;
  m_delegate.appSearchDidLoad();
}

void Module::onActiveChatChange(const QString& sectionId, const QString& chatId) {
  m_controller->activeSectionId = sectionId;
  m_controller->activeChatId = chatId;
}

void Module::setSearchLocation(const QString& location, const QString& subLocation) {
  m_controller->searchLocation = location;
  m_controller->searchSubLocation = subLocation;
}

// Acts only when the chat is the active one, and widens the search to its whole section. With
// section "s1" and chat "c1" active, "c1" sets the location to "s1" with no sub-location, while
// "c2" changes nothing.
void Module::updateSearchLocationIfPointToChatWithId(const QString& chatId) {
  if (m_controller->activeChatId != chatId) return;
  m_controller->searchLocation = m_controller->activeSectionId;
  m_controller->searchSubLocation.clear();
}

// --- the quick chat list ---------------------------------------------------------

std::shared_ptr<ChatSearchItem> Module::buildChatSearchItem(const ChatDto& chat, QString sectionId,
                                                            QString sectionName) const {
  Controller& c = *m_controller;
  std::vector<ChatDto> communityChats;
  // The permission flags are read from the community's own entry for the channel, not from the
  // chat passed in. A channel the community does not list, or one that hides itself while the user
  // cannot view it, gets no item.
  if (chat.chatType == ChatType::CommunityChat && !chat.communityId.empty()) {
    const auto community = c.communities().getCommunityById(chat.communityId);
    const ChatDto* own = nullptr;
    for (const ChatDto& channel : community->chats)
      if (channel.id == chat.id) own = &channel;
    if (!own || (own->hideIfPermissionsNotMet && !own->canView)) return nullptr;
    // Copied because the community goes out of scope here, while the preview below still needs its
    // channels.
    communityChats = community->chats;
  }
  auto item = std::make_shared<ChatSearchItem>();
  item->chatId = qs(chat.id);
  item->name = qs(chat.name);
  item->icon = qs(chat.icon);
  item->sectionId = std::move(sectionId);
  item->sectionName = std::move(sectionName);
  // A one-to-one chat's id is also the contact's key, so name, icon and colour id come from the
  // contact and replace those of the chat.
  if (chat.chatType == ChatType::OneToOne) {
    const auto details = c.contacts().getContactDetails(chat.id);
    item->name = qs(details.defaultDisplayName);
    item->icon = qs(details.icon);
    item->colorId = global::colorIdOf(chat.id);
  } else if (chat.chatType == ChatType::CommunityChat) {
    // The section passed in is the caller's default for chats outside communities; a community
    // chat replaces it with its own community.
    item->sectionId = qs(chat.communityId);
    item->sectionName = m_delegate.getSectionName(item->sectionId);
  }
  item->color = qs(chat.color);
  item->emoji = qs(chat.emoji);
  item->chatType = static_cast<qlonglong>(chat.chatType);
  item->lastMessageText = qs(c.messages().getMessagePlainTextPreview(chat.lastMessage, communityChats));
  return item;
}

void Module::buildChatSearchModel() {
  const QString sectionId = m_delegate.getSectionId();
  const QString sectionName = m_delegate.getSectionName(sectionId);
  std::vector<std::shared_ptr<ChatSearchItem>> items;
  // The section id and name are looked up once and copied into each call, as buildChatSearchItem
  // takes them by value and moves from them.
  for (const ChatDto& chat : m_controller->chats().getAllChats())
    if (auto item = buildChatSearchItem(chat, sectionId, sectionName)) items.push_back(std::move(item));
  if (m_view) m_view->chatSearchModel().setItems(std::move(items));
}

void Module::updateChatItems(const std::vector<ChatDto>& chats) {
  if (!m_view) return;
  ChatSearchModel& model = m_view->chatSearchModel();
  // The row found and the active flag decide together: no row and inactive is skipped, no row and
  // active is added, a row and inactive is removed, a row and active is updated. The row is looked
  // up again for each chat, since earlier adds and removals shift the indexes.
  for (const ChatDto& chat : chats) {
    const int row = model.findIndexByChatId(qs(chat.id));
    if (row == -1 && !chat.active) continue;
    if (row == -1) {
      const QString sectionId = m_delegate.getSectionId();
      if (auto item = buildChatSearchItem(chat, sectionId, m_delegate.getSectionName(sectionId)))
        model.addItem(std::move(item));
    } else if (!chat.active) {
      model.removeItemByIndex(row);
    } else if (chat.chatType != ChatType::OneToOne) {
      // One-to-one chats are left out because their name and icon come from the contact;
      // contactUpdated refreshes those.
      model.updateItemDetails(qs(chat.id), qs(chat.name), qs(chat.color), qs(chat.icon), qs(chat.emoji));
    }
  }
}

void Module::chatAdded(const ChatDto& chat) {
  if (!m_view) return;
  const QString sectionId = m_delegate.getSectionId();
  if (auto item = buildChatSearchItem(chat, sectionId, m_delegate.getSectionName(sectionId)))
    m_view->chatSearchModel().addItem(std::move(item));
}

void Module::chatRemoved(const QString& chatId) {
  if (!m_view) return;
  ChatSearchModel& model = m_view->chatSearchModel();
  if (const int row = model.findIndexByChatId(chatId); row != -1) model.removeItemByIndex(row);
}

void Module::contactUpdated(const QString& publicKey) {
  if (!m_view) return;
  const auto details = m_controller->contacts().getContactDetails(ss(publicKey));
  // The key serves as the chat id, which finds the one-to-one chat with that contact. The empty
  // strings stand in the colour and emoji places.
  m_view->chatSearchModel().updateItemDetails(publicKey, qs(details.defaultDisplayName), QString(),
                                              qs(details.icon), QString());
}

void Module::communityEdited(const records::communities::CommunityDto& community) {
  // Community rows carry the community's id as their section id, so one call can reach all of its
  // channels.
  if (m_view) m_view->chatSearchModel().updateSectionName(qs(community.id), qs(community.name));
}

void Module::updateLastMessage(const QString& chatId, const QString& sectionId, ChatType chatType,
                               const MessageDto& message) {
  if (!m_view) return;
  // Stays empty unless the chat is a community chat with a section id, which is then used as the
  // community's id. buildChatSearchItem gives the preview the same kind of channel list.
  std::vector<ChatDto> chats;
  if (chatType == ChatType::CommunityChat && !sectionId.isEmpty())
    chats = m_controller->communities().getCommunityById(ss(sectionId))->chats;
  m_view->chatSearchModel().updateLastMessageText(
      chatId, qs(m_controller->messages().getMessagePlainTextPreview(message, chats)));
}

}  // namespace app_search
