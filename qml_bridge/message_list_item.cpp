/*
 * Builds the rows of a message list and refreshes their sender data. createMessageItem copies a
 * message record and its contact details into a Fields value, and newMessageListItem turns that
 * into the item: it moves the plain values over, creates the nested models, and then lets Discord
 * and bridge content replace author and text where it applies. Later contact changes come in
 * through updateSenderDetails and updateQuotedMessageAuthorDetails, which leave the names and
 * pictures of such outside authors alone. Reactions are kept in a nested model, and toJson writes
 * a subset of the plain values.
 */
#include "qml_bridge/message_list_item.h"

#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/json/json_writer.h"
#include "core/log/log.h"
#include "core/utils/html_escape.h"
#include "core/utils/text_numbers.h"
#include "qml_bridge/link_preview_model.h"
#include "qml_bridge/message_reaction_model.h"
#include "qml_bridge/nested_model_table.h"
#include "qml_bridge/payment_request_model.h"
#include "qml_bridge/transaction_parameters_item.h"
#include "records/messages/message_dto.h"

namespace bridge {

namespace {

const vlog::Logger kLog{"messages-module"};

using records::contacts::ContactsDto;
using records::messages::DiscordMessage;

QString qt(const std::string& text) { return QString::fromStdString(text); }

QStringList qtList(const std::vector<std::string>& texts) {
  QStringList list;
  list.reserve(qsizetype(texts.size()));
  for (const std::string& text : texts) list.append(QString::fromStdString(text));
  return list;
}

// Content from another network goes into rich text as text, never as markup.
QString escaped(const std::string& text) { return qt(escapeHtml(text)); }

// createMessageItem and updateSenderDetails share this test, so a row just built and a row
// refreshed agree on the flag.
bool usesDefaultName(const ContactsDto& contact) {
  return contact.displayName.empty() && contact.name.empty() && contact.localNickname.empty();
}

// An imported message's time: a decimal number of seconds, in milliseconds. A text that is
// no such number, or whose milliseconds do not fit, leaves `current` with a warning.
std::int64_t importedTime(const std::string& seconds, std::int64_t current, const QString& messageId,
                          std::string_view which) {
  // The text comes from the network: the log gets its start only.
  const std::string_view shown = std::string_view(seconds).substr(0, 40);
  std::int64_t value = 0;
  // parseInt64 reports a bad text by throwing; it is caught here so that one malformed time does
  // not stop the row from being built.
  try {
    value = parseInt64(seconds);
  } catch (const ValueError&) {
    kLog.warn("imported message time is not a decimal number, keeping the message's timestamp",
              {{"messageId", messageId}, {"field", which}, {"value", shown}});
    return current;
  }
  std::int64_t milliseconds = 0;
  // A plain signed multiplication that overflowed would be undefined behaviour. A text of
  // 1700000000 becomes 1700000000000, while 9223372036854776 seconds is the first positive value
  // that no longer fits.
  if (__builtin_mul_overflow(value, std::int64_t(1000), &milliseconds)) {
    kLog.warn("imported message time is too large, keeping the message's timestamp",
              {{"messageId", messageId}, {"field", which}, {"value", shown}});
    return current;
  }
  return milliseconds;
}

// The sender key's compressed form: empty for an empty key, the compression of a chat key,
// any other key as it is.
QString compressedKeyOf(const QString& senderId, const ChatKeyCompression& keys) {
  if (senderId.isEmpty()) return {};
  // Both functions must be set before either is used; with an empty ChatKeyCompression the key
  // passes through unchanged.
  if (keys.isChatKey && keys.compress && keys.isChatKey(senderId)) return keys.compress(senderId);
  return senderId;
}

void writeText(records::JsonWriter& out, std::string_view name, const QString& value) {
  out.key(name);
  out.string(value.toStdString());
}

void writeList(records::JsonWriter& out, std::string_view name, const QStringList& values) {
  out.key(name);
  out.beginArray();
  for (const QString& value : values) out.string(value.toStdString());
  out.endArray();
}

void writeBool(records::JsonWriter& out, std::string_view name, bool value) {
  out.key(name);
  out.boolean(value);
}

void writeInteger(records::JsonWriter& out, std::string_view name, std::int64_t value) {
  out.key(name);
  out.integer(value);
}

}  // namespace

// Both sides must have added each other, and a block or a removal cancels it.
bool isMutualContact(const ContactsDto& contact) {
  return contact.added && contact.hasAddedUs && !contact.blocked && !contact.removed;
}

MessageListItem::MessageListItem() = default;
MessageListItem::~MessageListItem() = default;

// The reaction methods forward to the model that newMessageListItem puts into m_reactions.
void MessageListItem::addReaction(const QString& emoji, bool didIReactWithThisEmoji, const QString& userPublicKey,
                                  const QString& userDisplayName, const QString& reactionId) {
  m_reactions->addReaction(emoji, didIReactWithThisEmoji, userPublicKey, userDisplayName, reactionId);
}

bool MessageListItem::shouldAddReaction(const QString& emoji, const QString& userPublicKey) const {
  return m_reactions->shouldAddReaction(emoji, userPublicKey);
}

QString MessageListItem::getReactionId(const QString& emoji, const QString& userPublicKey) const {
  return m_reactions->getReactionId(emoji, userPublicKey);
}

void MessageListItem::updateSenderDetails(const ContactDetails& details) {
  // Discord and bridge rows show the author named in the carried message, so the contact's names
  // and picture must not overwrite them. The contact flags below are taken for every content type.
  if (contentType != ContentType::DiscordMessage && contentType != ContentType::BridgeMessage) {
    senderDisplayName = qt(details.defaultDisplayName);
    senderOptionalName = qt(details.optionalName);
    senderUsesDefaultName = usesDefaultName(details.dto);
    senderIcon = qt(details.icon);
  }
  senderIsAdded = details.dto.added;
  senderTrustStatus = details.dto.trustStatus;
  senderEnsVerified = details.dto.ensVerified;
}

void MessageListItem::updateQuotedMessageAuthorDetails(const ContactDetails& details) {
  // The details are stored for every quote, but the shown name and avatar of a Discord or bridge
  // quote stay those of the outside author.
  quotedMessageAuthorDetails = details;
  if (quotedMessageContentType == ContentType::DiscordMessage || quotedMessageContentType == ContentType::BridgeMessage)
    return;
  quotedMessageAuthorDisplayName = qt(details.defaultDisplayName);
  quotedMessageAuthorAvatar = qt(details.icon);
}

// Writes the members in a fixed order, with the content types as their integer values. The nested
// models, compressed key, trust status and attachments are left out, so the text does not describe
// a complete row.
QString MessageListItem::toJson() const {
  std::string text;
  records::JsonWriter out(text);
  out.beginObject();
  writeText(out, "id", id);
  writeText(out, "communityId", communityId);
  writeText(out, "chatId", chatId);
  writeText(out, "responseToMessageWithId", responseToMessageWithId);
  writeText(out, "senderId", senderId);
  writeText(out, "senderDisplayName", senderDisplayName);
  writeText(out, "senderOptionalName", senderOptionalName);
  writeBool(out, "senderUsesDefaultName", senderUsesDefaultName);
  writeBool(out, "amISender", amISender);
  writeBool(out, "senderIsAdded", senderIsAdded);
  writeText(out, "senderIcon", senderIcon);
  writeBool(out, "seen", seen);
  writeText(out, "outgoingStatus", outgoingStatus);
  writeText(out, "messageText", messageText);
  writeText(out, "unparsedText", unparsedText);
  writeText(out, "messageImage", messageImage);
  writeBool(out, "messageContainsMentions", messageContainsMentions);
  writeText(out, "sticker", sticker);
  writeInteger(out, "stickerPack", stickerPack);
  writeInteger(out, "gapFrom", gapFrom);
  writeInteger(out, "gapTo", gapTo);
  writeInteger(out, "timestamp", timestamp);
  writeInteger(out, "clock", clock);
  writeInteger(out, "contentType", std::int64_t(contentType));
  writeInteger(out, "messageType", messageType);
  writeInteger(out, "contactRequestState", contactRequestState);
  writeBool(out, "pinned", pinned);
  writeText(out, "pinnedBy", pinnedBy);
  writeBool(out, "editMode", editMode);
  writeBool(out, "isEdited", isEdited);
  writeBool(out, "deleted", deleted);
  writeText(out, "deletedBy", deletedBy);
  writeList(out, "links", links);
  writeList(out, "mentionedUsersPks", mentionedUsersPks);
  writeBool(out, "senderEnsVerified", senderEnsVerified);
  writeText(out, "resendError", resendError);
  writeBool(out, "mentioned", mentioned);
  writeText(out, "quotedMessageFrom", quotedMessageFrom);
  writeText(out, "quotedMessageText", quotedMessageText);
  writeText(out, "quotedMessageParsedText", quotedMessageParsedText);
  writeInteger(out, "quotedMessageContentType", std::int64_t(quotedMessageContentType));
  writeBool(out, "quotedMessageDeleted", quotedMessageDeleted);
  writeText(out, "quotedMessageAuthorDisplayName", quotedMessageAuthorDisplayName);
  writeText(out, "quotedMessageAuthorAvatar", quotedMessageAuthorAvatar);
  writeList(out, "quotedMessageAlbumMessageImages", quotedMessageAlbumMessageImages);
  writeInteger(out, "quotedMessageAlbumImagesCount", quotedMessageAlbumImagesCount);
  writeText(out, "albumId", albumId);
  writeList(out, "albumMessageImages", albumMessageImages);
  writeList(out, "albumMessageIds", albumMessageIds);
  writeInteger(out, "albumImagesCount", albumImagesCount);
  writeText(out, "bridgeName", bridgeName);
  out.endObject();
  return QString::fromStdString(text);
}

std::shared_ptr<MessageListItem> newMessageListItem(MessageListItem::Fields f, const ChatKeyCompression& keys) {
  auto item = std::make_shared<MessageListItem>();
  MessageListItem& i = *item;
  // The key is copied before the move below takes senderId, and it stays the basis of
  // compressedKey even when the Discord branch puts the author's id into senderId.
  const QString senderKey = f.senderId;
  // Moves only the MessageListItemValues part. Members that Fields adds, such as linkPreviews and
  // discordMessage, remain readable in f, while the shared values must be read through i from here
  // on.
  static_cast<MessageListItemValues&>(i) = std::move(static_cast<MessageListItemValues&>(f));
  // pinned follows from pinnedBy, so a value set by the caller is overwritten.
  i.pinned = !i.pinnedBy.isEmpty();
  i.m_reactions = makeNestedModel<MessageReactionModel>();
  i.m_linkPreviewModel = newLinkPreviewModel(f.linkPreviews);
  i.m_paymentRequestModel = newPaymentRequestModel(f.paymentRequests);
  // A caller without transaction data gets an empty parameters item with command state 0.
  i.m_transactionParameters =
      f.transactionParameters ? std::move(f.transactionParameters)
                              : newTransactionParametersItem({}, {}, {}, {}, {}, {}, 0, {});

  // The quoted author.
  if (i.quotedMessageContentType == ContentType::DiscordMessage) {
    const auto& author = f.quotedMessageDiscordMessage.author;
    i.quotedMessageAuthorDisplayName = qt(author.name);
    // localUrl is preferred and avatarUrl is used only when it is empty; the icon of a Discord
    // sender below follows the same rule.
    i.quotedMessageAuthorAvatar = qt(author.localUrl.empty() ? author.avatarUrl : author.localUrl);
  } else {
    // The contact's name and picture are filled in first and then replaced if the quoted message
    // came over a bridge.
    i.quotedMessageAuthorDisplayName = qt(records::contacts::preferredDisplayName(i.quotedMessageAuthorDetails.dto));
    i.quotedMessageAuthorAvatar = qt(i.quotedMessageAuthorDetails.dto.image.thumbnail);
    if (i.quotedMessageContentType == ContentType::BridgeMessage) {
      const auto& bridged = f.quotedBridgeMessage;
      i.quotedMessageAuthorDisplayName = qt(bridged.userName);
      i.quotedMessageAuthorAvatar = qt(bridged.userAvatar);
      i.quotedMessageText = qt(bridged.content);
      i.quotedMessageParsedText = escaped(bridged.content);
    }
  }

  if (i.contentType == ContentType::BridgeMessage) {
    const auto& bridged = f.bridgeMessage;
    // messageText goes into rich text, so the content is escaped there, while unparsedText keeps
    // the characters as they came.
    i.messageText = escaped(bridged.content);
    i.unparsedText = qt(bridged.content);
    i.senderDisplayName = qt(bridged.userName);
    i.senderIcon = qt(bridged.userAvatar);
    // The optional name and the default-name flag came from the sender's contact record and do not
    // belong to the bridged author.
    i.senderOptionalName.clear();
    i.senderUsesDefaultName = false;
    i.bridgeName = qt(bridged.bridgeName);
  } else if (i.contentType == ContentType::DiscordMessage) {
    const DiscordMessage& imported = f.discordMessage;
    // Text the caller has already rendered is kept; the imported content is only the fallback, and
    // it then sets both the rich and the raw text.
    if (i.messageText.isEmpty()) {
      i.messageText = escaped(imported.content);
      i.unparsedText = qt(imported.content);
    }
    i.senderId = qt(imported.author.id);
    i.senderDisplayName = qt(imported.author.name);
    i.senderIcon = qt(imported.author.localUrl);
    i.senderOptionalName.clear();
    i.senderUsesDefaultName = false;
    // Each step passes the time found so far as the fallback. With a time of 1700000000 and an
    // edit time of 1700000060 the row ends at 1700000060000; an unreadable edit time leaves
    // 1700000000000.
    i.timestamp = importedTime(imported.timestamp, i.timestamp, i.id, "timestamp");
    if (i.senderIcon.isEmpty()) i.senderIcon = qt(imported.author.avatarUrl);
    if (!imported.timestampEdited.empty())
      i.timestamp = importedTime(imported.timestampEdited, i.timestamp, i.id, "timestampEdited");
    // Attachments whose content type contains "image", for example "image/png", are listed by
    // their localUrl; others do not reach the row.
    for (const auto& attachment : imported.attachments)
      if (attachment.contentType.find("image") != std::string::npos) i.messageAttachments.append(qt(attachment.localUrl));
  }

  i.compressedKey = compressedKeyOf(senderKey, keys);
  return item;
}

// Mostly copies values and fills small defaults; the rules for Discord and bridge content are
// applied in newMessageListItem, so rows built from Fields directly follow them too.
std::shared_ptr<MessageListItem> createMessageItem(
    const records::messages::MessageDto& m, const QString& communityId, const ContactDetails& senderDetails,
    bool amISender, const QString& renderedText, const QString& unparsedText, const QStringList& albumMessageImages,
    const QStringList& albumMessageIds, const ContactDetails& deletedByDetails,
    const ContactDetails& quotedAuthorDetails, const QString& renderedQuotedText, const QString& transactionContract,
    const QString& transactionValue, const ChatKeyCompression& keys) {
  MessageListItem::Fields f;
  // A message in an album that came without collected images or ids starts those lists with its
  // own image and id; outside an album empty lists stay empty.
  const bool inAlbum = !m.albumId.empty();
  f.albumMessageImages = albumMessageImages;
  if (f.albumMessageImages.isEmpty() && inAlbum) f.albumMessageImages = QStringList{qt(m.image)};
  f.albumMessageIds = albumMessageIds;
  if (f.albumMessageIds.isEmpty() && inAlbum) f.albumMessageIds = QStringList{qt(m.id)};

  const auto& tx = m.commandParameters;
  f.transactionParameters = newTransactionParametersItem(qt(tx.id), qt(tx.from), qt(tx.address), transactionContract,
                                                         transactionValue, qt(tx.transactionHash), tx.commandState,
                                                         qt(tx.signature));
  f.id = qt(m.id);
  f.communityId = communityId;
  f.chatId = qt(m.chatId);
  f.responseToMessageWithId = qt(m.responseTo);
  f.senderId = qt(m.from);
  f.senderDisplayName = qt(senderDetails.defaultDisplayName);
  f.senderOptionalName = qt(senderDetails.optionalName);
  f.senderUsesDefaultName = usesDefaultName(senderDetails.dto);
  f.senderIcon = qt(senderDetails.icon);
  // An imported Discord message never counts as the user's own, even when amISender is passed as
  // true.
  f.amISender = amISender && m.contentType != ContentType::DiscordMessage;
  f.senderIsAdded = senderDetails.dto.added;
  f.outgoingStatus = qt(m.outgoingStatus);
  f.messageText = renderedText;
  f.unparsedText = unparsedText;
  f.parsedText = m.parsedText;
  f.messageImage = qt(m.image);
  f.messageContainsMentions = records::messages::messageContainsMentions(m);
  f.seen = m.seen;
  f.timestamp = m.timestamp;
  f.clock = m.clock;
  f.contentType = m.contentType;
  f.messageType = m.messageType;
  f.contactRequestState = m.contactRequestState;
  f.sticker = qt(m.sticker.url);
  f.stickerPack = m.sticker.pack;
  f.links = qtList(m.links);
  f.linkPreviews = m.linkPreviews;
  f.mentionedUsersPks = qtList(records::messages::getMentionedUsersPks(m));
  f.senderTrustStatus = senderDetails.dto.trustStatus;
  f.senderEnsVerified = senderDetails.dto.ensVerified;
  f.discordMessage = m.discordMessage;
  f.deleted = m.deleted;
  f.deletedBy = qt(m.deletedBy);
  f.deletedByContactDetails = deletedByDetails;
  f.pinnedBy = qt(m.pinnedBy);
  f.mentioned = m.mentioned;
  const auto& quoted = m.quotedMessage;
  f.quotedMessageFrom = qt(quoted.from);
  f.quotedMessageText = qt(quoted.text);
  // For a bridge quote this text, like the raw one above, is replaced by the bridged content in
  // newMessageListItem.
  f.quotedMessageParsedText = renderedQuotedText;
  // This type decides which source gives the quoted author: the Discord record, the bridge record
  // or the quoted contact details.
  f.quotedMessageContentType = quoted.contentType;
  f.quotedMessageDeleted = quoted.deleted;
  f.quotedMessageDiscordMessage = quoted.discordMessage;
  f.quotedMessageAuthorDetails = quotedAuthorDetails;
  f.quotedMessageAlbumMessageImages = qtList(quoted.albumImages);
  f.quotedMessageAlbumImagesCount = quoted.albumImagesCount;
  f.albumId = qt(m.albumId);
  f.albumImagesCount = m.albumImagesCount;
  f.bridgeMessage = m.bridgeMessage;
  f.quotedBridgeMessage = quoted.bridgeMessage;
  f.paymentRequests = m.paymentRequests;
  return newMessageListItem(std::move(f), keys);
}

std::shared_ptr<MessageListItem> createNewMessagesMarkerItem(std::int64_t clock, std::int64_t timestamp) {
  MessageListItem::Fields f;
  // The parameters are passed explicitly with command state -1; leaving them out would give the
  // default item with state 0.
  f.transactionParameters = newTransactionParametersItem({}, {}, {}, {}, {}, {}, -1, {});
  f.seen = true;
  f.timestamp = timestamp;
  f.clock = clock;
  f.contentType = ContentType::NewMessagesMarker;
  f.messageType = -1;
  f.stickerPack = -1;
  // No key compression is passed: the marker sets no senderId, and an empty key gives an empty
  // compressed key.
  return newMessageListItem(std::move(f));
}

}  // namespace bridge
