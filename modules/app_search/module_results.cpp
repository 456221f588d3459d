// The app search's searches: the scope of a search, the hits built from its answer
// and the chat and community names, and what a hit opens.
#include "modules/app_search/module.h"

#include <utility>

#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "core/utils/content_type.h"
#include "modules/app_search/controller.h"
#include "modules/app_search/module_helpers.h"
#include "modules/app_search/search_result_item.h"
#include "modules/app_search/search_results_model.h"
#include "modules/app_search/view.h"
#include "records/communities/community_dto.h"
#include "records/messages/message_event_args.h"
#include "records/notifications/notification_details.h"
#include "records/notifications/notification_events.h"
#include "services/chat/service.h"
#include "services/community/service.h"
#include "services/contacts/service.h"
#include "services/global/visual_identity.h"
#include "services/message/service.h"

namespace app_search {

using namespace detail;
using records::messages::ChatDto;
using records::messages::ChatType;
using records::messages::MessageDto;

namespace {

constexpr vlog::Logger kLog("app-search-module-controller");

// These three names fill sectionName, which tells a community hit, a chat hit and a message hit
// apart in the results.
const QString kCommunities = QStringLiteral("Communities");
// Every chat found by name, personal or a community's.
const QString kChannels = QStringLiteral("Channels");
const QString kMessages = QStringLiteral("Messages");

// Only these content types give a row; messages of other types in an answer are passed over, so an
// answer can hold more messages than the results show.
bool becomesHit(ContentType type) {
  switch (type) {
    case ContentType::Message:
    case ContentType::Image:
    case ContentType::ContactRequest:
    case ContentType::DiscordMessage:
    case ContentType::BridgeMessage: return true;
    default: return false;
  }
}

std::vector<std::string> idsOf(const std::vector<ChatDto>& chats) {
  std::vector<std::string> ids;
  ids.reserve(chats.size());
  for (const ChatDto& chat : chats) ids.push_back(chat.id);
  return ids;
}

}  // namespace

// Settles the scope, then ends in one of three ways: an empty term clears the results, an empty
// scope is answered on the spot, and otherwise a numbered request goes out whose answer comes back
// through onSearchAnswer. The first two also end in appSearchCompleted, so QML is told of
// completion there as well.
void Module::searchMessages(const QString& searchTerm) {
  if (!m_view) return;
  Controller& c = *m_controller;
  if (searchTerm.isEmpty()) {
    // An answer still on its way belongs to a term no longer asked for.
    c.stopAwaiting();
    m_view->setSearching(false);
    m_view->setSearchError(QString());
    m_view->resultModel().clear();
    emit m_view->appSearchCompleted();
    return;
  }
  // The click details belong to the hits of one search. They are emptied here and filled again as
  // the new hits are built, and the term is stored because the names are matched against it only
  // when the answer is shown.
  c.resultItems.clear();
  c.searchTerm = searchTerm;
  std::vector<std::string> chatIds;
  std::vector<std::string> communityIds;
  const std::vector<ChatType> personalTypes{ChatType::OneToOne, ChatType::PrivateGroupChat};
  // The narrowest choice wins: a chosen chat is searched alone, whatever the location says. A
  // location equal to the user's key stands for the personal chats, another one is taken as a
  // community id.
  if (!c.searchSubLocation.isEmpty()) {
    chatIds.push_back(ss(c.searchSubLocation));
  } else if (!c.searchLocation.isEmpty()) {
    if (c.searchLocation == myKey())
      chatIds = idsOf(c.chats().getChatsOfChatTypes(personalTypes));
    else
      communityIds.push_back(ss(c.searchLocation));
  }
  // With no location chosen, the scope is the personal chats and the communities the service
  // knows, whether joined or not. The name matches are stricter and leave out communities neither
  // joined nor spectated.
  if (chatIds.empty() && communityIds.empty()) {
    chatIds = idsOf(c.chats().getChatsOfChatTypes(personalTypes));
    for (const auto& community : c.communities().getAllCommunities()) communityIds.push_back(community->id);
  }
  const std::string term = ss(searchTerm);
  if (chatIds.empty() && communityIds.empty()) {
    // Nothing to search in: the name matches (none) are the whole answer.
    c.startSearch();
    // No request goes out under the new number, so there is no answer to wait for.
    c.stopAwaiting();
    showAnswer({}, QString());
    return;
  }
  // The number travels with the request and returns in the answer's searchNumber, which is how
  // onSearchAnswer tells this search from an earlier one.
  const std::int64_t number = c.startSearch();
  // The log gets the number and the sizes of the scope, not the term or the ids.
  kLog.debug("searching messages", {{"search", std::to_string(number)},
                                    {"communities", std::to_string(communityIds.size())},
                                    {"chats", std::to_string(chatIds.size())}});
  // Set before the request goes out; showAnswer switches it off again.
  m_view->setSearching(true);
  c.messages().asyncSearchMessages(communityIds, chatIds, term, false, number);
}

// Searches may overlap when the user keeps typing, so an answer must pass the controller's check
// of its number before it touches the view. The number is optional, and an answer without one is
// logged as "none".
void Module::onSearchAnswer(const records::messages::SearchMessagesArgs& answer) {
  if (!m_controller->takesAnswer(answer.searchNumber)) {
    kLog.debug("an answer to an earlier search is dropped",
               {{"answeredSearch", answer.searchNumber ? std::to_string(*answer.searchNumber) : std::string("none")},
                {"latestSearch", std::to_string(m_controller->latestSearch())}});
    return;
  }
  // A failure that brings no text still gets one, since an empty searchError reads as no failure.
  // The messages are passed on in either case, and the name matches are built even after a
  // failure.
  showAnswer(answer.messages, answer.failed ? qs(answer.error.empty() ? "the search failed" : answer.error)
                                            : QString());
}

// The searching flag and the error are set first because onSearchMessagesDone emits
// appSearchCompleted; whoever handles that signal already finds the final state.
void Module::showAnswer(const std::vector<MessageDto>& messages, const QString& error) {
  if (!m_view) return;
  m_view->setSearching(false);
  m_view->setSearchError(error);
  onSearchMessagesDone(messages);
}

// Builds the rows in a fixed order: communities matched by name, then personal chats, then
// community chats, then messages. Names are read when the answer arrives, not when the search was
// started.
void Module::onSearchMessagesDone(const std::vector<MessageDto>& messages) {
  if (!m_view) return;
  Controller& c = *m_controller;
  std::vector<SearchResultItem> chatHits = buildChatResultItems(myKey(), c.chats().getActiveOneToOneAndGroupChats());
  std::vector<SearchResultItem> hits;
  for (const auto& community : c.communities().getAllCommunities()) {
    if (!community->joined && !community->spectated) continue;
    const QString id = qs(community->id);
    // Communities are matched by name only while no location is chosen; once the user has picked a
    // place, only chats and messages can be hits.
    if (c.searchLocation.isEmpty() && nameMatches(qs(community->name), c.searchTerm)) {
      const QString thumbnail = qs(community->images.thumbnail);
      const QString color = qs(community->color);
      hits.emplace_back(id, QString(), QString(), id, qs(community->name), kCommunities, thumbnail, color, QString(),
                        QString(), thumbnail, color, false, 0);
      // Only the section is stored, so a click on a community hit asks for the section and names
      // no chat or message.
      c.addResultItemDetails(id, id, QString(), QString());
    }
    // Each joined or spectated community is passed in without a scope check here, as
    // buildChatResultItems returns nothing for a section outside the scope.
    for (auto& hit : buildChatResultItems(id, community->chats)) chatHits.push_back(std::move(hit));
  }
  for (auto& hit : chatHits) hits.push_back(std::move(hit));
  for (const MessageDto& message : messages)
    if (becomesHit(message.contentType)) hits.push_back(buildMessageHit(message));
  m_view->resultModel().setItems(std::move(hits));
  emit m_view->appSearchCompleted();
}

// Matches chats by name and, besides returning the hits, records the click details of each in the
// controller.
std::vector<SearchResultItem> Module::buildChatResultItems(const QString& sectionId, const std::vector<ChatDto>& chats) {
  Controller& c = *m_controller;
  // A chosen chat does not narrow the name matches to itself: with location A and a chat of A
  // chosen, the chats of A are still matched and those of B are not. Without a chosen chat, an
  // empty location lets each section through.
  const bool inScope = !c.searchSubLocation.isEmpty()
                           ? c.searchLocation == sectionId
                           : c.searchLocation.isEmpty() || c.searchLocation == sectionId;
  std::vector<SearchResultItem> hits;
  if (!inScope) return hits;
  for (const ChatDto& chat : chats) {
    // Both conditions are needed to skip a chat: one that cannot be viewed but is not marked to be
    // hidden can still be found by its name.
    if (chat.hideIfPermissionsNotMet && !chat.canView) continue;
    QString name = qs(chat.name);
    QString image = qs(chat.icon);
    qlonglong colorId = 0;
    const bool oneToOne = chat.chatType == ChatType::OneToOne;
    // The name and image of a one-to-one chat come from the contact, and the match below runs on
    // that contact name instead of the chat's own.
    if (oneToOne) {
      const auto [contactName, contactImage, unused] = c.contacts().getContactNameAndImage(chat.id);
      name = qs(contactName);
      image = qs(contactImage);
      colorId = global::colorIdOf(chat.id);
    }
    // A leading "@" is left out of the comparison only: "@alice" is matched as "alice", while the
    // hit still shows "@alice".
    const QString matched = name.startsWith(QLatin1Char('@')) ? name.mid(1) : name;
    if (!nameMatches(matched, c.searchTerm)) continue;
    const QString id = qs(chat.id);
    const QString color = qs(chat.color);
    hits.emplace_back(id, QString(), QString(), id, name, kChannels, image, color, QString(), QString(), image, color,
                      oneToOne, colorId);
    c.addResultItemDetails(id, sectionId, id, QString());
  }
  return hits;
}

// Turns one message into a row titled by its sender and badged with the place it was sent in, and
// records what a click on it opens.
SearchResultItem Module::buildMessageHit(const MessageDto& m) {
  Controller& c = *m_controller;
  // A chat the service does not know is warned of there and reads as the empty chat.
  const ChatDto& chat = c.chats().getChatById(m.chatId);
  const auto [senderName, senderImage, unused] = c.contacts().getContactNameAndImage(m.from);
  const QString from = qs(m.from);
  const QString self = myKey();
  const QString title = from == self ? QStringLiteral("You") : qs(senderName);
  const auto community = c.communities().getCommunityById(chat.communityId);
  // The hit shows the message as plain text: another user's text never reaches QML as
  // markup.
  const QString content = qs(c.messages().getMessagePlainTextPreview(m, community->chats));
  // The time stays the raw timestamp written as digits; it is not formatted here.
  const QString time = QString::number(m.timestamp);
  const qlonglong colorId = global::colorIdOf(m.from);
  QString badgePrimaryText, badgeSecondaryText, badgeImage, badgeIconColor;
  ResultItemDetails details;
  // A community message is badged with the community's name and image, and the chat follows as
  // second text, so a chat named general reads "#general". A personal message has the chat itself
  // as its badge and leaves the second text empty.
  if (!chat.communityId.empty()) {
    badgePrimaryText = qs(community->name);
    badgeSecondaryText = QStringLiteral("#") + qs(chat.name);
    badgeImage = qs(community->images.thumbnail);
    badgeIconColor = qs(community->color);
    details = {qs(chat.communityId), qs(chat.id), qs(m.id)};
  } else {
    QString chatName = qs(chat.name);
    QString chatImage = qs(chat.icon);
    if (chat.chatType == ChatType::OneToOne) {
      const auto [contactName, contactImage, ignored] = c.contacts().getContactNameAndImage(chat.id);
      chatName = qs(contactName);
      chatImage = qs(contactImage);
    }
    badgePrimaryText = chatName;
    badgeImage = chatImage;
    badgeIconColor = qs(chat.color);
    // The user's own key is the section of personal chats, as in the location menu and the chat
    // hits.
    details = {self, qs(chat.id), qs(m.id)};
  }
  // Stored under the message id, which is also the row's itemId, so that resultItemClicked can
  // find it.
  c.addResultItemDetails(qs(m.id), details.sectionId, details.chatId, details.messageId);
  return SearchResultItem(qs(m.id), content, time, from, title, kMessages, qs(senderImage), qs(chat.color),
                          badgePrimaryText, badgeSecondaryText, badgeImage, badgeIconColor, true, colorId);
}

// Opens nothing itself: it looks up the details stored for the row and emits an event that carries
// the section, chat and message. The chat and message ids may be empty, as they are for a
// community hit.
void Module::resultItemClicked(const QString& itemId) {
  const auto found = m_controller->resultItems.constFind(itemId);
  // Details whose three ids are all empty count as missing, because they name nothing to open;
  // both cases are logged and emit no event.
  if (found == m_controller->resultItems.constEnd() ||
      (found->sectionId.isEmpty() && found->chatId.isEmpty() && found->messageId.isEmpty())) {
    kLog.info("important: we don't have stored details for a searched result item with id: ", {{"itemId", itemId}});
    return;
  }
  notifications::ActiveSectionChatArgs args;
  args.sectionId = found->sectionId;
  args.chatId = found->chatId;
  args.messageId = found->messageId;
  m_controller->events().emitEvent(notifications::kMakeSectionChatActive, args);
}

}  // namespace app_search
