// The messaging records: one chat message with its nested parts, pinned and
// removed messages and emoji reactions. They are read by the lenient rules
// (records/messages/lenient_record.h): a missing member or one of another kind
// leaves its field empty, and no element of a backend reply or signal fails the
// message that holds it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "records/messages/link_preview.h"
#include "records/messages/message_parts.h"
#include "records/messages/payment_request.h"

namespace records::messages {

// The mention tag that stands for everyone in a chat.
inline constexpr std::string_view kEveryoneMentionTag = "@0x00001";

struct MessageDto {
  std::string id;
  std::string communityId;
  std::string from;
  std::string alias;
  bool seen = false;
  std::string outgoingStatus;
  QuotedMessage quotedMessage;
  DiscordMessage discordMessage;
  BridgeMessage bridgeMessage;
  bool rtl = false;
  std::vector<ParsedText> parsedText;
  std::int64_t lineCount = 0;
  std::string text;
  std::string chatId;
  std::string localChatId;
  std::int64_t clock = 0;
  std::string replace;
  std::string responseTo;
  std::string ensName;
  MessageSticker sticker;
  std::string image;
  std::string albumId;
  std::int64_t albumImagesCount = 0;
  GapParameters gapParameters;
  std::int64_t timestamp = 0;
  ContentType contentType = ContentType::Unknown;
  std::int64_t messageType = 0;
  std::int64_t contactRequestState = 0;
  std::vector<std::string> links;
  // The standard previews first, then those of the program's own links. Shared:
  // a copied message refers to the same previews.
  std::vector<std::shared_ptr<LinkPreview>> linkPreviews;
  std::int64_t editedAt = 0;
  bool deleted = false;
  std::string deletedBy;
  bool deletedForMe = false;
  std::string pinnedBy;
  TransactionParameters commandParameters;
  bool mentioned = false;
  bool replied = false;
  std::vector<PaymentRequest> paymentRequests;
};

// A message was pinned or unpinned. `contentType` is the number as sent.
struct PinnedMessageDto {
  std::string chatId;
  std::string messageId;
  std::string localChatId;
  std::string from;
  std::string identicon;
  std::string alias;
  std::int64_t clock = 0;
  bool pinned = false;
  std::int64_t contentType = 0;
};

struct ReactionDto {
  std::string id;
  std::int64_t clock = 0;
  std::string chatId;
  std::string localChatId;
  std::string from;
  std::string messageId;
  std::string emoji;
};

struct RemovedMessageDto {
  std::string chatId;
  std::string messageId;
  std::string deletedBy;
};

// The elements of "linkPreviews" (standard) or "veltrixLinkPreviews": each replaces
// the previews of its own kind in the list, so the standard ones stay in front
// whatever the member order. A standard element that is not an object is passed
// over; an own-object element that is not one reads as a link without a preview.
template <bool Standard>
struct LinkPreviewListCodec {
  static void read(JsonReader& in, std::vector<std::shared_ptr<LinkPreview>>& value);
  static void write(JsonWriter& out, const std::vector<std::shared_ptr<LinkPreview>>& value);
};

constexpr auto recordFields(Of<MessageDto>) {
  using R = MessageDto;
  return table<R>(
      "MessageDto", lenient("id", &R::id), lenient("communityId", &R::communityId), lenient("from", &R::from),
      lenient("alias", &R::alias), lenient("seen", &R::seen), lenient("outgoingStatus", &R::outgoingStatus),
      lenient("quotedMessage", &R::quotedMessage), lenient("discordMessage", &R::discordMessage),
      lenient("bridgeMessage", &R::bridgeMessage), lenient("rtl", &R::rtl),
      field("parsedText", &R::parsedText, ParsedTextListCodec{}), lenient("lineCount", &R::lineCount),
      lenient("text", &R::text), lenient("chatId", &R::chatId), lenient("localChatId", &R::localChatId),
      lenient("clock", &R::clock), lenient("replace", &R::replace), lenient("responseTo", &R::responseTo),
      lenient("ensName", &R::ensName), lenient("sticker", &R::sticker), lenient("image", &R::image),
      lenient("albumId", &R::albumId), lenient("albumImagesCount", &R::albumImagesCount),
      lenient("gapParameters", &R::gapParameters), lenient("timestamp", &R::timestamp),
      field("contentType", &R::contentType, ContentTypeCodec{}), lenient("messageType", &R::messageType),
      lenient("contactRequestState", &R::contactRequestState), lenient("links", &R::links),
      field("linkPreviews", &R::linkPreviews, LinkPreviewListCodec<true>{}),
      field("veltrixLinkPreviews", &R::linkPreviews, LinkPreviewListCodec<false>{}),
      lenient("editedAt", &R::editedAt), lenient("deleted", &R::deleted), lenient("deletedBy", &R::deletedBy),
      lenient("deletedForMe", &R::deletedForMe), lenient("pinnedBy", &R::pinnedBy),
      lenient("commandParameters", &R::commandParameters), lenient("mentioned", &R::mentioned),
      lenient("replied", &R::replied), lenient("paymentRequests", &R::paymentRequests));
}

constexpr auto recordFields(Of<PinnedMessageDto>) {
  using R = PinnedMessageDto;
  return table<R>("PinnedMessageDto", lenient("chat_id", &R::chatId), lenient("message_id", &R::messageId),
                  lenient("localChatId", &R::localChatId), lenient("from", &R::from),
                  lenient("identicon", &R::identicon), lenient("alias", &R::alias), lenient("clock", &R::clock),
                  lenient("pinned", &R::pinned), lenient("contentType", &R::contentType));
}

constexpr auto recordFields(Of<ReactionDto>) {
  using R = ReactionDto;
  return table<R>("ReactionDto", lenient("id", &R::id), lenient("clock", &R::clock), lenient("chatId", &R::chatId),
                  lenient("localChatId", &R::localChatId), lenient("from", &R::from),
                  lenient("messageId", &R::messageId), lenient("emoji", &R::emoji));
}

constexpr auto recordFields(Of<RemovedMessageDto>) {
  using R = RemovedMessageDto;
  return table<R>("RemovedMessageDto", lenient("chatId", &R::chatId), lenient("messageId", &R::messageId),
                  lenient("deletedBy", &R::deletedBy));
}

// A deleted message without a deleter was deleted by its sender.
void completeMessage(MessageDto& message);

}  // namespace records::messages

template <>
struct records::Codec<records::messages::MessageDto>
    : records::CompletingRecordCodec<records::messages::MessageDto, &records::messages::completeMessage> {};
VELTRIX_LENIENT_RECORD(records::messages::PinnedMessageDto);
VELTRIX_LENIENT_RECORD(records::messages::ReactionDto);
VELTRIX_LENIENT_RECORD(records::messages::RemovedMessageDto);

namespace records::messages {

MessageDto toMessageDto(const nlohmann::ordered_json& value);
PinnedMessageDto toPinnedMessageDto(const nlohmann::ordered_json& value);
RemovedMessageDto toRemovedMessageDto(const nlohmann::ordered_json& value);
ReactionDto toReactionDto(const nlohmann::ordered_json& value);

// Mentions are the "mention" elements directly inside a top-level element of the
// parsed text; their literal holds the mentioned key or the everyone tag.
bool messageContainsMentions(const MessageDto& message);
std::vector<std::string> getMentionedUsersPks(const MessageDto& message);
bool isUserMentioned(const MessageDto& message, std::string_view key);
bool isEveryoneMentioned(const MessageDto& message);

}  // namespace records::messages
