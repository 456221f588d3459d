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
  try {
    callPrivateRPC("zephelext_deleteCommunityChat", nlohmann::ordered_json::array({communityId, chatId}));
  } catch (const VeltrixError& error) {
    kLog.error("Error deleting community channel",
               {{"communityId", communityId}, {"chatId", chatId}, {"procName", "deleteCommunityChat"},
                {"msg", error.what()}});
  }
}

}  // namespace community
