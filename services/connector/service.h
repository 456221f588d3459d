// The dapp connector service: the backend's ten connector signals re-emitted under the
// application's event names (connector_events.h) once the connector controller has
// attached itself, the starts of the connector's background tasks and the result
// slots that emit their answers, and the deletion of the backend's ephemeral dapps.
// It keeps no state about requests: the controller matches answers by request id.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "qml_bridge/bridge_object.h"

class EventEmitter;
class EventSubscriptions;
class ThreadPool;

namespace connector {

class Service : public bridge::BridgeObject {
  Q_OBJECT

 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool, QObject* parent = nullptr);
  ~Service() override;

  // Subscribes the ten connector signals; called once.
  void init();
  // Set by the connector controller; never called. While it is empty only the
  // session-deleted signal is handed on.
  void setControllerHandler(std::function<void()> handler) { m_controllerHandler = std::move(handler); }

  // Emits the named result event with the answer's "requestId" text and the answer as
  // compact JSON; a subscriber's error reaches the caller.
  void emitWCResult(const std::string& eventName, const nlohmann::ordered_json& answer);
  // One backend call; a failure is logged, never raised.
  void deleteEphemeralDApps();

  // The task starts. A task that cannot be started is answered at once with its
  // failure answer on the task's result event.
  void pairWalletConnectAsync(const std::string& requestId, const std::string& uri);
  void approveWCSessionAsync(const std::string& requestId, const std::string& proposalId, const std::string& account,
                             const std::string& dappUrl, const std::string& dappName, const std::string& dappIcon,
                             const std::string& supportedChainsJson);
  void rejectWCSessionAsync(const std::string& requestId, const std::string& proposalId);
  void approveWCSessionRequestAsync(const std::string& requestId, const std::string& topic,
                                    const std::string& sessionRequestId, const std::string& signature);
  void rejectWCSessionRequestAsync(const std::string& requestId, const std::string& topic,
                                   const std::string& sessionRequestId);
  void disconnectWCSessionAsync(const std::string& requestId, const std::string& topic);
  void getWCActiveSessionsAsync(const std::string& requestId, std::int64_t validAtTimestamp);
  void emitWCSessionEventAsync(const std::string& requestId, const std::string& topic, const std::string& name,
                               const std::string& dataJson, const std::string& chainId);
  // The dapp's message is parsed here; a message that is not JSON starts nothing.
  void connectorCallRPC(std::int64_t requestId, const std::string& message);

 public slots:
  void onConnectorCallRPCResolved(const QString& response);
  void onPairWalletConnectResolved(const QString& response);
  void onApproveWCSessionResolved(const QString& response);
  void onRejectWCSessionResolved(const QString& response);
  void onApproveWCSessionRequestResolved(const QString& response);
  void onRejectWCSessionRequestResolved(const QString& response);
  void onEmitWCSessionEventResolved(const QString& response);
  void onGetWCActiveSessionsResolved(const QString& response);
  void onDisconnectWCSessionResolved(const QString& response);

 private:
  void resolveWC(const QString& response, const char* eventName, const char* failureLine);
  bool attached() const { return static_cast<bool>(m_controllerHandler); }

  std::shared_ptr<EventEmitter> m_events;
  std::function<void()> m_controllerHandler;
  std::shared_ptr<ThreadPool> m_threadpool;
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace connector
