#include "qml_bridge/wallet_token_selector_view.h"

#include <stdexcept>

#include "qml_bridge/wallet_token_selector_module.h"

namespace bridge {

WalletTokenSelectorView::WalletTokenSelectorView(WalletTokenSelectorModule* module, QObject* parent)
    : BridgeObject(parent), m_module(module) {
  if (!m_module) throw std::logic_error("WalletTokenSelectorView: no module");
  m_preparedModels.reserve(64);
}

WalletTokenSelectorView::~WalletTokenSelectorView() { m_preparedModels.clear(); }

void WalletTokenSelectorView::load() { m_module->viewDidLoad(); }

void WalletTokenSelectorView::prepareModel(qlonglong kind) {
  BRIDGE_SLOT { m_preparedKind = kind; };
}

QVariant WalletTokenSelectorView::getPreparedModel() {
  BRIDGE_SLOT -> QVariant {
    const WalletTokenSelectorModule::PreparedModel prepared = m_module->createModelForKind(m_preparedKind);
    QVariant value = QVariant::fromValue(static_cast<QObject*>(prepared.model));
    m_preparedModels.insert(prepared.id, value);
    m_lastPreparedModelId = prepared.id;
    return value;
  };
}

qlonglong WalletTokenSelectorView::getLastPreparedModelId() const {
  BRIDGE_SLOT { return qlonglong(m_lastPreparedModelId); };
}

void WalletTokenSelectorView::releaseModel(qlonglong id) {
  BRIDGE_SLOT {
    m_module->releaseModel(id);
    m_preparedModels.remove(id);
  };
}

}  // namespace bridge
