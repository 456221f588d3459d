// One activity center notification as the backend sends it (pages, messenger
// replies, the "messages.new" signal), shared by reference. Every reader of it
// follows the same lenient rules, so a notification of an unexpected shape never
// fails the reply or signal that carries it, except where a nested message fails.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/json/field_table.h"
#include "records/activity_center/token_data.h"
#include "records/messages/message_dto.h"

namespace activity_center {

// Notification types are numbers 0 to 29; the ones the activity center treats apart.
inline constexpr std::uint8_t kLastMessageType = 1;
inline constexpr std::uint8_t kMentionType = 3;
inline constexpr std::uint8_t kReplyType = 4;
inline constexpr std::uint8_t kContactRequestType = 5;
inline constexpr std::uint8_t kCommunityRequestType = 8;
inline constexpr std::uint8_t kIdentityVerificationType = 10;
inline constexpr std::uint8_t kOwnershipReceivedType = 13;
inline constexpr std::uint8_t kNewsType = 29;
inline constexpr std::uint8_t kLastNotificationType = 29;
inline constexpr std::uint8_t kLastMembershipStatus = 5;

struct ActivityCenterNotificationDto {
  std::string id;
  std::string chatId;
  std::string communityId;
  std::uint8_t membershipStatus = 0;
  std::string name;
  std::string newsTitle;
  std::string newsDescription;
  std::string newsContent;
  std::string newsImageUrl;
  std::string newsLink;
  std::string newsLinkLabel;
  std::string author;
  std::string installationId;
  std::uint8_t notificationType = 0;
  // A type 1 notification without "message" takes its chat's "lastMessage" here.
  records::messages::MessageDto message;
  records::messages::MessageDto replyMessage;
  std::vector<records::messages::MessageDto> albumMessages;
  std::int64_t timestamp = 0;
  bool read = false;
  bool dismissed = false;
  bool deleted = false;
  bool accepted = false;
  TokenData tokenData;
};

// Failures of the nested message reader reach the caller (as a ValueError).
std::shared_ptr<ActivityCenterNotificationDto> toActivityCenterNotificationDto(const nlohmann::ordered_json& value);

}  // namespace activity_center

// Texts only from JSON strings, integers only from JSON integers, true only from JSON
// true; the type outside 0..29 and the membership status outside 0..5 read as 0;
// "albumMessages" that is not an array is an empty list; a value that is not an object
// is a notification with every field at its default.
template <>
struct records::Codec<activity_center::ActivityCenterNotificationDto> {
  static void read(JsonReader& in, activity_center::ActivityCenterNotificationDto& value);
  static void readFresh(JsonReader& in, activity_center::ActivityCenterNotificationDto& value);
  static void write(JsonWriter& out, const activity_center::ActivityCenterNotificationDto& value);
};
