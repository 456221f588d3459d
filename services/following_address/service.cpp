#include "services/following_address/service.h"

#include <utility>

#include "core/events/event_emitter.h"

namespace following_address {

Service::Service(std::shared_ptr<ThreadPool> threadpool, std::shared_ptr<EventEmitter> events,
                 std::shared_ptr<network::Service> networkService)
    : m_threadpool(std::move(threadpool)),
      m_events(std::move(events)),
      m_networkService(std::move(networkService)) {}

std::vector<FollowingAddressDto> Service::getFollowingAddresses(const std::string& userAddress) const {
  const auto found = m_following.find(userAddress);
  return found == m_following.end() ? std::vector<FollowingAddressDto>{} : found->second;
}

void Service::setFollowingAddresses(const std::string& userAddress, std::vector<FollowingAddressDto> addresses) {
  m_following[userAddress] = std::move(addresses);
  FollowingAddressesArgs args;
  args.userAddress = userAddress;
  if (m_events) m_events->emitEvent(kFollowingAddressesUpdatedEvent, args);
}

}  // namespace following_address
