#include "modules/wallet_section/collectibles/view.h"

#include "modules/wallet_section/collectibles/io_interface.h"

namespace wallet_collectibles {

View::View(AccessInterface& delegate, QObject* parent) : BridgeObject(parent), m_delegate(delegate) {}

View::~View() = default;

void View::load() { m_delegate.viewDidLoad(); }

QVariant View::getAllCollectiblesModel() const {
  BRIDGE_SLOT { return m_delegate.getAllCollectiblesModel(); };
}

void View::onCollectiblesUniverseChanged() {
  BRIDGE_SLOT { m_delegate.refreshCollectiblesSelectorModels(); };
}

QString View::getCollectiblePreferencesJson() {
  BRIDGE_SLOT { return m_delegate.getCollectiblePreferencesJson(); };
}

void View::updateCollectiblePreferences(const QString& collectiblePreferencesJson) {
  BRIDGE_SLOT { m_delegate.updateCollectiblePreferences(collectiblePreferencesJson); };
}

QVariant View::getCollectiblePreferencesJsonVariant() {
  BRIDGE_SLOT { return QVariant(m_delegate.getCollectiblePreferencesJson()); };
}

bool View::toggleCollectibleGroupByCommunity() {
  BRIDGE_SLOT { return m_delegate.toggleCollectibleGroupByCommunity(); };
}

bool View::toggleCollectibleGroupByCollection() {
  BRIDGE_SLOT { return m_delegate.toggleCollectibleGroupByCollection(); };
}

bool View::getCollectibleGroupByCommunity() const {
  BRIDGE_SLOT { return m_delegate.getCollectibleGroupByCommunity(); };
}

bool View::getCollectibleGroupByCollection() const {
  BRIDGE_SLOT { return m_delegate.getCollectibleGroupByCollection(); };
}

}  // namespace wallet_collectibles
