/*
 * Gives a token kind's text in two forms, a JSON string node and a log text, both resting on
 * EnumTexts<TokenType>.
 */
#include "records/wallet/token_type.h"

#include <nlohmann/json.hpp>

namespace records::wallet {

nlohmann::ordered_json tokenTypeTree(TokenType type) { return std::string(enumText(type)); }

std::string logValueText(TokenType type) {
  const auto& texts = EnumTexts<TokenType>::kTexts;
  const auto position = static_cast<std::size_t>(type);
  // The cast to an unsigned type lets one comparison cover both ends: 5 gives "ENS", 6 is past the
  // end, and -1 becomes a huge position and also gives "".
  return position < texts.size() ? std::string(texts[position]) : std::string();
}

}  // namespace records::wallet
