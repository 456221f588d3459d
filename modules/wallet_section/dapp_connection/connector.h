// The dapp connector service and controller of the wallet section (QML:
// walletSection.dappsConnectorController): the service follows the connector's
// backend signals, the controller hands each request on to QML.
#pragma once

#include <QString>

#include <memory>

#include "qml_bridge/bridge_object.h"

class EventEmitter;
class EventSubscriptions;
class ThreadPool;

namespace dapps_connector {

class Service : public bridge::BridgeObject {
  Q_OBJECT

 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool, QObject* parent = nullptr);
  ~Service() override;

  // Subscribes the connector's backend signals.
  void init();

 signals:
  // One connector request or change (accounts, a transaction, signing, permissions,
  // the chain or account a dapp uses), by its signal type.
  void connectorSignal(const QString& type);

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

class Controller : public bridge::BridgeObject {
  Q_OBJECT

 public:
  Controller(std::shared_ptr<Service> service, std::shared_ptr<EventEmitter> events, QObject* parent = nullptr);
  ~Controller() override;

 signals:
  void connectorSignal(const QString& type);

 private:
  std::shared_ptr<Service> m_service;
  std::shared_ptr<EventEmitter> m_events;
};

}  // namespace dapps_connector
