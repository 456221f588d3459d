// The local backend's reading of a dapp's transaction text: any text is read exactly
// when it is a JSON object with a "0x" and 40 hex digit sender; the filled transaction
// is texts only, its addresses in lower case, and reading and filling it again gives
// it back unchanged, so that the hash of what building answered is the hash of the
// transaction the client hands back. The reader depends on the JSON library and the key
// kit's hex codec only, so its source is compiled into this target.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "key_checks.h"
#include "platform/backend/local/dapp_transaction.cpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace tx = local_backend::dapp_transaction;
  const std::string_view text = fuzz::asText(data, size);
  const auto transaction = tx::read(text);
  const auto doc = nlohmann::ordered_json::parse(text, nullptr, false);
  const bool sender = doc.is_object() && doc.contains("from") && doc["from"].is_string() &&
                      doc["from"].get<std::string>().size() == 42 &&
                      keykit::fromPrefixedHex(doc["from"].get<std::string>()).has_value();
  fuzz::require(transaction.has_value() == sender, "read exactly the objects with a sender address", text);
  if (!transaction) return 0;
  const auto filled = tx::filled(*transaction);
  for (const auto& member : filled.items())
    fuzz::require(member.value().is_string(), "every filled member is a text", text);
  const std::string from = filled["from"].get<std::string>();
  for (const char c : from) fuzz::require(!(c >= 'A' && c <= 'Z'), "the sender is in lower case", text);
  const auto again = tx::read(filled.dump());
  fuzz::require(again.has_value(), "a filled transaction reads again", text);
  fuzz::require(tx::filled(*again) == filled, "filling a filled transaction changes nothing", text);
  return 0;
}
