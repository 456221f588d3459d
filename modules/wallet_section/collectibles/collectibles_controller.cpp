/*
 * Loads owned collectibles as a chain of page requests. A new filter, resetModel or the refresh
 * timer leads to reloadCollectibles, which has fetchOwnedCollectibles ask from offset 0; each
 * answer arrives later as a wallet event, is gathered in m_pendingEntries and asks for the next
 * page until there is no more. The model's fetching flag works as a lock, so a reload wanted while
 * a request is out is noted in m_reloadPending and begun once the answer is handled. Ownership
 * events run beside this: they write the table behind the model's updating and error flags, and
 * start the timer when they report changes.
 */
#include "modules/wallet_section/collectibles/collectibles_controller.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "modules/wallet_section/collectibles/collectibles_entry.h"
#include "modules/wallet_section/collectibles/events_handler.h"
#include "modules/wallet_section/collectibles/paged_model.h"
#include "qml_bridge/boundary_guard.h"
#include "records/collectibles/collectible_reading.h"
#include "records/collectibles/collectibles_error_code.h"
#include "services/backend_calls/collectible_calls.h"
#include "services/network/service.h"

namespace wallet_collectibles {

namespace {

constexpr vlog::Logger kLog("");
using Json = nlohmann::ordered_json;
constexpr int kDataType = 1;

// JSON object keys are text, so chain ids are parsed here. The limit of 18 digits keeps the
// largest value, 999999999999999999, within 64 bits, so the multiplication cannot overflow. Signs
// and spaces are refused; "10" becomes 1, then 1 * 10 + 0 = 10.
std::int64_t chainIdOf(const std::string& key) {
  if (key.empty() || key.size() > 18) throw ValueError("invalid chain id: " + key);
  std::int64_t value = 0;
  for (const char c : key) {
    if (c < '0' || c > '9') throw ValueError("invalid chain id: " + key);
    value = value * 10 + (c - '0');
  }
  return value;
}

// Sorts its own copy, so the caller's order is kept. Duplicates stay, so {1, 1} and {1} compare as
// different.
template <class T>
std::vector<T> sorted(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values;
}

}  // namespace

// The page is built in a local value, so a throw halfway leaves the caller with nothing half-read.
// An absent "collectibles" or "ownershipStatus" leaves that part empty.
OwnedCollectiblesPage toOwnedCollectiblesPage(const Json& message) {
  if (!message.is_object()) throw ValueError("page: object expected");
  OwnedCollectiblesPage page;
  if (const auto* list = collectibles::presentNode(message, "collectibles"))
    page.collectibles = collectibles::toCollectibleDtos(*list);
  if (const auto* table = collectibles::presentNode(message, "ownershipStatus")) {
    if (!table->is_object()) throw ValueError("ownershipStatus: object expected");
    for (const auto& [address, chains] : table->items()) {
      if (!chains.is_object()) throw ValueError("ownershipStatus: object expected");
      auto& statuses = page.ownershipStatus[address];
      for (const auto& [chain, status] : chains.items()) {
        if (!status.is_object()) throw ValueError("ownershipStatus: object expected");
        OwnershipStatus read;
        const int state = collectibles::enumByteOf(collectibles::requiredNode(status, "state"), "state", 5, true);
        // The states start at 1, so a zero is refused before the cast to OwnershipState.
        if (state < 1) throw ValueError("state: value 0 out of range [1, 5]");
        read.state = static_cast<OwnershipState>(state);
        if (const auto* stamp = collectibles::presentNode(status, "timestamp"))
          read.timestamp = collectibles::integerOf(*stamp);
        else
          read.timestamp = 0;
        statuses[chainIdOf(chain)] = read;
      }
    }
  }
  page.offset = collectibles::integerOf(collectibles::requiredNode(message, "offset"));
  // Anything but a JSON true, such as 1 or "true", counts as no more pages and so ends the load.
  if (const auto* more = collectibles::presentNode(message, "hasMore")) page.hasMore = more->is_boolean() && more->get<bool>();
  page.errorCode =
      static_cast<int>(collectibles::toCollectiblesErrorCode(collectibles::requiredNode(message, "errorCode")));
  return page;
}

// Building the controller sends no request. The callbacks capture this, and m_eventsHandler is
// declared last, so it is destroyed before the timer, the model and the table they use.
CollectiblesController::CollectiblesController(std::int32_t requestId, std::shared_ptr<network::Service> networkService,
                                               std::shared_ptr<EventEmitter> events, FetchCriteria fetchCriteria,
                                               QObject* parent)
    : BridgeObject(parent),
      m_networkService(std::move(networkService)),
      m_model(std::make_unique<CollectiblesPagedModel>()),
      m_requestId(requestId),
      m_fetchCriteria(fetchCriteria),
      m_eventsHandler(std::make_unique<EventsHandler>(std::move(events), requestId, true)) {
  // One shot of a second, so a burst of ownership changes leads to one reload instead of one per
  // event.
  m_refreshTimer.setSingleShot(true);
  m_refreshTimer.setInterval(1000);
  connect(&m_refreshTimer, &QTimer::timeout, this, [this] {
    BRIDGE_SLOT {
      try {
        reloadCollectibles(false);
      } catch (const std::exception& error) {
        kLog.error("error refreshing collectibles: ", {{"error", std::string(error.what())}});
      }
    };
  });
  m_eventsHandler->onWalletEvent("wallet-owned-collectibles-filtering-done",
                                 [this](const Json& m) { onOwnedCollectiblesFilteringDone(m); });
  m_eventsHandler->onWalletEvent("wallet-collectibles-data-updated",
                                 [this](const Json& m) { onCollectiblesDataUpdated(m); });
  m_eventsHandler->onOwnershipUpdateStarted(
      [this](const std::string& address, std::int64_t chainId) { setOwnershipState(address, chainId, OwnershipState::Updating); });
  // A partial result leaves the pair updating, yet its changes may already start the timer, so a
  // reload can happen before the scan has finished.
  m_eventsHandler->onOwnershipUpdatePartial(
      [this](const std::string& address, std::int64_t chainId, const collectibles::CollectiblesChange& change) {
        setOwnershipState(address, chainId, OwnershipState::Updating);
        startTimerOnChange(change);
      });
  m_eventsHandler->onOwnershipUpdateFinished(
      [this](const std::string& address, std::int64_t chainId, const collectibles::CollectiblesChange& change) {
        setOwnershipState(address, chainId, OwnershipState::Idle);
        startTimerOnChange(change);
      });
  m_eventsHandler->onOwnershipUpdateFinishedWithError(
      [this](const std::string& address, std::int64_t chainId) { setOwnershipState(address, chainId, OwnershipState::Error); });
  connect(m_model.get(), &CollectiblesPagedModel::loadMoreItems, this, &CollectiblesController::onModelLoadMoreItems);
}

CollectiblesController::~CollectiblesController() = default;

void CollectiblesController::stopTimer() {
  m_refreshTimer.stop();
  m_eventsHandler->disconnect();
}

void CollectiblesController::onModelLoadMoreItems() {
  // Every load fetches all its pages by itself.
  BRIDGE_SLOT {};
}

QVariant CollectiblesController::getModelAsVariant() const {
  BRIDGE_SLOT { return QVariant::fromValue(static_cast<QObject*>(m_model.get())); };
}

// The timer is stopped first because this reload already fetches whatever the timer was waiting to
// fetch.
void CollectiblesController::resetModel() {
  BRIDGE_SLOT {
    m_refreshTimer.stop();
    reloadCollectibles(true);
  };
}

void CollectiblesController::setFilterAddressesAndChains(const std::vector<std::string>& addresses,
                                                         const std::vector<std::int64_t>& chainIds) {
  // Order does not matter: chains {1, 10} and {10, 1} are the same filter, and the stored order
  // stays as it was. Both lists begin empty, so a first call with two empty lists starts no load.
  if (sorted(chainIds) == sorted(m_chainIds) && sorted(addresses) == sorted(m_addresses)) return;
  m_chainIds = chainIds;
  m_addresses = addresses;
  // The rows made here decide which pairs are followed, since setOwnershipState and
  // mergeOwnershipStatus skip a pair that has no row. Two addresses on three chains give six rows,
  // each starting as Updating with timestamp -1. This comes before the subscriptions so that
  // events for the new pairs find their rows.
  m_ownershipStatus.clear();
  for (const auto& address : m_addresses)
    for (const auto chainId : m_chainIds) m_ownershipStatus[address][chainId] = OwnershipStatus{};
  m_model->setIsUpdating(true);
  m_eventsHandler->updateSubscribedAddresses(m_addresses);
  m_eventsHandler->updateSubscribedChainIds(m_chainIds);
  m_refreshTimer.stop();
  reloadCollectibles(true);
}

// Narrows only the accounts counted for the flags; the items stay and no load begins.
void CollectiblesController::setSelectedAccount(const std::string& address) {
  m_selectedAccount = address;
  updateOwnershipState();
}

// Sends the request for one page and returns; the page itself comes through
// onOwnedCollectiblesFilteringDone. Does nothing while a request is out.
void CollectiblesController::fetchOwnedCollectibles() {
  if (m_model->getIsFetching()) return;
  // Raised before the call because an answer that is handled while this flag is down is dropped.
  m_model->setIsFetching(true);
  m_model->setIsError(false);
  // The next page starts after what is already gathered: with 100 entries pending the offset is
  // 100. m_fetchFromStart overrides this for one request.
  const std::int64_t offset = m_fetchFromStart ? 0 : std::int64_t(m_pendingEntries.size());
  m_fetchFromStart = false;
  // The empty arrays are spelled out because empty braces would become null in this JSON library.
  const Json filter = {{"collectible_ids", Json::array()},
                       {"community_ids", Json::array()},
                       {"community_privileges_levels", Json::array()},
                       {"filter_community", 0}};
  const Json criteria = backend_calls::collectiblesFetchCriteriaToJson(std::uint8_t(m_fetchCriteria.fetchType),
                                                                       m_fetchCriteria.maxCacheAgeSeconds);
  // Counted before the call, so a request that throws is counted too.
  ++m_fetchCount;
  try {
    callPrivateRPC("wallet_getOwnedCollectiblesAsync",
                   Json::array({m_requestId, Json(m_chainIds), Json(m_addresses), filter, offset, kPageSize,
                                backend_calls::enumNumberToJson(std::uint8_t(kDataType)), criteria}));
  } catch (const std::exception& error) {
    kLog.error("error fetching collectibles entries: ", {{"error", std::string(error.what())}});
    // No answer follows a call that threw, so the flag must drop here or later loads would be held
    // back for good.
    m_model->setIsFetching(false);
    m_model->setIsError(true);
    m_fetchFromStart = true;
  }
}

// With clearModel the shown items go at once; without it they stay visible until the new load is
// complete, as for the timer's refresh. While a request is out only the wish is recorded, and the
// answer's handler starts the load.
void CollectiblesController::reloadCollectibles(bool clearModel) {
  if (clearModel) {
    m_pendingEntries.clear();
    m_model->setItems({}, 0, true);
  }
  if (m_model->getIsFetching()) {
    m_reloadPending = true;
    // The page in flight belongs to the list just cleared, so it must not reach the new one. A
    // later reload without clearModel leaves this mark standing.
    if (clearModel) m_discardInFlightResult = true;
    return;
  }
  m_reloadPending = false;
  m_discardInFlightResult = false;
  m_pendingEntries.clear();
  m_fetchFromStart = true;
  fetchOwnedCollectibles();
}

// Keeps the gathered list free of gaps and doubles. With 50 entries held, a page at offset 50 is
// appended, one at 0 replaces the list, and one at 100 is logged and left out.
void CollectiblesController::appendPendingEntries(std::vector<std::shared_ptr<CollectiblesEntry>> entries,
                                                  std::int64_t offset) {
  if (offset == 0) {
    m_pendingEntries = std::move(entries);
  } else if (offset == std::int64_t(m_pendingEntries.size())) {
    m_pendingEntries.insert(m_pendingEntries.end(), entries.begin(), entries.end());
  } else {
    kLog.error("invalid offset");
  }
}

// The page in flight is over: its answer was unusable.
void CollectiblesController::endFetch() {
  // Lowered first, since reloadCollectibles would otherwise just note the reload again and return.
  m_model->setIsFetching(false);
  if (m_reloadPending) reloadCollectibles(false);
}

void CollectiblesController::onOwnedCollectiblesFilteringDone(const Json& message) {
  // Pages come by request id alone: a page that arrives while this controller asked for
  // none is a late one or another asker's with the same id, and taking it would show
  // collectibles this controller did not ask for (or drop its next pages as out of place).
  if (!m_model->getIsFetching()) {
    kLog.debug("a page of owned collectibles this controller did not ask for is dropped");
    return;
  }
  // The answer is dropped unread, whatever it holds. m_reloadPending was set along with this mark,
  // so endFetch goes straight on to the load for the current filter.
  if (m_discardInFlightResult) {
    m_discardInFlightResult = false;
    endFetch();
    return;
  }
  OwnedCollectiblesPage page;
  try {
    page = toOwnedCollectiblesPage(message);
  } catch (const std::exception& error) {
    // No further answer comes for this request, so the fetch ends as failed and the
    // next one starts over rather than waiting for ever.
    kLog.error("Error converting activity entries: ", {{"error", std::string(error.what())}});
    m_model->setIsError(true);
    m_fetchFromStart = true;
    endFetch();
    return;
  }
  // The backend answered but reports a failure. If a reload is waiting, endFetch starts it, and
  // its fetch lowers the error flag again.
  if (page.errorCode != int(collectibles::CollectiblesErrorCode::ErrorCodeSuccess)) {
    kLog.error("error fetching collectibles entries: ",
               {{"code", collectibles::logValueText(static_cast<collectibles::CollectiblesErrorCode>(page.errorCode))}});
    m_model->setIsError(true);
    endFetch();
    return;
  }
  std::vector<std::shared_ptr<CollectiblesEntry>> entries;
  entries.reserve(page.collectibles.size());
  for (const auto& record : page.collectibles) {
    // Without a service or a known network the pointer is null, and the entry gets empty network
    // texts.
    const auto network =
        m_networkService ? m_networkService->getNetworkByChainId(record->id->contractID.chainID) : nullptr;
    entries.push_back(std::make_shared<CollectiblesEntry>(record, extraDataFromNetwork(network.get())));
  }
  appendPendingEntries(std::move(entries), page.offset);
  // The model changes once per load: 120 collectibles come as pages at offsets 0, 50 and 100, and
  // are merged after the third.
  if (!page.hasMore) {
    m_model->mergeItems(m_pendingEntries);
    m_pendingEntries.clear();
  }
  // Must drop before the steps below, because both reloadCollectibles and fetchOwnedCollectibles
  // hold back while it is up.
  m_model->setIsFetching(false);
  mergeOwnershipStatus(page.ownershipStatus);
  // A waiting reload goes before the next page; pages gathered so far are thrown away and the load
  // restarts at 0.
  if (m_reloadPending) {
    reloadCollectibles(false);
    return;
  }
  if (page.hasMore) fetchOwnedCollectibles();
}

// Newer records go to the shown items and also to the pending ones, so that a load under way does
// not bring older data back when it is merged. A message that is no array is logged and changes
// nothing.
void CollectiblesController::onCollectiblesDataUpdated(const Json& message) {
  std::vector<std::shared_ptr<collectibles::CollectibleDto>> records;
  if (!message.is_array())
    kLog.error("processCollectiblesDataUpdate expected an array");
  else
    records = collectibles::toCollectibleDtos(message);
  bool updated = false;
  for (int row = int(m_model->items().size()) - 1; row >= 0; --row) {
    const auto& id = m_model->items()[std::size_t(row)]->id();
    // Searched from the back, so when a message holds the same id twice the last record wins.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
      if (*(*it)->id == id) {
        // updateItem stands on the left so that it still runs once updated is true.
        updated = m_model->updateItem(row, *it) || updated;
        break;
      }
    }
  }
  if (updated) emit m_model->itemsDataUpdated();
  // updateCollectible returns false for a record with another id, so it serves as the match test
  // here.
  for (auto entry = m_pendingEntries.rbegin(); entry != m_pendingEntries.rend(); ++entry)
    for (auto it = records.rbegin(); it != records.rend(); ++it)
      if ((*entry)->updateCollectible(*it)) break;
}

