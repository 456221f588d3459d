// The collectible details controller of the wallet section (QML:
// walletSection.collectibleDetailsController): the one collectible a details page
// shows, with the network it lives on.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>

#include "qml_bridge/bridge_object.h"

class EventEmitter;
namespace network { class Service; }

namespace wallet_collectibles {

class DetailsController : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QString uid READ getUid NOTIFY detailedEntryChanged FINAL)
  Q_PROPERTY(qlonglong chainId READ getChainId NOTIFY detailedEntryChanged FINAL)

 public:
  DetailsController(std::shared_ptr<network::Service> networkService, std::shared_ptr<EventEmitter> events,
                    QObject* parent = nullptr);
  ~DetailsController() override;

 signals:
  void detailedEntryChanged();

 public slots:
  QString getUid() const;
  qlonglong getChainId() const;
  // The collectible to show: its chain and its unique id.
  void setCollectible(qlonglong chainId, const QString& uid);

 private:
  std::shared_ptr<network::Service> m_networkService;
  std::shared_ptr<EventEmitter> m_events;
  QString m_uid;
  qlonglong m_chainId = 0;
};

}  // namespace wallet_collectibles
