// The result of loading all members' revealed accounts: on any text, reading gives the
// community and each member's accounts, or fails with one of the program's catchable
// errors; a member read from the result is a key of its reply's "result", and a result
// read never had an error in its reply.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "fuzz_inputs.h"
#include "records/communities/revealed_accounts_result.h"

namespace {

std::string reply(const std::string& result) {
  return R"({"communityId":"0xc","error":"","response":{"jsonrpc":"2.0","id":1,"result":)" + result +
         R"(,"error":null}})";
}

}  // namespace

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  const std::string account = R"([{"address":"0xa","isAirdropAddress":true,"chain_ids":[1,10]}])";
  return {
      {"members-wide", reply(fuzz::wideObject(fuzz::kWideCount, account))},
      {"accounts-wide",
       reply(R"({"0xm":[)" + fuzz::repeated(R"({"address":"0xa"},)", fuzz::kHugeCount) + R"({"address":"0xb"}]})")},
      {"result-deep", reply(fuzz::deepArray(400))},
  };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto args = records::communities::readRevealedAccountsResult(text);
    if (args.membersRevealedAccounts.empty()) return 0;
    const nlohmann::ordered_json tree = records::treeFromText(text);
    const nlohmann::ordered_json& response = tree.at("response");
    if (response.contains("error") && !response.at("error").is_null()) std::abort();
    std::set<std::string> keys;
    for (const auto& [key, value] : response.at("result").items()) keys.insert(key);
    for (const auto& [member, accounts] : args.membersRevealedAccounts)
      if (!keys.contains(member)) std::abort();
  } catch (const VeltrixError&) {
    // not a result, or a failed load
  } catch (const nlohmann::json::exception&) {
    // a value of an unexpected kind inside an account
  }
  return 0;
}
