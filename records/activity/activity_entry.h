// The wallet activity's entries as the backend sends them in filter pages and live
// updates, the identity of the transaction behind one, and the normalised form an
// activity item keeps. Codes are held as bytes without a range test, amounts as
// 256-bit integers, addresses as 20 bytes. The readers keep no state and fail with a
// ValueError naming the key, the path or the kinds; they log nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/utils/address.h"
#include "core/utils/uint256.h"
#include "records/activity/activity_filter.h"

namespace activity {

// A token on either side of an entry; the filter uses the same record.
using ActivityToken = ActivityFilterToken;

constexpr std::uint8_t kPayloadMultiTransaction = 1;
constexpr std::uint8_t kPayloadPendingTransaction = 3;

struct TransactionIdentityDto {
  std::int64_t chainId = 0;
  std::string hash;
  std::string address;
};

struct ActivityEntryDto {
  std::uint8_t payloadType = 0;
  std::string key;
  std::shared_ptr<TransactionIdentityDto> transaction;
  std::optional<std::int64_t> id;
  std::optional<std::int64_t> timestamp;
  std::optional<std::uint8_t> activityType;
  std::optional<std::uint8_t> activityStatus;
  std::optional<UInt256> amountOut;
  std::optional<UInt256> amountIn;
  std::optional<ActivityToken> tokenOut;
  std::optional<ActivityToken> tokenIn;
  std::optional<std::string> symbolOut;
  std::optional<std::string> symbolIn;
  std::optional<Address> sender;
  std::optional<Address> recipient;
  std::optional<std::int64_t> chainIdOut;
  std::optional<std::int64_t> chainIdIn;
  std::optional<std::uint8_t> transferType;
  bool isNew = false;
  std::optional<std::string> nftName;
  std::optional<std::string> nftUrl;
  std::optional<std::string> communityId;
  std::optional<Address> interactedContractAddress;
  std::optional<Address> approvalSpender;
};

struct ActivityEntryData {
  std::uint8_t payloadType = 0;
  std::string key;
  std::shared_ptr<TransactionIdentityDto> transaction;
  std::int64_t id = 0;
  std::int64_t timestamp = 0;
  std::uint8_t activityType = 0;
  std::uint8_t activityStatus = 0;
  UInt256 amountOut;
  UInt256 amountIn;
  std::optional<ActivityToken> tokenOut;
  std::optional<ActivityToken> tokenIn;
  std::optional<std::string> symbolOut;
  std::optional<std::string> symbolIn;
  std::optional<Address> sender;
  std::optional<Address> recipient;
  std::optional<std::int64_t> chainIdOut;
  std::optional<std::int64_t> chainIdIn;
  std::optional<std::uint8_t> transferType;
  std::optional<std::string> communityId;
  std::optional<Address> interactedContractAddress;
  std::optional<Address> approvalSpender;
  bool isNew = false;
};

// Which way an entry moved for the account, as its row, its details and the filter read
// it: types 1 and 6 are receipts, read from the incoming side of an entry; every other
// type is read from its outgoing side and reads as sent.
enum class ActivityDirection : std::uint8_t { Incoming, Outgoing };
constexpr ActivityDirection directionOfType(std::uint8_t activityType) {
  return activityType == 1 || activityType == 6 ? ActivityDirection::Incoming : ActivityDirection::Outgoing;
}
inline bool isIncomingType(std::uint8_t activityType) {
  return directionOfType(activityType) == ActivityDirection::Incoming;
}
// The activity types the filter offers (0 to 9) that move that way, in order: a filter
// for received or sent activity asks for these, so that it keeps every row that reads so.
std::vector<std::uint8_t> filterTypesOf(ActivityDirection direction);

// How a status reads: failed (0), pending (1), or confirmed, complete (2) and finalized
// (3) alike, as any other code.
enum class ShownStatus : std::uint8_t { Failed, Pending, Confirmed };
constexpr ShownStatus shownStatusOf(std::uint8_t activityStatus) {
  return activityStatus == 0 ? ShownStatus::Failed : activityStatus == 1 ? ShownStatus::Pending : ShownStatus::Confirmed;
}
// The statuses the filter offers (0 to 3) that read so, in order.
std::vector<std::uint8_t> filterStatusesOf(ShownStatus shown);

// The kind of a JSON value as errors and logs name it: null, bool, integer, float,
// string, array or object.
const char* jsonKindName(const nlohmann::ordered_json& value);

// An entry that is not an object fails with the kind error.
ActivityEntryDto toActivityEntryDto(const nlohmann::ordered_json& node);
// Null or absent (a null pointer): no identity.
std::shared_ptr<TransactionIdentityDto> toTransactionIdentityDto(const nlohmann::ordered_json* node);
ActivityToken toActivityToken(const nlohmann::ordered_json& node);
// Fails when activityType, activityStatus or timestamp (in that order) is empty.
ActivityEntryData toActivityEntryData(ActivityEntryDto dto);

}  // namespace activity
