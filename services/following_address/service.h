// The following-address service: addresses the user follows, per user address.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/events/args.h"

class EventEmitter;
class ThreadPool;
namespace network { class Service; }

namespace following_address {

struct FollowingAddressDto {
  std::string address;
  std::string name;
  std::string ens;
  std::vector<std::string> tags;
};

// "followingAddressesUpdated": the user address whose followed addresses were fetched.
struct FollowingAddressesArgs : Args {
  std::string userAddress;
};

inline constexpr const char* kFollowingAddressesUpdatedEvent = "followingAddressesUpdated";

class Service {
 public:
  Service(std::shared_ptr<ThreadPool> threadpool, std::shared_ptr<EventEmitter> events,
          std::shared_ptr<network::Service> networkService);

  // The followed addresses last fetched for the user address (none before).
  std::vector<FollowingAddressDto> getFollowingAddresses(const std::string& userAddress) const;
  // Keeps a fetched list and announces "followingAddressesUpdated" for the user address.
  void setFollowingAddresses(const std::string& userAddress, std::vector<FollowingAddressDto> addresses);

 private:
  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<network::Service> m_networkService;
  std::map<std::string, std::vector<FollowingAddressDto>> m_following;
};

}  // namespace following_address
