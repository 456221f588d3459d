// Builds the rows of a chat's message lists (the messages list and the pinned list)
// from message records: the sender's, the quoted author's and the deleter's details,
// the texts rendered with the channels of the section's community, the transaction's
// token and amount, and reactions. Also the two rows the list makes itself: the chat
// identifier and the fetch-more button.
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "modules/chat_section/chat_content/content_services.h"

namespace bridge {
class MessageListItem;
class MessagesModel;
}  // namespace bridge

namespace chat_content {

inline constexpr const char* kChatIdentifierId = "chat-identifier-message-id";
inline constexpr const char* kFetchMoreMessagesId = "fetch-more_messages-message-id";

class MessageItems {
 public:
  using Item = std::shared_ptr<bridge::MessageListItem>;

  MessageItems(std::shared_ptr<ContentServices> services, std::string sectionId, std::string chatId);

  // The row of one message, without album merging or reactions; with withDeletedBy the
  // deleter's details are looked up too (the pinned list shows none). Sets isEdited and,
  // for a gap, its bounds.
  Item buildItem(const MessageDto& message, bool withDeletedBy) const;
  // The same row with its texts rendered with the given channels.
  Item buildItem(const MessageDto& message, bool withDeletedBy, const std::vector<ChatDto>& communityChats) const;
  // Adds the reactions of the list that belong to the row's message, in list order. A
  // (user, emoji) pair the row already shows is skipped, so a list that arrives twice
  // does not show a reaction twice.
  void addReactions(bridge::MessageListItem& item, const std::vector<ReactionDto>& reactions) const;

  Item createChatIdentifierItem() const;
  Item createFetchMoreMessagesItem() const;

  // The message's parsed text as HTML, channel references named by the community's
  // channels (none outside communities).
  QString renderText(const std::vector<ParsedText>& parsedText) const;
  // A bridged message's edited text as a paragraph of escaped text.
  static QString bridgeParagraph(const std::string& content);

  // A contact's details changed: the rows it sent, the rows quoting it and the rows that
  // mention it take the new values; each row that changed is announced once, with
  // exactly the roles that changed.
  void refreshContactInRows(bridge::MessagesModel& model, const std::string& contactId,
                            const ContactDetails& details) const;

  ContentServices& services() const { return *m_services; }

 private:
  std::shared_ptr<ContentServices> m_services;
  std::string m_sectionId;
  std::string m_chatId;
};

}  // namespace chat_content
