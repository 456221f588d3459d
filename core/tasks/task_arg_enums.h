// Enumerations carried by task arguments, written as their names.
#pragma once

#include "core/utils/enum_text.h"

#include <array>
#include <cstdint>
#include <string_view>

// The read filter of activity-center notifications.
enum class ActivityCenterReadType : std::uint8_t { Read = 1, Unread = 2, All = 3 };

template <>
struct EnumTexts<ActivityCenterReadType> {
  static constexpr int kFirst = 1;
  static constexpr std::string_view kName = "ActivityCenterReadType";
  static constexpr std::array<std::string_view, 3> kTexts{"Read", "Unread", "All"};
};

// Which metrics of a community are collected.
enum class CommunityMetricsType : std::uint8_t { MessagesTimestamps, MessagesCount, Members, ControlNodeUptime };

template <>
struct EnumTexts<CommunityMetricsType> {
  static constexpr std::string_view kName = "CommunityMetricsType";
  static constexpr std::array<std::string_view, 4> kTexts{"MessagesTimestamps", "MessagesCount", "Members",
                                                          "ControlNodeUptime"};
};
