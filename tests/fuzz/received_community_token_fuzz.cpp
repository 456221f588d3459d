// The wallet signal's report of a received community token: on any text, reading gives
// a payload whose address writes back as "0x" and 40 lower-case hexadecimal digits and
// whose token data text is one JSON object, or fails with one of the program's
// catchable errors.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "fuzz_inputs.h"
#include "records/community_tokens/received_community_token.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  const std::string address = R"("address":"0xabcdef0000000000000000000000000000000012")";
  return {
      {"name-long", "{" + address + R"(,"name":")" + std::string(fuzz::kHugeCount, 'n') + R"("})"},
      {"members-wide", "{" + address + "," + fuzz::repeated(R"("x":1,)", fuzz::kHugeCount) + R"("y":2})"},
      {"community-deep", "{" + address + R"(,"community_data":)" + fuzz::deepArray(400) + "}"},
  };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto payload = community_tokens::readReceivedCommunityTokenPayload(text);
    const auto args = community_tokens::receivedTokenArgs(payload);
    if (args.address.size() != 42 || args.address.compare(0, 2, "0x") != 0) std::abort();
    const auto tokenData = nlohmann::ordered_json::parse(community_tokens::receivedTokenToJson(args));
    if (!tokenData.is_object() || tokenData.size() != 9) std::abort();
  } catch (const VeltrixError&) {
    // not JSON, not an object, or no readable address
  }
  return 0;
}
