// The typed task results of requests to join and of member actions: the members by
// name, in their order and without a type tag, the backend's whole reply in its four
// members.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/tasks/typed_task_results.h"

namespace {

TEST(TypedTaskResults, AreWrittenWithoutATypeTagAndWithTheWholeReply) {
  records::rpc::RpcResponse reply;
  reply.jsonrpc = "2.0";
  reply.id = 7;
  reply.result = nlohmann::ordered_json{{"communities", nlohmann::ordered_json::array()}};
  reply.hasResult = true;
  EXPECT_EQ(taskResultText(CommunityRequestResult{"0xc", "r\"1", reply, ""}),
            R"({"communityId":"0xc","requestId":"r\"1",)"
            R"("response":{"jsonrpc":"2.0","result":{"communities":[]},"id":7,"error":null},"error":""})");
  EXPECT_EQ(taskResultText(CommunityMemberResult{"0xc", "0xk", records::rpc::RpcResponse{}, "failed"}),
            R"({"communityId":"0xc","pubKey":"0xk",)"
            R"("response":{"jsonrpc":"","result":null,"id":0,"error":null},"error":"failed"})");
}

}  // namespace
