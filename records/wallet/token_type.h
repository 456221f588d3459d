// The kind of a token. Record writers put its number; the value builder its text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/utils/enum_text.h"

namespace records::wallet {

enum class TokenType : std::int32_t { Native, ERC20, ERC721, ERC1155, Unknown, ENS };

}  // namespace records::wallet

template <>
struct EnumTexts<records::wallet::TokenType> {
  static constexpr std::string_view kName = "TokenType";
  static constexpr std::array<std::string_view, 6> kTexts{"Native", "ERC20",   "ERC721",
                                                          "ERC1155", "Unknown", "ENS"};
};

namespace records::wallet {

// A string node with the kind's text ("ERC20").
nlohmann::ordered_json tokenTypeTree(TokenType type);

// Log property text: the kind's name, "" for a number outside the enum.
std::string logValueText(TokenType type);

}  // namespace records::wallet
