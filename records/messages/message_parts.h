// The parts nested in a message: its parsed text, the message it quotes, an
// imported Discord message, a bridged message, a sticker, the bounds of a history
// gap and a transaction command. Every reader here is lenient: a missing member or
// one of another kind leaves its field empty, and a value that is not an object
// gives the empty record. Nothing in them fails on the backend's data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/utils/content_type.h"
#include "records/messages/lenient_record.h"

namespace records::messages {

// One element of a parsed text; the elements form a tree.
struct ParsedText {
  std::string type;
  std::string literal;
  std::string destination;
  std::vector<ParsedText> children;
};

// How deep a parsed text is read: children below this level are dropped, so that
// a hostile message cannot make reading, copying or freeing it recurse without end.
inline constexpr int kParsedTextDepthLimit = 64;

struct DiscordMessageAuthor {
  std::string id;
  std::string name;
  std::string nickname;
  std::string avatarUrl;
  std::string localUrl;
};

struct DiscordMessageAttachment {
  std::string id;
  std::string url;
  std::string fileName;
  std::string localUrl;
  std::string contentType;  // a MIME text, not a message content type
};

struct DiscordMessage {
  std::string id;
  std::string type;
  std::string timestamp;
  std::string timestampEdited;
  std::string content;
  DiscordMessageAuthor author;
  std::vector<DiscordMessageAttachment> attachments;
};

struct BridgeMessage {
  std::string bridgeName;
  std::string userName;
  std::string userAvatar;
  std::string userID;
  std::string content;
  std::string messageID;
  std::string parentMessageID;
};

// The summary of the message that a message replies to.
struct QuotedMessage {
  std::string from;
  std::string text;
  std::vector<ParsedText> parsedText;
  ContentType contentType = ContentType::Unknown;
  bool deleted = false;
  DiscordMessage discordMessage;
  BridgeMessage bridgeMessage;
  std::vector<std::string> albumImages;
  std::int64_t albumImagesCount = 0;
};

struct MessageSticker {
  std::string hash;
  std::string url;
  std::int64_t pack = 0;
};

struct GapParameters {
  std::int64_t from = 0;
  std::int64_t to = 0;
};

struct TransactionParameters {
  std::string id;
  std::string from;
  std::string address;
  std::string contract;
  std::string value;
  std::string transactionHash;
  std::int64_t commandState = 0;
  std::string signature;
};

// A content type number, any number outside the known ones being Unknown.
struct ContentTypeCodec {
  static void read(JsonReader& in, ContentType& value);
  static void write(JsonWriter& out, ContentType value);
};

// Texts of an array, skipping elements that are not texts or are empty.
struct NonEmptyTextsCodec {
  static void read(JsonReader& in, std::vector<std::string>& value);
  static void write(JsonWriter& out, const std::vector<std::string>& value);
};

// A parsed text list; children deeper than the depth limit are passed over.
struct ParsedTextListCodec {
  static void read(JsonReader& in, std::vector<ParsedText>& value);
  static void write(JsonWriter& out, const std::vector<ParsedText>& value);
};

using signal_records::lenient;

}  // namespace records::messages

namespace records::messages {
constexpr auto recordFields(Of<ParsedText>) {
  using R = ParsedText;
  return table<R>("ParsedText", lenient("type", &R::type), lenient("literal", &R::literal),
                  lenient("destination", &R::destination), field("children", &R::children, ParsedTextListCodec{}));
}
}  // namespace records::messages
VELTRIX_LENIENT_RECORD(records::messages::ParsedText);

namespace records::messages {
constexpr auto recordFields(Of<DiscordMessageAuthor>) {
  using R = DiscordMessageAuthor;
  return table<R>("DiscordMessageAuthor", lenient("id", &R::id), lenient("name", &R::name),
                  lenient("nickname", &R::nickname), lenient("avatarUrl", &R::avatarUrl),
                  lenient("localUrl", &R::localUrl));
}
}  // namespace records::messages
VELTRIX_LENIENT_RECORD(records::messages::DiscordMessageAuthor);

