#include "modules/wallet_section/collectibles/details_controller.h"

#include <utility>

namespace wallet_collectibles {

DetailsController::DetailsController(std::shared_ptr<network::Service> networkService,
                                     std::shared_ptr<EventEmitter> events, QObject* parent)
    : BridgeObject(parent), m_networkService(std::move(networkService)), m_events(std::move(events)) {}

DetailsController::~DetailsController() = default;

QString DetailsController::getUid() const {
  BRIDGE_SLOT { return m_uid; };
}

qlonglong DetailsController::getChainId() const {
  BRIDGE_SLOT { return m_chainId; };
}

void DetailsController::setCollectible(qlonglong chainId, const QString& uid) {
  BRIDGE_SLOT {
    if (chainId == m_chainId && uid == m_uid) return;
    m_chainId = chainId;
    m_uid = uid;
    emit detailedEntryChanged();
  };
}

}  // namespace wallet_collectibles
