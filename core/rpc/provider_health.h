// The health of one RPC provider as the backend's blockchain-health signal reports it.
#pragma once

#include "core/utils/enum_text.h"

#include <cstdint>

enum class ProviderHealth : std::uint8_t { Unknown, Up, Down };

template <>
struct EnumTexts<ProviderHealth> {
  static constexpr std::string_view kName = "ProviderHealth";
  static constexpr std::array<std::string_view, 3> kTexts{"unknown", "up", "down"};
};
