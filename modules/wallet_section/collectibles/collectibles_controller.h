// Keeps one paged collectibles model filled with what a set of addresses owns on a
// set of chains: asks the backend page by page (50 at a time) under its own request
// id, gathers the pages of one load and hands the whole list to the model at once;
// keeps the loaded collectibles current from data updates and follows the backend's
// ownership scans per account and chain, from which the model's flags follow.
#pragma once

#include <QTimer>
#include <QVariant>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "qml_bridge/bridge_object.h"
#include "records/collectibles/collectible_dto.h"

class EventEmitter;
namespace network { class Service; }

namespace wallet_collectibles {

class CollectiblesEntry;
class CollectiblesPagedModel;
class EventsHandler;

// The backend's ownership state of one account on one chain; 2 and 5 count as
// neither updating nor failed.
enum class OwnershipState : int { Idle = 1, Delayed = 2, Updating = 3, Error = 4, Unknown5 = 5 };

struct OwnershipStatus {
  OwnershipState state = OwnershipState::Updating;
  std::int64_t timestamp = -1;
};

struct FetchCriteria {
  int fetchType = 0;
  std::int64_t maxCacheAgeSeconds = 0;
};

// One "wallet-owned-collectibles-filtering-done" answer.
struct OwnedCollectiblesPage {
  std::vector<std::shared_ptr<collectibles::CollectibleDto>> collectibles;
  std::map<std::string, std::map<std::int64_t, OwnershipStatus>> ownershipStatus;
  std::int64_t offset = 0;
  bool hasMore = false;
  int errorCode = 1;
};

// Reads the answer; a ValueError for what cannot be read (no object, no "offset" or
// "errorCode", a code outside 1 to 3, a bad ownership table or state, a bad record).
OwnedCollectiblesPage toOwnedCollectiblesPage(const nlohmann::ordered_json& message);

class CollectiblesController : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant model READ getModelAsVariant CONSTANT FINAL)

 public:
  static constexpr int kPageSize = 50;

  CollectiblesController(std::int32_t requestId, std::shared_ptr<network::Service> networkService,
                         std::shared_ptr<EventEmitter> events, FetchCriteria fetchCriteria,
                         QObject* parent = nullptr);
  ~CollectiblesController() override;

  CollectiblesPagedModel& model() const { return *m_model; }

  // A filter that differs from the current one (as sorted lists) is stored, every
  // pair marked updating and a load from the start begun; the same filter changes nothing.
  void setFilterAddressesAndChains(const std::vector<std::string>& addresses, const std::vector<std::int64_t>& chainIds);
  const std::vector<std::string>& filterAddresses() const { return m_addresses; }
  const std::vector<std::int64_t>& filterChainIds() const { return m_chainIds; }
  // How many page requests were sent.
  int fetchCount() const { return m_fetchCount; }

  // An empty address counts every account of the filter.
  void setSelectedAccount(const std::string& address);
  const std::string& selectedAccount() const { return m_selectedAccount; }

  void setOwnershipState(const std::string& address, std::int64_t chainId, OwnershipState state);
  void updateOwnershipState();

  // Stops the refresh timer and the wallet events (the module's delete).
  void stopTimer();
  bool timerRunning() const { return m_refreshTimer.isActive(); }

 public slots:
  void onModelLoadMoreItems();
  QVariant getModelAsVariant() const;
  void resetModel();

 private:
  void fetchOwnedCollectibles();
  void reloadCollectibles(bool clearModel);
  void appendPendingEntries(std::vector<std::shared_ptr<CollectiblesEntry>> entries, std::int64_t offset);
  void onOwnedCollectiblesFilteringDone(const nlohmann::ordered_json& message);
  void onCollectiblesDataUpdated(const nlohmann::ordered_json& message);
  void mergeOwnershipStatus(const std::map<std::string, std::map<std::int64_t, OwnershipStatus>>& statuses);
  void startTimerOnChange(const collectibles::CollectiblesChange& change);
  void endFetch();

  std::shared_ptr<network::Service> m_networkService;
  std::unique_ptr<CollectiblesPagedModel> m_model;
  bool m_fetchFromStart = true;
  std::vector<std::shared_ptr<CollectiblesEntry>> m_pendingEntries;
  std::vector<std::string> m_addresses;
  std::vector<std::int64_t> m_chainIds;
  std::string m_selectedAccount;
  std::map<std::string, std::map<std::int64_t, OwnershipStatus>> m_ownershipStatus;
  std::int32_t m_requestId;
  FetchCriteria m_fetchCriteria;
  bool m_reloadPending = false;
  bool m_discardInFlightResult = false;
  int m_fetchCount = 0;
  QTimer m_refreshTimer;
  std::unique_ptr<EventsHandler> m_eventsHandler;
};

}  // namespace wallet_collectibles
