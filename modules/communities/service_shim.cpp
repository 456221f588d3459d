/*
 * Wraps backend RPCs in synchronous free functions that share no state. Arguments go out as a JSON
 * array, in the order the RPC expects, and a result that is used is narrowed to the one type the
 * caller wants. A result of another JSON type gives the same "" or false as a failed call but
 * leaves no log line, so callers cannot tell the two apart. Exceptions derived from std::exception
 * end here.
 */
#include "modules/communities/service_shim.h"

#include <nlohmann/json.hpp>

#include <exception>

#include "core/log/log.h"
#include "core/rpc/method_names.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"

namespace communities::shim {

namespace {

const vlog::Logger kLog{"community-service"};
using Json = nlohmann::ordered_json;

// The type test comes first because get<std::string>() throws on null, numbers and objects.
std::string textResult(const Json& result) { return result.is_string() ? result.get<std::string>() : std::string(); }

}  // namespace

std::string shareCommunityUrl(const std::string& method, const std::string& communityId, const std::string& chatId) {
  try {
    // The chat id is appended only when there is one: community "0xab" alone sends ["0xab"], with
    // chat "c1" it sends ["0xab","c1"].
    Json params = Json::array({communityId});
    if (!chatId.empty()) params.push_back(chatId);
    return textResult(callPrivateRPC("sharedurls_" + method, params).result);
  } catch (const std::exception& error) {
    kLog.error("error sharing community url", {{"method", method}, {"communityId", communityId}, {"msg", error.what()}});
    return {};
  }
}

std::string communityPublicKeyFromPrivateKey(const std::string& privateKey) {
  try {
    return textResult(
        callPrivateRPC(messengerMethodName("getCommunityPublicKeyFromPrivateKey"), Json::array({privateKey})).result);
  } catch (const std::exception&) {
    // The error could quote the key: only the fact is logged.
    kLog.error("error getting community public key", {{"keyLength", std::to_string(privateKey.size())}});
    return {};
  }
}

bool isDisplayNameDupeOfCommunityMember(const std::string& displayName) {
  try {
    const Json result =
        callPrivateRPC(messengerMethodName("isDisplayNameDupeOfCommunityMember"), Json::array({displayName})).result;
    // A reply that is no boolean counts as "no duplicate".
    return result.is_boolean() && result.get<bool>();
  } catch (const std::exception& error) {
    kLog.error("error checking display name duplicates", {{"msg", error.what()}});
    return false;
  }
}

void promoteSelfToControlNode(const std::string& communityId) {
  try {
    // The reply is dropped, so the caller learns nothing of the outcome; a failure shows only in
    // the log.
    callPrivateRPC(messengerMethodName("promoteSelfToControlNode"), Json::array({communityId}));
  } catch (const std::exception& error) {
    kLog.error("error promoting self to control node", {{"communityId", communityId}, {"msg", error.what()}});
  }
}

}  // namespace communities::shim
