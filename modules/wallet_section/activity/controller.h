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
// handler). Beside the history it reads the recipients, the collectibles and the
// oldest time of its accounts' activity, for the counterparty, collectible and period
// choices of the filter (controller_recipients.cpp).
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

class ActivityCollectiblesModel;
class ActivityModel;
class EventsHandler;
class FilterStatus;
class RecipientsModel;

class Controller : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant model READ getModel CONSTANT FINAL)
  Q_PROPERTY(QVariant recipientsModel READ getRecipientsModel CONSTANT FINAL)
  Q_PROPERTY(QVariant collectiblesModel READ getCollectiblesModel CONSTANT FINAL)
  Q_PROPERTY(QVariant status READ getStatus CONSTANT FINAL)

 public:
  // What the session is doing: no session held, or one held and idle, or a page awaited.
  enum class SessionState { NoSession, Ready, AwaitingFirstPage, AwaitingMore };

  static constexpr std::int64_t kPageSize = 10;
  // Recipients and collectibles are asked for in pages of this many.
  static constexpr std::int64_t kListPageLimit = 2000;

  Controller(std::shared_ptr<currency::Service> currencyService, std::shared_ptr<token::Service> tokenService,
             std::shared_ptr<saved_address::Service> savedAddressService,
             std::shared_ptr<network::Service> networkService, std::shared_ptr<EventEmitter> events,
             QObject* parent = nullptr);
  // Drops every subscription; the held session is not stopped.
  ~Controller() override;

  // The same lists (texts compared exactly) change nothing. Otherwise both are kept,
  // the filter marked dirty, its chains announced, the assets rebuilt and a new filter
  // session started.
  void setFilterAddressesAndChains(const std::vector<std::string>& addresses, const std::vector<std::int64_t>& chainIds);

  const std::vector<std::string>& addresses() const { return m_addresses; }
  const std::vector<std::int64_t>& chainIds() const { return m_chainIds; }
  // How many filter sessions were started.
  int filterSessions() const { return m_filterSessions; }
  FilterStatus& status() const { return *m_status; }
  ActivityModel& model() const { return *m_model; }
  RecipientsModel& recipientsModel() const { return *m_recipientsModel; }
  ActivityCollectiblesModel& collectiblesModel() const { return *m_collectiblesModel; }
  EventsHandler& eventsHandler() const { return *m_eventsHandler; }
  const activity::ActivityFilter& filter() const { return m_filter; }
  SessionState sessionState() const { return m_sessionState; }

  // The wallet events' handlers, as the events handler calls them.
  void onFilteringDone(const nlohmann::ordered_json& response);
  void onEntriesUpdated(const nlohmann::ordered_json& payload);
  void onSessionUpdated(const nlohmann::ordered_json& payload);
  void onRecipientsResult(const nlohmann::ordered_json& result);
  void onOldestTimestampResult(const nlohmann::ordered_json& result);
  void onCollectiblesResult(const nlohmann::ordered_json& result);

  // The slots keep the order QML's meta object lists them in; the filter's are in
  // controller_filter.cpp, the recipients', collectibles' and start time's in
  // controller_recipients.cpp.
 public slots:
  QVariant getModel() const;
  QVariant getRecipientsModel() const;
  QVariant getCollectiblesModel() const;
  void newFilterSession();
  void updateFilter();
  void resetActivityData();
  void loadMoreItems();
  void updateCollectiblesModel();
  void loadMoreCollectibles();
  void resetFilter();
  void setFilterTime(qint64 startTimestamp, qint64 endTimestamp);
  void setFilterType(const QString& typesArrayJsonString);
  void updateStartTimestamp();
  void setFilterStatus(const QString& statusesArrayJsonString);
  void setFilterToAddresses(const QString& addressesArrayJsonString);
  // Uids "<chain id>-<contract address>-<decimal token id>"; one that fails to read is
  // logged and left out.
  void setFilterCollectibles(const QString& collectiblesArrayJsonString);
  void setFilterAssets(const QString& assetsArrayJsonString, bool excludeAssets);
  void setFilterAddressesJson(const QString& jsonArray);
  void setFilterChainsJson(const QString& jsonArray, bool allChainsSelected);
  void updateRecipientsModel();
  void loadMoreRecipients();
  QVariant getStatus() const;
  qint64 noLimitTimestamp() const;

 private:
  void startFreshLoad();
  void rebuildFilterAssets();
  void refreshAllSavedAddresses();
  // A request of the session protocol; false (after undoing the loading state and
  // logging with `failure`) when it failed.
  bool request(const char* method, const nlohmann::ordered_json& params, const char* failure);
  // The recipients or collectibles from `offset`: [request id, chains, addresses, offset, limit].
  nlohmann::ordered_json listParams(std::int64_t offset) const;
  void requestRecipients(std::int64_t offset, const char* failure, bool strictReply);
  void requestCollectibles(std::int64_t offset);

  std::shared_ptr<currency::Service> m_currencyService;
  std::shared_ptr<token::Service> m_tokenService;
  std::shared_ptr<saved_address::Service> m_savedAddressService;
  std::shared_ptr<network::Service> m_networkService;
  std::shared_ptr<EventEmitter> m_events;
  std::unique_ptr<ActivityModel> m_model;
  std::unique_ptr<RecipientsModel> m_recipientsModel;
  std::unique_ptr<ActivityCollectiblesModel> m_collectiblesModel;
  activity::ActivityFilter m_filter;
  std::unique_ptr<EventsHandler> m_eventsHandler;
  std::unique_ptr<FilterStatus> m_status;
  std::set<std::string> m_assetKeys;
  std::vector<std::string> m_addresses;
  std::vector<std::int64_t> m_chainIds;
  SessionState m_sessionState = SessionState::NoSession;
  int m_filterSessions = 0;
  EventSubscriptions m_subscriptions;
};

}  // namespace wallet_activity
