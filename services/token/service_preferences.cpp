// Writing the user's token preferences back as a whole list, and the group keys of the
// tokens the backend declares mandatory.
#include <nlohmann/json.hpp>

#include <unordered_set>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/utils/exception_type.h"
#include "services/token/backend_calls.h"
#include "services/token/service.h"

namespace token {

namespace {

using Json = nlohmann::ordered_json;

const vlog::Logger kLog{"token-service"};
const vlog::Logger kUntopical{""};

void logFailure(const char* procName, const std::exception& error) {
  kLog.error("error: ", {{"procName", procName}, {"errName", exceptionTypeName(error)}, {"errDesription", error.what()}});
}

Json preferenceJson(const TokenPreferencesDto& preference) {
  return Json{{"key", preference.key},
              {"position", preference.position},
              {"groupPosition", preference.groupPosition},
              {"visible", preference.visible},
              {"communityId", preference.communityId}};
}

// The result of a call checked as the token service checks it: "failed" and the error
// text, or "unexpected response" for a result that is no array.
const Json& arrayResult(const CallResult& reply) {
  if (!reply.error.empty()) throw VeltrixError("failed" + reply.error);
  if (!reply.result.is_array()) throw VeltrixError("unexpected response");
  return reply.result;
}

}  // namespace

// The backend replaces every preference with the list it is given, so anything but an
// array is refused rather than sent as an empty list, and a null element is left out
// rather than stored as an empty preference.
void Service::updateTokenPreferences(const std::string& tokenPreferencesJson) {
  try {
    const Json parsed = records::treeOrDiscarded(tokenPreferencesJson);
    if (parsed.is_discarded()) throw ValueError("the token preferences are not JSON");
    if (!parsed.is_array()) throw ValueError("the token preferences are not a list");
    Json list = Json::array();
    for (const Json& element : parsed) {
      if (element.is_null()) continue;
      // The interface's own text: a member the preference does not have fails the update.
      list.push_back(preferenceJson(toTokenPreferencesDto(element.dump(), records::Mode::Strict)));
    }
    ++m_preferencesGeneration;
    callPrivateRPC("accounts_updateTokenPreferences", Json::array({std::move(list)}));
    fetchTokenPreferences();
  } catch (const VeltrixError& error) {
    logFailure("updateTokenPreferences", error);
  }
}

std::vector<std::string> Service::getMandatoryTokenGroupKeys() {
  std::vector<std::string> keys;
  try {
    CallResult reply;
    try {
      auto answer = callPrivateRPC("wallet_getMandatoryTokenKeys", Json::array());
      if (!answer.hasResult)
        reply.error = "no result";
      else
        reply.result = std::move(answer.result);
    } catch (const VeltrixError& error) {
      kUntopical.warn("error getting all mandatory token keys", {{"err", error.what()}});
      reply.error = error.what();
    }
    for (const Json& key : arrayResult(reply)) {
      if (!key.is_string()) throw ValueError("a mandatory token key is not a text");
      keys.push_back(key.get<std::string>());
    }
  } catch (const VeltrixError& error) {
    kLog.error("error: ", {{"errDesription", error.what()}});
    keys.clear();
  }

  std::vector<TokenItem> tokens;
  try {
    tokens = createTokenItems(toTokenDtos(arrayResult(calls::getTokensByKeys(keys))));
  } catch (const VeltrixError& error) {
    kLog.error("error: ", {{"errDesription", error.what()}});
    tokens.clear();
  }
  std::vector<std::string> groupKeys;
  std::unordered_set<std::string> seen;
  seen.reserve(64);
  for (const TokenItem& token : tokens)
    if (token && seen.insert(std::string(token->groupKey())).second) groupKeys.push_back(std::string(token->groupKey()));
  return groupKeys;
}

}  // namespace token
