// The notification groups of the activity center, carried as text in its tasks.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "core/utils/enum_text.h"

namespace records::activity_center {

enum class ActivityCenterGroup : std::uint8_t {
  All,
  Mentions,
  Replies,
  Membership,
  Admin,
  ContactRequests,
  IdentityVerification,
  Transactions,
  System,
  News,
  NonMessaging,
};

}  // namespace records::activity_center

template <>
struct EnumTexts<records::activity_center::ActivityCenterGroup> {
  static constexpr std::string_view kName = "ActivityCenterGroup";
  static constexpr std::array<std::string_view, 11> kTexts{
      "All",    "Mentions",         "Replies",     "Membership", "Admin", "ContactRequests", "IdentityVerification",
      "Transactions", "System", "News", "NonMessaging"};
};
