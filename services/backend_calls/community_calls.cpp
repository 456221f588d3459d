/*
 * Builds the params of the community requests and sends them through callPrivateRPC, handing the
 * reply back unread. Create and import share newCommunityRequest, which in turn calls
 * addDescription; edit calls addDescription directly because its other members differ in spelling
 * and order. Banner and tags arrive as JSON text and are parsed while the request is being built,
 * so a parse error leaves the method before the call is reached. The requests are ordered_json, so
 * the order of the assignments is the order of the members in the serialized text.
 */
#include "services/backend_calls/community_calls.h"

#include <nlohmann/json.hpp>

#include "core/json/json_tree.h"
#include "core/rpc/method_names.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "records/communities/cropped_image.h"

namespace backend_calls {

namespace {

using Json = nlohmann::ordered_json;
using records::rpc::RpcResponse;

// Reads the banner text into the cropped-image record and writes that record out again as JSON, so
// the request carries a nested JSON value and not a quoted text. An error raised by
// parseCroppedImage passes straight through.
Json bannerOf(std::string_view banner) {
  return records::communities::croppedImageToJson(records::communities::parseCroppedImage(banner));
}

// The description members both requests share, from "name" to "imageBy".
void addDescription(Json& request, std::string_view name, std::string_view description, std::string_view introMessage,
                    std::string_view outroMessage, std::string_view color, const Json& tags, std::string_view image,
                    std::int64_t imageAx, std::int64_t imageAy, std::int64_t imageBx, std::int64_t imageBy) {
  // ordered_json keeps members in the order they are first assigned, so moving a line here changes
  // the create, import and edit requests alike.
  request["name"] = name;
  request["description"] = description;
  request["introMessage"] = introMessage;
  request["outroMessage"] = outroMessage;
  // There is no parameter for this member: create, import and edit all send false.
  request["ensOnly"] = false;
  request["color"] = color;
  request["tags"] = tags;
  // The image goes out as the text given, unlike the banner, which is parsed. The four numbers
  // after it are not checked for range or order.
  request["image"] = image;
  request["imageAx"] = imageAx;
  request["imageAy"] = imageAy;
  request["imageBx"] = imageBx;
  request["imageBy"] = imageBy;
}

// The members a new community's request opens with, a created or an imported one.
Json newCommunityRequest(std::string_view name, std::string_view description, std::string_view introMessage,
                         std::string_view outroMessage, std::int64_t access, std::string_view color, const Json& tags,
                         std::string_view image, std::int64_t imageAx, std::int64_t imageAy, std::int64_t imageBx,
                         std::int64_t imageBy, bool historyArchiveSupportEnabled, bool pinMessageAllMembersEnabled) {
  Json request = Json::object();
  // Spelled with a capital M here but "membership" in editCommunity. JSON keys are case-sensitive,
  // so this line cannot simply move into addDescription.
  request["Membership"] = access;
  addDescription(request, name, description, introMessage, outroMessage, color, tags, image, imageAx, imageAy,
                 imageBx, imageBy);
  request["historyArchiveSupportEnabled"] = historyArchiveSupportEnabled;
  request["pinMessageAllMembersEnabled"] = pinMessageAllMembersEnabled;
  return request;
}

}  // namespace

RpcResponse CommunitiesBackend::requestImportDiscordCommunity(
    std::string_view name, std::string_view description, std::string_view introMessage, std::string_view outroMessage,
    std::int64_t access, std::string_view color, std::string_view tags, std::string_view image, std::int64_t imageAx,
    std::int64_t imageAy, std::int64_t imageBx, std::int64_t imageBy, bool historyArchiveSupportEnabled,
    bool pinMessageAllMembersEnabled, std::int64_t fromTimestamp, const std::vector<std::string>& filesToImport) {
  // Empty tags are replaced before parsing because an empty text is not a JSON value and would
  // make treeFromText raise: "" is sent as [].
  Json request = newCommunityRequest(name, description, introMessage, outroMessage, access, color,
                                     records::treeFromText(tags.empty() ? std::string_view("[]") : tags), image,
                                     imageAx, imageAy, imageBx, imageBy, historyArchiveSupportEnabled,
                                     pinMessageAllMembersEnabled);
  request["from"] = fromTimestamp;
  // The vector becomes a JSON array of strings in the same order; an empty vector is sent as []
  // and not as null.
  request["filesToImport"] = filesToImport;
  // The request object is the only element of the params array. It is moved from here, so every
  // member has to be set before this line.
  return callPrivateRPC(messengerMethodName("requestImportDiscordCommunity"), Json::array({std::move(request)}));
}

RpcResponse CommunitiesBackend::createCommunity(std::string_view name, std::string_view description,
                                                std::string_view introMessage, std::string_view outroMessage,
                                                std::int64_t access, std::string_view color, std::string_view tags,
                                                std::string_view image, std::int64_t imageAx, std::int64_t imageAy,
                                                std::int64_t imageBx, std::int64_t imageBy,
                                                bool historyArchiveSupportEnabled, bool pinMessageAllMembersEnabled,
                                                std::string_view banner) {
  // Parsed ahead of the tags, so when both texts are malformed the banner's error is the one the
  // caller sees.
  const Json bannerJson = bannerOf(banner);
  // The tags are parsed as given, without the import's replacement of an empty text, so a caller
  // with no tags has to pass "[]".
  Json request = newCommunityRequest(name, description, introMessage, outroMessage, access, color,
                                     records::treeFromText(tags), image, imageAx, imageAy, imageBx, imageBy,
                                     historyArchiveSupportEnabled, pinMessageAllMembersEnabled);
  request["banner"] = bannerJson;
  return callPrivateRPC(messengerMethodName("createCommunity"), Json::array({std::move(request)}));
}

RpcResponse CommunitiesBackend::editCommunity(std::string_view communityId, std::string_view name,
                                              std::string_view description, std::string_view introMessage,
                                              std::string_view outroMessage, std::int64_t access,
                                              std::string_view color, std::string_view tags, std::string_view image,
                                              std::int64_t imageAx, std::int64_t imageAy, std::int64_t imageBx,
                                              std::int64_t imageBy, std::string_view banner,
                                              bool historyArchiveSupportEnabled, bool pinMessageAllMembersEnabled) {
  const Json bannerJson = bannerOf(banner);
  const Json tagsJson = records::treeFromText(tags);
  // Built by hand and not with newCommunityRequest: the id comes first, the membership key is in
  // lower case, and the banner stands before the two flags, where createCommunity puts it after
  // them.
  Json request = Json::object();
  request["CommunityID"] = communityId;
  request["membership"] = access;
  addDescription(request, name, description, introMessage, outroMessage, color, tagsJson, image, imageAx, imageAy,
                 imageBx, imageBy);
  request["banner"] = bannerJson;
  request["historyArchiveSupportEnabled"] = historyArchiveSupportEnabled;
  request["pinMessageAllMembersEnabled"] = pinMessageAllMembersEnabled;
  return callPrivateRPC(messengerMethodName("editCommunity"), Json::array({std::move(request)}));
}

RpcResponse CommunitiesBackend::shareCommunity(std::string_view communityId, const std::vector<std::string>& users,
                                               std::string_view inviteMessage) {
  Json request = Json::object();
  // The key is "communityId" here but "CommunityID" in editCommunity; the spelling belongs to the
  // method being called.
  request["communityId"] = communityId;
  request["users"] = users;
  request["inviteMessage"] = inviteMessage;
  return callPrivateRPC(messengerMethodName("shareCommunity"), Json::array({std::move(request)}));
}

RpcResponse CommunitiesBackend::getCommunityMembersForWalletAddresses(std::string_view communityId,
                                                                      std::int64_t chainId) {
  // Plain positional params with no object around them: the id as a string, then the chain as a
  // JSON number, for example ["0xab", 10].
  return callPrivateRPC(messengerMethodName("getCommunityMembersForWalletAddresses"),
                        Json::array({communityId, chainId}));
}

}  // namespace backend_calls
