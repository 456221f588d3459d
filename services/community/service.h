// The community service: communities, their channels, members and requests.
#pragma once

#include <memory>
#include <cstdint>
#include <string>
#include <vector>

class EventEmitter;
class ThreadPool;
namespace activity_center { class Service; }
namespace chat { class Service; }
namespace message { class Service; }

namespace community {

class Service {
 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
          std::shared_ptr<chat::Service> chatService,
          std::shared_ptr<activity_center::Service> activityCenterService,
          std::shared_ptr<message::Service> messageService);

  void init();

  // Deletes a channel of the community; "communityChannelDeleted" follows.
  void deleteCommunityChat(const std::string& communityId, const std::string& chatId);

  // What the chat section of a community asks; each sends its backend request and logs
  // a failure.
  void createCommunityChannel(const std::string& communityId, const std::string& name,
                              const std::string& description, const std::string& emoji, const std::string& color,
                              const std::string& categoryId, bool viewersCanPostReactions,
                              bool hideIfPermissionsNotMet);
  void editCommunityChannel(const std::string& communityId, const std::string& channelId, const std::string& name,
                            const std::string& description, const std::string& emoji, const std::string& color,
                            const std::string& categoryId, std::int64_t position, bool viewersCanPostReactions,
                            bool hideIfPermissionsNotMet);
  void leaveCommunity(const std::string& communityId);
  void setCommunityMuted(const std::string& communityId, std::int64_t mutedType);
  void editCommunity(const std::string& communityId, const std::string& name, const std::string& description,
                     const std::string& introMessage, const std::string& outroMessage, std::int64_t access,
                     const std::string& color, const std::string& tags, const std::string& logoJsonData,
                     const std::string& bannerJsonData, bool historyArchiveSupportEnabled,
                     bool pinMessageAllMembersEnabled);
  // The community's key, or "" after a failure.
  std::string exportCommunity(const std::string& communityId);
  // "" on success, else "Error sharing community: " and the reason.
  std::string shareCommunityToUsers(const std::string& communityId, const std::vector<std::string>& pubKeys,
                                    const std::string& inviteMessage);
  void muteCategory(const std::string& communityId, const std::string& categoryId, std::int64_t interval);
  void unmuteCategory(const std::string& communityId, const std::string& categoryId);
  void createCommunityCategory(const std::string& communityId, const std::string& name,
                               const std::vector<std::string>& chatIds);
  void editCommunityCategory(const std::string& communityId, const std::string& categoryId, const std::string& name,
                             const std::vector<std::string>& chatIds);
  void deleteCommunityCategory(const std::string& communityId, const std::string& categoryId);
  void reorderCommunityCategories(const std::string& communityId, const std::string& categoryId,
                                  std::int64_t position);
  void asyncAcceptRequestToJoinCommunity(const std::string& communityId, const std::string& requestId);
  void asyncDeclineRequestToJoinCommunity(const std::string& communityId, const std::string& requestId);
  void asyncRemoveUserFromCommunity(const std::string& communityId, const std::string& pubKey);
  void asyncBanUserFromCommunity(const std::string& communityId, const std::string& pubKey, bool deleteAllMessages);
  void asyncUnbanUserFromCommunity(const std::string& communityId, const std::string& pubKey);

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<chat::Service> m_chatService;
  std::shared_ptr<activity_center::Service> m_activityCenterService;
  std::shared_ptr<message::Service> m_messageService;
};

}  // namespace community
