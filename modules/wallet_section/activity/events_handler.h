// The router of "signal:wallet" for one activity controller. An event is taken only
// when its request id is the controller's own: its session id, or -1 (the id of its
// requests) while it holds none; so a controller without a session takes no other
// session's pages. The message of a taken event, parsed as JSON, goes to the one
// handler registered for its type. A handler that fails is logged with the event type
// and the error, and the emission goes on to the other subscribers.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/events/event_subscriptions.h"
#include "qml_bridge/bridge_object.h"

namespace signal_records { struct WalletSignal; }

namespace wallet_activity {

inline constexpr const char* kFilteringDone = "wallet-activity-filtering-done";
inline constexpr const char* kEntriesUpdated = "wallet-activity-filtering-entries-updated";
inline constexpr const char* kSessionUpdated = "wallet-activity-session-updated";
inline constexpr const char* kRecipientsResult = "wallet-activity-get-recipients-result";
inline constexpr const char* kOldestTimestampResult = "wallet-activity-get-oldest-timestamp-result";
inline constexpr const char* kCollectiblesResult = "wallet-activity-get-collectibles";

class EventsHandler : public bridge::BridgeObject {
  Q_OBJECT

 public:
  using Handler = std::function<void(const nlohmann::ordered_json&)>;

  explicit EventsHandler(std::shared_ptr<EventEmitter> events, QObject* parent = nullptr);
  ~EventsHandler() override;

  // A second registration for a type replaces the first.
  void registerFilteringDoneHandler(Handler handler) { m_handlers[kFilteringDone] = std::move(handler); }
  void registerEntriesUpdatedHandler(Handler handler) { m_handlers[kEntriesUpdated] = std::move(handler); }
  void registerSessionUpdatedHandler(Handler handler) { m_handlers[kSessionUpdated] = std::move(handler); }
  void registerRecipientsResultHandler(Handler handler) { m_handlers[kRecipientsResult] = std::move(handler); }
  void registerOldestTimestampResultHandler(Handler handler) { m_handlers[kOldestTimestampResult] = std::move(handler); }
  void registerCollectiblesResultHandler(Handler handler) { m_handlers[kCollectiblesResult] = std::move(handler); }

  std::optional<std::int32_t> sessionId;
  // The id the controller's requests carry: the session's, or -1.
  std::int64_t requestId() const { return sessionId ? *sessionId : -1; }

  void dispatchWalletSignal(const signal_records::WalletSignal& signal);
  // Nothing is delivered afterwards.
  void disconnect();

 private:
  std::map<std::string, Handler> m_handlers;
  EventSubscriptions m_subscriptions;
};

}  // namespace wallet_activity
