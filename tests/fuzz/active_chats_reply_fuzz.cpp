// The active chats reply read chat by chat from its text: for any text as its "result",
// where the reading of the reply's tree gives chats, the streamed reading gives the same
// chats by id, first appearances in order, a later repeat in its place; where the tree
// reading fails, the streamed one fails too or reads (it does not look at numbers a chat
// skips), and any text as the whole reply reads or fails with a catchable error.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/json_writer.h"
#include "core/rpc/rpc_response.h"
#include "record_checks.h"
#include "records/messages/active_chats_reply.h"
#include "records/messages/chat_dto.h"

#if __has_include("fuzz_inputs.h")
#include "fuzz_inputs.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  return {
      {"chats-long", fuzz::wideArray(10'000, R"({"id":"0xc","chatType":1,"active":true,"lastMessage":{"text":"hi"}})")},
      {"result-deep", fuzz::deepArray(400)},
  };
}
#endif

using records::messages::ChatDto;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string reply = R"({"jsonrpc":"2.0","id":1,"result":)" + std::string(text) + "\n}";
  const auto streamed = fuzz::textsOrNone([&] {
    std::vector<std::string> out;
    for (const auto& node : records::rpc::readRpcReply<records::messages::ActiveChatsReply>(reply).result.chats)
      out.push_back(fuzz::recordText(node.mapped()));
    return out;
  });
  const auto fromTree = fuzz::textsOrNone([&] {
    // The road the chats took before: the reply's tree, each element read from it, later
    // repeats of an id replacing the earlier chat in its place.
    const records::rpc::RpcResponse response = records::rpc::readRpcResponse(reply);
    std::vector<std::string> out;
    if (!response.result.is_array()) return out;
    std::unordered_map<std::string, std::size_t> places;
    for (const auto& element : response.result) {
      const ChatDto chat = records::messages::toChatDto(element);
      const auto [at, added] = places.try_emplace(chat.id, out.size());
      if (added)
        out.push_back(fuzz::recordText(chat));
      else
        out[at->second] = fuzz::recordText(chat);
    }
    return out;
  });
  if (fromTree && !streamed) fuzz::broken("the streamed reply failed where its tree read", text);
  if (fromTree && streamed && *streamed != *fromTree) fuzz::broken("the streamed reply read other chats", text);
  (void)fuzz::textsOrNone([&] {
    std::vector<std::string> out;
    for (const auto& node : records::rpc::readRpcReply<records::messages::ActiveChatsReply>(text).result.chats)
      out.push_back(fuzz::recordText(node.mapped()));
    return out;
  });
  return 0;
}
