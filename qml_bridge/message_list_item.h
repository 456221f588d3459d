// One row of a chat's message list: a message as the interface shows it, with what the row
// needs from elsewhere (the sender's and the quoted author's contact details, the text
// rendered as HTML, reactions, link previews, payment requests and transaction data). The
// same record serves the rows the client inserts itself: the new-messages marker, the
// fetch-more button and the chat identifier.
//
// Items are shared: the model holds one reference per row and callers may hold more while
// they work on one. The row's QObjects go through the event loop when the last reference
// goes, as a view may still be unwinding the removal of the row. The fields are set directly by the model and the messages module; the
// list shows a change only after the model's notification for that row and role.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/utils/content_type.h"
#include "records/contacts/contact_details.h"
#include "records/messages/message_parts.h"
#include "records/messages/payment_request.h"

namespace records::messages {
struct LinkPreview;
struct MessageDto;
}  // namespace records::messages

namespace bridge {

class LinkPreviewModel;
class MessageReactionModel;
class PaymentRequestModel;
class TransactionParametersItem;

using records::contacts::ContactDetails;
using records::contacts::TrustStatus;

// The chat-key test and compression of the profile's utilities, which live above the
// bridge: the caller that builds rows passes them in. Without them every sender key is
// taken as it is for `compressedKey`.
struct ChatKeyCompression {
  std::function<bool(const QString&)> isChatKey;
  std::function<QString(const QString&)> compress;
};

// The values a row is made from that it also keeps as they are, in the row's order.
struct MessageListItemValues {
  QString id;
  QString communityId;
  QString chatId;
  QString responseToMessageWithId;  // empty when the message replies to none
  QString senderId;                 // for an imported Discord message: the Discord author's id
  QString senderDisplayName;
  QString senderOptionalName;
  bool senderUsesDefaultName = false;
  QString senderIcon;
  bool amISender = false;
  bool senderIsAdded = false;
  QString outgoingStatus;  // "sending", "sent", "delivered", "expired" or empty
  QString messageText;     // HTML
  QString unparsedText;
  std::vector<records::messages::ParsedText> parsedText;
  QString messageImage;
  bool messageContainsMentions = false;
  bool seen = false;
  std::int64_t timestamp = 0;  // milliseconds
  std::int64_t clock = 0;      // the list's sort key
  ContentType contentType = ContentType::Unknown;
  std::int64_t messageType = 0;
  std::int64_t contactRequestState = 0;
  QString sticker;
  std::int64_t stickerPack = 0;
  QStringList links;
  QStringList mentionedUsersPks;
  TrustStatus senderTrustStatus = TrustStatus::Unknown;
  bool senderEnsVerified = false;
  QString resendError;
  bool deleted = false;
  QString deletedBy;
  ContactDetails deletedByContactDetails;
  QString pinnedBy;
  bool mentioned = false;
  QString quotedMessageFrom;
  QString quotedMessageText;
  QString quotedMessageParsedText;  // HTML
  ContentType quotedMessageContentType = ContentType::Unknown;
  bool quotedMessageDeleted = false;
  ContactDetails quotedMessageAuthorDetails;
  QStringList quotedMessageAlbumMessageImages;
  std::int64_t quotedMessageAlbumImagesCount = 0;
  QString albumId;
  QStringList albumMessageImages;
  QStringList albumMessageIds;
  std::int64_t albumImagesCount = 0;
};

class MessageListItem : public MessageListItemValues {
 public:
  // What newMessageListItem takes: the kept values and what the derived fields and the
  // row's objects are made from.
  struct Fields : MessageListItemValues {
    std::vector<std::shared_ptr<records::messages::LinkPreview>> linkPreviews;
    std::shared_ptr<TransactionParametersItem> transactionParameters;  // null: an empty one
    records::messages::DiscordMessage discordMessage;
    records::messages::DiscordMessage quotedMessageDiscordMessage;
    records::messages::BridgeMessage bridgeMessage;
    records::messages::BridgeMessage quotedBridgeMessage;
    std::vector<records::messages::PaymentRequest> paymentRequests;
  };

