#include "modules/wallet_section/assets_list/view.h"

#include "modules/wallet_section/assets_list/module.h"
#include "qml_bridge/assets_adaptor_model.h"

namespace wallet_section::assets_list {

View::View(Module& delegate, QObject* parent)
    : BridgeObject(parent), m_delegate(delegate), m_model(std::make_unique<bridge::AssetsAdaptorModel>()) {}

View::~View() = default;

void View::load() { m_delegate.viewDidLoad(); }

void View::setItems(std::vector<bridge::AssetsAdaptorItem> items) { m_model->setAllItems(std::move(items)); }

QVariant View::getAssetsModel() const {
  BRIDGE_SLOT { return QVariant::fromValue(static_cast<QObject*>(m_model.get())); };
}

void View::sortBy(const QString& roleName, qlonglong order) {
  BRIDGE_SLOT { m_model->setSorting(roleName, order); };
}

}  // namespace wallet_section::assets_list
