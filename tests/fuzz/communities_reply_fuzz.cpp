// The communities reply read community by community: for any text as its "result",
// the streamed reading and the reading of the reply's tree agree, both failing or
// both giving the same communities in the same order.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/json_writer.h"
#include "core/rpc/rpc_response.h"
#include "record_checks.h"
#include "records/communities/communities_reply.h"
#include "records/communities/community_dto.h"
#include "records/communities/community_operations.h"

#if __has_include("fuzz_inputs.h")
#include "fuzz_inputs.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  return {
      // Each community is read twice and written once: 10,000 keep the replay quick
      // under the sanitizers.
      {"communities-long", fuzz::wideArray(10'000, R"({"id":"0xc","members":{"0xm":{}}})")},
      {"result-deep", fuzz::deepArray(400)},
  };
}
#endif

namespace {

using records::communities::CommunityDto;

// The communities as the record writer writes them, or none when the reading failed.
// Two readings agree when they write the same texts: the writer is a function of the
// community alone. Its text is compared as written; reading it back into a tree and
// writing that out again, once per community and reading, was most of the replay's
// time on wide inputs under the sanitizers, and added nothing to the comparison.
template <class Read>
std::optional<std::vector<std::string>> texts(Read&& read) {
  try {
    std::vector<std::string> out;
    for (const CommunityDto& community : read()) {
      std::string& text = out.emplace_back();
      records::JsonWriter writer(text);
      records::communities::CommunityCodec::write(writer, community);
    }
    return out;
  } catch (const VeltrixError&) {
  } catch (const nlohmann::json::exception&) {
  }
  return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace records::communities;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string reply = R"({"jsonrpc":"2.0","id":1,"result":)" + std::string(text) + "\n}";
  const auto streamed = texts([&] { return records::rpc::readRpcReply<CommunitiesReply>(reply).result; });
  const auto fromTree = texts([&] {
    records::rpc::RpcResponse response = records::rpc::readRpcResponse(reply);
    // Moved, not copied: a copy of a wide result costs as much as its reading.
    return parseCommunities(nlohmann::ordered_json{{"result", std::move(response.result)}}, {});
  });
  if (streamed.has_value() != fromTree.has_value())
    fuzz::broken(streamed ? "the streamed reply read where its tree failed" : "the streamed reply failed where its tree read",
                 text);
  if (streamed && *streamed != *fromTree) fuzz::broken("the streamed reply read other communities", text);
  // The text as the whole reply: it reads or fails with a catchable error.
  (void)texts([&] { return records::rpc::readRpcReply<CommunitiesReply>(text).result; });
  return 0;
}
