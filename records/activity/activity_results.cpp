/*
 * Turns three kinds of wallet answer into records through a shared set of small helpers. objectOf
 * and required check the shape and throw, while integerOf and textOf accept whatever value they
 * are given and fall back to 0 or empty text. Each reader goes through its fields in turn and
 * leaves the error code until last, so an earlier fault is the one reported.
 */
#include "records/activity/activity_results.h"

#include <string>

#include <nlohmann/json.hpp>

#include "core/errors.h"

namespace activity {

using nlohmann::ordered_json;

namespace {

// Hands back the same node, so that a check and a lookup can be chained; what only names the
// record in the error.
const ordered_json& objectOf(const ordered_json& node, const char* what) {
  if (!node.is_object()) throw ValueError(std::string(what) + " is not an object");
  return node;
}

// Checks presence, not kind: a key holding null passes, and integerOf or textOf then reads it as 0
// or empty text. The reference points into the message.
const ordered_json& required(const ordered_json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end()) throw ValueError(std::string("key error: ") + key);
  return *found;
}

std::int64_t integerOf(const ordered_json& node) { return node.is_number_integer() ? node.get<std::int64_t>() : 0; }

std::string textOf(const ordered_json& node) { return node.is_string() ? node.get<std::string>() : std::string(); }

// A code that is null or text reads as 0 and so fails the range test too. Testing before the cast
// keeps the result to the three named codes.
ActivityErrorCode errorCodeOf(const ordered_json& object) {
  const std::int64_t value = integerOf(required(object, "errorCode"));
  if (value < 1 || value > 3) throw ValueError("errorCode out of range: " + std::to_string(value));
  return ActivityErrorCode(value);
}

// The chain and contract sit two levels down, in id.contractID, and the token id beside them in
// id. All three objects are checked before any value is read.
ActivityCollectibleRecord collectibleOf(const ordered_json& node) {
  const ordered_json& record = objectOf(node, "ActivityCollectible");
  const ordered_json& id = objectOf(required(record, "id"), "CollectibleUniqueID");
  const ordered_json& contract = objectOf(required(id, "contractID"), "ContractID");
  ActivityCollectibleRecord out;
  out.chainId = integerOf(required(contract, "chainID"));
  out.contractAddress = textOf(required(contract, "address"));
  // Decimal digits only: a hexadecimal id ("0x…") is no token id of this answer.
  out.tokenId = parseUInt256Exact(textOf(required(id, "tokenID")));
  out.name = textOf(required(record, "name"));
  out.imageUrl = textOf(required(record, "image_url"));
  return out;
}

}  // namespace

RecipientsResult toRecipientsResult(const ordered_json& message) {
  const ordered_json& object = objectOf(message, "RecipientsResult");
  RecipientsResult out;
  // An absent or non-array list gives no addresses without failing. An element that is not a
  // string still adds an empty text, so the count matches the message.
  if (const auto addresses = object.find("addresses"); addresses != object.end() && addresses->is_array())
    for (const ordered_json& address : *addresses) out.addresses.push_back(textOf(address));
  out.offset = integerOf(required(object, "offset"));
  const auto hasMore = object.find("hasMore");
  out.hasMore = hasMore != object.end() && hasMore->is_boolean() && hasMore->get<bool>();
  out.errorCode = errorCodeOf(object);
  return out;
}

OldestTimestampResult toOldestTimestampResult(const ordered_json& message) {
  const ordered_json& object = objectOf(message, "OldestTimestampResult");
  OldestTimestampResult out;
  out.timestamp = integerOf(required(object, "timestamp"));
  out.errorCode = errorCodeOf(object);
  return out;
}

// One collectible that fails to read throws out of the loop, and the whole answer is lost with it.
CollectiblesResult toCollectiblesResult(const ordered_json& message) {
  const ordered_json& object = objectOf(message, "CollectiblesResult");
  CollectiblesResult out;
  if (const auto collectibles = object.find("collectibles"); collectibles != object.end() && collectibles->is_array())
    for (const ordered_json& node : *collectibles) out.collectibles.push_back(collectibleOf(node));
  // Required here, whereas toRecipientsResult takes an absent hasMore as false.
  const ordered_json& hasMore = required(object, "hasMore");
  out.hasMore = hasMore.is_boolean() && hasMore.get<bool>();
  out.offset = integerOf(required(object, "offset"));
  out.errorCode = errorCodeOf(object);
  return out;
}

}  // namespace activity
