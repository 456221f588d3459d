// The following-address service: for one wallet user address at a time, the addresses
// that user follows, fetched page by page in the background (a search text narrows
// them), and the user's total. The last page read for each user address is kept, and
// every page request ends in "followingAddressesUpdated".
#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qml_bridge/bridge_object.h"
#include "services/following_address/following_address_dto.h"

class EventEmitter;
class ThreadPool;
namespace network { class Service; }

namespace following_address {

class Service : public bridge::BridgeObject {
  Q_OBJECT

 public:
  Service(std::shared_ptr<ThreadPool> threadpool, std::shared_ptr<EventEmitter> events,
          std::shared_ptr<network::Service> networkService);
  ~Service() override;

  // The page last read for the user address (letter case counts); none before.
  std::vector<FollowingAddressRef> getFollowingAddresses(const std::string& userAddress) const;
  // The total of the user address last asked for, as its last count request gave it; 0
  // while that user's total is not known.
  std::int64_t getTotalFollowingCount() const;

  // Refreshes the total first when `search` is empty (a blocking backend call), then
  // fetches the page in the background and returns. Only the answer to the latest
  // request is taken: an answer that comes back after a later request (for this or
  // another user address) is dropped.
  void fetchFollowingAddresses(const std::string& userAddress, const std::string& search, std::int64_t limit,
                               std::int64_t offset);
  // The user's total from the backend; a failure keeps the known total.
  void fetchFollowingStats(const std::string& userAddress);

 public slots:
  // A page task's result: stored and announced, or announced as a failure.
  void onFollowingAddressesFetched(const QString& response);

 private:
  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<EventEmitter> m_events;
  std::map<std::string, std::vector<FollowingAddressRef>> m_followingAddressesByUser;
  std::shared_ptr<network::Service> m_networkService;
  std::map<std::string, std::int64_t> m_totalFollowingCountByUser;
  // The user address of the latest request, and each user's latest request id.
  std::string m_currentUser;
  std::map<std::string, std::uint64_t> m_latestRequest;
  std::uint64_t m_nextRequestId = 1;
};

}  // namespace following_address
