#include "platform/backend/local/dapp_transaction.h"

#include <cctype>
#include <string>

#include "platform/keykit/byte_codec.h"

namespace local_backend::dapp_transaction {

namespace {

using nlohmann::ordered_json;

constexpr const char* kDefaultGas = "0x5208";
constexpr const char* kDefaultMaxFee = "0x77359400";       // 2 gwei
constexpr const char* kDefaultPriorityFee = "0x3b9aca00";  // 1 gwei

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string textOr(const ordered_json& object, const char* key, const std::string& fallback) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() && !it->get<std::string>().empty() ? it->get<std::string>() : fallback;
}

}  // namespace

std::optional<ordered_json> read(std::string_view text) {
  ordered_json transaction = ordered_json::parse(text, nullptr, false);
  if (!transaction.is_object()) return std::nullopt;
  const auto from = transaction.find("from");
  if (from == transaction.end() || !from->is_string()) return std::nullopt;
  const std::string& sender = from->get_ref<const std::string&>();
  if (sender.size() != 42 || !keykit::fromPrefixedHex(sender)) return std::nullopt;
  return transaction;
}

ordered_json filled(const ordered_json& transaction) {
  return {{"from", lower(textOr(transaction, "from", ""))},
          {"to", lower(textOr(transaction, "to", ""))},
          {"value", textOr(transaction, "value", "0x0")},
          {"data", textOr(transaction, "data", textOr(transaction, "input", "0x"))},
          {"gas", textOr(transaction, "gas", kDefaultGas)},
          {"maxFeePerGas", textOr(transaction, "maxFeePerGas", kDefaultMaxFee)},
          {"maxPriorityFeePerGas", textOr(transaction, "maxPriorityFeePerGas", kDefaultPriorityFee)},
          {"nonce", textOr(transaction, "nonce", "0x0")}};
}

}  // namespace local_backend::dapp_transaction
