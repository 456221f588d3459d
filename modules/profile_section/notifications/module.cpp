/*
 * Connects the notification settings page with the chat, community, contacts and settings
 * services. The page's first request runs initModel(), which reads chats and communities, builds a
 * row for each that qualifies and hands them to the view's model in one go. After that the event
 * handlers set up in subscribe() add, edit and rename rows, and listing() holds them back until
 * the first fill is done. Saves and deletions go to the settings service first and reach the model
 * when it reports success.
 */
#include "modules/profile_section/notifications/module.h"

#include <utility>
#include <vector>

#include "modules/profile_section/notifications/exemptions_model.h"
#include "records/chat/chat_event_args.h"
#include "records/chat/chat_events.h"
#include "records/communities/community_event_args.h"
#include "records/communities/community_events.h"
#include "records/contacts/contact_event_args.h"
#include "records/contacts/contact_events.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/global/global_events.h"
#include "services/global/process_objects.h"
#include "services/settings/service.h"

namespace profile_section::notifications {

namespace {

using records::communities::CommunityDto;
using records::messages::ChatDto;
using records::messages::ChatType;

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Other chat types get no row. The add, edit and fill paths for chats ask this, so a new type that
// should appear in the list has to be let in here.
bool hasExemptions(const ChatDto& chat) {
  return chat.chatType == ChatType::OneToOne || chat.chatType == ChatType::PrivateGroupChat;
}

}  // namespace

Module::Module(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
               std::shared_ptr<settings::Service> settingsService, std::shared_ptr<chat::Service> chatService,
               std::shared_ptr<contacts::Service> contactsService, std::shared_ptr<community::Service> communityService)
    : PageModule(delegate, &AccessInterface::notificationsModuleDidLoad),
      m_events(std::move(events)),
      m_settingsService(std::move(settingsService)),
      m_chatService(std::move(chatService)),
      m_contactsService(std::move(contactsService)),
      m_communityService(std::move(communityService)) {
  makeView();
}

Module::~Module() = default;

void Module::subscribe() {
  // Without an emitter there is nothing to follow: the list can still be filled, but then stays as
  // it was apart from saves.
  if (!m_events) return;
  namespace rc = records::communities;
  namespace rchat = records::chat;
  // The handlers capture `this`, so the subscriptions are held in a member that unsubscribe() can
  // drop at a chosen moment.
  m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
  auto& s = *m_subscriptions;
  // These three events may name the same community; addCommunity() checks the id first, so the
  // list still gets one row.
  for (const auto event : {rc::kCommunityJoined, rc::kCommunityCreated, rc::kCommunityImported})
    s.on(event, [this](const rc::CommunityArgs& a) {
      // These events also carry an error text, and a community that came with one is not added.
      if (a.error.empty()) addCommunity(a.community);
    });
  s.on(rc::kCommunityLeft, [this](const rc::CommunityIdArgs& a) { removeItemWithId(a.communityId); });
  s.on(rc::kCommunityEdited, [this](const rc::CommunityArgs& a) { editCommunity(a.community); });
  // Communities without a row pass through harmlessly, because the model's update ignores an id it
  // does not hold.
  s.on(rc::kCommunityUpdated, [this](const rc::CommunitiesArgs& a) {
    for (const auto& community : a.communities) editCommunity(community);
  });
  // The event covers new and changed chats alike, but only a new one has an effect here: addChat()
  // returns when the id has a row. Changes to a shown chat arrive through the rename, details and
  // contact events below.
  s.on(rchat::kChatAddedOrUpdated, [this](const rchat::ChatArgs& a) { addChat(a.chatId); });
  s.on(rchat::kChannelLeft, [this](const rchat::ChatArgs& a) { removeItemWithId(a.chatId); });
  s.on(rchat::kChatUpdate, [this](const rchat::ChatUpdateArgs& a) {
    for (const auto& chat : a.chats) addChat(chat);
  });
  s.on(rchat::kChatRenamed, [this](const rchat::ChatRenamedArgs& a) { setName(a.chatId, a.newName); });
  s.on(rchat::kGroupChatDetailsUpdated, [this](const rchat::GroupChatDetailsUpdatedArgs& a) { editChat(a.chatId); });
  // A one-to-one chat has the contact's id.
  s.on(records::contacts::kContactUpdated, [this](const records::contacts::ContactArgs& a) { editChat(a.contactId); });
  s.on(rchat::kSwitchToOrCreateOneToOneChat, [this](const rchat::OneToOneChatArgs& a) { addChat(a.chatId); });
}

void Module::unsubscribe() { m_subscriptions.reset(); }

ExemptionItem Module::item(const std::string& id, const QString& name, const QString& image, const QString& color,
                           std::int64_t joined, std::uint8_t type) const {
  ExemptionItem item;
  item.itemId = qs(id);
  item.name = name;
  item.image = image;
  item.color = color;
  item.joinedTimestamp = joined;
  item.type = type;
  // Without a settings service the row keeps the defaults of ExemptionItem and so counts as not
  // customized.
  if (m_settingsService) {
    const auto exemptions = m_settingsService->getNotifSettingExemptions(id);
    item.muteAllMessages = exemptions.muteAllMessages;
    item.personalMentions = qs(exemptions.personalMentions);
    item.globalMentions = qs(exemptions.globalMentions);
    item.otherMessages = qs(exemptions.otherMessages);
  }
  return item;
}

// The first 0 is the joined time, which is not filled in for communities, and the second is the
// type for a community.
ExemptionItem Module::communityItem(const CommunityDto& community) const {
  return item(community.id, qs(community.name), qs(community.images.thumbnail), qs(community.color), 0, 0);
}

// A one-to-one chat shows its contact's name and picture, a group chat its own.
ExemptionItem Module::chatItem(const ChatDto& chat) const {
  // The contact's details supply name and picture, while colour and joined time still come from
  // the chat.
  if (chat.chatType == ChatType::OneToOne && m_contactsService) {
    const auto details = m_contactsService->getContactDetails(chat.id);
    return item(chat.id, qs(details.dto.displayName), qs(details.icon), qs(chat.color), chat.joined, 1);
  }
  return item(chat.id, qs(chat.name), qs(chat.icon), qs(chat.color), chat.joined, 2);
}

// Writes to the model through view() and not listing(), because the view sets its loaded flag
// after this returns and listing() would still give null.
void Module::initModel() {
  if (!view()) return;
  std::vector<ExemptionItem> items;
  if (m_chatService)
    for (const auto& chat : m_chatService->getActiveOneToOneAndGroupChats())
      if (hasExemptions(chat)) items.push_back(chatItem(chat));
  // The table's entries are pointers and may be null, so each is tested before its flags are read.
  // Either flag is enough for a row: a community that is looked into but not joined is listed too.
  if (m_communityService)
    for (const auto& community : m_communityService->getAllCommunities())
      if (community && (community->joined || community->spectated)) items.push_back(communityItem(*community));
  // With nothing found the model is left alone, which spares its views a reset from empty to
  // empty.
  if (!items.empty()) view()->exemptionsModel().setItems(std::move(items));
}

void Module::sendTestNotification(const QString& title, const QString& message) {
  emit global::getGlobalEvents()->showTestNotification(title, message);
}

void Module::saveExemptions(const QString& itemId, bool muteAllMessages, const QString& personalMentions,
                            const QString& globalMentions, const QString& otherMessages) {
  // Both are needed: the service to store the values and the view to show them.
  if (!m_settingsService || !view()) return;
  const records::settings::NotificationsExemptions exemptions{muteAllMessages, personalMentions.toStdString(),
                                                              globalMentions.toStdString(), otherMessages.toStdString()};
  // The row is updated after the store succeeded, so the page does not show values that were not
  // saved.
  if (!m_settingsService->setNotifSettingExemptions(itemId.toStdString(), exemptions)) return;
  view()->exemptionsModel().updateExemptions(itemId, muteAllMessages, personalMentions, globalMentions, otherMessages);
}

// Handlers that add, edit or rename test this first. It gives null both when there is no view and
// when the list was not yet filled, so a single test covers the two.
View* Module::listing() const { return view() && view()->exemptionsLoaded() ? view() : nullptr; }

void Module::addCommunity(const CommunityDto& community) {
  if (!listing() || view()->exemptionsModel().indexOfItemId(qs(community.id)) >= 0) return;
  view()->exemptionsModel().addItem(communityItem(community));
}

// Passes the identity fields and leaves the exemptions out, so an edited community keeps the four
// values its row shows.
void Module::editCommunity(const CommunityDto& community) {
  if (!listing()) return;
  view()->exemptionsModel().updateItem(qs(community.id), qs(community.name), qs(community.images.thumbnail),
                                       qs(community.color));
}

void Module::removeItemWithId(const std::string& itemId) {
  // Asks for view() and not listing(), so the stored exemptions of a chat or community that was
  // left are deleted even when the page was never opened. The row removal then finds no such id
  // and does nothing.
  if (!m_settingsService || !view()) return;
  if (!m_settingsService->deleteExemptions(itemId)) return;
  view()->exemptionsModel().removeItemById(qs(itemId));
}

// The id check makes repeated chat updates harmless, and it runs before chatItem(), which would
// ask the contacts and settings services for nothing.
void Module::addChat(const ChatDto& chat) {
  if (!listing() || !hasExemptions(chat) || view()->exemptionsModel().indexOfItemId(qs(chat.id)) >= 0) return;
  view()->exemptionsModel().addItem(chatItem(chat));
}

void Module::addChat(const std::string& chatId) {
  // The checks that need no chat come first, so a chat already listed costs no lookup. The other
  // overload repeats them after the fetch.
  if (!listing() || !m_chatService || view()->exemptionsModel().indexOfItemId(qs(chatId)) >= 0) return;
  const ChatDto& chat = m_chatService->getChatById(chatId);
  if (hasExemptions(chat)) addChat(chat);
}

void Module::editChat(const std::string& chatId) {
  if (!listing() || !m_chatService) return;
  const ChatDto& chat = m_chatService->getChatById(chatId);
  if (!hasExemptions(chat)) return;
  // A whole row is built to reuse the choice between contact and chat for name and picture. Its
  // exemption values are not passed on, so the shown ones stay.
  const ExemptionItem shown = chatItem(chat);
  view()->exemptionsModel().updateItem(shown.itemId, shown.name, shown.image, shown.color);
}

void Module::setName(const std::string& itemId, const std::string& name) {
  if (listing()) view()->exemptionsModel().updateName(qs(itemId), qs(name));
}

}  // namespace profile_section::notifications
