#include "services/community/service.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"

namespace community {
namespace {

const vlog::Logger kLog{"community-service"};

using Json = nlohmann::ordered_json;

// Sends one request; a failure is logged with the operation's line. True on success.
bool send(const char* method, const Json& params, const char* failure, Json* result = nullptr) {
  try {
    auto reply = callPrivateRPC(method, params);
    if (result) *result = std::move(reply.result);
    return true;
  } catch (const VeltrixError& error) {
    kLog.error(failure, {{"msg", error.what()}});
    return false;
  }
}

Json channelSettings(const std::string& name, const std::string& description, const std::string& emoji,
                     const std::string& color, const std::string& categoryId, const std::int64_t* position,
                     bool viewersCanPostReactions, bool hideIfPermissionsNotMet) {
  Json settings{{"permissions", {{"access", 1}}},
                {"identity", {{"display_name", name}, {"description", description}, {"emoji", emoji}, {"color", color}}},
                {"category_id", categoryId}};
  if (position) settings["position"] = *position;
  settings["viewers_can_post_reactions"] = viewersCanPostReactions;
  settings["hide_if_permissions_not_met"] = hideIfPermissionsNotMet;
  return settings;
}

// A cropped image text {"imagePath", "cropRect": {x, y, width, height}}; empty when it
// does not read.
Json croppedImage(const std::string& text) {
  const Json image = Json::parse(text, nullptr, false);
  return image.is_object() ? image : Json::object();
}

}  // namespace

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
                 std::shared_ptr<chat::Service> chatService,
                 std::shared_ptr<activity_center::Service> activityCenterService,
                 std::shared_ptr<message::Service> messageService)
    : m_events(std::move(events)),
      m_threadpool(std::move(threadpool)),
      m_chatService(std::move(chatService)),
      m_activityCenterService(std::move(activityCenterService)),
      m_messageService(std::move(messageService)) {}

// Nothing to load yet: the communities arrive with the communities work.
void Service::init() {}

void Service::deleteCommunityChat(const std::string& communityId, const std::string& chatId) {
  send("zephelext_deleteCommunityChat", Json::array({communityId, chatId}), "Error deleting community channel");
}

void Service::createCommunityChannel(const std::string& communityId, const std::string& name,
                                     const std::string& description, const std::string& emoji,
                                     const std::string& color, const std::string& categoryId,
                                     bool viewersCanPostReactions, bool hideIfPermissionsNotMet) {
  send("zephelext_createCommunityChat",
       Json::array({communityId, channelSettings(name, description, emoji, color, categoryId, nullptr,
                                                 viewersCanPostReactions, hideIfPermissionsNotMet)}),
       "Error creating community channel");
}

void Service::editCommunityChannel(const std::string& communityId, const std::string& channelId,
                                   const std::string& name, const std::string& description, const std::string& emoji,
                                   const std::string& color, const std::string& categoryId, std::int64_t position,
                                   bool viewersCanPostReactions, bool hideIfPermissionsNotMet) {
  std::string shortId = channelId;
  if (!communityId.empty())
    for (auto at = shortId.find(communityId); at != std::string::npos; at = shortId.find(communityId))
      shortId.erase(at, communityId.size());
  send("zephelext_editCommunityChat",
       Json::array({communityId, shortId, channelSettings(name, description, emoji, color, categoryId, &position,
                                                          viewersCanPostReactions, hideIfPermissionsNotMet)}),
       "Error editing community channel");
}

void Service::leaveCommunity(const std::string& communityId) {
  send("zephelext_leaveCommunity", Json::array({communityId}), "Error leaving community");
}

void Service::setCommunityMuted(const std::string& communityId, std::int64_t mutedType) {
  send("zephelext_setCommunityMuted", Json::array({Json{{"communityId", communityId}, {"mutedType", mutedType}}}),
       "Error setting community un/muted");
}

void Service::editCommunity(const std::string& communityId, const std::string& name, const std::string& description,
                            const std::string& introMessage, const std::string& outroMessage, std::int64_t access,
                            const std::string& color, const std::string& tags, const std::string& logoJsonData,
                            const std::string& bannerJsonData, bool historyArchiveSupportEnabled,
                            bool pinMessageAllMembersEnabled) {
  const Json logo = croppedImage(logoJsonData);
  const Json crop = logo.value("cropRect", Json::object());
  auto number = [&](const char* key) { return crop.contains(key) && crop[key].is_number() ? crop[key].get<double>() : 0.0; };
  const Json banner = croppedImage(bannerJsonData);
  const Json bannerCrop = banner.value("cropRect", Json::object());
  auto bannerNumber = [&](const char* key) {
    return bannerCrop.contains(key) && bannerCrop[key].is_number() ? std::int64_t(bannerCrop[key].get<double>()) : 0;
  };
  const Json parsedTags = Json::parse(tags.empty() ? std::string("[]") : tags, nullptr, false);
  Json request{{"CommunityID", communityId},
               {"membership", access},
               {"name", name},
               {"description", description},
               {"introMessage", introMessage},
               {"outroMessage", outroMessage},
               {"ensOnly", false},
               {"color", color},
               {"tags", parsedTags.is_array() ? parsedTags : Json::array()},
               {"image", logo.value("imagePath", std::string())},
               {"imageAx", std::int64_t(number("x"))},
               {"imageAy", std::int64_t(number("y"))},
               {"imageBx", std::int64_t(number("x") + number("width"))},
               {"imageBy", std::int64_t(number("y") + number("height"))},
               {"banner",
                {{"imagePath", banner.value("imagePath", std::string())},
                 {"x", bannerNumber("x")},
                 {"y", bannerNumber("y")},
                 {"width", bannerNumber("width")},
                 {"height", bannerNumber("height")}}},
               {"historyArchiveSupportEnabled", historyArchiveSupportEnabled},
               {"pinMessageAllMembersEnabled", pinMessageAllMembersEnabled}};
  send("zephelext_editCommunity", Json::array({request}), "Error editing community");
}

