/*
 * Keeps one chat's message list in step with its records: the controller hands in events, this
 * class changes the rows of the view's model, and user actions go out through the controller or
 * the services. load subscribes first, and viewDidLoad then fills in the rows that stand for no
 * message and tells the delegate. The view counts as loading until a first page has come, the
 * first unseen message is known and no jump is running. A jump asks for growing pages until its
 * row turns up. The user's reactions show at once and are corrected by the answer.
 */
#include "modules/chat_section/chat_content/messages/module.h"

#include <algorithm>
#include <utility>

#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "modules/chat_section/chat_content/messages/controller.h"
#include "modules/chat_section/chat_content/messages/view.h"
#include "modules/chat_section/chat_content/module_interface.h"
#include "qml_bridge/link_preview_completion.h"
#include "qml_bridge/message_list_item.h"
#include "qml_bridge/message_reaction_model.h"
#include "qml_bridge/messages_model.h"

namespace chat_content::messages {
namespace {

const vlog::Logger kLog{"messages-module"};

QString qt(const std::string& text) { return QString::fromStdString(text); }

QStringList qtList(const std::vector<std::string>& texts) {
  QStringList list;
  list.reserve(qsizetype(texts.size()));
  for (const auto& text : texts) list.append(qt(text));
  return list;
}

// The functions hold a plain pointer, so the services must outlive the LinkPreviewCompletion that
// gets them; the Module keeps a shared pointer to them for that.
bridge::LinkPreviewCompletion::Sources linkPreviewSources(const std::shared_ptr<ContentServices>& services) {
  ContentServices* s = services.get();
  bridge::LinkPreviewCompletion::Sources sources;
  sources.contactDetails = [s](const std::string& key) { return s->getContactDetails(key); };
  sources.community = [s](const std::string& id) -> std::optional<bridge::CommunityPreviewInfo> {
    const CommunityFacts community = s->getCommunityById(id);
    // An empty id means the community is not known. The completion then gets no info at all
    // instead of a preview with blank fields.
    if (community.id.empty()) return std::nullopt;
    return previewInfoOf(community);
  };
  sources.requestContactInfo = [s](const std::string& key) { s->requestContactInfo(key); };
  sources.requestCommunityInfo = [s](const std::string& id) { s->requestCommunityInfo(id); };
  sources.emojiHashOf = [s](const std::string& key) { return s->emojiHashOf(key); };
  return sources;
}

}  // namespace

// The services pointer is moved into the controller, the last to use it. A member built after that
// from the same parameter would get an empty pointer.
Module::Module(chat_content::AccessInterface* delegate, std::shared_ptr<EventEmitter> events,
               const std::string& sectionId, const std::string& chatId, bool belongsToCommunity,
               std::shared_ptr<ContentServices> services)
    : m_delegate(delegate),
      m_services(services),
      m_items(services, sectionId, chatId),
      m_linkPreviews(std::make_unique<bridge::LinkPreviewCompletion>(linkPreviewSources(services))),
      m_view(std::make_unique<View>(this)),
      m_viewVariant(QVariant::fromValue(static_cast<QObject*>(m_view.get()))),
      m_controller(std::make_unique<Controller>(this, std::move(events), sectionId, chatId, belongsToCommunity,
                                                std::move(services))) {}

Module::~Module() = default;

bridge::MessagesModel& Module::model() const { return m_view->messagesModel(); }

// The order matters: the handlers reach the model through the view, so they are dropped before the
// view is released. Afterwards m_view is null and model() must not be called.
void Module::destroy() {
  m_controller->disconnect();
  m_viewVariant = QVariant();
  // QML may still hold the view while it unwinds: it goes through the event loop.
  if (m_view) m_view.release()->deleteLater();
}

void Module::load() {
  // The handlers are in place before the view loads, so an event raised during loading is not
  // missed.
  m_controller->init();
  m_view->load();
}

bool Module::isLoaded() const { return m_moduleLoaded; }
QVariant Module::getModuleAsVariant() const { return m_viewVariant; }

// Only community channels can count as fully fetched. A first timestamp of 0 never does, and 1
// does whatever syncedFrom is. Otherwise the synced range must reach back to the first message:
// with first at 500, a syncedFrom of 400 is enough and one of 600 is not.
bool Module::historyFullyFetched(const ChatDto& chat, std::int64_t syncedFrom) {
  if (chat.chatType != records::messages::ChatType::CommunityChat) return false;
  const std::int64_t first = chat.firstMessageTimestamp;
  return first != 0 && (first == 1 || first >= syncedFrom);
}

// True for every chat that is not a community channel, so those keep their fetch-more row.
bool Module::hasOlderMessages(const ChatDto& chat) { return !historyFullyFetched(chat, chat.syncedFrom); }

void Module::viewDidLoad() {
  const ChatDto chat = m_services->getChatById(getChatId());
  if (hasOlderMessages(chat)) model().insertItems({m_items.createFetchMoreMessagesItem()});
  updateChatIdentifier();
  m_view->setAmIChatAdmin(m_controller->amIChatAdmin());
  m_view->setIsPinMessageAllowedForMembers(pinMessageAllowedForMembers());
  // Set before the delegate is told, so that isLoaded already answers true if it is asked from
  // within that call.
  m_moduleLoaded = true;
  m_delegate->messagesDidLoad();
}

void Module::updateChatIdentifier() {
  const ChatDto chat = m_services->getChatById(getChatId());
  m_view->setChatColor(qt(chat.color));
  m_view->setChatIcon(qt(chat.icon));
  m_view->setChatType(std::int64_t(chat.chatType));
  auto row = m_items.createChatIdentifierItem();
  // An identifier row already in the list is changed in place; a new one goes in only when the
  // model found none to update.
  if (!model().updateItemSenderFields(*row)) model().insertItem(row);
}

void Module::updateChatFetchMoreMessages() {
  // Taken out first and put back only if there is more to fetch: the row never shows twice and
  // disappears once the history is complete.
  model().removeItem(qt(kFetchMoreMessagesId));
  if (hasOlderMessages(m_services->getChatById(getChatId())))
    model().insertItem(m_items.createFetchMoreMessagesItem());
}

// Returns rows that the caller still has to insert, but it already touches the list: images join
// albums shown there, and rows that a message replaces are removed. It is therefore not to be
// called just to look at the rows.
std::vector<MessageItems::Item> Module::createMessageItemsFromMessages(const std::vector<MessageDto>& messages,
                                                                       const std::vector<ReactionDto>& reactions) {
  std::vector<MessageItems::Item> result;
  bridge::MessagesModel& list = model();
  for (const MessageDto& m : messages) {
    // A message the user deleted for themselves gets no row.
    if (m.deletedForMe) continue;
    if (m.contentType == ContentType::Image && !m.albumId.empty()) {
      const QString albumId = qt(m.albumId);
      const QString id = qt(m.id);
      // An album shows as one row: a later image joins the row of its album, in the list
      // or among the rows made here.
      bool joined = list.joinAlbum(albumId, id, qt(m.image));
      // When three images of a new album arrive together, the first makes a row and the other two
      // find it here, so one row goes into the list.
      for (std::size_t r = 0; r < result.size() && !joined; ++r) {
        bridge::MessageListItem& row = *result[r];
        if (row.albumId != albumId) continue;
        // An image that comes twice is not added again but still counts as joined, or it would get
        // a row of its own. Ids and images are appended in pairs, which keeps their positions
        // equal.
        if (!row.albumMessageIds.contains(id)) {
          row.albumMessageIds.append(id);
          row.albumMessageImages.append(qt(m.image));
        }
        joined = true;
      }
      if (joined) continue;
    }
    // The replaced message's row goes before the new one is made, so the two never stand side by
    // side.
    if (!m.replace.empty() && list.findIndexForMessageId(qt(m.replace)) >= 0) list.removeItem(qt(m.replace));
    MessageItems::Item item = m_items.buildItem(m, true);
    completeLinkPreviews(*item);
    m_items.addReactions(*item, reactions);
    result.push_back(std::move(item));
  }
  return result;
}

void Module::completeLinkPreviews(bridge::MessageListItem& row) {
  bridge::LinkPreviewModel* previews = row.linkPreviewModel().get();
  // A row may have no preview model, and then there is nothing to complete.
  if (!previews) return;
  m_linkPreviews->updateLinkPreviewsContacts(*previews, row.seen);
  m_linkPreviews->updateLinkPreviewsCommunites(*previews, row.seen);
}

void Module::newMessagesLoaded(const std::vector<MessageDto>& messages, const std::vector<ReactionDto>& reactions) {
  if (!messages.empty()) {
    std::vector<MessageItems::Item> items = createMessageItemsFromMessages(messages, reactions);
    if (hasOlderMessages(m_services->getChatById(getChatId()))) items.push_back(m_items.createFetchMoreMessagesItem());
    items.push_back(m_items.createChatIdentifierItem());
    // The old copies go only now, right before the page is inserted together with their fresh
    // ones. Left in place, each would show twice.
    model().removeItem(qt(kFetchMoreMessagesId));
    model().removeItem(qt(kChatIdentifierId));
    model().insertItems(items);
    model().resetNewMessagesMarker();
  }
  // Also after an empty page: the history has ended, so a jump waiting for an older
  // page learns that it cannot go on.
  checkIfSearchedMessageLoaded();
  // Set after an empty page as well: a chat without messages would otherwise stay in its loading
  // state for good.
  m_initialMessagesLoaded = true;
  updateHistoryEnded();
  reevaluateViewLoadingState();
}

// New messages come without reactions. If the chat is not shown, the list is trimmed right after
// the insertion, so it cannot grow without end in the background.
void Module::messagesAdded(const std::vector<MessageDto>& messages) {
  model().insertItems(createMessageItemsFromMessages(messages, {}));
  if (!m_shown) keepRowsOfChatNotOpen();
  checkIfSearchedMessageLoaded();
  updateHistoryEnded();
}

void Module::updateHistoryEnded() { m_view->setHistoryEnded(m_services->messageHistoryEnded(getChatId())); }

void Module::setShown(bool shown) {
  // Counts only at the moment the chat stops being shown; repeated calls with the same value leave
  // the limit alone.
  if (m_shown && !shown) {
    // Rows that stand for no message are left out of the count. The larger number wins: were
    // kRowsOfChatNotOpen 100, a chat left with 250 messages would keep 250, and one left with 30
    // could grow to 100.
    std::size_t messages = 0;
    for (const auto& row : model().items())
      messages += row->contentType != ContentType::ChatIdentifier &&
                  row->contentType != ContentType::FetchMoreMessagesButton &&
                  row->contentType != ContentType::NewMessagesMarker;
    m_rowsWhileNotOpen = std::max(kRowsOfChatNotOpen, messages);
  }
  m_shown = shown;
}

// Drops the oldest messages above the limit and tells the service where to go on, so that they can
// be loaded again later.
void Module::keepRowsOfChatNotOpen() {
  // A page under way would land below a hole, and a jump looks for older rows.
  if (m_view->getMessageSearchOngoing() || m_services->messagesPageUnderWay(getChatId())) return;
  const auto oldest = model().dropOldestMessages(m_rowsWhileNotOpen);
  // Without a row in return there is no place to resume from, and the history stays as it was.
  if (!oldest) return;
  m_services->resumeHistoryBelow(getChatId(), oldest->id.toStdString(), oldest->clock);
  // The dropped messages are to be fetched again, so the button is needed even where the history
  // had been complete.
  if (model().findIndexForMessageId(qt(kFetchMoreMessagesId)) < 0)
    model().insertItem(m_items.createFetchMoreMessagesItem());
}

void Module::onSendingMessageSuccess(const MessageDto& message) {
  // The row is in the list before the signal goes out, so whoever reacts to the signal finds it
  // there.
  messagesAdded({message});
  m_view->emitMessageSuccessfullySent();
  removeNewMessagesMarker();
}

void Module::onSendingMessageError(const std::string& error) { m_view->emitSendingMessageFailed(qt(error)); }

// The ids can belong to other chats, because the controller passes these events on unfiltered.
void Module::onEnvelopeSent(const std::vector<std::string>& messagesIds) {
  for (const auto& id : messagesIds) model().setOutgoingStatus(qt(id), QStringLiteral("sent"));
}

void Module::onEnvelopeExpired(const std::vector<std::string>& messagesIds) {
  for (const auto& id : messagesIds) model().setOutgoingStatus(qt(id), QStringLiteral("expired"));
}

void Module::onMessageDelivered(const std::string& messageId) {
  model().setOutgoingStatus(qt(messageId), QStringLiteral("delivered"));
}

// Keeps the row and marks it as deleted, also where other rows quote it. If the event names no
// deleter, the message's sender is taken, which can only be read from the row.
void Module::onMessageRemoved(const std::string& messageId, const std::string& deletedByKey) {
  const QString id = qt(messageId);
  std::string deletedBy = deletedByKey;
  if (deletedBy.empty()) {
    const int row = model().findIndexForMessageId(id);
    if (row < 0) return;
    deletedBy = model().items()[std::size_t(row)]->senderId.toStdString();
  }
  const ContactDetails details = m_services->getContactDetails(deletedBy);
  // Needed for the path with a named deleter too, which has not looked for the row until here.
  if (model().findIndexForMessageId(id) < 0) return;
  model().markDeleted(id, qt(deletedBy), details);
  model().markQuotedMessageDeleted(id);
}

// Unlike onMessageRemoved, this takes the rows out of the list and leaves no trace of a deletion.
void Module::onMessagesDeleted(const std::vector<std::string>& messageIds) {
  for (const auto& id : messageIds) model().removeItem(qt(id));
}

void Module::onMessageEdited(const MessageDto& message) {
  // An edited message that is not in the list yet is added like a new one, already with its new
  // text.
  if (model().findIndexForMessageId(qt(message.id)) < 0) {
    messagesAdded({message});
    return;
  }
  // A bridged message's text is someone else's plain text shown as rich text: escaped.
  const QString rendered = message.contentType == ContentType::BridgeMessage
                               ? MessageItems::bridgeParagraph(message.bridgeMessage.content)
                               : m_items.renderText(message.parsedText);
  model().updateEditedMessage(qt(message.id), rendered, qt(message.text), message.parsedText, message.contentType,
                              message.mentioned, records::messages::messageContainsMentions(message),
                              qtList(message.links), qtList(records::messages::getMentionedUsersPks(message)));
}

void Module::onPinMessage(const std::string& messageId, const std::string& pinnedBy) {
  model().updatePinnedState(qt(messageId), true, qt(pinnedBy));
}

void Module::onUnpinMessage(const std::string& messageId) { model().updatePinnedState(qt(messageId), false, {}); }

void Module::onHistoryCleared() {
  model().clear();
  // The identifier is the only row left; no fetch-more row is added here.
  model().insertItems({m_items.createChatIdentifierItem()});
}

void Module::onChatMemberUpdated(const std::string& id, MemberRole, bool) {
  const ChatDto chat = m_services->getChatById(getChatId());
  // The identifier is refreshed only when the user's own membership of a private group chat
  // changes; other members do not affect it.
  if (chat.chatType == records::messages::ChatType::PrivateGroupChat && id == m_services->myPublicKey())
    updateChatIdentifier();
}

void Module::onMailserverSynced(std::int64_t syncedFrom) {
  // The event's syncedFrom decides, not the one the chat record holds.
  if (historyFullyFetched(m_services->getChatById(getChatId()), syncedFrom))
    model().removeItem(qt(kFetchMoreMessagesId));
}

void Module::updateCommunityDetails(const CommunityFacts& community) {
  // Rights in this chat depend on the section's own community alone, so other communities skip
  // this part.
  if (community.id == getSectionId()) {
    m_view->setAmIChatAdmin(hasPrivilegedRole(community));
    m_view->setIsPinMessageAllowedForMembers(community.pinMessageAllMembersEnabled);
  }
  // Every community's previews follow it, in any chat.
  const bridge::CommunityPreviewInfo info = previewInfoOf(community);
  forEachRowsPreviews([&](bridge::LinkPreviewModel& previews) { previews.setCommunityInfo(info); });
}

void Module::forEachRowsPreviews(const std::function<void(bridge::LinkPreviewModel&)>& update) {
  // Over a copy of the rows: what the previews announce may make QML touch the list.
  const auto list = model().items();
  // The shared pointers keep each row alive even if an update takes it out of the list meanwhile.
  const std::vector<std::shared_ptr<const bridge::MessageListItem>> rows(list.begin(), list.end());
  for (const auto& row : rows)
    if (const auto previews = row->linkPreviewModel()) update(*previews);
}

void Module::onMediaServerStarted(std::int64_t port) { model().refreshMediaServerUrls(port); }

// The details can show in three places, each refreshed in turn: the identifier row when this is
// the one-to-one chat with the contact, the message rows, and the link previews that show the
// contact.
void Module::updateContactDetails(const std::string& contactId) {
  const ContactDetails details = m_services->getContactDetails(contactId);
  const ChatDto chat = m_services->getChatById(getChatId());
  if (chat.chatType == records::messages::ChatType::OneToOne && chat.id == contactId) updateChatIdentifier();
  m_items.refreshContactInRows(model(), contactId, details);
  forEachRowsPreviews([&](bridge::LinkPreviewModel& previews) { m_linkPreviews->setContactInfo(previews, details); });
}

// --- read state ---

void Module::markAllMessagesRead() { model().markAllSeen(); }

void Module::markMessagesAsRead(const std::vector<std::string>& messagesIds) {
  // An empty list marks nothing; it does not mean all messages, for which there is a method of its
  // own.
  if (!messagesIds.empty()) model().markSeen(qtList(messagesIds));
}

void Module::onMarkMessageAsUnread(const std::string& messageId) {
  const QString id = qt(messageId);
  // The id is set before the marker is reset, because the marker is placed by it.
  model().setFirstUnseenMessageId(id);
  model().resetNewMessagesMarker();
  model().markUnseen(id);
}

void Module::markMessageAsUnread(const std::string& messageId) {
  // Only a request: the rows change in onMarkMessageAsUnread, once the event comes back.
  m_services->markMessageAsUnread(getChatId(), messageId);
}

void Module::onFirstUnseenMessageLoaded(const std::string& messageId) {
  model().setFirstUnseenMessageId(qt(messageId));
  model().resetNewMessagesMarker();
  // Started before the loading state is evaluated below. The jump then counts as running, so the
  // view stays in loading until it has ended and does not show the wrong place first.
  if (m_scrollToFirstUnseenMessage) scrollToMessage(messageId);
  m_firstUnseenMessageInitialized = true;
  // Cleared before the evaluation, which would otherwise still find the view loading.
  m_firstUnseenMessageLoading = false;
  reevaluateViewLoadingState();
}

bool Module::isFirstUnseenMessageInitialized() const { return m_firstUnseenMessageInitialized; }

// --- marker, loading state and jumps ---

void Module::resetNewMessagesMarker() {
  // Both flags are set before the request, since onFirstUnseenMessageLoaded reads one and clears
  // the other. Set afterwards, they could overwrite an answer that had already come and leave the
  // view loading.
  m_firstUnseenMessageLoading = true;
  m_scrollToFirstUnseenMessage = false;
  m_services->getFirstUnseenMessageIdFor(getChatId());
}

void Module::resetAndScrollToNewMessagesMarker() {
  m_firstUnseenMessageLoading = true;
  // The one difference from resetNewMessagesMarker: the answer also starts a jump to the message.
  m_scrollToFirstUnseenMessage = true;
  m_services->getFirstUnseenMessageIdFor(getChatId());
}

void Module::removeNewMessagesMarker() {
  // With an empty first unseen id the reset that follows has no message to put a marker at.
  model().setFirstUnseenMessageId({});
  model().resetNewMessagesMarker();
}

void Module::resetKeepUnread() { m_view->setKeepUnread(false); }

// Loading unless all conditions hold. For example, with the first page in and the unseen message
// known, a running jump alone keeps it true. Callers change the flags first and call this last.
void Module::reevaluateViewLoadingState() {
  bool loading = true;
  if (m_initialMessagesLoaded && m_firstUnseenMessageInitialized && !m_firstUnseenMessageLoading)
    loading = m_view->getMessageSearchOngoing();
  m_view->setLoading(loading);
}

void Module::scrollToMessage(const std::string& messageId) {
  // One jump at a time: a second request is ignored while the first runs, and so is an empty id.
  if (messageId.empty() || m_view->getMessageSearchOngoing()) return;
  // A new id for each jump; onGetMessageById compares answers with it and drops those of earlier
  // requests.
  m_getMessageRequestId = Uuid::random();
  m_services->asyncGetMessageById(m_getMessageRequestId.toString(), messageId);
  m_controller->setSearchedMessageId(messageId);
  // Stays set until checkIfSearchedMessageLoaded or endSearch clears it, and holds the view in
  // loading when it is next evaluated.
  m_view->setMessageSearchOngoing(true);
}

void Module::endSearch() {
  // The searched message stays noted: the next messages to arrive look for it again.
  m_view->setMessageSearchOngoing(false);
  // The list is shown again at once rather than when something else re-evaluates it.
  reevaluateViewLoadingState();
}

void Module::onGetMessageById(const Uuid& requestId, const std::string& messageId, const MessageDto& message,
                              const std::string& error) {
  if (requestId != m_getMessageRequestId) return;
  if (!error.empty()) {
    kLog.error("attempted to scroll to a not fetched message",
               {{"errorMessage", error}, {"messageId", messageId}, {"chatId", getChatId()}});
    endSearch();
    return;
  }
  // A message of this type has no row to find, so paging for it would go through the whole history
  // in vain.
  if (message.contentType == ContentType::ContactIdentityVerification) {
    const std::string type(enumText(message.contentType));
    kLog.warn("attempted to scroll to a non-visual message", {{"messageId", messageId}, {"contentType", type}});
    endSearch();
    return;
  }
  // The message exists: its row is either in the list already or has to be reached by loading
  // older pages.
  checkIfSearchedMessageLoaded();
}

// Called after every page and every added message, so the search goes on from one page to the next
// without a loop here. It ends when the row is found or when no further load can be started.
void Module::checkIfSearchedMessageLoaded() {
  const std::string id = m_controller->searchedMessageId();
  if (id.empty()) return;
  const int row = model().findIndexForMessageId(qt(id));
  if (row == -1) {
    // Raised before the request: the first step of a jump has factor 2 and asks for 40 messages,
    // the next has 3 and asks for 60.
    m_controller->setLoadMorePageFactor(m_controller->loadMorePageFactor() + 1);
    // The id and the running state stay as they are; the page that arrives leads back here.
    if (m_controller->loadMoreMessages()) return;
    kLog.warn("failed to start loading more messages");
  }
  // Done both when the row was found and when the search was given up, so that the next ordinary
  // page asks for 20 messages again. With the id cleared, later messages do not start the search
  // anew.
  m_controller->setSearchedMessageId({});
  m_controller->setLoadMorePageFactor(1);
  if (row != -1) m_view->emitScrollToMessageSignal(row);
  m_view->setMessageSearchOngoing(false);
  reevaluateViewLoadingState();
}

bool Module::loadMoreMessages() { return m_controller->loadMoreMessages(); }

// --- reactions ---

std::map<QString, Module::TemporaryReaction>::iterator Module::findTemporaryReaction(const std::string& messageId,
                                                                                     const std::string& emoji) {
  // The map is keyed by the temporary id, which the backend's answer does not carry, so the entry
  // is found by message and emoji.
  for (auto it = m_temporaryReactions.begin(); it != m_temporaryReactions.end(); ++it)
    if (it->second.messageId == messageId && it->second.emoji == emoji) return it;
  return m_temporaryReactions.end();
}

// Changes the row first and asks the backend afterwards; onReactionAdded and
// onReactionActionFailed then settle the result. A message without a row is ignored.
void Module::toggleReaction(const std::string& messageId, const std::string& emoji) {
  const int row = model().findIndexForMessageId(qt(messageId));
  if (row < 0) return;
  const QString myKey = qt(m_services->myPublicKey());
  const QString myName = qt(m_services->myName());
  const bridge::MessageListItem& item = *model().items()[std::size_t(row)];
  if (item.shouldAddReaction(qt(emoji), myKey)) {
    const QString reactionId = QString::fromStdString(Uuid::random().toString());
    model().addReaction(qt(messageId), qt(emoji), true, myKey, myName, reactionId);
    // Noted before the controller is called, because a refused request can raise the failure event
    // within that call, and its handler looks for this entry.
    m_temporaryReactions[reactionId] = TemporaryReaction{messageId, emoji, false};
    m_controller->addReaction(messageId, emoji);
    return;
  }
  // Read before the removal, after which the row no longer has it.
  const QString reactionId = item.getReactionId(qt(emoji), myKey);
  model().removeReaction(qt(messageId), qt(emoji), reactionId, true);
  auto temporary = m_temporaryReactions.find(reactionId);
  if (temporary != m_temporaryReactions.end()) {
    // The backend knows this reaction by an id it has not told yet: the removal goes
    // out when that id arrives.
    temporary->second.removalWanted = true;
    return;
  }
  m_controller->removeReaction(messageId, emoji, reactionId.toStdString());
}

// Settles a reaction shown under a temporary id. Say it was added as T and taken back before the
// answer: the answer brings the id B, the entry for T goes, and the removal is sent with B without
// the row changing again.
void Module::onReactionAdded(const std::string& messageId, const std::string& emoji, const std::string& reactionId) {
  auto temporary = findTemporaryReaction(messageId, emoji);
  if (temporary != m_temporaryReactions.end()) {
    // Copied out first, since erasing the entry invalidates the iterator.
    const bool removalWanted = temporary->second.removalWanted;
    m_temporaryReactions.erase(temporary);
    if (removalWanted) {
      m_controller->removeReaction(messageId, emoji, reactionId);
      return;
    }
  }
  const QString myKey = qt(m_services->myPublicKey());
  const int row = model().findIndexForMessageId(qt(messageId));
  if (row >= 0) {
    const QString shownId = model().items()[std::size_t(row)]->getReactionId(qt(emoji), myKey);
    if (!shownId.isEmpty()) {
      // The stand-in id becomes the backend's; the same event twice changes nothing.
      if (shownId != qt(reactionId)) model().setReactionId(qt(messageId), qt(emoji), myKey, qt(reactionId));
      return;
    }
  }
  // Reached when the row does not show this reaction of the user's yet; it goes in under the
  // backend's id at once.
  model().addReaction(qt(messageId), qt(emoji), true, myKey, qt(m_services->myName()), qt(reactionId));
}

void Module::onReactionRemoved(const std::string& messageId, const std::string& emoji, const std::string& reactionId) {
  model().removeReaction(qt(messageId), qt(emoji), qt(reactionId), true);
}

// Undoes what toggleReaction showed in advance: a failed add is taken off the row, a failed
// removal is put back. The view is told in both cases, even if no row changed.
void Module::onReactionActionFailed(const std::string& messageId, const std::string& emoji,
                                    const std::string& reactionId, bool wasAddAction, const std::string& error) {
  const QString myKey = qt(m_services->myPublicKey());
  if (wasAddAction) {
    auto temporary = findTemporaryReaction(messageId, emoji);
    if (temporary != m_temporaryReactions.end()) m_temporaryReactions.erase(temporary);
    const int row = model().findIndexForMessageId(qt(messageId));
    if (row >= 0) {
      // The id is taken from the row and not from the event, because the row may still hold the
      // temporary one. It is empty if the user has already taken the reaction back.
      const QString shownId = model().items()[std::size_t(row)]->getReactionId(qt(emoji), myKey);
      if (!shownId.isEmpty()) model().removeReaction(qt(messageId), qt(emoji), shownId, true);
    }
  } else if (!reactionId.empty()) {
    // Restored under the id it had, so that a later attempt to remove it names the right reaction.
    model().addReaction(qt(messageId), qt(emoji), true, myKey, qt(m_services->myName()), qt(reactionId));
  }
  m_view->emitReactionActionFailed(wasAddAction, qt(error));
}

void Module::toggleReactionFromOthers(const std::string& messageId, const std::string& emoji,
                                      const std::string& reactionId, const std::string& from) {
  // Without a row there is nothing to compare with, so the event is only logged.
  const int row = model().findIndexForMessageId(qt(messageId));
  if (row < 0) {
    kLog.info("message with this id is not loaded yet ",
              {{"msgId", messageId}, {"methodName", std::string("toggleReactionFromOthers")}});
    return;
  }
  // The row decides the direction: if this person's emoji is not on it, the event adds it,
  // otherwise it takes it away.
  if (model().items()[std::size_t(row)]->shouldAddReaction(qt(emoji), qt(from))) {
    const ContactsDto contact = m_services->getContactDetails(from).dto;
    model().addReaction(qt(messageId), qt(emoji), false, qt(contact.id),
                        qt(records::contacts::preferredDisplayName(contact)), qt(reactionId));
    return;
  }
  model().removeReaction(qt(messageId), qt(emoji), qt(reactionId), false);
}

// --- actions ---

void Module::pinUnpinMessage(const std::string& messageId, bool pin) {
  // The row's pinned state changes only with the event that follows, in onPinMessage or
  // onUnpinMessage.
  m_services->pinUnpinMessage(getChatId(), messageId, pin);
}

std::string Module::getSectionId() const { return m_controller->sectionId(); }
std::string Module::getChatId() const { return m_controller->chatId(); }
bool Module::amIChatAdmin() const { return m_controller->amIChatAdmin(); }

bool Module::pinMessageAllowedForMembers() const {
  // Outside a community there is no such setting, and the answer is false without a lookup.
  if (!m_controller->belongsToCommunity()) return false;
  return m_services->getCommunityById(getSectionId()).pinMessageAllMembersEnabled;
}

std::int64_t Module::getNumberOfPinnedMessages() const { return m_services->getPinnedMessagesCount(getChatId()); }

void Module::deleteMessage(const std::string& messageId) { m_services->deleteMessage(messageId); }

void Module::editMessage(const std::string& messageId, const std::string& updatedMsg) {
  // Mentions are turned back into public keys before the text is sent. The row takes the new text
  // only when the edit event arrives.
  m_services->editMessage(messageId, m_services->replaceMentionsWithPubKeys(updatedMsg));
}

void Module::fillGaps(const std::string& messageId) { m_services->fillGaps(getChatId(), {messageId}); }

void Module::leaveChat() { m_services->leaveChat(getChatId()); }

// Returns the service's error text, which is empty on success. The row is updated either way: it
// shows the message as sending or keeps the error.
std::string Module::resendChatMessage(const std::string& messageId) {
  const std::string error = m_services->resendChatMessage(messageId);
  const QString id = qt(messageId);
  if (error.empty()) {
    // The message goes out again: also an expired row shows it as sending.
    model().restartOutgoingStatus(id, QStringLiteral("sending"));
    return error;
  }
  model().setResendError(id, qt(error));
  return error;
}

void Module::forceLinkPreviewsLocalData(const std::string& messageId) {
  const int row = model().findIndexForMessageId(qt(messageId));
  // A message that is not in the list is passed on too, with a null model in place of its
  // previews.
  m_linkPreviews->forceLinkPreviewsLocalData(
      messageId, row >= 0 ? model().items()[std::size_t(row)]->linkPreviewModel().get() : nullptr);
}

}  // namespace chat_content::messages
