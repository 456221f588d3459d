/*
 * Finds one token in a JSON list and converts its fields. The shape of the whole list is checked
 * first, but only the matching entry has its other fields read, so a bad amount in another entry
 * raises no error.
 */
#include "modules/main_module/token_details.h"

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/uint256_codec.h"

namespace main_module {
namespace {

using Json = nlohmann::ordered_json;

// The reference points into the entry and lasts only as long as the JSON it came from.
const Json& member(const Json& entry, const char* key) {
  const auto it = entry.find(key);
  if (it == entry.end()) throw ValueError(std::string("token details without ") + key);
  return *it;
}

std::string textOf(const Json& value) { return value.is_string() ? value.get<std::string>() : std::string(); }

UInt256 amountOf(const Json& entry, const char* key) {
  const std::string text = textOf(member(entry, key));
  if (text.empty()) return {};
  const auto amount = records::DecimalText::parse(text);
  if (!amount) throw ValueError(std::string("token details ") + key + " is no decimal amount");
  return *amount;
}

}  // namespace

void checkTokenDetailsList(const Json& items) {
  if (!items.is_array()) throw ValueError("token details are not a list");
  for (const Json& entry : items)
    if (!entry.is_object() || !entry.contains("address")) throw ValueError("token details entry without address");
}

std::optional<TokenDetails> tokenDetailsFor(const Json& items, const std::string& address) {
  checkTokenDetailsList(items);
  for (const Json& entry : items) {
    const Json& entryAddress = entry.at("address");
    if (!entryAddress.is_string() || entryAddress.get<std::string>() != address) continue;
    TokenDetails details;
    details.remainingSupply = amountOf(entry, "remainingSupply");
    const Json& burn = member(entry, "burnState");
    // Unsigned values are compared as uint64, because one beyond the int64 range would change when
    // converted. The check must precede the narrowing to eight bits, where 256 would become 0.
    if (burn.is_number_unsigned()
            ? burn.get<std::uint64_t>() > 2
            : burn.is_number_integer() && (burn.get<std::int64_t>() < 0 || burn.get<std::int64_t>() > 2))
      throw ValueError("token burn state out of range: " + burn.dump());
    details.burnState = burn.is_number_integer() ? std::uint8_t(burn.get<std::int64_t>()) : 0;
    const Json& addresses = member(entry, "remoteDestructedAddresses");
    // Anything but an array leaves the list empty.
    if (addresses.is_array())
      for (const Json& target : addresses) details.remoteDestructedAddresses << QString::fromStdString(textOf(target));
    details.destructedAmount = amountOf(entry, "destructedAmount");
    return details;
  }
  return std::nullopt;
}

}  // namespace main_module