namespace records::messages {
constexpr auto recordFields(Of<DiscordMessageAttachment>) {
  using R = DiscordMessageAttachment;
  return table<R>("DiscordMessageAttachment", lenient("id", &R::id), lenient("url", &R::url),
                  lenient("fileName", &R::fileName), lenient("localUrl", &R::localUrl),
                  lenient("contentType", &R::contentType));
}
}  // namespace records::messages
VELTRIX_LENIENT_RECORD(records::messages::DiscordMessageAttachment);

namespace records::messages {
constexpr auto recordFields(Of<DiscordMessage>) {
  using R = DiscordMessage;
  return table<R>("DiscordMessage", lenient("id", &R::id), lenient("type", &R::type),
                  lenient("timestamp", &R::timestamp), lenient("timestampEdited", &R::timestampEdited),
                  lenient("content", &R::content), lenient("author", &R::author),
                  lenient("attachments", &R::attachments));
}
}  // namespace records::messages
VELTRIX_LENIENT_RECORD(records::messages::DiscordMessage);

namespace records::messages {
constexpr auto recordFields(Of<BridgeMessage>) {
  using R = BridgeMessage;
  return table<R>("BridgeMessage", lenient("bridgeName", &R::bridgeName), lenient("userName", &R::userName),
                  lenient("userAvatar", &R::userAvatar), lenient("userID", &R::userID),
                  lenient("content", &R::content), lenient("messageID", &R::messageID),
                  lenient("parentMessageID", &R::parentMessageID));
}
}  // namespace records::messages
VELTRIX_LENIENT_RECORD(records::messages::BridgeMessage);

namespace records::messages {
constexpr auto recordFields(Of<MessageSticker>) {
  using R = MessageSticker;
  return table<R>("MessageSticker", lenient("hash", &R::hash), lenient("url", &R::url), lenient("pack", &R::pack));
}
}  // namespace records::messages
VELTRIX_LENIENT_RECORD(records::messages::MessageSticker);

namespace records::messages {
constexpr auto recordFields(Of<GapParameters>) {
  using R = GapParameters;
  return table<R>("GapParameters", lenient("from", &R::from), lenient("to", &R::to));
}
}  // namespace records::messages
VELTRIX_LENIENT_RECORD(records::messages::GapParameters);

namespace records::messages {
constexpr auto recordFields(Of<TransactionParameters>) {
  using R = TransactionParameters;
  return table<R>("TransactionParameters", lenient("id", &R::id), lenient("from", &R::from),
                  lenient("address", &R::address), lenient("contract", &R::contract), lenient("value", &R::value),
                  lenient("transactionHash", &R::transactionHash), lenient("commandState", &R::commandState),
                  lenient("signature", &R::signature));
}
}  // namespace records::messages
VELTRIX_LENIENT_RECORD(records::messages::TransactionParameters);

namespace records::messages {
constexpr auto recordFields(Of<QuotedMessage>) {
  using R = QuotedMessage;
  return table<R>("QuotedMessage", lenient("from", &R::from), lenient("text", &R::text),
                  field("parsedText", &R::parsedText, ParsedTextListCodec{}),
                  field("contentType", &R::contentType, ContentTypeCodec{}), lenient("deleted", &R::deleted),
                  lenient("discordMessage", &R::discordMessage), lenient("bridgeMessage", &R::bridgeMessage),
                  field("albumImages", &R::albumImages, NonEmptyTextsCodec{}),
                  lenient("albumImagesCount", &R::albumImagesCount));
}
}  // namespace records::messages
VELTRIX_LENIENT_RECORD(records::messages::QuotedMessage);

namespace records::messages {

ParsedText toParsedText(const nlohmann::ordered_json& node);
QuotedMessage toQuotedMessage(const nlohmann::ordered_json& node);
DiscordMessage toDiscordMessage(const nlohmann::ordered_json& node);
DiscordMessageAuthor toDiscordMessageAuthor(const nlohmann::ordered_json& node);
BridgeMessage toBridgeMessage(const nlohmann::ordered_json& node);
MessageSticker toMessageSticker(const nlohmann::ordered_json& node);
GapParameters toGapParameters(const nlohmann::ordered_json& node);
TransactionParameters toTransactionParameters(const nlohmann::ordered_json& node);

}  // namespace records::messages
