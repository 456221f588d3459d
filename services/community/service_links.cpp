// The community service's links to a community or a channel, in the backend's two
// forms, and the derivation of a community's public key from its private key. Each
// is one backend call whose text result comes back; a failure gives "".
#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/log/log.h"
#include "core/rpc/method_names.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "services/community/catching.h"
#include "services/community/messenger_call.h"
#include "services/community/service.h"

namespace community {
namespace {

using Json = nlohmann::ordered_json;

const vlog::Logger kLog{"community-service"};

std::string textResult(const Json& result) { return result.is_string() ? result.get<std::string>() : std::string(); }

std::string sharedUrl(std::string_view method, const Json& params, std::string_view failure) {
  std::string url;
  catchingLogged(kLog, failure, [&] { url = textResult(callPrivateRPC(method, params).result); });
  return url;
}

// Every place the text holds the secret, with and without its "0x", reads "<redacted>".
std::string withoutSecret(std::string text, const std::string& secret) {
  const auto hide = [&](const std::string& part) {
    if (part.size() < 4) return;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at))
      text.replace(at, part.size(), "<redacted>");
  };
  hide(secret);
  if (secret.starts_with("0x")) hide(secret.substr(2));
  return text;
}

}  // namespace

std::string Service::shareCommunityUrlWithChatKey(const std::string& communityId) {
  return sharedUrl("sharedurls_shareCommunityURLWithChatKey", Json::array({communityId}),
                   "error while getting community url with chat key");
}

std::string Service::shareCommunityUrlWithData(const std::string& communityId) {
  return sharedUrl("sharedurls_shareCommunityURLWithData", Json::array({communityId}),
                   "error while getting community url with data");
}

std::string Service::shareCommunityChannelUrlWithChatKey(const std::string& communityId, const std::string& chatId) {
  return sharedUrl("sharedurls_shareCommunityChannelURLWithChatKey", Json::array({communityId, chatId}),
                   "error while getting community channel url with chat key ");
}

std::string Service::shareCommunityChannelUrlWithData(const std::string& communityId, const std::string& chatId) {
  return sharedUrl("sharedurls_shareCommunityChannelURLWithData", Json::array({communityId, chatId}),
                   "error while getting community channel url with data ");
}

// The reply is read here rather than by the RPC layer, whose error line would carry
// a backend message that echoes the key.
std::string Service::getCommunityPublicKeyFromPrivateKey(const std::string& communityPrivateKey) {
  std::string key;
  catching(
      [&] {
        const std::string method = messengerMethodName("getCommunityPublicKeyFromPrivateKey");
        const records::rpc::RpcResponse reply =
            records::rpc::readRpcResponse(callPrivateRPCNoDecode(method, Json::array({communityPrivateKey})));
        if (reply.error)
          throw RpcException("veltrixd error [methodName:" + method + ", code:" + std::to_string(reply.error->code) +
                             ", message:" + reply.error->message + " ]");
        key = textResult(reply.result);
      },
      [&](const std::string& error) {
        kLog.error("error while getting community public key", {{"msg", withoutSecret(error, communityPrivateKey)}});
      });
  return key;
}

}  // namespace community