std::string Service::exportCommunity(const std::string& communityId) {
  Json result;
  if (!send("zephelext_exportCommunity", Json::array({communityId}), "Error exporting community", &result)) return {};
  return result.is_string() ? result.get<std::string>() : std::string();
}

std::string Service::shareCommunityToUsers(const std::string& communityId, const std::vector<std::string>& pubKeys,
                                           const std::string& inviteMessage) {
  try {
    callPrivateRPC("zephelext_shareCommunity",
                   Json::array({Json{{"communityId", communityId}, {"users", pubKeys}, {"inviteMessage", inviteMessage}}}));
    return {};
  } catch (const VeltrixError& error) {
    kLog.error("Error sharing community", {{"msg", error.what()}});
    return std::string("Error sharing community: ") + error.what();
  }
}

void Service::muteCategory(const std::string& communityId, const std::string& categoryId, std::int64_t interval) {
  send("zephelext_muteCommunityCategory",
       Json::array({Json{{"communityId", communityId}, {"categoryId", categoryId}, {"mutedType", interval}}}),
       "Error muting category");
}

void Service::unmuteCategory(const std::string& communityId, const std::string& categoryId) {
  send("zephelext_unmuteCommunityCategory", Json::array({communityId, categoryId}), "Error unmuting category");
}

void Service::createCommunityCategory(const std::string& communityId, const std::string& name,
                                      const std::vector<std::string>& chatIds) {
  send("zephelext_createCommunityCategory",
       Json::array({Json{{"communityId", communityId}, {"categoryName", name}, {"chatIds", chatIds}}}),
       "Error creating category");
}

void Service::editCommunityCategory(const std::string& communityId, const std::string& categoryId,
                                    const std::string& name, const std::vector<std::string>& chatIds) {
  send("zephelext_editCommunityCategory",
       Json::array({Json{{"communityId", communityId}, {"categoryId", categoryId}, {"categoryName", name},
                         {"chatIds", chatIds}}}),
       "Error editing category");
}

void Service::deleteCommunityCategory(const std::string& communityId, const std::string& categoryId) {
  send("zephelext_deleteCommunityCategory", Json::array({Json{{"communityId", communityId}, {"categoryId", categoryId}}}),
       "Error deleting category");
}

void Service::reorderCommunityCategories(const std::string& communityId, const std::string& categoryId,
                                         std::int64_t position) {
  send("zephelext_reorderCommunityCategories",
       Json::array({Json{{"communityId", communityId}, {"categoryId", categoryId}, {"position", position}}}),
       "Error reordering category");
}

void Service::asyncAcceptRequestToJoinCommunity(const std::string&, const std::string& requestId) {
  send("zephelext_acceptRequestToJoinCommunity", Json::array({Json{{"id", requestId}}}),
       "Error accepting request to join community");
}

void Service::asyncDeclineRequestToJoinCommunity(const std::string&, const std::string& requestId) {
  send("zephelext_declineRequestToJoinCommunity", Json::array({Json{{"id", requestId}}}),
       "Error declining request to join community");
}

void Service::asyncRemoveUserFromCommunity(const std::string& communityId, const std::string& pubKey) {
  send("zephelext_removeUserFromCommunity", Json::array({communityId, pubKey}), "Error removing user from community");
}

void Service::asyncBanUserFromCommunity(const std::string& communityId, const std::string& pubKey,
                                        bool deleteAllMessages) {
  send("zephelext_banUserFromCommunity",
       Json::array({Json{{"communityId", communityId}, {"user", pubKey}, {"deleteAllMessages", deleteAllMessages}}}),
       "Error banning user from community");
}

void Service::asyncUnbanUserFromCommunity(const std::string& communityId, const std::string& pubKey) {
  send("zephelext_unbanUserFromCommunity", Json::array({Json{{"communityId", communityId}, {"user", pubKey}}}),
       "Error unbanning user from community");
}

}  // namespace community
