/*
 * Forwards what QML calls or reads to the module behind AccessInterface, mostly one call for one
 * call. Its own state concerns the selectors: the variant handed to QML for each live id and the
 * id created last. The module owns the selector objects, so creating and releasing one touches
 * both sides.
 */
#include "modules/wallet_section/collectibles/view.h"

#include <QJSEngine>

#include "modules/wallet_section/collectibles/io_interface.h"
#include "qml_bridge/collectibles_selector_model.h"

namespace wallet_collectibles {

View::View(AccessInterface& delegate, QObject* parent) : BridgeObject(parent), m_delegate(delegate) {}

View::~View() = default;

void View::load() { m_delegate.viewDidLoad(); }

QVariant View::getAllCollectiblesModel() const {
  BRIDGE_SLOT { return m_delegate.getAllCollectiblesModel(); };
}

// An object returned to QML without a parent would by default become the JavaScript engine's to
// delete; CppOwnership leaves its lifetime to the module's shared pointer. A null model gives an
// invalid variant and leaves the last id as it was.
QVariant View::createCollectiblesSelectorModel() {
  BRIDGE_SLOT -> QVariant {
    const CreatedSelector created = m_delegate.createCollectiblesSelectorModel();
    if (!created.model) return QVariant();
    QObject* model = created.model;
    QJSEngine::setObjectOwnership(model, QJSEngine::CppOwnership);
    const QVariant variant = QVariant::fromValue(model);
    m_selectorModelVariants[created.id] = variant;
    m_lastCreatedSelectorModelId = created.id;
    return variant;
  };
}

// Read it right after creating a selector, since the next creation overwrites it.
qlonglong View::getLastCreatedSelectorModelId() const {
  BRIDGE_SLOT { return m_lastCreatedSelectorModelId; };
}

// An id not held is harmless, as erasing a missing key does nothing in either map.
void View::releaseCollectiblesSelectorModel(qlonglong id) {
  BRIDGE_SLOT {
    m_delegate.releaseCollectiblesSelectorModel(id);
    m_selectorModelVariants.erase(id);
  };
}

void View::onCollectiblesUniverseChanged() {
  BRIDGE_SLOT { m_delegate.refreshCollectiblesSelectorModels(); };
}

QVariant View::getCollectiblePreferencesJson() {
  BRIDGE_SLOT { return QVariant(m_delegate.getCollectiblePreferencesJson()); };
}

void View::updateCollectiblePreferences(const QString& collectiblePreferencesJson) {
  BRIDGE_SLOT { m_delegate.updateCollectiblePreferences(collectiblePreferencesJson); };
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