void CollectiblesController::startTimerOnChange(const collectibles::CollectiblesChange& change) {
  if (change.added.empty() && change.updated.empty() && change.removed.empty()) return;
  // A running timer is not restarted, so steady changes cannot put the reload off: changes at 0
  // and 600 ms are both served at 1000 ms.
  if (!m_refreshTimer.isActive()) m_refreshTimer.start();
}

// A pair outside the current filter is ignored, so a late event for an earlier filter adds no row.
void CollectiblesController::setOwnershipState(const std::string& address, std::int64_t chainId,
                                               OwnershipState state) {
  const auto byAddress = m_ownershipStatus.find(address);
  if (byAddress == m_ownershipStatus.end()) return;
  const auto byChain = byAddress->second.find(chainId);
  if (byChain == byAddress->second.end()) return;
  byChain->second.state = state;
  updateOwnershipState();
}

// Replaces state and timestamp of the rows that exist, and works out the flags once after all of
// them.
void CollectiblesController::mergeOwnershipStatus(
    const std::map<std::string, std::map<std::int64_t, OwnershipStatus>>& statuses) {
  for (const auto& [address, chains] : statuses) {
    const auto byAddress = m_ownershipStatus.find(address);
    if (byAddress == m_ownershipStatus.end()) continue;
    for (const auto& [chainId, status] : chains)
      if (const auto byChain = byAddress->second.find(chainId); byChain != byAddress->second.end())
        byChain->second = status;
  }
  updateOwnershipState();
}

// One failed pair outweighs the rest: Idle with Updating gives updating, while Updating with Error
// gives error and not updating. With no row to count, both flags end up false. The fetch code
// writes the same error flag, so the latest writer decides it.
void CollectiblesController::updateOwnershipState() {
  bool updating = false;
  for (const auto& [address, chains] : m_ownershipStatus) {
    if (std::find(m_addresses.begin(), m_addresses.end(), address) == m_addresses.end()) continue;
    if (!m_selectedAccount.empty() && m_selectedAccount != address) continue;
    for (const auto& [chainId, status] : chains) {
      if (std::find(m_chainIds.begin(), m_chainIds.end(), chainId) == m_chainIds.end()) continue;
      if (status.state == OwnershipState::Error) {
        m_model->setIsUpdating(false);
        m_model->setIsError(true);
        return;
      }
      if (status.state == OwnershipState::Updating) updating = true;
    }
  }
  m_model->setIsUpdating(updating);
  m_model->setIsError(false);
}

}  // namespace wallet_collectibles
