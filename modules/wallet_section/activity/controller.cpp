/*
 * Keeps one account history in step with a backend filter session. Requests go out as RPC calls,
 * and the rows come back separately: the events handler passes a page to onFilteringDone, which
 * fills the model and ends the loading state. The session id in the events handler, m_sessionState
 * and the status object must change together, and a fresh load clears the rows before its request
 * is sent. Events from the other services start no request here; they refresh rows already held.
 */
#include "modules/wallet_section/activity/controller.h"

#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "modules/wallet_section/activity/collectibles_model.h"
#include "modules/wallet_section/activity/events_handler.h"
#include "modules/wallet_section/activity/filter_status.h"
#include "modules/wallet_section/activity/model.h"
#include "modules/wallet_section/activity/recipients_model.h"
#include "records/activity/activity_entry.h"
#include "records/activity/filter_response.h"
#include "records/saved_addresses/saved_address_dto.h"
#include "records/wallet/network_events.h"
#include "services/network/service.h"
#include "services/saved_address/service.h"
#include "services/token/token_events.h"

namespace wallet_activity {

using Json = nlohmann::ordered_json;

namespace {

constexpr vlog::Logger kActivityLog("");

}  // namespace

// events is copied into m_events, not moved, because the events handler, the subscriptions and the
// body below still need it.
Controller::Controller(std::shared_ptr<currency::Service> currencyService,
                       std::shared_ptr<token::Service> tokenService,
                       std::shared_ptr<saved_address::Service> savedAddressService,
                       std::shared_ptr<network::Service> networkService, std::shared_ptr<EventEmitter> events,
                       QObject* parent)
    : BridgeObject(parent),
      m_currencyService(std::move(currencyService)),
      m_tokenService(std::move(tokenService)),
      m_savedAddressService(std::move(savedAddressService)),
      m_networkService(std::move(networkService)),
      m_events(events),
      m_model(std::make_unique<ActivityModel>()),
      m_recipientsModel(std::make_unique<RecipientsModel>()),
      m_collectiblesModel(std::make_unique<ActivityCollectiblesModel>()),
      m_eventsHandler(std::make_unique<EventsHandler>(events)),
      m_status(std::make_unique<FilterStatus>()),
      m_subscriptions(events) {
  // Without an emitter the service events are skipped, but the wallet handlers further down are
  // registered all the same.
  if (events) {
    m_subscriptions.on(records::wallet::kNetworkEnabledUpdated, [this](const Args&) { refreshAllSavedAddresses(); });
    m_subscriptions.on(records::saved_addresses::kSavedAddressesUpdated, [this](const Args&) { refreshAllSavedAddresses(); });
    m_subscriptions.on(records::saved_addresses::kSavedAddressUpdated,
                       [this](const saved_address::SavedAddressArgs& args) { m_model->refreshRowsWithAddress(args.address); });
    // Refreshed by the address the event carries, since refreshAllSavedAddresses walks the saved
    // list and reaches just the addresses still in it.
    m_subscriptions.on(records::saved_addresses::kSavedAddressDeleted,
                       [this](const saved_address::SavedAddressArgs& args) { m_model->refreshRowsWithAddress(args.address); });
    // Amounts are worked out again through the currency service; without one the rows keep what
    // they show.
    m_subscriptions.on(token::kTokensListUpdated, [this](const Args&) {
      if (m_currencyService) m_model->refreshEntryAmounts(*m_currencyService);
    });
  }
  m_eventsHandler->registerFilteringDoneHandler([this](const Json& response) { onFilteringDone(response); });
  m_eventsHandler->registerEntriesUpdatedHandler([this](const Json& payload) { onEntriesUpdated(payload); });
  m_eventsHandler->registerSessionUpdatedHandler([this](const Json& payload) { onSessionUpdated(payload); });
  m_eventsHandler->registerRecipientsResultHandler([this](const Json& result) { onRecipientsResult(result); });
  m_eventsHandler->registerOldestTimestampResultHandler([this](const Json& result) { onOldestTimestampResult(result); });
  m_eventsHandler->registerCollectiblesResultHandler([this](const Json& result) { onCollectiblesResult(result); });
}

// The session is left to the backend: the controller's handlers go with it, so
// nothing of the session reaches it any more.
Controller::~Controller() {
  // The callbacks hold a plain pointer to this controller, so they must be gone before the models
  // and the status they use are destroyed.
  m_subscriptions.disconnectAll();
  m_eventsHandler->disconnect();
}

void Controller::setFilterAddressesAndChains(const std::vector<std::string>& addresses,
                                             const std::vector<std::int64_t>& chainIds) {
  // Order counts as well: the same two addresses the other way round are a change and start a new
  // session.
  if (addresses == m_addresses && chainIds == m_chainIds) return;
  m_addresses = addresses;
  // Raised for listeners during this change; startFreshLoad, reached through newFilterSession,
  // lowers it again.
  m_status->setIsFilterDirty(true);
  m_chainIds = chainIds;
  m_status->emitFilterChainsChanged();
  // Comes before the new session, whose start request carries the filter together with the lists
  // stored above.
  rebuildFilterAssets();
  newFilterSession();
}

// Loading stays true until onFilteringDone or a failed request lowers it, so a caller must go on
// to send a request. With the rows cleared, the page at offset 0 fills an empty model.
void Controller::startFreshLoad() {
  m_status->setLoadingData(true);
  m_status->setIsFilterDirty(false);
  m_model->clearEntries();
  m_status->setNewDataAvailable(false);
}

void Controller::newFilterSession() {
  BRIDGE_SLOT {
    startFreshLoad();
    if (m_eventsHandler->sessionId) {
      try {
        // A failed stop is logged and no more: the new session is started either way.
        callPrivateRPC("wallet_stopActivityFilterSession", Json::array({*m_eventsHandler->sessionId}));
      } catch (const std::exception& error) {
        kActivityLog.error("error stopping the previous session of activity fitlering: ",
                           {{"error", std::string(error.what())}});
      }
      // The old id goes before the new start is tried. If that start fails, the controller is left
      // plainly without a session instead of holding an id it has asked to stop.
      m_eventsHandler->sessionId.reset();
      m_sessionState = SessionState::NoSession;
    }
    ++m_filterSessions;
    Json result;
    try {
      // The reply is just the session id; the first page, of up to 10 entries, comes later through
      // onFilteringDone.
      result = callPrivateRPC("wallet_startActivityFilterSessionV2",
                              Json::array({Json(m_addresses), Json(m_chainIds), activity::activityFilterToJson(m_filter),
                                           kPageSize}))
                   .result;
    } catch (const std::exception&) {
      // No page will come, so loading ends here. The rows stay empty and the state stays
      // NoSession.
      m_status->setLoadingData(false);
      return;
    }
    // Only an integer that fits 32 bits is a session: anything else would make later
    // pages of some other session look like this one's.
    if (!result.is_number_integer() || result.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
        result.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
      kActivityLog.error("activity filter session start gave no session id", {{"result", result.dump()}});
      m_status->setLoadingData(false);
      return;
    }
    m_eventsHandler->sessionId = static_cast<std::int32_t>(result.get<std::int64_t>());
    m_sessionState = SessionState::AwaitingFirstPage;
  };
}

bool Controller::request(const char* method, const Json& params, const char* failure) {
  try {
    callPrivateRPC(method, params);
    return true;
  } catch (const std::exception& error) {
    m_status->setLoadingData(false);
    // The failed request brings no page, so a held session stops waiting. The check keeps
    // NoSession from turning into Ready without an id.
    if (m_sessionState != SessionState::NoSession) m_sessionState = SessionState::Ready;
    kActivityLog.error(failure, {{"error", std::string(error.what())}});
    return false;
  }
}

// Sends the changed filter to the session already held, where newFilterSession would replace the
// session. If none is held, the request still goes out, but the state stays NoSession.
void Controller::updateFilter() {
  BRIDGE_SLOT {
    startFreshLoad();
    if (request("wallet_updateActivityFilterForSession",
                Json::array({m_eventsHandler->requestId(), activity::activityFilterToJson(m_filter)}),
                "error updating activity filter") &&
        m_sessionState != SessionState::NoSession)
      m_sessionState = SessionState::AwaitingFirstPage;
  };
}

// Reads the history again from its start in the same session; unlike updateFilter it sends no
// filter.
void Controller::resetActivityData() {
  BRIDGE_SLOT {
    startFreshLoad();
    if (request("wallet_resetActivityFilterSession", Json::array({m_eventsHandler->requestId()}),
                "error fetching activity entries from start: ") &&
        m_sessionState != SessionState::NoSession)
      m_sessionState = SessionState::AwaitingFirstPage;
  };
}

// Keeps the rows, as the next page is appended to them. The state moves on from Ready only: while
// a first page is awaited, asking for more leaves AwaitingFirstPage in place.
void Controller::loadMoreItems() {
  BRIDGE_SLOT {
    m_status->setLoadingData(true);
    if (request("wallet_getMoreForActivityFilterSession", Json::array({m_eventsHandler->requestId()}),
                "error fetching more activity entries: ") &&
        m_sessionState == SessionState::Ready)
      m_sessionState = SessionState::AwaitingMore;
  };
}

void Controller::onFilteringDone(const Json& response) {
  activity::FilterResponse page;
  try {
    page = activity::toFilterResponse(response);
  } catch (const std::exception& error) {
    kActivityLog.error("error reading activity entries", {{"error", std::string(error.what())}});
    m_status->setLoadingData(false);
    return;
  }
  if (page.invalidActivitiesKind)
    kActivityLog.error("Invalid activities field in FilterResponse; kind: ", {{"kind", std::string(page.invalidActivitiesKind)}});
  // Set before the error code is looked at, because a page that reports an error ends the wait
  // too.
  if (m_sessionState != SessionState::NoSession) m_sessionState = SessionState::Ready;
  if (page.errorCode != activity::ActivityErrorCode::ErrorCodeSuccess) {
    kActivityLog.error("error fetching activity entries: ", {{"code", page.errorCode}});
  } else {
    std::vector<ActivityEntryRef> items;
    try {
      // Built in full before the model is touched, so a throw here leaves the present rows as they
      // were.
      items = newActivityEntries(m_currencyService.get(), page.activities);
    } catch (const std::exception& error) {
      kActivityLog.error("error building activity entries", {{"error", std::string(error.what())}});
      m_status->setErrorCode(page.errorCode);
      m_status->setLoadingData(false);
      return;
    }
    m_model->setEntries(items, page.offset, page.hasMore);
    // A page at offset 0 is a new start of the list, so the notice of new data is withdrawn; a
    // later page, say at offset 10, leaves it standing.
    if (page.offset == 0) m_status->setNewDataAvailable(false);
  }
  // The code is set before loading ends, so whoever reacts to the end of loading already reads the
  // code of this page.
  m_status->setErrorCode(page.errorCode);
  m_status->setLoadingData(false);
}

// Refreshes the rows of the saved addresses that belong to the current mode: with test networks
// on, just those marked isTest. Empty entries in the list are passed over.
void Controller::refreshAllSavedAddresses() {
  if (!m_savedAddressService) return;
  const bool test = m_savedAddressService->areTestNetworksEnabled();
  for (const auto& saved : m_savedAddressService->getSavedAddresses())
    if (saved && saved->isTest == test) m_model->refreshRowsWithAddress(saved->address);
}

// The variant carries a plain pointer and the controller stays the owner, so it holds as long as
// the controller lives. The cast makes the stored type QObject*, which QML can use; the other
// getters below do the same.
QVariant Controller::getModel() const {
  BRIDGE_SLOT { return QVariant::fromValue(static_cast<QObject*>(m_model.get())); };
}

QVariant Controller::getRecipientsModel() const {
  BRIDGE_SLOT { return QVariant::fromValue(static_cast<QObject*>(m_recipientsModel.get())); };
}

QVariant Controller::getCollectiblesModel() const {
  BRIDGE_SLOT { return QVariant::fromValue(static_cast<QObject*>(m_collectiblesModel.get())); };
}

QVariant Controller::getStatus() const {
  BRIDGE_SLOT { return QVariant::fromValue(static_cast<QObject*>(m_status.get())); };
}

}  // namespace wallet_activity
