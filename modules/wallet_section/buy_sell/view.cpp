#include "modules/wallet_section/buy_sell/view.h"

#include "modules/wallet_section/buy_sell/io_interface.h"

namespace wallet_buy_sell {

View::View(AccessInterface& delegate, QObject* model, QObject* parent)
    : BridgeObject(parent), m_delegate(delegate), m_model(QVariant::fromValue(model)) {}

View::~View() = default;

void View::load() { m_delegate.viewDidLoad(); }

void View::setIsFetching(bool fetching) {
  if (m_isFetching == fetching) return;
  m_isFetching = fetching;
  emit isFetchingChanged();
}

QVariant View::getModel() const {
  BRIDGE_SLOT { return m_model; };
}

bool View::getIsFetching() const {
  BRIDGE_SLOT { return m_isFetching; };
}

void View::fetchProviders() {
  BRIDGE_SLOT { m_delegate.fetchProviders(); };
}

void View::fetchProviderUrl(const QString& uuid, const QString& providerID, bool isRecurrent,
                            const QString& destinationAccountAddress, qlonglong chainID, const QString& symbol) {
  BRIDGE_SLOT { m_delegate.fetchProviderUrl(uuid, providerID, isRecurrent, destinationAccountAddress, chainID, symbol); };
}

}  // namespace wallet_buy_sell
