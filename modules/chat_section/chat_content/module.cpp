/*
 * Runs the content of one chat: it builds the input area, messages and users modules, fills the
 * chat details that QML shows and keeps the pinned messages list in step with events. Loading
 * counts as finished once all three submodules say they are loaded, and the delegate is then told
 * a single time. Chat details and pinned rows live in the view, while the chat id, section id and
 * community flag are asked of the controller. After destroy() the view is gone, so the methods
 * that update it must not be called any more.
 */
#include "modules/chat_section/chat_content/module.h"

#include <exception>
#include <utility>

#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "modules/chat_section/chat_content/chat_details.h"
#include "modules/chat_section/chat_content/controller.h"
#include "modules/chat_section/chat_content/messages/module.h"
#include "modules/chat_section/chat_content/view.h"
#include "qml_bridge/message_list_item.h"
#include "qml_bridge/messages_model.h"

namespace chat_content {
namespace {

const vlog::Logger kLog{"chat-section-module"};

QString qt(const std::string& text) { return QString::fromStdString(text); }

QStringList qtList(const std::vector<std::string>& texts) {
  QStringList list;
  for (const auto& text : texts) list.append(qt(text));
  return list;
}

// Chat item facts carry the type as a number, so the enum value is cast for the comparison.
// ChatDto holds the enum itself, and the constructor compares it directly.
bool isOneToOne(std::int64_t type) { return type == std::int64_t(records::messages::ChatType::OneToOne); }

}  // namespace

// The services pointer is copied at each use and not moved, because the rows helper, the
// controller and the messages module each get it.
Module::Module(Delegate* delegate, std::shared_ptr<EventEmitter> events, const std::string& sectionId,
               const ChatDto& chat, bool belongsToCommunity, std::shared_ptr<ContentServices> services,
               SubModuleFactories factories)
    : m_delegate(delegate),
      m_services(services),
      m_items(services, sectionId, chat.id),
      m_view(std::make_unique<View>(this)),
      m_viewVariant(QVariant::fromValue(static_cast<QObject*>(m_view.get()))) {
  // True for each chat type but one-to-one, which has no member list to show.
  const bool isUsersListAvailable = chat.chatType != records::messages::ChatType::OneToOne;
  m_controller = std::make_unique<Controller>(this, events, sectionId, chat.id, belongsToCommunity,
                                              isUsersListAvailable, services);
  m_inputAreaModule = factories.inputArea ? factories.inputArea(*this)
                                          : std::make_unique<StandInSubModule>([this] { inputAreaDidLoad(); });
  // The last use of events, which is why it is moved here; the controller above needs its copy
  // first, so the two can't trade places.
  m_messagesModule =
      std::make_unique<messages::Module>(this, std::move(events), sectionId, chat.id, belongsToCommunity, services);
  m_usersModule = factories.users ? factories.users() : std::make_unique<StandInSubModule>();
}

Module::~Module() = default;

// The steps run from the source of calls to their targets. A second call would find no view to
// release, hence the null check.
void Module::destroy() {
  // Comes first so that no event handler reaches for the view or a submodule once they are being
  // taken down.
  m_controller->disconnect();
  // The variant holds a bare pointer to the view, so it is emptied before the view is given up.
  m_viewVariant = QVariant();
  // A slot of the view may still be on the call stack, so deletion waits for the event loop.
  // release() gives up ownership first; otherwise the unique_ptr would delete the view a second
  // time.
  if (m_view) m_view.release()->deleteLater();
  m_inputAreaModule->destroy();
  m_messagesModule->destroy();
  m_usersModule->destroy();
}

// Fills the chat details before the input area and messages modules load, so both start with the
// details in place. Once loading has finished, further calls return at once.
void Module::load(const ChatItemFacts& item) {
  if (m_moduleLoaded) return;
  m_controller->init();

  QString name = qt(item.name);
  QString image = qt(item.icon);
  TrustStatus trustStatus = TrustStatus::Unknown;
  bool mutualContact = false;
  // In a one-to-one chat the chat id is also the contact's id, so name, trust and mutual contact
  // state come from the contact. In other chats trust stays Unknown and mutualContact false.
  if (isOneToOne(item.type)) {
    const ContactsDto contact = m_services->getContactDetails(m_controller->chatId()).dto;
    name = qt(records::contacts::preferredDisplayName(contact));
    mutualContact = bridge::isMutualContact(contact);
    trustStatus = contact.trustStatus;
    // A contact without a thumbnail leaves the item's own icon in place.
    if (!contact.image.thumbnail.empty()) image = qt(contact.image.thumbnail);
  }

  // Has to come before the steps that report a finished load. The users module doesn't report by
  // itself, so if it were loaded last, the final check would have run too early and nothing would
  // repeat it.
  m_usersModule->load();
  m_view->load();
  // The values are matched by position, and several neighbours share a type: swapping item.canPost
  // and item.canView, for example, would compile without a word.
  m_view->chatDetails().setAll(
      qt(item.id), item.type, m_controller->belongsToCommunity(), m_controller->isUsersListAvailable(), name, image,
      qt(item.color), qt(item.description), qt(item.emoji), item.hasUnreadMessages, item.notificationsCount,
      item.highlight, item.muted, item.position, trustStatus, mutualContact, item.blocked, item.canPost, item.canView,
      item.canPostReactions, item.hideIfPermissionsNotMet, item.missingEncryptionKey, item.requiresPermissions);
  m_view->emitChatDetailsChanged();
  m_inputAreaModule->load();
  m_messagesModule->load();
}

bool Module::isLoaded() const { return m_moduleLoaded; }

// Leaves the unread state, notification count, highlight and blocked state alone. The first three
// are handled by onNotificationsUpdated, the last by onContactDetailsUpdated.
void Module::onChatUpdated(const ChatItemFacts& item) {
  ChatDetails& details = m_view->chatDetails();
  // A one-to-one chat's name and picture are the contact's.
  if (!isOneToOne(item.type)) {
    details.setName(qt(item.name));
    details.setIcon(qt(item.icon));
  }
  details.setDescription(qt(item.description));
  details.setEmoji(qt(item.emoji));
  details.setColor(qt(item.color));
  details.setMuted(item.muted);
  details.setCanPost(item.canPost);
  details.setCanView(item.canView);
  details.setCanPostReactions(item.canPostReactions);
  details.setHideIfPermissionsNotMet(item.hideIfPermissionsNotMet);
  details.setMissingEncryptionKey(item.missingEncryptionKey);
  details.setRequiresPermissions(item.requiresPermissions);
  m_messagesModule->updateChatFetchMoreMessages();
  m_messagesModule->updateChatIdentifier();
}

QVariant Module::getModuleAsVariant() const { return m_viewVariant; }

// Clears the highlight when nothing is unread but never raises it: unread messages alone don't say
// that the chat should be highlighted.
void Module::onNotificationsUpdated(bool hasUnreadMessages, std::int64_t notificationCount) {
  ChatDetails& details = m_view->chatDetails();
  details.setHasUnreadMessages(hasUnreadMessages);
  details.setNotificationCount(notificationCount);
  if (!hasUnreadMessages) details.setHighlight(false);
}

// --- pinned messages ---

MessageItems::Item Module::buildPinnedMessageItem(const MessageDto& message, const std::string& pinnedBy,
                                                  const std::vector<ReactionDto>& reactions) const {
  // A pinned row is an ordinary message row with the pin state put on afterwards. Both the initial
  // load and a later pin event build their rows here, so the two look alike. The row isn't in the
  // model yet, so the fields can be set directly.
  MessageItems::Item item = m_items.buildItem(message, false);
  item->pinned = true;
  item->pinnedBy = qt(pinnedBy);
  m_items.addReactions(*item, reactions);
  return item;
}

// Each entry pairs a message with the one who pinned it. The whole list of reactions is handed
// along for each row.
void Module::newPinnedMessagesLoaded(const std::vector<records::messages::PinnedMessageEntry>& pinnedMessages,
                                     const std::vector<ReactionDto>& reactions) {
  std::vector<MessageItems::Item> items;
  for (const auto& entry : pinnedMessages)
    items.push_back(buildPinnedMessageItem(entry.message, entry.pinnedBy, reactions));
  // The rows go in with a single call, and an empty result leaves the model untouched.
  if (!items.empty()) m_view->pinnedMessagesModel().insertItems(items);
}

void Module::onMediaServerStarted(std::int64_t port) { m_view->pinnedMessagesModel().refreshMediaServerUrls(port); }

void Module::onUnpinMessage(const std::string& messageId) { m_view->pinnedMessagesModel().removeItem(qt(messageId)); }

// The event brings only ids, so the message is fetched first. If that fails, no row is added and
// no reactions are asked for.
void Module::onPinMessage(const std::string& messageId, const std::string& actionInitiatedBy) {
  auto [message, error] = m_services->getMessageByMessageId(messageId);
  if (!error.empty()) return;
  MessageItems::Item item = buildPinnedMessageItem(message, actionInitiatedBy, {});
  // The row starts without reactions, and the answer arrives later in onReactionsLoaded. That
  // method skips messages without a row, so the row has to be inserted before this method returns
  // to the event loop.
  m_services->asyncLoadReactionsForMessage(m_controller->chatId(), messageId);
  // A message pinned again keeps its one row.
  m_view->pinnedMessagesModel().insertItem(item);
}

void Module::onMessageEdited(const MessageDto& message) {
  bridge::MessagesModel& pinned = m_view->pinnedMessagesModel();
  // Edits are reported for the chat's messages in general; one that isn't pinned has no row here
  // and is left to the messages module.
  if (pinned.findIndexForMessageId(qt(message.id)) < 0) return;
  pinned.updateEditedMessage(qt(message.id), m_items.renderText(message.parsedText), qt(message.text),
                             message.parsedText, message.contentType, message.mentioned,
                             records::messages::messageContainsMentions(message), qtList(message.links),
                             qtList(records::messages::getMentionedUsersPks(message)));
}

void Module::onChatMuted() { m_view->chatDetails().setMuted(true); }
void Module::onChatUnmuted() { m_view->chatDetails().setMuted(false); }

// Handles the user's own reactions, which is why the key and name come from the services and not
// from a contact lookup. Those of other people go through toggleReactionFromOthers.
void Module::onReactionAdded(const std::string& messageId, const std::string& emoji, const std::string& reactionId) {
  bridge::MessagesModel& pinned = m_view->pinnedMessagesModel();
  const int row = pinned.findIndexForMessageId(qt(messageId));
  if (row < 0) return;
  const QString myKey = qt(m_services->myPublicKey());
  // Keeps a repeated event from adding the same emoji twice for the same user.
  if (!pinned.items()[std::size_t(row)]->shouldAddReaction(qt(emoji), myKey)) return;
  pinned.addReaction(qt(messageId), qt(emoji), true, myKey, qt(m_services->myName()), qt(reactionId));
}

void Module::onReactionRemoved(const std::string& messageId, const std::string& emoji, const std::string& reactionId) {
  m_view->pinnedMessagesModel().removeReaction(qt(messageId), qt(emoji), qt(reactionId), true);
}

// The event doesn't say whether the reaction was set or withdrawn; the row decides. If the
// reactor's emoji isn't on the row yet it is added, and the next event for the same pair takes it
// off again.
void Module::toggleReactionFromOthers(const std::string& messageId, const std::string& emoji,
                                      const std::string& reactionId, const std::string& reactorId) {
  bridge::MessagesModel& pinned = m_view->pinnedMessagesModel();
  const int row = pinned.findIndexForMessageId(qt(messageId));
  if (row < 0) return;
  if (pinned.items()[std::size_t(row)]->shouldAddReaction(qt(emoji), qt(reactorId))) {
    const ContactsDto contact = m_services->getContactDetails(reactorId).dto;
    pinned.addReaction(qt(messageId), qt(emoji), false, qt(contact.id),
                       qt(records::contacts::preferredDisplayName(contact)), qt(reactionId));
    // Without this return the reaction just added would be removed again below.
    return;
  }
  pinned.removeReaction(qt(messageId), qt(emoji), qt(reactionId), false);
}

// The chat id is ignored, since the message id alone finds the row. If two of three loaded
// reactions are already shown, only the third is added.
void Module::onReactionsLoaded(const std::string&, const std::string& messageId,
                               const std::vector<ReactionDto>& reactions) {
  bridge::MessagesModel& pinned = m_view->pinnedMessagesModel();
  const std::string myKey = m_services->myPublicKey();
  for (const ReactionDto& reaction : reactions) {
    const ContactsDto contact = m_services->getContactDetails(reaction.from).dto;
    // Looked up anew for each reaction, so no row number is kept across a change to the model.
    const int row = pinned.findIndexForMessageId(qt(messageId));
    if (row < 0) continue;
    // A pin that comes again loads the message's reactions again: those shown stay once.
    if (!pinned.items()[std::size_t(row)]->shouldAddReaction(qt(reaction.emoji), qt(contact.id))) continue;
    // The third argument marks the user's own reaction, decided here by comparing the sender with
    // the user's key, as this list mixes both kinds.
    pinned.addReaction(qt(messageId), qt(reaction.emoji), reaction.from == myKey, qt(contact.id),
                       qt(records::contacts::preferredDisplayName(contact)), qt(reaction.id));
  }
}

// --- contacts and chat changes ---

void Module::onContactDetailsUpdated(const std::string& contactId) {
  // Does two jobs: it refreshes the contact in the pinned rows whatever the chat type, and then,
  // if the chat is the one with this contact, the chat's own header data.
  const ContactDetails details = m_services->getContactDetails(contactId);
  m_items.refreshContactInRows(m_view->pinnedMessagesModel(), contactId, details);
  // Only a one-to-one chat has the contact's id as its chat id, so other chats stop here and keep
  // their name, icon and blocked state.
  if (m_controller->chatId() != contactId) return;
  m_view->applyNameAndIcon(qt(details.defaultDisplayName), qt(details.icon));
  m_view->applyTrustStatus(details.dto.trustStatus);
  m_view->applyBlocked(details.dto.blocked);
}

// Looks the contact up by the chat id, so the result only has a meaning for a one-to-one chat.
void Module::onMutualContactChanged() {
  const ContactsDto contact = m_services->getContactDetails(m_controller->chatId()).dto;
  m_view->chatDetails().setIsMutualContact(bridge::isMutualContact(contact));
}

// Name and icon are written without the one-to-one test of onChatUpdated, because a community
// channel has its own and no contact to take them from.
void Module::onCommunityChannelEdited(const ChatDto& chat) {
  ChatDetails& details = m_view->chatDetails();
  details.setDescription(qt(chat.description));
  details.setEmoji(qt(chat.emoji));
  details.setColor(qt(chat.color));
  details.setMuted(chat.muted);
  details.setCanPost(chat.canPost);
  details.setCanView(chat.canView);
  details.setCanPostReactions(chat.canPostReactions);
  details.setHideIfPermissionsNotMet(chat.hideIfPermissionsNotMet);
  details.setName(qt(chat.name));
  details.setIcon(qt(chat.icon));
  details.setMissingEncryptionKey(chat.missingEncryptionKey);
  // The comparison has to come before the new value is written, or the two would be equal each
  // time and the members list would never be updated. An edit that leaves the token gate as it was
  // doesn't touch that list.
  if (chat.tokenGated != details.getRequiresPermissions()) {
    details.setRequiresPermissions(chat.tokenGated);
    m_usersModule->updateMembersList({});
  }
  m_messagesModule->updateChatFetchMoreMessages();
  m_messagesModule->updateChatIdentifier();
}

// The name is stored first and the messages module told second, so the new name is in place when
// the list updates its chat identifier.
void Module::onChatRenamed(const std::string& newName) {
  m_view->chatDetails().setName(qt(newName));
  m_messagesModule->updateChatIdentifier();
}

void Module::onGroupChatDetailsUpdated(const std::string& newName, const std::string& newColor,
                                       const std::string& newImage) {
  ChatDetails& details = m_view->chatDetails();
  details.setName(qt(newName));
  details.setIcon(qt(newImage));
  details.setColor(qt(newColor));
  m_messagesModule->updateChatIdentifier();
}

// --- loading ---

void Module::checkIfModuleDidLoad() {
  // Reports can still arrive after loading is complete; this keeps the delegate from being told
  // twice.
  if (m_moduleLoaded) return;
  if (!m_inputAreaModule->isLoaded() || !m_messagesModule->isLoaded() || !m_usersModule->isLoaded()) return;
  // Set before the delegate is called, so isLoaded() is already true inside its callback and a
  // report made from there ends at the first check.
  m_moduleLoaded = true;
  m_delegate->chatContentDidLoad();
}

// The three reports share one check, so they may come in any order: the early ones find a
// submodule not yet loaded and do nothing, and the last one completes the load.
void Module::inputAreaDidLoad() { checkIfModuleDidLoad(); }
void Module::messagesDidLoad() { checkIfModuleDidLoad(); }
void Module::viewDidLoad() { checkIfModuleDidLoad(); }

QVariant Module::getInputAreaModule() const { return m_inputAreaModule->getModuleAsVariant(); }
QVariant Module::getMessagesModule() const { return m_messagesModule->getModuleAsVariant(); }
QVariant Module::getUsersModule() const { return m_usersModule->getModuleAsVariant(); }

// --- chat-wide actions ---

void Module::unpinMessage(const std::string& messageId) {
  // Only sends the request. The row leaves the pinned list when onUnpinMessage is called.
  m_services->pinUnpinMessage(m_controller->chatId(), messageId, false);
}

std::string Module::getMyChatId() const { return m_controller->chatId(); }
// The muted state in the details isn't changed here; it follows in onChatMuted, as unmuting does
// in onChatUnmuted.
void Module::muteChat(std::int64_t interval) { m_services->muteChat(m_controller->chatId(), interval); }
void Module::unmuteChat() { m_services->unmuteChat(m_controller->chatId()); }

std::string Module::unblockChat() {
  // The interface shows why unblocking failed: the error's text, empty on success.
  try {
    // The chat id serves as the contact's id, so this is meant for one-to-one chats.
    m_services->unblockContact(m_controller->chatId());
    return {};
  } catch (const std::exception& error) {
    kLog.error("unblocking the chat failed",
               {{"chatId", m_controller->chatId()}, {"error", std::string(error.what())}});
    // The text is copied into the returned string, so it outlives the exception.
    return error.what();
  }
}

void Module::markAllMessagesRead() { m_services->markAllMessagesRead(m_controller->chatId()); }
void Module::markMessageRead(const std::string& msgID) {
  // The service takes a list of ids, so the single id is wrapped in one.
  m_services->markCertainMessagesRead(m_controller->chatId(), {msgID});
}
void Module::clearChatHistory() { m_services->clearChatHistory(m_controller->chatId()); }
void Module::leaveChat() { m_services->leaveChat(m_controller->chatId()); }

bool Module::amIChatAdmin() const {
  // The namespace has to be spelled out: inside the class the bare name finds this member
  // function, which hides the free function.
  return chat_content::amIChatAdmin(*m_services, m_controller->belongsToCommunity(), m_controller->sectionId(),
                                    m_controller->chatId(), false);
}

// On the first opening, before the first unseen message is initialized, the marker is set and
// scrolled to. Later, a chat with 3 unviewed messages gets its marker reset, and one with 0 keeps
// the list as it is.
void Module::onMadeActive() {
  if (!m_messagesModule->isFirstUnseenMessageInitialized()) {
    m_messagesModule->resetAndScrollToNewMessagesMarker();
  } else if (m_services->getChatById(m_controller->chatId()).unviewedMessagesCount > 0) {
    m_messagesModule->resetNewMessagesMarker();
  }
  // Comes before the loading state is worked out again, so that is done with the list already
  // marked as shown.
  m_messagesModule->setShown(true);
  m_messagesModule->reevaluateViewLoadingState();
  m_messagesModule->resetKeepUnread();
  // The shared composer follows the open chat.
  m_inputAreaModule->onMadeActive();
  // The details turn active last, when the marker, the loading state and the composer are already
  // set for this chat.
  m_view->chatDetails().setActive(true);
}

// Runs the opposite way to onMadeActive. Once everything is viewed the marker has done its work
// and goes; with messages still unviewed it stays for the next visit.
void Module::onMadeInactive() {
  if (m_services->getChatById(m_controller->chatId()).unviewedMessagesCount == 0)
    m_messagesModule->removeNewMessagesMarker();
  m_messagesModule->setShown(false);
  m_view->chatDetails().setActive(false);
}

void Module::scrollToMessage(const std::string& messageId) { m_messagesModule->scrollToMessage(messageId); }

}  // namespace chat_content
