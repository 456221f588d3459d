// The chat service's backend calls: sending messages and images, leaving,
// deactivating, editing and creating chats. Each builds one method's params array,
// calls the backend and returns the decoded reply; RpcException goes through to
// the caller. Any thread; no state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace records::rpc {
struct RpcResponse;
}

namespace backend_calls {

struct ChatBackend {
  // [{"chatId","text","responseTo","ensName","sticker":{"hash","pack"},"contentType",
  //   "communityId","linkPreviews","veltrixLinkPreviews","paymentRequests"}]; a pack
  // that is no integer text raises ValueError before any request.
  static records::rpc::RpcResponse sendChatMessage(std::string_view chatId, std::string_view text,
                                                   std::string_view responseTo, std::int64_t contentType,
                                                   std::string_view ensName,
                                                   const nlohmann::ordered_json& linkPreviews,
                                                   const nlohmann::ordered_json& veltrixLinkPreviews,
                                                   const nlohmann::ordered_json& paymentRequests,
                                                   std::string_view communityId, std::string_view stickerHash,
                                                   std::string_view stickerPack);
  // [[image message, ...]]
  static records::rpc::RpcResponse sendChatMessages(const nlohmann::ordered_json& imageMessages);
  // [chatId, true]
  static records::rpc::RpcResponse leaveGroupChat(std::string_view chatId);
  // [{"ID": chatId, "preserveHistory": flag}]
  static records::rpc::RpcResponse deactivateChat(std::string_view chatId, bool preserveHistory);
  // [communityId, chatId, name, color, {"imagePath","x","y","width","height"}]; the
  // image text is {imagePath, cropRect{...}} and must be JSON.
  static records::rpc::RpcResponse editChat(std::string_view communityId, std::string_view chatId,
                                            std::string_view name, std::string_view color,
                                            std::string_view imageJson);
  // [communityId, chatId, ensName]
  static records::rpc::RpcResponse createOneToOneChat(std::string_view communityId, std::string_view chatId,
                                                      std::string_view ensName);
};

// A sticker pack text as an integer: optional sign, decimal digits, "_" between
// digits; raises ValueError "invalid integer: <text>" or, beyond 64 bits, "Parsed
// integer outside of valid range".
std::int64_t parseStickerPack(std::string_view text);

}  // namespace backend_calls
