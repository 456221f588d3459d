// The bodies of the ENS service's background tasks. Each runs on a pool worker with
// its argument text, uses only backend calls, and hands one JSON object to the slot
// the argument names: the task's answer, or {"error": text} (the availability task
// keeps the name it was asked for beside the error, the details task the name's chain,
// label and flag).
#include "services/ens/tasks.h"

#include <exception>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "core/tasks/task_arg_records.h"
#include "core/tasks/task_result.h"
#include "core/utils/ascii_case.h"
#include "records/ens/ens_task_args.h"
#include "services/ens/task_results.h"
#include "services/wallet_common/ens_lookups.h"

namespace ens {

namespace {

using Json = nlohmann::ordered_json;
using records::ens::EnsUsernamDetailsTaskArg;
using records::ens::GetEnsRegisteredAddressTaskArg;

constexpr std::string_view kZeroAddress = "0x0000000000000000000000000000000000000000";

std::string resultText(const Json& result) {
  return result.is_string() ? result.get<std::string>() : std::string();
}

// How the owner and the public key of a name relate to the user. Owners are counted
// over the user's distinct addresses, ignoring ASCII case: the same account listed
// twice is still one owner.
std::string availabilityOf(const std::string& owner, const std::string& pubkey, const CheckEnsAvailabilityTaskArg& arg) {
  std::set<std::string> mine;
  for (const std::string& address : arg.myAddresses) mine.insert(asciiLower(address));
  const bool ownedByMe = !owner.empty() && mine.count(asciiLower(owner)) == 1;
  if (owner.empty()) return "taken";
  if (ownedByMe && pubkey.empty()) return "owned";
  if (pubkey == arg.myPublicKey) return "connected";
  if (ownedByMe) return "connected-different-key";
  return "taken";
}

// The expiry of a product label; 0 when the backend has none or answers no number.
std::int64_t expiryOf(std::int64_t chainId, const std::string& label) {
  try {
    const auto expiry = readHexExpiry(resultText(callPrivateRPC("ens_expireAt", Json::array({chainId, label})).result));
    return expiry ? static_cast<std::int64_t>(*expiry) : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

void checkEnsAvailabilityTask(std::string_view argText) {
  const auto arg = decodeTaskArg<CheckEnsAvailabilityTaskArg>(argText);
  Json result;
  try {
    // The same full name the main thread compared: a product label gets the parent
    // domain, a name already ending in ".eth" stays as it is.
    const std::string name = arg.isVeltrix ? wallet_common::normalizeEnsName(arg.ensUsername) : arg.ensUsername;
    std::string owner = resultText(callPrivateRPC("ens_ownerOf", Json::array({arg.chainId, name})).result);
    if (owner == kZeroAddress) owner.clear();
    std::string status;
    if (owner.empty() && arg.isVeltrix)
      status = "available";
    else
      status = availabilityOf(owner, wallet_common::ensPublicKeyOf(arg.chainId, name), arg);
    result = Json{{"availability", status}, {"ownerAddress", owner}, {"ensUsername", arg.ensUsername}};
  } catch (const std::exception& error) {
    result = Json{{"error", error.what()}, {"ensUsername", arg.ensUsername}};
  }
  deliverTaskResult(arg, result);
}

void ensUsernameDetailsTask(std::string_view argText) {
  const auto arg = decodeTaskArg<EnsUsernamDetailsTaskArg>(argText);
  Json result;
  try {
    const std::string address = wallet_common::ensAddressOf(arg.chainId, arg.ensUsername);
    const std::string pubkey = wallet_common::ensPublicKeyOf(arg.chainId, arg.ensUsername);
    const std::int64_t expirationTime = arg.isVeltrix ? expiryOf(arg.chainId, arg.ensUsername) : 0;
    result = Json{{"chainId", arg.chainId}, {"ensUsername", arg.ensUsername}, {"address", address},
                  {"pubkey", pubkey},       {"isVeltrix", arg.isVeltrix},     {"expirationTime", expirationTime}};
  } catch (const std::exception& error) {
    result = Json{{"chainId", arg.chainId}, {"ensUsername", arg.ensUsername}, {"isVeltrix", arg.isVeltrix},
                  {"error", error.what()}};
  }
  deliverTaskResult(arg, result);
}

void getEnsRegisteredAddressTask(std::string_view argText) {
  const auto arg = decodeTaskArg<GetEnsRegisteredAddressTaskArg>(argText);
  Json result;
  try {
    result = Json{{"registeredAddress",
                   resultText(callPrivateRPC("ens_getRegistrarAddress", Json::array({arg.chainId})).result)}};
  } catch (const std::exception& error) {
    result = Json{{"error", error.what()}};
  }
  deliverTaskResult(arg, result);
}

}  // namespace ens
