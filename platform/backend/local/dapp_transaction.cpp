/*
 * Turns a dapp's transaction text into one that can be signed, in three steps: read checks the
 * shape and the sender, filled settles each field as text, and envelope converts those texts to
 * bytes. The steps share no state beyond the JSON passed along. filled records the choice between
 * legacy and EIP-1559 by the fee keys it writes, and envelope recovers it from the presence of
 * "gasPrice". Quantities are not checked before envelope, so a malformed one passes through filled
 * unchanged.
 */
#include "platform/backend/local/dapp_transaction.h"

#include <cctype>
#include <string>

#include "platform/backend/local/simulated_fees.h"
#include "platform/common/hex.h"
#include "platform/keykit/byte_codec.h"
#include "platform/keykit/quantity.h"

namespace local_backend::dapp_transaction {

namespace {

using nlohmann::ordered_json;

// What the wallet sets where the dapp leaves it out: the gas and the fees the chains'
// estimates suggest.
const std::string kDefaultGas = platform::hexQuantity(simulated_fees::kPlainTransferGas);
const std::string kDefaultMaxFee = platform::hexQuantity(simulated_fees::kMediumFee);
const std::string kDefaultPriorityFee = platform::hexQuantity(simulated_fees::kPriorityFee);
// The same suggested fee serves as gas price and as maximum fee, so the default ceiling per gas
// does not depend on the transaction's type.
const std::string kDefaultGasPrice = platform::hexQuantity(simulated_fees::kMediumFee);

std::string lower(std::string text) {
  // std::tolower is undefined for negative values, which a plain char may hold; hence the step
  // through unsigned char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// An empty text counts as left out, and so does a value that is no text: the JSON number 21000
// under "gas" gives the fallback.
std::string textOr(const ordered_json& object, const char* key, const std::string& fallback) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() && !it->get<std::string>().empty() ? it->get<std::string>() : fallback;
}

bool gives(const ordered_json& object, const char* key) { return !textOr(object, key, "").empty(); }

std::optional<keykit::Bytes> quantity(const ordered_json& filled, const char* key) {
  const auto word = keykit::parseUnsigned(filled.value(key, std::string()));
  if (!word) return std::nullopt;
  return keykit::shortest(*word);
}

}  // namespace

std::optional<ordered_json> read(std::string_view text) {
  ordered_json transaction = ordered_json::parse(text, nullptr, false);
  if (!transaction.is_object()) return std::nullopt;
  const auto from = transaction.find("from");
  if (from == transaction.end() || !from->is_string()) return std::nullopt;
  const std::string& sender = from->get_ref<const std::string&>();
  // 42 characters are the prefix and 40 digits; the length is tested here because the hex reader
  // also serves data of other lengths.
  if (sender.size() != 42 || !keykit::fromPrefixedHex(sender)) return std::nullopt;
  return transaction;
}

ordered_json filled(const ordered_json& transaction, bool chainTakesDynamicFees, std::uint64_t nextNonce) {
  const bool dynamicFees = gives(transaction, "maxFeePerGas") || gives(transaction, "maxPriorityFeePerGas");
  // Any EIP-1559 fee wins: with both "gasPrice" and "maxFeePerGas" the result is dynamic and the
  // gas price is dropped. With "gasPrice" alone it is legacy even where the chain takes dynamic
  // fees, which keeps a filled legacy transaction legacy when filled again.
  const bool legacy = !dynamicFees && (gives(transaction, "gasPrice") || !chainTakesDynamicFees);
  // ordered_json keeps insertion order, so the order of these keys is part of the resulting text
  // and of any hash over it. Lower case makes two spellings of an address give the same text.
  // "data" is preferred and "input" is read only when "data" gives nothing.
  ordered_json out{{"from", lower(textOr(transaction, "from", ""))},
                   {"to", lower(textOr(transaction, "to", ""))},
                   {"value", textOr(transaction, "value", "0x0")},
                   {"data", textOr(transaction, "data", textOr(transaction, "input", "0x"))},
                   {"gas", textOr(transaction, "gas", kDefaultGas)}};
  if (legacy) {
    out["gasPrice"] = textOr(transaction, "gasPrice", kDefaultGasPrice);
  } else {
    out["maxFeePerGas"] = textOr(transaction, "maxFeePerGas", kDefaultMaxFee);
    out["maxPriorityFeePerGas"] = textOr(transaction, "maxPriorityFeePerGas", kDefaultPriorityFee);
  }
  // A nonce the dapp gave stays; nextNonce counts only where there is none.
  out["nonce"] = textOr(transaction, "nonce", platform::hexQuantity(nextNonce));
  return out;
}

std::optional<keykit::Transaction> envelope(const ordered_json& filled, std::uint64_t chainId) {
  keykit::Transaction tx;
  tx.chainId = chainId;
  // The key decides, not its value: a "gasPrice" beside EIP-1559 fees would make this legacy, a
  // mix filled never writes.
  tx.type = filled.contains("gasPrice") ? keykit::TransactionType::Legacy : keykit::TransactionType::DynamicFee;
  const auto nonce = quantity(filled, "nonce");
  const auto gas = quantity(filled, "gas");
  const auto value = quantity(filled, "value");
  if (!nonce || !gas || !value) return std::nullopt;
  tx.nonce = *nonce;
  tx.gas = *gas;
  tx.value = *value;
  if (tx.type == keykit::TransactionType::Legacy) {
    const auto price = quantity(filled, "gasPrice");
    if (!price) return std::nullopt;
    tx.gasPrice = *price;
  } else {
    const auto maxFee = quantity(filled, "maxFeePerGas");
    const auto priorityFee = quantity(filled, "maxPriorityFeePerGas");
    if (!maxFee || !priorityFee) return std::nullopt;
    tx.maxFeePerGas = *maxFee;
    tx.maxPriorityFeePerGas = *priorityFee;
  }
  // No recipient creates a contract.
  const std::string to = filled.value("to", std::string());
  if (!to.empty()) {
    const auto address = keykit::fromPrefixedHex(to);
    // Valid hex of another length is refused too, since an address is 20 bytes.
    if (!address || address->size() != 20) return std::nullopt;
    tx.to = *address;
  }
  const auto data = keykit::fromPrefixedHex(filled.value("data", std::string()));
  if (!data) return std::nullopt;
  tx.data = *data;
  return tx;
}

}  // namespace local_backend::dapp_transaction
