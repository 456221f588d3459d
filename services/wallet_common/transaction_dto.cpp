#include "services/wallet_common/transaction_dto.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/utils/amounts.h"
#include "services/wallet_common/quantity_conversions.h"

namespace wallet_common {

namespace {

using Json = nlohmann::ordered_json;

std::string textMember(const Json& node, const char* key) {
  if (!node.is_object()) return {};
  const auto it = node.find(key);
  return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::int64_t integerMember(const Json& node, const char* key) {
  if (!node.is_object()) return 0;
  const auto it = node.find(key);
  if (it == node.end() || !it->is_number_integer()) return 0;
  return it->is_number_unsigned() ? static_cast<std::int64_t>(it->get<std::uint64_t>()) : it->get<std::int64_t>();
}

// Digits alone are an integer and stay exact whatever their length (up to 256
// bits); only a number with a fraction or an exponent goes through a double, whose
// nearest integer is taken.
UInt256 valueAmount(const std::string& text) {
  const bool digitsOnly =
      !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (digitsOnly) return parseUInt256Exact(text);
  double number = 0.0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, number);
  if (text.empty() || ec != std::errc() || ptr != end) throw ValueError("invalid transaction value: " + text);
  return floatToUInt256(number);
}

}  // namespace

std::shared_ptr<TransactionDto> toTransactionDto(const Json& node) {
  auto tx = std::make_shared<TransactionDto>();
  tx->value = "0x" + stripLeadingZeros(valueAmount(textMember(node, "value")).toHex());
  const std::int64_t timestamp = integerMember(node, "timestamp");
  tx->timestamp = timestamp > 0 ? UInt256(static_cast<std::uint64_t>(timestamp)) : UInt256();
  tx->tokenId = uint256FromHex(textMember(node, "tokenId"));
  tx->hash = textMember(node, "hash");
  tx->from = textMember(node, "from");
  tx->to = textMember(node, "to");
  tx->gasPrice = textMember(node, "gasPrice");
  tx->gasLimit = textMember(node, "gasLimit");
  tx->type = textMember(node, "type");
  tx->networkId = integerMember(node, "network_id");
  tx->multiTransactionId = integerMember(node, "multi_transaction_id");
  tx->additionalData = textMember(node, "additionalData");
  tx->data = textMember(node, "data");
  tx->symbol = textMember(node, "symbol");
  return tx;
}

std::string pendingTransactionTypeText(PendingTransactionType type) {
  static constexpr std::array<std::string_view, 13> kTexts{
      "Unknown",          "RegisterENS",          "SetPubKey",          "ReleaseENS",
      "BuyStickerPack",   "WalletTransfer",       "DeployCommunityToken", "AirdropCommunityToken",
      "RemoteDestructCollectible", "BurnCommunityToken", "DeployOwnerToken", "SetSignerPublicKey",
      "WalletConnectTransfer"};
  const auto index = static_cast<std::size_t>(type);
  return index < kTexts.size() ? std::string(kTexts[index]) : std::string();
}

}  // namespace wallet_common
