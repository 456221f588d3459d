/*
 * Reads backend activity entries from JSON in two stages. toActivityEntryDto copies an entry into
 * a record of optionals, handing its nested transaction and tokens to readers of their own;
 * toActivityEntryData then turns that record into the form an item keeps and refuses it if the
 * type, status or time is empty. Many plain values of the wrong kind read as 0 or empty text,
 * while missing required keys and misshapen nested objects throw. Two helpers at the end list the
 * codes that match a direction or a shown status.
 */
#include "records/activity/activity_entry.h"

#include <nlohmann/json.hpp>

#include "core/errors.h"

namespace activity {

using nlohmann::ordered_json;

// Signed and unsigned integers share one name, because the parser stores a non-negative number as
// unsigned and a negative one as signed. The result is a string literal, so it stays valid after
// the value is gone.
const char* jsonKindName(const ordered_json& value) {
  switch (value.type()) {
    case ordered_json::value_t::null: return "null";
    case ordered_json::value_t::boolean: return "bool";
    case ordered_json::value_t::number_integer:
    case ordered_json::value_t::number_unsigned: return "integer";
    case ordered_json::value_t::number_float: return "float";
    case ordered_json::value_t::string: return "string";
    case ordered_json::value_t::array: return "array";
    default: return "object";
  }
}

namespace {

// Being noreturn lets a caller such as identityText end on this call without returning a value.
[[noreturn]] void kindError(const std::string& accepted, const std::string& path, const ordered_json& found) {
  throw ValueError("expected " + accepted + " at '" + path + "', got " + jsonKindName(found));
}
[[noreturn]] void keyError(const std::string& name) { throw ValueError("key error: " + name); }

// Tells an absent key (null pointer) from a key that holds JSON null (pointer to a null value);
// the present and optional readers below differ in how they treat the second. The pointer refers
// into node and must not outlive it.
const ordered_json* member(const ordered_json& node, const char* key) {
  const auto it = node.find(key);
  return it == node.end() ? nullptr : &*it;
}

// An integer's value: a JSON integer beyond 64 signed bits wraps as it is stored.
std::int64_t integerValue(const ordered_json& value) {
  // For example, 18446744073709551615 is held as unsigned and comes out as -1.
  return value.is_number_unsigned() ? static_cast<std::int64_t>(value.get<std::uint64_t>()) : value.get<std::int64_t>();
}
// Keeps the low eight bits, so 258 reads as 2 and -1 as 255. A value that is not an integer, such
// as 2.0 or null, reads as 0.
std::uint8_t lowByte(const ordered_json& value) {
  return value.is_number_integer() ? static_cast<std::uint8_t>(integerValue(value) & 0xff) : 0;
}

// Empty only when the key is absent: null or a value of another kind counts as present and reads
// as 0.
std::optional<std::int64_t> presentInteger(const ordered_json& node, const char* key) {
  const ordered_json* value = member(node, key);
  if (!value) return std::nullopt;
  return value->is_number_integer() ? integerValue(*value) : 0;
}
std::optional<std::uint8_t> presentByte(const ordered_json& node, const char* key) {
  const ordered_json* value = member(node, key);
  if (!value) return std::nullopt;
  return lowByte(*value);
}
// Only a string reaches the hex parser; a JSON number or null gives a present, default-constructed
// amount instead of an empty one.
std::optional<UInt256> presentAmount(const ordered_json& node, const char* key) {
  const ordered_json* value = member(node, key);
  if (!value) return std::nullopt;
  return value->is_string() ? UInt256::fromSeparatedHex(value->get_ref<const std::string&>()) : UInt256();
}
std::optional<std::string> presentText(const ordered_json& node, const char* key) {
  const ordered_json* value = member(node, key);
  if (!value) return std::nullopt;
  return value->is_string() ? value->get<std::string>() : std::string();
}
// Null means empty here.
std::optional<Address> optionalAddress(const ordered_json& node, const char* key) {
  const ordered_json* value = member(node, key);
  if (!value || value->is_null()) return std::nullopt;
  return fromJson<Address>(*value, key);
}
// Unlike presentInteger, null is empty here, but another wrong kind is still a present 0: a
// chainIdOut of null is empty, while the text "1" reads as 0.
std::optional<std::int64_t> optionalInteger(const ordered_json& node, const char* key) {
  const ordered_json* value = member(node, key);
  if (!value || value->is_null()) return std::nullopt;
  return value->is_number_integer() ? integerValue(*value) : 0;
}
std::optional<std::uint8_t> optionalByte(const ordered_json& node, const char* key) {
  const ordered_json* value = member(node, key);
  if (!value || value->is_null()) return std::nullopt;
  return lowByte(*value);
}
// A token side: absent is empty; anything but an object is refused.
std::optional<ActivityToken> optionalToken(const ordered_json& node, const char* key) {
  const ordered_json* value = member(node, key);
  if (!value) return std::nullopt;
  // An explicit null is not treated as absent: it is passed on, and toActivityToken refuses it
  // because it is not an object.
  return toActivityToken(*value);
}

// The key must be there, but its value may be null, which reads as empty text. The path gets a
// leading dot, so both errors name the place as, for example, ".hash".
std::string identityText(const ordered_json& node, const char* key) {
  const ordered_json* value = member(node, key);
  const std::string path = std::string(".") + key;
  if (!value) keyError(path);
  if (value->is_string()) return value->get<std::string>();
  if (value->is_null()) return {};
  kindError("null or string", path, *value);
}

}  // namespace

// Takes a pointer so that the result of member can be passed straight in. It is stricter than
// toActivityToken: a chainId of the wrong kind throws here, where the token reader takes it as 0.
std::shared_ptr<TransactionIdentityDto> toTransactionIdentityDto(const ordered_json* node) {
  if (!node || node->is_null()) return nullptr;
  if (!node->is_object()) kindError("null or object", "", *node);
  auto identity = std::make_shared<TransactionIdentityDto>();
  const ordered_json* chainId = member(*node, "chainId");
  if (!chainId) keyError(".chainId");
  if (!chainId->is_number_integer()) kindError("integer", ".chainId", *chainId);
  identity->chainId = integerValue(*chainId);
  identity->hash = identityText(*node, "hash");
  identity->address = identityText(*node, "address");
  return identity;
}

// tokenType and chainId must be present, though a wrong kind reads as 0; address and tokenId may
// be absent or null.
ActivityToken toActivityToken(const ordered_json& node) {
  if (!node.is_object()) kindError("object", "", node);
  ActivityToken token;
  const ordered_json* tokenType = member(node, "tokenType");
  if (!tokenType) keyError("tokenType");
  token.tokenType = lowByte(*tokenType);
  const ordered_json* chainId = member(node, "chainId");
  if (!chainId) keyError("chainId");
  token.chainId = chainId->is_number_integer() ? integerValue(*chainId) : 0;
  token.address = optionalAddress(node, "address");
  if (const ordered_json* tokenId = member(node, "tokenId"); tokenId && !tokenId->is_null()) {
    // A numeric id is refused, not converted: 7 throws, while "7" is kept as text.
    if (!tokenId->is_string()) kindError("null or string", "", *tokenId);
    token.tokenId = tokenId->get<std::string>();
  }
  return token;
}

// The first failure ends the read, so an entry with several faults reports just one. Apart from
// payloadType and key, absent fields are accepted here; toActivityEntryData decides which of them
// may stay empty.
ActivityEntryDto toActivityEntryDto(const ordered_json& node) {
  if (!node.is_object()) kindError("object", "", node);
  ActivityEntryDto dto;
  const ordered_json* payloadType = member(node, "payloadType");
  if (!payloadType) keyError("payloadType");
  dto.payloadType = lowByte(*payloadType);
  const ordered_json* key = member(node, "key");
  if (!key) keyError("key");
  dto.key = key->is_string() ? key->get<std::string>() : std::string();
  dto.transaction = toTransactionIdentityDto(member(node, "transaction"));
  dto.id = presentInteger(node, "id");
  dto.activityType = presentByte(node, "activityType");
  dto.activityStatus = presentByte(node, "activityStatus");
  dto.timestamp = presentInteger(node, "timestamp");
  dto.amountOut = presentAmount(node, "amountOut");
  dto.amountIn = presentAmount(node, "amountIn");
  dto.tokenOut = optionalToken(node, "tokenOut");
  dto.tokenIn = optionalToken(node, "tokenIn");
  dto.symbolOut = presentText(node, "symbolOut");
  dto.symbolIn = presentText(node, "symbolIn");
  dto.nftName = presentText(node, "nftName");
  dto.nftUrl = presentText(node, "nftUrl");
  dto.communityId = presentText(node, "communityId");
  dto.sender = optionalAddress(node, "sender");
  dto.recipient = optionalAddress(node, "recipient");
  dto.chainIdOut = optionalInteger(node, "chainIdOut");
  dto.chainIdIn = optionalInteger(node, "chainIdIn");
  dto.transferType = optionalByte(node, "transferType");
  dto.interactedContractAddress = optionalAddress(node, "interactedContractAddress");
  dto.approvalSpender = optionalAddress(node, "approvalSpender");
  const ordered_json* isNew = member(node, "isNew");
  // Only a JSON true sets the flag; absent, null, 1 and "true" all leave it false.
  dto.isNew = isNew && isNew->is_boolean() && isNew->get<bool>();
  return dto;
}

// Takes the record by value so that its strings, tokens and identity can be moved out; pass a
// temporary or a moved record to avoid copying it.
ActivityEntryData toActivityEntryData(ActivityEntryDto dto) {
  ActivityEntryData data;
  data.payloadType = dto.payloadType;
  data.key = std::move(dto.key);
  data.transaction = std::move(dto.transaction);
  // After this, an entry sent without an id cannot be told from one sent with id 0.
  data.id = dto.id.value_or(0);
  // Only an absent key is empty at this point. The present readers have already turned null into
  // 0, so an activityType of null passes as type 0.
  if (!dto.activityType) throw ValueError("empty value: activityType");
  if (!dto.activityStatus) throw ValueError("empty value: activityStatus");
  if (!dto.timestamp) throw ValueError("empty value: timestamp");
  data.activityType = *dto.activityType;
  data.activityStatus = *dto.activityStatus;
  data.timestamp = *dto.timestamp;
  data.amountOut = dto.amountOut.value_or(UInt256());
  data.amountIn = dto.amountIn.value_or(UInt256());
  data.tokenOut = std::move(dto.tokenOut);
  data.tokenIn = std::move(dto.tokenIn);
  data.symbolOut = std::move(dto.symbolOut);
  data.symbolIn = std::move(dto.symbolIn);
  data.sender = dto.sender;
  data.recipient = dto.recipient;
  data.chainIdOut = dto.chainIdOut;
  data.chainIdIn = dto.chainIdIn;
  data.transferType = dto.transferType;
  data.communityId = std::move(dto.communityId);
  data.interactedContractAddress = dto.interactedContractAddress;
  data.approvalSpender = dto.approvalSpender;
  data.isNew = dto.isNew;
  return data;
}

namespace {

// Codes run from 0 up to, but not including, these counts; a new code stays out of the lists below
// until its count is raised.
constexpr std::uint8_t kFilterTypeCount = 10;
constexpr std::uint8_t kFilterStatusCount = 4;

}  // namespace

// Incoming gives {1, 6} and Outgoing {0, 2, 3, 4, 5, 7, 8, 9}. Asking directionOfType keeps the
// list in step with how entries read. A code of 10 or more reads as outgoing but is not listed.
std::vector<std::uint8_t> filterTypesOf(ActivityDirection direction) {
  std::vector<std::uint8_t> types;
  for (std::uint8_t type = 0; type < kFilterTypeCount; ++type)
    if (directionOfType(type) == direction) types.push_back(type);
  return types;
}

// Failed gives {0}, Pending {1} and Confirmed {2, 3}.
std::vector<std::uint8_t> filterStatusesOf(ShownStatus shown) {
  std::vector<std::uint8_t> statuses;
  for (std::uint8_t status = 0; status < kFilterStatusCount; ++status)
    if (shownStatusOf(status) == shown) statuses.push_back(status);
  return statuses;
}

}  // namespace activity
