// The wallet-connect service and controller of the wallet section (QML:
// walletSection.walletConnectController): the service holds what sessions with
// dapps need of the settings and the transaction service; the controller follows
// the fee and time estimates the dapp requests wait for.
#pragma once

#include <memory>

#include "qml_bridge/bridge_object.h"

class EventEmitter;
class EventSubscriptions;
class ThreadPool;
namespace settings { class Service; }
namespace transaction { class Service; }
namespace wallet_account { class Service; }

namespace wallet_connect {

class Service : public bridge::BridgeObject {
  Q_OBJECT

 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
          std::shared_ptr<settings::Service> settingsService, std::shared_ptr<transaction::Service> transactionService,
          QObject* parent = nullptr);
  ~Service() override;

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<settings::Service> m_settingsService;
  std::shared_ptr<transaction::Service> m_transactionService;
};

class Controller : public bridge::BridgeObject {
  Q_OBJECT

 public:
  Controller(std::shared_ptr<Service> service, std::shared_ptr<wallet_account::Service> walletAccountService,
             std::shared_ptr<EventEmitter> events, QObject* parent = nullptr);
  ~Controller() override;

  // Subscribes "estimatedTimeResponse", "suggestedFeesResponse" and
  // "estimatedGasResponse", in this order; each answer is announced to QML.
  void init();

 signals:
  void estimatedTimeResponse();
  void suggestedFeesResponse();
  void estimatedGasResponse();

 private:
  std::shared_ptr<Service> m_service;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
  std::shared_ptr<EventEmitter> m_events;
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace wallet_connect
