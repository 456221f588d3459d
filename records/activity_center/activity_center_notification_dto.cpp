/*
 * Reads a notification from JSON into its record and writes it back. A parsed tree enters through
 * records::fromTree, while text reaches the codec through a reader. The codec fills one field per
 * member in whatever order the members come, and leaves nested messages and token data to their
 * own codecs. One decision waits until the last member is read: whether the message comes from
 * "lastMessage", which depends on the type and on whether "message" was there.
 */
#include "records/activity_center/activity_center_notification_dto.h"

#include <optional>
#include <string_view>

#include "records/signals/signal_reading.h"

namespace activity_center {

std::shared_ptr<ActivityCenterNotificationDto> toActivityCenterNotificationDto(const nlohmann::ordered_json& value) {
  return std::make_shared<ActivityCenterNotificationDto>(records::fromTree<ActivityCenterNotificationDto>(value));
}

}  // namespace activity_center

namespace records {

namespace {

using activity_center::ActivityCenterNotificationDto;
using records::messages::MessageDto;

// The range is checked on the 64-bit number, before it is narrowed to a byte. With a last value of
// 29, 29 stays 29, while 30 and -1 give 0. Narrowing first would let 257 wrap round to 1, which is
// a valid type.
std::uint8_t readBounded(JsonReader& in, std::int64_t last) {
  const std::int64_t number = signal_records::readInteger(in);
  return number >= 0 && number <= last ? static_cast<std::uint8_t>(number) : 0;
}

// Parses a message from text set aside earlier, with a reader of its own, so the position of the
// reader that delivered the text is not touched.
MessageDto readMessage(std::string_view text) {
  JsonReader in(text, Mode::Lenient);
  MessageDto message;
  records::readFresh(in, message);
  return message;
}

}  // namespace

void Codec<ActivityCenterNotificationDto>::read(JsonReader& in, ActivityCenterNotificationDto& value) {
  // readFresh sets only the fields whose members it meets, so without this reset a reused record
  // would keep old values for the missing ones.
  value = {};
  readFresh(in, value);
}

// Expects a record still at its defaults; callers with a used record go through read. If a nested
// message throws, the fields read up to then stay set.
void Codec<ActivityCenterNotificationDto>::readFresh(JsonReader& in, ActivityCenterNotificationDto& value) {
  using signal_records::readBoolean;
  using signal_records::readInteger;
  using signal_records::readText;
  // "lastMessage" counts only for type 1 and only without a "message", so it is read once
  // the type is known; its text stays valid while the reader's text does.
  bool hasMessage = false;
  // Holds the raw JSON of the value, unparsed. It is empty when the member is missing or null.
  std::optional<std::string_view> lastMessage;
  signal_records::forEachMember(in, [&](std::string_view name) {
    if (name == "id") readText(in, value.id);
    else if (name == "chatId") readText(in, value.chatId);
    else if (name == "communityId") readText(in, value.communityId);
    else if (name == "membershipStatus") value.membershipStatus = readBounded(in, activity_center::kLastMembershipStatus);
    else if (name == "name") readText(in, value.name);
    else if (name == "newsTitle") readText(in, value.newsTitle);
    else if (name == "newsDescription") readText(in, value.newsDescription);
    else if (name == "newsContent") readText(in, value.newsContent);
    else if (name == "newsImageUrl") readText(in, value.newsImageUrl);
    else if (name == "newsLink") readText(in, value.newsLink);
    else if (name == "newsLinkLabel") readText(in, value.newsLinkLabel);
    else if (name == "author") readText(in, value.author);
    else if (name == "installationId") readText(in, value.installationId);
    else if (name == "type") value.notificationType = readBounded(in, activity_center::kLastNotificationType);
    else if (name == "timestamp") value.timestamp = readInteger(in);
    else if (name == "read") value.read = readBoolean(in);
    else if (name == "dismissed") value.dismissed = readBoolean(in);
    else if (name == "deleted") value.deleted = readBoolean(in);
    else if (name == "accepted") value.accepted = readBoolean(in);
    else if (name == "message") {
      // A null "message" counts as no message, so "lastMessage" can still take its place. If the
      // member is repeated, the last one decides.
      hasMessage = !in.readNullIf();
      if (hasMessage)
        records::read(in, value.message);
      else
        value.message = {};
    } else if (name == "lastMessage") {
      if (in.readNullIf())
        lastMessage.reset();
      else
        lastMessage = in.readRawText();
    } else if (name == "replyMessage") {
      if (in.readNullIf())
        value.replyMessage = {};
      else
        records::read(in, value.replyMessage);
    } else if (name == "albumMessages") {
      // Clearing first makes a repeated "albumMessages" replace the earlier list instead of adding
      // to it.
      value.albumMessages.clear();
      // Each element is added at its defaults and then filled in place, which is what readFresh
      // needs.
      if (!in.readNullIf())
        signal_records::forEachElement(in, [&] { records::readFresh(in, value.albumMessages.emplace_back()); });
    } else if (name == "tokenData") {
      // Reset here because the token data's readFresh does not clear what an earlier "tokenData"
      // left behind.
      value.tokenData = {};
      if (!in.readNullIf()) Codec<activity_center::TokenData>::readFresh(in, value.tokenData);
    } else {
      // The value has to be consumed even when the member is unknown, or the reader would not
      // stand at the next member.
      in.skipValue();
    }
  });
  // For example, type 1 with only "lastMessage" gets that message. With type 3, or with a
  // "message" that is not null, the kept text is dropped without being parsed.
  if (!hasMessage && lastMessage && value.notificationType == activity_center::kLastMessageType)
    value.message = readMessage(*lastMessage);
}

// Writes the message wherever it came from: one taken from "lastMessage" goes out under "message",
// and "lastMessage" itself is not written. The type and the membership status go out as plain
// numbers.
void Codec<ActivityCenterNotificationDto>::write(JsonWriter& out, const ActivityCenterNotificationDto& value) {
  const auto text = [&](std::string_view key, const std::string& field) {
    out.key(key);
    out.string(field);
  };
  out.beginObject();
  text("id", value.id);
  text("chatId", value.chatId);
  text("communityId", value.communityId);
  out.key("membershipStatus");
  out.integer(value.membershipStatus);
  text("name", value.name);
  text("newsTitle", value.newsTitle);
  text("newsDescription", value.newsDescription);
  text("newsContent", value.newsContent);
  text("newsImageUrl", value.newsImageUrl);
  text("newsLink", value.newsLink);
  text("newsLinkLabel", value.newsLinkLabel);
  text("author", value.author);
  text("installationId", value.installationId);
  out.key("type");
  out.integer(value.notificationType);
  out.key("message");
  Codec<MessageDto>::write(out, value.message);
  out.key("replyMessage");
  Codec<MessageDto>::write(out, value.replyMessage);
  out.key("albumMessages");
  Codec<std::vector<MessageDto>>::write(out, value.albumMessages);
  out.key("timestamp");
  out.integer(value.timestamp);
  out.key("read");
  out.boolean(value.read);
  out.key("dismissed");
  out.boolean(value.dismissed);
  out.key("deleted");
  out.boolean(value.deleted);
  out.key("accepted");
  out.boolean(value.accepted);
  out.key("tokenData");
  Codec<activity_center::TokenData>::write(out, value.tokenData);
  out.endObject();
}

}  // namespace records
