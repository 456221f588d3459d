// A contact's trust mark and presence, and their JSON texts in a chat item; the status a
// user sets for themself, from which the presence follows.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/utils/enum_text.h"

namespace records::contacts {

enum class TrustStatus : std::uint8_t { Unknown, Trusted, Untrustworthy };
enum class OnlineStatus : std::uint8_t { Inactive, Online };
// The status a user chooses (the settings' and status updates' "statusType", 0 to 4): 1
// and 3 show the user online, every other value inactive. The values without a name
// here are carried on as they come.
enum class StatusType : std::uint8_t { Unset = 0, AlwaysOnline = 1, Inactive = 2, Automatic = 3 };

}  // namespace records::contacts

template <>
struct EnumTexts<records::contacts::TrustStatus> {
  static constexpr std::string_view kName = "TrustStatus";
  static constexpr std::array<std::string_view, 3> kTexts{"Unknown", "Trusted", "Untrustworthy"};
};

template <>
struct EnumTexts<records::contacts::OnlineStatus> {
  static constexpr std::string_view kName = "OnlineStatus";
  static constexpr std::array<std::string_view, 2> kTexts{"Inactive", "Online"};
};

namespace records::contacts {

// The status's text as a JSON string; "" for a value without a name.
nlohmann::ordered_json trustStatusToJson(TrustStatus status);
nlohmann::ordered_json onlineStatusToJson(OnlineStatus status);

}  // namespace records::contacts
