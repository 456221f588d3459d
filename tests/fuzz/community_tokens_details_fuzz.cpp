// The token details result of a community and the community token records in it: on
// any text, reading gives the community, its records and their state items, or fails
// with one of the program's catchable errors; every record read keeps its kind, deploy
// state and rank within their ranges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "fuzz_inputs.h"
#include "records/community_tokens/community_token_dto.h"
#include "records/community_tokens/tokens_details_result.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  const std::string token = R"({"address":"0xa","supply":"1_000","deployState":2,"tokenType":9,"chainId":1},)";
  return {
      {"tokens-wide", R"({"communityId":"0xc","error":"","communityTokenJsonItems":[],"communityTokensResponse":{"result":[)" +
                          fuzz::repeated(token, fuzz::kHugeCount) + R"({}]}})"},
      {"supply-long", R"({"communityId":"0xc","communityTokenJsonItems":[],"communityTokensResponse":{"result":[{"supply":")" +
                          std::string(fuzz::kHugeCount, '9') + R"("}]}})"},
      {"items-deep", R"({"communityId":"0xc","communityTokensResponse":{"result":[]},"communityTokenJsonItems":)" +
                         fuzz::deepArray(400) + "}"},
  };
}

namespace {

void checkRanges(const std::vector<community_tokens::CommunityTokenDto>& tokens) {
  for (const auto& token : tokens)
    if (int(token.tokenType) < 0 || int(token.tokenType) > 5 || token.deployState > 2 || token.privilegesLevel > 2)
      std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    std::string communityId;
    const auto args = community_tokens::readTokensDetailsResult(text, communityId);
    if (args.communityId != communityId) std::abort();
    checkRanges(args.communityTokens);
  } catch (const VeltrixError&) {
    // not a result, a failed read, or a supply that is no number
  }
  try {
    checkRanges(community_tokens::toCommunityTokenDtoList(records::treeFromText(text)));
  } catch (const VeltrixError&) {
  }
  return 0;
}
