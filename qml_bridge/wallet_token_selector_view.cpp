/*
 * Turns QML's two-step request into a list made by the module: the kind is remembered first, then
 * used at each fetch. A fetched list is also noted under its id until it is released.
 */
#include "qml_bridge/wallet_token_selector_view.h"

#include <stdexcept>

#include "qml_bridge/wallet_token_selector_module.h"

namespace bridge::token_selector {

View::View(WalletTokenSelectorModule* module, QObject* parent)
    : BridgeObject(parent), m_module(module) {
  if (!m_module) throw std::logic_error("the token selector view: no module");
  m_preparedModels.reserve(64);
}

// The entries hold bare pointers, so clearing them deletes no list.
View::~View() { m_preparedModels.clear(); }

void View::load() { m_module->viewDidLoad(); }

void View::prepareModel(qlonglong kind) {
  BRIDGE_SLOT { m_preparedKind = kind; };
}

// Not a plain getter: after prepareModel(2), two calls make two lists of kind 2, and the second
// overwrites the last id.
QVariant View::getPreparedModel() {
  BRIDGE_SLOT -> QVariant {
    const WalletTokenSelectorModule::PreparedModel prepared = m_module->createModelForKind(m_preparedKind);
    QVariant value = QVariant::fromValue(static_cast<QObject*>(prepared.model));
    m_preparedModels.insert(prepared.id, value);
    m_lastPreparedModelId = prepared.id;
    return value;
  };
}

qlonglong View::getLastPreparedModelId() const {
  BRIDGE_SLOT { return qlonglong(m_lastPreparedModelId); };
}

void View::releaseModel(qlonglong id) {
  BRIDGE_SLOT {
    m_module->releaseModel(id);
    m_preparedModels.remove(id);
  };
}

}  // namespace bridge::token_selector
