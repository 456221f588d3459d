// The community calls that callers outside the community service use too:
// creating, editing and sharing a community and its members by wallet address.
// Each builds one method's params, calls the backend and returns the decoded
// reply; every error (a malformed banner or tags text, RpcException) goes to the
// caller, and nothing is sent when the texts do not read. Any thread; no state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace records::rpc {
struct RpcResponse;
}

namespace backend_calls {

struct CommunitiesBackend {
  // [{"Membership","name","description","introMessage","outroMessage","ensOnly":false,
  //   "color","tags","image","imageAx","imageAy","imageBx","imageBy",
  //   "historyArchiveSupportEnabled","pinMessageAllMembersEnabled","banner"}]
  static records::rpc::RpcResponse createCommunity(std::string_view name, std::string_view description,
                                                   std::string_view introMessage, std::string_view outroMessage,
                                                   std::int64_t access, std::string_view color, std::string_view tags,
                                                   std::string_view image, std::int64_t imageAx, std::int64_t imageAy,
                                                   std::int64_t imageBx, std::int64_t imageBy,
                                                   bool historyArchiveSupportEnabled, bool pinMessageAllMembersEnabled,
                                                   std::string_view banner);
  // A Discord export made a community: [{"Membership", the description members as
  // createCommunity's, "historyArchiveSupportEnabled","pinMessageAllMembersEnabled",
  // "from","filesToImport"}]; tags "" are "[]". The reply carries nothing.
  static records::rpc::RpcResponse requestImportDiscordCommunity(
      std::string_view name, std::string_view description, std::string_view introMessage,
      std::string_view outroMessage, std::int64_t access, std::string_view color, std::string_view tags,
      std::string_view image, std::int64_t imageAx, std::int64_t imageAy, std::int64_t imageBx, std::int64_t imageBy,
      bool historyArchiveSupportEnabled, bool pinMessageAllMembersEnabled, std::int64_t fromTimestamp,
      const std::vector<std::string>& filesToImport);
  // [{"CommunityID","membership","name","description","introMessage","outroMessage",
  //   "ensOnly":false,"color","tags","image","imageAx","imageAy","imageBx","imageBy",
  //   "banner","historyArchiveSupportEnabled","pinMessageAllMembersEnabled"}]
  static records::rpc::RpcResponse editCommunity(std::string_view communityId, std::string_view name,
                                                 std::string_view description, std::string_view introMessage,
                                                 std::string_view outroMessage, std::int64_t access,
                                                 std::string_view color, std::string_view tags, std::string_view image,
                                                 std::int64_t imageAx, std::int64_t imageAy, std::int64_t imageBx,
                                                 std::int64_t imageBy, std::string_view banner,
                                                 bool historyArchiveSupportEnabled, bool pinMessageAllMembersEnabled);
  // [{"communityId","users":[...],"inviteMessage"}]
  static records::rpc::RpcResponse shareCommunity(std::string_view communityId, const std::vector<std::string>& users,
                                                  std::string_view inviteMessage);
  // [communityId, chainId]
  static records::rpc::RpcResponse getCommunityMembersForWalletAddresses(std::string_view communityId,
                                                                         std::int64_t chainId);
};

}  // namespace backend_calls
