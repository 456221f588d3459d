// The dapp connector controller of the wallet section (QML:
// walletSection.dappsConnectorController): it attaches itself to the connector
// service, has the backend forget its ephemeral dapps, and announces each of the
// service's events by name until the dapp screens take them over.
#pragma once

#include <QString>

#include <memory>

#include "qml_bridge/bridge_object.h"

class EventEmitter;
class EventSubscriptions;
namespace connector { class Service; }

namespace dapps_connector {

class Controller : public bridge::BridgeObject {
  Q_OBJECT

 public:
  Controller(std::shared_ptr<connector::Service> service, std::shared_ptr<EventEmitter> events,
             QObject* parent = nullptr);
  ~Controller() override;

 signals:
  // One connector request, change or task answer, by its event name.
  void connectorSignal(const QString& type);

 private:
  std::shared_ptr<connector::Service> m_service;
  std::shared_ptr<EventEmitter> m_events;
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace dapps_connector
