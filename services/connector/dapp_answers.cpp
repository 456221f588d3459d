/*
 * Sends the user's decisions on dapp requests to the backend and reads back which dapps hold a
 * permission. The decisions all go through answerCall, which turns an exception from the call into
 * a log line and false. The readers share permittedList, which fetches the whole list anew each
 * time; filtering by client or url happens here, and nothing is cached between calls.
 */
#include "services/connector/dapp_answers.h"

#include <cstdint>
#include <exception>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "records/connector/request_id_params.h"

namespace connector {

namespace {

using nlohmann::ordered_json;

constexpr vlog::Logger kLog("connector-service");

// One call whose reply carries nothing we read: a normal return is the backend's yes.
bool answerCall(const char* method, const ordered_json& params, const char* failureLine,
                const char* property = "err") {
  try {
    callPrivateRPC(method, params);
    return true;
  } catch (const std::exception& error) {
    // The property name is a parameter because changeAccount logs its message under "error" and
    // the other calls under "err".
    kLog.error(failureLine, {{property, std::string(error.what())}});
    return false;
  }
}

// The rejections' one parameter, {"requestId": ...}.
ordered_json requestOnly(const std::string& requestId) {
  return ordered_json::array(
      {records::connector::requestIdParamsToJson(std::make_shared<records::connector::RequestIdParams>(
          records::connector::RequestIdParams{requestId}))});
}

ordered_json permittedList() {
  // Lets the call's exceptions through; each caller runs it inside its own try block and picks its
  // own fallback.
  return callPrivateRPC("connector_getPermittedDAppsList", ordered_json::array()).result;
}

std::string compact(const ordered_json& value) {
  // The indent of -1 gives text without line breaks or padding. The replace handler puts U+FFFD in
  // place of invalid UTF-8, where the default handler would throw and one bad dapp name would cost
  // the whole list.
  return value.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

}  // namespace

bool requestAccountsAcceptedFinishedRpc(const std::string& requestId, const std::string& account,
                                        std::uint64_t chainId) {
  // The key and value pairs make an object, and the array around it makes that object the call's
  // single parameter: [{"requestId":"7","account":"0xab","chainId":10}].
  ordered_json answer{{"requestId", requestId}, {"account", account}, {"chainId", chainId}};
  return answerCall("connector_requestAccountsAccepted", ordered_json::array({std::move(answer)}),
                    "requestAccountsAcceptedFinishedRpc failed: ");
}

bool requestAccountsRejectedFinishedRpc(const std::string& requestId) {
  return answerCall("connector_requestAccountsRejected", requestOnly(requestId),
                    "requestAccountsRejectedFinishedRpc failed: ");
}

bool sendTransactionAcceptedFinishedRpc(const std::string& requestId, const std::string& hash) {
  return answerCall("connector_sendTransactionAccepted",
                    ordered_json::array({ordered_json{{"requestId", requestId}, {"hash", hash}}}),
                    "sendTransactionAcceptedFinishedRpc failed: ");
}

bool sendTransactionRejectedFinishedRpc(const std::string& requestId) {
  return answerCall("connector_sendTransactionRejected", requestOnly(requestId),
                    "sendTransactionRejectedFinishedRpc failed: ");
}

bool sendSigAcceptedFinishedRpc(const std::string& requestId, const std::string& signature) {
  return answerCall("connector_signAccepted",
                    ordered_json::array({ordered_json{{"requestId", requestId}, {"signature", signature}}}),
                    "sendSigAcceptedFinishedRpc failed: ");
}

bool sendSignRejectedFinishedRpc(const std::string& requestId) {
  return answerCall("connector_signRejected", requestOnly(requestId), "sendSignRejectedFinishedRpc failed: ");
}

bool recallDAppPermissionFinishedRpc(const std::string& dAppUrl, const std::string& clientId) {
  // Two positional strings, url first, unlike the calls that send one object with named keys.
  return answerCall("connector_recallDAppPermissionV2", ordered_json::array({dAppUrl, clientId}),
                    "recallDAppPermissionFinishedRpc failed: ");
}

bool changeAccount(const std::string& url, const std::string& clientId, const std::string& account) {
  // The backend spells this one key "clientID".
  return answerCall("connector_changeAccount",
                    ordered_json::array({ordered_json{{"url", url}, {"account", account}, {"clientID", clientId}}}),
                    "changeAccount failed", "error");
}

std::string getDApps() {
  try {
    const std::string text = compact(permittedList());
    // A null result dumps as null, which a caller expecting a list could not iterate.
    return text == "null" ? "[]" : text;
  } catch (const std::exception& error) {
    kLog.error("getDApps failed: ", {{"err", std::string(error.what())}});
    return "[]";
  }
}

std::string getDAppsByClientId(const std::string& clientId) {
  try {
    const ordered_json list = permittedList();
    if (list.is_null()) return "[]";
    // Thrown only to reach the catch below, so a malformed reply is logged and read as an empty
    // list. One entry that is not an object rejects the whole list in the same way.
    if (!list.is_array()) throw std::runtime_error("the permitted dapps are not a list");
    ordered_json kept = ordered_json::array();
    for (const ordered_json& dapp : list) {
      if (!dapp.is_object()) throw std::runtime_error("a permitted dapp is not an object");
      const auto it = dapp.find("clientId");
      // An entry without "clientId" is left out even when the wanted id is empty. One whose
      // "clientId" is not a string counts as having an empty id, so it matches only an empty
      // argument.
      if (it == dapp.end()) continue;
      const std::string id = it->is_string() ? it->get<std::string>() : std::string();
      if (id == clientId) kept.push_back(dapp);
    }
    return compact(kept);
  } catch (const std::exception& error) {
    kLog.error("getDAppsByClientId failed: ", {{"err", std::string(error.what())}});
    return "[]";
  }
}

namespace {

// A missing member and one that is not a string both read as "", so callers cannot tell them from
// an empty text.
std::string memberText(const ordered_json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The first chain of a dapp's "chains": a list of chain ids, or the text of one.
std::int64_t firstChain(const ordered_json& dapp) {
  const auto it = dapp.find("chains");
  if (it == dapp.end()) return 0;
  // Parsing with exceptions turned off yields a discarded value for bad text; that is not an
  // array, so the next check returns 0. The text "[10,1]" gives 10, the same as the list itself.
  const ordered_json chains = it->is_string() ? ordered_json::parse(it->get<std::string>(), nullptr, false) : *it;
  if (!chains.is_array() || chains.empty()) return 0;
  const ordered_json& first = chains.front();
  // Ids up to 2^63 - 1 are returned here. A larger unsigned one falls through to the next line,
  // where the conversion to signed makes it negative (2^64 - 1 becomes -1), so it reads as 0, as
  // do negative numbers, fractions and texts.
  if (first.is_number_unsigned() && first.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX))
    return first.get<std::int64_t>();
  return first.is_number_integer() && first.get<std::int64_t>() > 0 ? first.get<std::int64_t>() : 0;
}

}  // namespace

std::optional<DappPermission> permissionOf(const std::string& url, const std::string& clientId) {
  try {
    const ordered_json list = permittedList();
    if (!list.is_array()) return std::nullopt;
    for (const ordered_json& dapp : list) {
      // Entries that are not objects are skipped, not treated as a failure of the list, and the
      // first match wins. As memberText reads a missing member as "", an entry without "clientId"
      // matches an empty clientId here, unlike in getDAppsByClientId.
      if (!dapp.is_object() || memberText(dapp, "url") != url || memberText(dapp, "clientId") != clientId) continue;
      return DappPermission{memberText(dapp, "sharedAccount"), firstChain(dapp)};
    }
  } catch (const std::exception& error) {
    kLog.error("permissionOf failed: ", {{"err", std::string(error.what())}});
  }
  // Reached when no entry matched and also after a logged failure, so the caller sees both as no
  // permission.
  return std::nullopt;
}

}  // namespace connector
