/*
 * Passes QML's calls on to the delegate and hands out the model it was built with, keeping no
 * count, page or search text of its own.
 */
#include "modules/wallet_section/followed_addresses/view.h"

#include "modules/wallet_section/followed_addresses/io_interface.h"

namespace wallet_followed_addresses {

// The QVariant wraps the bare pointer without owning it, so the model must live as long as QML can
// read it.
View::View(AccessInterface& delegate, QObject* model, QObject* parent)
    : BridgeObject(parent), m_delegate(delegate), m_model(QVariant::fromValue(model)) {}

View::~View() = default;

void View::load() { m_delegate.viewDidLoad(); }

QVariant View::getModelVariant() const {
  BRIDGE_SLOT { return m_model; };
}

qlonglong View::getTotalFollowingCount() const {
  BRIDGE_SLOT { return qlonglong(m_delegate.getTotalFollowingCount()); };
}

void View::fetchFollowingAddresses(const QString& userAddress, const QString& search, qlonglong limit,
                                   qlonglong offset) {
  BRIDGE_SLOT { m_delegate.fetchFollowingAddresses(userAddress, search, limit, offset); };
}

}  // namespace wallet_followed_addresses
