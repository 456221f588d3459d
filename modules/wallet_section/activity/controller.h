// An activity controller (QML: walletSection.activityController and the two further
// ones): the history of a set of accounts and chains, read page by page from one
// backend filter session into its activity model, kept current by the session's live
// updates, with its status and the filter QML edits.
//
// The session protocol is one small state machine: without a session (Idle), a
// request carries -1; a new filter session stops the held one, then starts one
// (Started once the backend gave an id); each fresh load (new, update, reset) clears
// the rows and waits for the page at offset 0, and "more" waits for the page at the
// row count. Only pages of the controller's own session id are taken (the events
// handler).
#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/events/event_subscriptions.h"
#include "qml_bridge/bridge_object.h"
#include "records/activity/activity_filter.h"

class EventEmitter;
namespace currency { class Service; }
namespace network { class Service; }
namespace saved_address { class Service; }
namespace token { class Service; }

namespace wallet_activity {

class ActivityModel;
class EventsHandler;
class FilterStatus;

class Controller : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant model READ getModel CONSTANT FINAL)
  Q_PROPERTY(QVariant status READ getStatus CONSTANT FINAL)

 public:
  // What the session is doing: no session held, or one held and idle, or a page awaited.
  enum class SessionState { NoSession, Ready, AwaitingFirstPage, AwaitingMore };

  static constexpr std::int64_t kPageSize = 10;

  Controller(std::shared_ptr<currency::Service> currencyService, std::shared_ptr<token::Service> tokenService,
             std::shared_ptr<saved_address::Service> savedAddressService,
             std::shared_ptr<network::Service> networkService, std::shared_ptr<EventEmitter> events,
             QObject* parent = nullptr);
  // Stops the held session (best effort, logged) and drops every subscription.
  ~Controller() override;

  // The same lists (texts compared exactly) change nothing. Otherwise both are kept,
  // the filter marked dirty, its chains announced, the chains' networks looked up
  // (a chain without one is logged and left out), the assets rebuilt and a new filter
  // session started.
  void setFilterAddressesAndChains(const std::vector<std::string>& addresses, const std::vector<std::int64_t>& chainIds);

  const std::vector<std::string>& addresses() const { return m_addresses; }
  const std::vector<std::int64_t>& chainIds() const { return m_chainIds; }
  // The chains of the filter that have a network, in the filter's order.
  const std::vector<std::int64_t>& knownChainIds() const { return m_knownChainIds; }
  // How many filter sessions were started.
  int filterSessions() const { return m_filterSessions; }
  FilterStatus& status() const { return *m_status; }
  ActivityModel& model() const { return *m_model; }
  EventsHandler& eventsHandler() const { return *m_eventsHandler; }
  const activity::ActivityFilter& filter() const { return m_filter; }
  SessionState sessionState() const { return m_sessionState; }

  // The wallet events' handlers, as the events handler calls them.
  void onFilteringDone(const nlohmann::ordered_json& response);
  void onEntriesUpdated(const nlohmann::ordered_json& payload);
  void onSessionUpdated(const nlohmann::ordered_json& payload);

 public slots:
  QVariant getModel() const;
  QVariant getStatus() const;
  void newFilterSession();
  void updateFilter();
  void resetActivityData();
  void loadMoreItems();
  // --- the filter (controller_filter.cpp) ---
  void setFilterTime(qint64 startTimestamp, qint64 endTimestamp);
  void setFilterType(const QString& typesArrayJsonString);
  void setFilterStatus(const QString& statusesArrayJsonString);
  void setFilterToAddresses(const QString& addressesArrayJsonString);
  void setFilterAssets(const QString& assetsArrayJsonString, bool excludeAssets);
  void resetFilter();
  void setFilterAddressesJson(const QString& jsonArray);
  void setFilterChainsJson(const QString& jsonArray, bool allChainsSelected);
  qint64 noLimitTimestamp() const;

 private:
  void startFreshLoad();
  void rebuildFilterAssets();
  void lookUpChains();
  void refreshAllSavedAddresses();
  // A request of the session protocol; false (after undoing the loading state and
  // logging with `failure`) when it failed.
  bool request(const char* method, const nlohmann::ordered_json& params, const char* failure);

  std::shared_ptr<currency::Service> m_currencyService;
  std::shared_ptr<token::Service> m_tokenService;
  std::shared_ptr<saved_address::Service> m_savedAddressService;
  std::shared_ptr<network::Service> m_networkService;
  std::shared_ptr<EventEmitter> m_events;
  std::unique_ptr<ActivityModel> m_model;
  activity::ActivityFilter m_filter;
  std::unique_ptr<EventsHandler> m_eventsHandler;
  std::unique_ptr<FilterStatus> m_status;
  std::vector<std::string> m_assetKeys;
  std::vector<std::string> m_addresses;
  std::vector<std::int64_t> m_chainIds;
  std::vector<std::int64_t> m_knownChainIds;
  SessionState m_sessionState = SessionState::NoSession;
  int m_filterSessions = 0;
  EventSubscriptions m_subscriptions;
};

}  // namespace wallet_activity
