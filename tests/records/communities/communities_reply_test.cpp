#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/json/reader_error.h"
#include "core/rpc/rpc_response.h"
#include "records/communities/communities_reply.h"

namespace {

using records::communities::CommunitiesReply;

// The reader's message when the text fails, none when it reads.
template <class Read>
std::optional<std::string> failureOf(Read&& read) {
  try {
    read();
  } catch (const records::ReaderError& error) {
    return error.message();
  }
  return std::nullopt;
}

// The streamed reply reads "result" community by community and the tree reader reads the
// whole reply at once: both fail on the same replies, with the same message.
TEST(CommunitiesReplyTest, StreamedReaderFailsWhereTheTreeFails) {
  const struct {
    const char* result;
    std::optional<std::string> failure;
  } cases[] = {
      {"1e400", "number overflow"},
      {"2e308", "number overflow"},
      {"-1e400", "number overflow"},
      {R"({"total":1e400})", "number overflow"},
      {"[1e400]", "number overflow"},
      {R"({"a":1,"a":2})", "Unexpected duplicated field name"},
      {"1e300", std::nullopt},
      {"null", std::nullopt},
      {R"({"a":[1,2.5]})", std::nullopt},
      {"[]", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::string reply = std::string(R"({"jsonrpc":"2.0","id":1,"result":)") + c.result + "}";
    const auto streamed = failureOf([&] { (void)records::rpc::readRpcReply<CommunitiesReply>(reply); });
    const auto fromTree = failureOf([&] { (void)records::rpc::readRpcResponse(reply); });
    EXPECT_EQ(streamed, c.failure) << c.result;
    EXPECT_EQ(fromTree, c.failure) << c.result;
  }
}

}  // namespace
