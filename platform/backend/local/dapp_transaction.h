// A dapp's transaction as the backend reads it from its text and fills it in: the
// same transaction always gives the same filled text, and a filled transaction read
// and filled again stays as it is, so the hash of what building answered is the hash
// of what the client hands back. The filled text turns into the transaction the
// account signs: an EIP-1559 one, or a legacy EIP-155 one.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/keykit/transaction.h"

namespace local_backend::dapp_transaction {

// An object whose "from" is "0x" and 40 hex digits; nothing for any other text.
std::optional<nlohmann::ordered_json> read(std::string_view text);
// The sender and recipient in lower case, the value, data, gas, fees and nonce, each a
// text (the dapp's own when it gave a non-empty text, else what the wallet sets: the
// suggested gas and fees, and the sender's next nonce), in one order.
// The fees are "gasPrice" alone for a legacy transaction, else "maxFeePerGas" and
// "maxPriorityFeePerGas": legacy when the dapp gives a gas price and neither EIP-1559
// fee, or when the chain is not known to take EIP-1559 transactions and the dapp gives
// no EIP-1559 fee; EIP-1559 otherwise.
nlohmann::ordered_json filled(const nlohmann::ordered_json& transaction, bool chainTakesDynamicFees = true,
                              std::uint64_t nextNonce = 0);
// The transaction a filled text stands for on the chain; nothing when a quantity, the
// recipient or the data is not of its form.
std::optional<keykit::Transaction> envelope(const nlohmann::ordered_json& filled, std::uint64_t chainId);

}  // namespace local_backend::dapp_transaction
