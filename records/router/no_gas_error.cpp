/*
 * Turns the router's "WR-002" error into a list of at most one chain and token pair. Failures are
 * logged and give an empty list, not an exception.
 */
#include "records/router/no_gas_error.h"

#include <nlohmann/json.hpp>

#include "core/log/log.h"

namespace records::router {

namespace {
const vlog::Logger kErrorLog("wallet-account-service");
}  // namespace

ChainsWithNoGas getChainsWithNoGasFromError(const std::string& errCode, const std::string& errDescription) {
  ChainsWithNoGas chains;
  chains.reserve(32);
  if (errCode != "WR-002") return chains;
  // With exceptions switched off, bad text yields a discarded value, which is tested first below.
  const auto json = nlohmann::ordered_json::parse(errDescription, nullptr, false);
  const char* failure = nullptr;
  if (json.is_discarded()) failure = "the description is not JSON";
  else if (!json.is_object() || !json.contains("token") || !json.contains("chainId"))
    failure = "the description lacks token or chainId";
  if (failure) {
    kErrorLog.error("error: ", {{"procName", "getChainsWithNoGasFromError"}, {"errName", "ValueError"},
                                {"errDesription", failure}});
    return chains;
  }
  // Indexing a const JSON object needs the key to exist, which the checks above ensure. A value of
  // another kind still adds an entry, with 0 or an empty text.
  const auto& token = json["token"];
  const auto& chainId = json["chainId"];
  chains.emplace_back(chainId.is_number_integer() ? chainId.get<std::int64_t>() : 0,
                      token.is_string() ? token.get<std::string>() : std::string());
  return chains;
}

}  // namespace records::router
