/*
 * Holds the grouped assets model and the two cache flags for QML; the module fills the model and
 * sets the flags, and the flag setters emit a signal only on a real change.
 */
#include "modules/wallet_section/assets/view.h"

#include "modules/wallet_section/assets/module.h"
#include "qml_bridge/grouped_account_assets_model.h"

namespace wallet_section::assets {

View::View(Module& delegate, QObject* parent)
    : BridgeObject(parent), m_delegate(delegate), m_model(std::make_unique<bridge::grouped_account_assets::Model>()) {}

// Defined here because the header only declares Model, and the unique_ptr needs the full type to
// delete it.
View::~View() = default;

void View::load() { m_delegate.viewDidLoad(); }

void View::setHasBalanceCache(bool value) {
  if (value == m_hasBalanceCache) return;
  m_hasBalanceCache = value;
  emit hasBalanceCacheChanged();
}

void View::setHasMarketValuesCache(bool value) {
  if (value == m_hasMarketValuesCache) return;
  m_hasMarketValuesCache = value;
  emit hasMarketValuesCacheChanged();
}

QVariant View::getGroupedAccountAssetsModel() const {
  // The variant carries a plain pointer; the view keeps ownership.
  BRIDGE_SLOT { return QVariant::fromValue(static_cast<QObject*>(m_model.get())); };
}

QVariant View::getHasBalanceCache() const {
  BRIDGE_SLOT { return QVariant(m_hasBalanceCache); };
}

QVariant View::getHasMarketValuesCache() const {
  BRIDGE_SLOT { return QVariant(m_hasMarketValuesCache); };
}

}  // namespace wallet_section::assets
