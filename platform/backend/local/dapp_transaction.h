// A dapp's transaction as the backend reads it from its text and fills it in: the
// same transaction always gives the same filled text, and a filled transaction read
// and filled again stays as it is, so the hash of what building answered is the hash
// of what the client hands back.
#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace local_backend::dapp_transaction {

// An object whose "from" is "0x" and 40 hex digits; nothing for any other text.
std::optional<nlohmann::ordered_json> read(std::string_view text);
// The sender and recipient in lower case, the value, data, gas, fees and nonce, each a
// text (the dapp's own when it gave a non-empty text, else the default), in one order.
nlohmann::ordered_json filled(const nlohmann::ordered_json& transaction);

}  // namespace local_backend::dapp_transaction
