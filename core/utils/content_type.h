// The content type of a message. The negative values never come from the backend:
// the chat models insert them as markers of their own. The backend sends a content
// type as its number: record fields of this type are declared with records::AsNumber
// and read through toContentType.
#pragma once

#include "core/utils/enum_text.h"

#include <cstdint>
#include <string_view>

enum class ContentType : std::int8_t {
  NewMessagesMarker = -3,
  FetchMoreMessagesButton = -2,
  ChatIdentifier = -1,
  Unknown = 0,
  Message = 1,
  Sticker = 2,
  Veltrix = 3,
  Emoji = 4,
  Transaction = 5,
  SystemMessageGroup = 6,
  Image = 7,
  Audio = 8,
  Community = 9,
  Gap = 10,
  ContactRequest = 11,
  DiscordMessage = 12,
  ContactIdentityVerification = 13,
  SystemMessagePinnedMessage = 14,
  SystemMessageMutualEventSent = 15,
  SystemMessageMutualEventAccepted = 16,
  SystemMessageMutualEventRemoved = 17,
  BridgeMessage = 18,
};

template <>
struct EnumTexts<ContentType> {
  static constexpr std::string_view kName = "ContentType";
  static constexpr int kFirst = -3;
  static constexpr std::array<std::string_view, 22> kTexts{
      "NewMessagesMarker", "FetchMoreMessagesButton", "ChatIdentifier", "Unknown", "Message",
      "Sticker", "Veltrix", "Emoji", "Transaction", "SystemMessageGroup", "Image", "Audio",
      "Community", "Gap", "ContactRequest", "DiscordMessage", "ContactIdentityVerification",
      "SystemMessagePinnedMessage", "SystemMessageMutualEventSent", "SystemMessageMutualEventAccepted",
      "SystemMessageMutualEventRemoved", "BridgeMessage",
  };
};

// The content type of that number; a number outside -3 to 18 gives Unknown.
inline ContentType toContentType(std::int64_t value) {
  return value >= -3 && value <= 18 ? static_cast<ContentType>(value) : ContentType::Unknown;
}

inline std::string_view contentTypeToString(ContentType type) { return enumText(type); }
