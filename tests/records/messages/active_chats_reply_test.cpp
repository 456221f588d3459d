// The active chats reply read chat by chat from its text: the chats by id in the order
// they first came, each read by the chat's lenient rules, and the failures the reply's
// tree has.
#include "records/messages/active_chats_reply.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "core/json/reader_error.h"
#include "core/rpc/rpc_response.h"

namespace {

using records::messages::ActiveChatsReply;
using records::messages::ChatType;

ActiveChatsReply readReply(const std::string& result) {
  return records::rpc::readRpcReply<ActiveChatsReply>(std::string(R"({"jsonrpc":"2.0","id":7,"result":)") + result +
                                                      "}");
}

TEST(ActiveChatsReplyTest, ChatsComeByIdInTheOrderTheyFirstCame) {
  const ActiveChatsReply reply = readReply(R"([
    {"id":"b","chatType":1,"active":true,"name":"Nova","unknown":{"x":[1,2]},"muted":"yes",
     "lastMessage":{"id":"m1","text":"hello","clock":5}},
    {"id":"a","chatType":3,"active":false},
    {"id":"b","chatType":3,"active":true,"name":"Nova's group"},
    {"id":"x","chatType":6,"communityId":"K","categoryID":"cat"}
  ])");
  EXPECT_EQ(reply.id, 7);
  EXPECT_TRUE(reply.hasResult);
  EXPECT_TRUE(reply.result.otherKind.empty());
  std::vector<std::string> keys, ids, names;
  for (const auto& node : reply.result.chats) {
    keys.push_back(node.key());
    ids.push_back(node.mapped().id);
    names.push_back(node.mapped().name);
  }
  // A repeated chat takes its first place with its last text; a community channel's id
  // carries its community's, as reading it alone gives.
  EXPECT_EQ(keys, (std::vector<std::string>{"b", "a", "Kx"}));
  EXPECT_EQ(ids, keys);
  EXPECT_EQ(names, (std::vector<std::string>{"Nova's group", "", ""}));
  const auto& replaced = reply.result.chats[0].mapped();
  EXPECT_EQ(replaced.chatType, ChatType::PrivateGroupChat);
  EXPECT_TRUE(replaced.lastMessage.id.empty());  // nothing of the first text is left
  EXPECT_FALSE(reply.result.chats[1].mapped().active);
  EXPECT_EQ(reply.result.chats[2].mapped().categoryId, "cat");
}

TEST(ActiveChatsReplyTest, AResultThatIsNoListIsNamedByItsKind) {
  const struct {
    const char* result;
    const char* kind;
  } cases[] = {{"null", ""}, {"[]", ""}, {R"({"x":1})", "object"}, {R"("chats")", "string"}, {"3", "number"},
               {"true", "boolean"}};
  for (const auto& c : cases) {
    const ActiveChatsReply reply = readReply(c.result);
    EXPECT_TRUE(reply.result.chats.empty()) << c.result;
    EXPECT_EQ(reply.result.otherKind, c.kind) << c.result;
  }
}

// The reader's messages for the reply of `result` read chat by chat and read as a tree;
// none for a reading that does not fail.
struct Failures {
  std::optional<std::string> streamed, tree;
};
Failures failuresOf(const std::string& result) {
  const std::string reply = std::string(R"({"jsonrpc":"2.0","id":7,"result":)") + result + "}";
  Failures out;
  for (auto [read, message] : {std::pair<std::function<void()>, std::optional<std::string>*>{
                                   [&] { (void)records::rpc::readRpcReply<ActiveChatsReply>(reply); }, &out.streamed},
                               {[&] { (void)records::rpc::readRpcResponse(reply); }, &out.tree}}) {
    try {
      read();
    } catch (const records::ReaderError& error) {
      *message = error.message();
    }
  }
  return out;
}

// A chat that fails to read fails the whole reply, with the message its tree gives.
TEST(ActiveChatsReplyTest, AChatThatFailsToReadFailsTheReplyAsItsTreeDoes) {
  const struct {
    const char* result;
    std::optional<std::string> failure;
  } cases[] = {
      {R"([{"id":"a","name":"x","name":"y"}])", "Unexpected duplicated field name"},
      {R"([{"id":"a","lastMessage":{"text":"x","text":"y"}}])", "Unexpected duplicated field name"},
      {"1e400", "number overflow"},
      {R"({"total":1e400})", "number overflow"},
      {R"([{"id":"a"},])", std::nullopt},               // the reader's trailing comma
      {R"([1,"two",null,{"id":"a"}])", std::nullopt},  // elements that are no chats read as empty ones
  };
  for (const auto& c : cases) {
    const Failures failures = failuresOf(c.result);
    EXPECT_EQ(failures.streamed, c.failure) << c.result;
    EXPECT_EQ(failures.tree, c.failure) << c.result;
  }
}

}  // namespace