  MessageListItem();
  ~MessageListItem();
  MessageListItem(const MessageListItem&) = delete;
  MessageListItem& operator=(const MessageListItem&) = delete;

  // Derived at construction.
  QString compressedKey;
  bool pinned = false;  // pinnedBy is not empty
  bool editMode = false;
  bool isEdited = false;
  std::int64_t gapFrom = 0;
  std::int64_t gapTo = 0;
  QStringList messageAttachments;  // image attachments of an imported Discord message
  QString quotedMessageAuthorDisplayName;
  QString quotedMessageAuthorAvatar;
  QString bridgeName;

  // The owned reactions model and the shared objects; never null.
  const MessageReactionModel& reactionModel() const { return *m_reactions; }
  MessageReactionModel& reactionModel() { return *m_reactions; }
  std::shared_ptr<LinkPreviewModel> linkPreviewModel() const { return m_linkPreviewModel; }
  std::shared_ptr<TransactionParametersItem> transactionParameters() const { return m_transactionParameters; }
  std::shared_ptr<PaymentRequestModel> paymentRequestModel() const { return m_paymentRequestModel; }

  void addReaction(const QString& emoji, bool didIReactWithThisEmoji, const QString& userPublicKey,
                   const QString& userDisplayName, const QString& reactionId);
  // False when the user already reacted with the emoji.
  bool shouldAddReaction(const QString& emoji, const QString& userPublicKey) const;
  // The user's reaction id for the emoji; empty when there is none.
  QString getReactionId(const QString& emoji, const QString& userPublicKey) const;

  // The sender's names and picture (unless bridged or imported), contact flag, trust and
  // ENS mark from fresh details.
  void updateSenderDetails(const ContactDetails& details);
  // Stores the quoted author's details and, unless the quote is bridged or imported,
  // takes its name and picture from them.
  void updateQuotedMessageAuthorDetails(const ContactDetails& details);

  // The item's JSON form: 51 members, compact.
  QString toJson() const;

 private:
  friend std::shared_ptr<MessageListItem> newMessageListItem(Fields fields, const ChatKeyCompression& keys);

  std::shared_ptr<MessageReactionModel> m_reactions;
  std::shared_ptr<LinkPreviewModel> m_linkPreviewModel;
  std::shared_ptr<TransactionParametersItem> m_transactionParameters;
  std::shared_ptr<PaymentRequestModel> m_paymentRequestModel;
};

// The row of the given values, with its derived fields: pinned from pinnedBy, the quoted
// author's name and picture, the sender and text of a bridged or imported message and the
// compressed sender key. Bridged and imported contents are HTML-escaped before they become
// `messageText` or `quotedMessageParsedText`, since they are shown as rich text. An imported
// message's time that is not a decimal number of seconds, or too large in milliseconds,
// leaves the timestamp as given (logged as a warning): one odd message never fails a page.
std::shared_ptr<MessageListItem> newMessageListItem(MessageListItem::Fields fields,
                                                    const ChatKeyCompression& keys = {});

// The row of a message record with what the caller gathered: the sender's, deleted-by and
// quoted author's details, the rendered texts, album lists (empty: the message's own image
// and id when it belongs to an album) and the transaction's contract and value.
std::shared_ptr<MessageListItem> createMessageItem(
    const records::messages::MessageDto& message, const QString& communityId, const ContactDetails& senderDetails,
    bool amISender, const QString& renderedText, const QString& unparsedText, const QStringList& albumMessageImages,
    const QStringList& albumMessageIds, const ContactDetails& deletedByDetails,
    const ContactDetails& quotedAuthorDetails, const QString& renderedQuotedText, const QString& transactionContract,
    const QString& transactionValue, const ChatKeyCompression& keys = {});

// The new-messages marker row: empty id, content type NewMessagesMarker, seen, the given
// clock and timestamp, message type and sticker pack -1, command state -1.
std::shared_ptr<MessageListItem> createNewMessagesMarkerItem(std::int64_t clock, std::int64_t timestamp);

// Whether a contact record counts as a contact of the user: added both ways, neither
// blocked nor removed.
bool isMutualContact(const records::contacts::ContactsDto& contact);

}  // namespace bridge
