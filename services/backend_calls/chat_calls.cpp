/*
 * Builds the parameters of the chat requests and sends them. Most calls go straight through
 * callPrivateRPC, while leaving and editing a chat use the message service's own call helper.
 * Sticker pack text and image text are parsed before a request is sent.
 */
#include "services/backend_calls/chat_calls.h"

#include <charconv>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/rpc/method_names.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "records/communities/cropped_image.h"
#include "services/message/message_tasks.h"

namespace backend_calls {

using Json = nlohmann::ordered_json;
using records::rpc::RpcResponse;

// Checks the text by hand and collects sign and digits without underscores, then lets from_chars
// do the conversion and the range check.
std::int64_t parseStickerPack(std::string_view text) {
  const auto invalid = [&] { return ValueError("invalid integer: " + std::string(text)); };
  std::string digits;
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    // Only a minus is kept: from_chars does not accept a leading plus.
    if (text[at] == '-') digits.push_back('-');
    ++at;
  }
  bool lastWasDigit = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c >= '0' && c <= '9') {
      digits.push_back(c);
      lastWasDigit = true;
    } else if (c == '_' && lastWasDigit && at + 1 < text.size() && text[at + 1] >= '0' && text[at + 1] <= '9') {
      // An underscore needs a digit on both sides: "1_000" collects "1000", while "_1", "1_" and
      // "1__0" raise.
      lastWasDigit = false;
    } else {
      throw invalid();
    }
  }
  // Reached with nothing collected for an empty text or a lone sign.
  if (digits.empty() || digits == "-") throw invalid();
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // 9223372036854775808 is one above the largest 64-bit value and ends here, while the same digits
  // with a minus still fit.
  if (error == std::errc::result_out_of_range) throw ValueError("Parsed integer outside of valid range");
  if (error != std::errc() || end != digits.data() + digits.size()) throw invalid();
  return value;
}

RpcResponse ChatBackend::sendChatMessage(std::string_view chatId, std::string_view text, std::string_view responseTo,
                                         std::int64_t contentType, std::string_view ensName,
                                         const Json& linkPreviews, const Json& veltrixLinkPreviews,
                                         const Json& paymentRequests, std::string_view communityId,
                                         std::string_view stickerHash, std::string_view stickerPack) {
  Json message = Json::object();
  message["chatId"] = chatId;
  message["text"] = text;
  message["responseTo"] = responseTo;
  message["ensName"] = ensName;
  // The pack is parsed for every message, stickers or not, so callers must always pass integer
  // text such as "0"; an empty text raises and nothing is sent.
  message["sticker"] = Json{{"hash", stickerHash}, {"pack", parseStickerPack(stickerPack)}};
  message["contentType"] = contentType;
  message["communityId"] = communityId;
  message["linkPreviews"] = linkPreviews;
  message["veltrixLinkPreviews"] = veltrixLinkPreviews;
  message["paymentRequests"] = paymentRequests;
  return callPrivateRPC(messengerMethodName("sendChatMessage"), Json::array({std::move(message)}));
}

RpcResponse ChatBackend::sendChatMessages(const Json& imageMessages) {
  // The list of messages becomes the single parameter, giving an array within an array.
  return callPrivateRPC(messengerMethodName("sendChatMessages"), Json::array({imageMessages}));
}

RpcResponse ChatBackend::leaveGroupChat(std::string_view chatId) {
  return message::callLeavingOutTooDeepMessages(messengerMethodName("leaveGroupChat"), Json::array({chatId, true}));
}

RpcResponse ChatBackend::deactivateChat(std::string_view chatId, bool preserveHistory) {
  Json request = Json::object();
  // This member is spelled "ID", unlike the "chatId" of a sent message.
  request["ID"] = chatId;
  request["preserveHistory"] = preserveHistory;
  return callPrivateRPC(messengerMethodName("deactivateChat"), Json::array({std::move(request)}));
}

RpcResponse ChatBackend::editChat(std::string_view communityId, std::string_view chatId, std::string_view name,
                                  std::string_view color, std::string_view imageJson) {
  // Parsed first, because the request carries the image as an object and not as the text received.
  const auto image = records::communities::parseCroppedImage(imageJson);
  return message::callLeavingOutTooDeepMessages(
      "chat_editChat", Json::array({communityId, chatId, name, color, records::communities::croppedImageToJson(image)}));
}

RpcResponse ChatBackend::createOneToOneChat(std::string_view communityId, std::string_view chatId,
                                            std::string_view ensName) {
  return callPrivateRPC("chat_createOneToOneChat", Json::array({communityId, chatId, ensName}));
}

}  // namespace backend_calls
