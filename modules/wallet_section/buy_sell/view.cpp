#include "modules/wallet_section/buy_sell/view.h"

#include "modules/wallet_section/buy_sell/io_interface.h"

namespace wallet_buy_sell {

View::View(AccessInterface& delegate, QObject* model, QObject* parent)
    : BridgeObject(parent), m_delegate(delegate), m_model(QVariant::fromValue(model)) {}

View::~View() = default;

void View::load() { m_delegate.viewDidLoad(); }

QVariant View::getModel() const {
  BRIDGE_SLOT { return m_model; };
}

}  // namespace wallet_buy_sell
