/*
 * Turns message records into the rows of a chat's lists, asking the services for contacts,
 * channels and wallet addresses on the way. The short buildItem looks up the section's channels
 * and hands over to the long one, so a caller with many messages can look them up once. Reactions
 * are put on a finished row in a step of their own, matched by the row's id. The two rows that
 * stand for no message go through the same bridge function with an almost empty record.
 */
#include "modules/chat_section/chat_content/message_items.h"

#include <algorithm>
#include <utility>

#include "core/utils/html_escape.h"
#include "qml_bridge/message_list_item.h"
#include "qml_bridge/messages_model.h"

namespace chat_content {
namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

MessageItems::MessageItems(std::shared_ptr<ContentServices> services, std::string sectionId, std::string chatId)
    : m_services(std::move(services)), m_sectionId(std::move(sectionId)), m_chatId(std::move(chatId)) {}

QString MessageItems::renderText(const std::vector<ParsedText>& parsedText) const {
  return qt(m_services->renderMessageHtml(parsedText, m_services->getCommunityById(m_sectionId).chats));
}

// The content is escaped before it is wrapped; the other way round would escape the p tags too.
QString MessageItems::bridgeParagraph(const std::string& content) { return qt("<p>" + escapeHtml(content) + "</p>"); }

MessageItems::Item MessageItems::buildItem(const MessageDto& m, bool withDeletedBy) const {
  return buildItem(m, withDeletedBy, m_services->getCommunityById(m_sectionId).chats);
}

MessageItems::Item MessageItems::buildItem(const MessageDto& m, bool withDeletedBy,
                                           const std::vector<ChatDto>& communityChats) const {
  const ContactDetails sender = m_services->getContactDetails(m.from);
  // The sender's details serve again where the same person quoted or deleted.
  auto detailsOf = [&](const std::string& key) {
    // A message that quotes nothing has no quoted author: the empty key gives blank details
    // without a lookup.
    if (key.empty()) return ContactDetails{};
    if (key == m.from) return sender;
    return m_services->getContactDetails(key);
  };
  const ContactDetails quotedAuthor = detailsOf(m.quotedMessage.from);
  const ContactDetails deletedBy = withDeletedBy ? detailsOf(m.deletedBy) : ContactDetails{};

  // The record's own values stand for every content type but Transaction, which takes the
  // service's token and amount below.
  QString contract = qt(m.commandParameters.contract);
  QString value = qt(m.commandParameters.value);
  bool amISender = sender.isCurrentUser;
  if (m.contentType == ContentType::Transaction) {
    auto [token, amount] = m_services->getTransactionDetails(m);
    contract = qt(token);
    value = qt(amount);
    // A transaction is the user's own when its from address is one of the user's wallets, whoever
    // sent the message: 0xAb12 matches 0xaB12. Without a from address the answer taken from the
    // sender's contact stands.
    if (!m.commandParameters.from.empty()) {
      const auto addresses = m_services->walletAddresses();
      // Addresses differ only in their checksum letter case.
      const QString from = qt(m.commandParameters.from);
      amISender = std::any_of(addresses.begin(), addresses.end(), [&](const std::string& address) {
        return qt(address).compare(from, Qt::CaseInsensitive) == 0;
      });
    }
  }

  const QString rendered = qt(m_services->renderMessageHtml(m.parsedText, communityChats));
  const QString renderedQuote = qt(m_services->renderMessageHtml(m.quotedMessage.parsedText, communityChats));
  Item item =
      bridge::createMessageItem(m, qt(m.communityId), sender, amISender, rendered, qt(m.text), {}, {}, deletedBy,
                                quotedAuthor, renderedQuote, contract, value, m_services->chatKeyCompression());
  item->isEdited = m.editedAt != 0;
  if (m.contentType == ContentType::Gap) {
    item->gapFrom = m.gapParameters.from;
    item->gapTo = m.gapParameters.to;
  }
  return item;
}

void MessageItems::addReactions(bridge::MessageListItem& item, const std::vector<ReactionDto>& reactions) const {
  const std::string myKey = m_services->myPublicKey();
  const std::string messageId = item.id.toStdString();
  for (const ReactionDto& reaction : reactions) {
    // The list may cover a whole page of messages, so those of other rows are passed over before
    // any contact lookup.
    if (reaction.messageId != messageId) continue;
    const ContactsDto reactor = m_services->getContactDetails(reaction.from).dto;
    // Asked again for each reaction, after the earlier ones are on the row, so a pair that comes
    // twice within one list is caught as well.
    if (!item.shouldAddReaction(qt(reaction.emoji), qt(reactor.id))) continue;
    item.addReaction(qt(reaction.emoji), reactor.id == myKey, qt(reactor.id),
                     qt(records::contacts::preferredDisplayName(reactor)), qt(reaction.id));
  }
}

// The model is given a way to render instead of finished text: it hands over parsed texts, and the
// channels needed to render them are known here.
void MessageItems::refreshContactInRows(bridge::MessagesModel& model, const std::string& contactId,
                                        const ContactDetails& details) const {
  model.refreshContact(qt(contactId), details,
                       [this](const std::vector<records::messages::ParsedText>& parsed) { return renderText(parsed); });
}

MessageItems::Item MessageItems::createChatIdentifierItem() const {
  const ChatDto chat = m_services->getChatById(m_chatId);
  MessageDto m;
  m.id = kChatIdentifierId;
  m.chatId = m_chatId;
  m.contentType = ContentType::ChatIdentifier;
  // Below the -1 of the fetch-more row, and both below the clock of a real message: ordered by
  // clock, the identifier lies beyond the button at the old end.
  m.clock = -2;
  m.seen = true;
  ContactDetails details;
  details.defaultDisplayName = chat.name;
  details.dto.id = m_chatId;
  // In a one-to-one chat the chat's id is also the contact's id, so name, image and added state
  // come from the contact and not from the chat record.
  if (chat.chatType == records::messages::ChatType::OneToOne) {
    auto [name, smallImage, largeImage] = m_services->getContactNameAndImage(m_chatId);
    details.defaultDisplayName = name;
    details.icon = largeImage;
    details.dto.added = m_services->getContactDetails(m_chatId).dto.added;
  }
  return bridge::createMessageItem(m, {}, details, false, {}, {}, {}, {}, {}, {}, {}, {}, {},
                                   m_services->chatKeyCompression());
}

MessageItems::Item MessageItems::createFetchMoreMessagesItem() const {
  MessageDto m;
  m.id = kFetchMoreMessagesId;
  m.chatId = m_chatId;
  m.contentType = ContentType::FetchMoreMessagesButton;
  m.clock = -1;
  ContactDetails details;
  // As in the identifier row, the chat's id stands in for a sender, since nobody wrote this row.
  details.dto.id = m_chatId;
  return bridge::createMessageItem(m, {}, details, false, {}, {}, {}, {}, {}, {}, {}, {}, {},
                                   m_services->chatKeyCompression());
}

}  // namespace chat_content
