#include "modules/wallet_section/overview/view.h"

#include <utility>

#include "modules/wallet_section/overview/io_interface.h"
#include "qml_bridge/set_if_changed.h"
#include "services/global/qr_code.h"
#include "services/wallet_common/currency_amount.h"

namespace wallet_overview {

View::View(AccessInterface& delegate, QObject* parent) : BridgeObject(parent), m_delegate(delegate) {}

View::~View() = default;

void View::load() { m_delegate.viewDidLoad(); }

void View::setData(const OverviewItem& item) {
  bridge::setIfChanged(*this, m_name, item.name, &View::nameChanged);
  bridge::setIfChanged(*this, m_mixedcaseAddress, item.mixedcaseAddress, &View::mixedcaseAddressChanged);
  bridge::setIfChanged(*this, m_ens, item.ens, &View::ensChanged);
  bridge::setIfChanged(*this, m_balanceLoading, item.balanceLoading, &View::balanceLoadingChanged);
  bridge::setIfChanged(*this, m_colorId, item.colorId, &View::colorIdChanged);
  bridge::setIfChanged(*this, m_colorIds, item.colorIds.join(QLatin1Char(';')), &View::colorIdsChanged);
  bridge::setIfChanged(*this, m_emoji, item.emoji, &View::emojiChanged);
  bridge::setIfChanged(*this, m_isWatchOnlyAccount, item.isWatchOnlyAccount, &View::isWatchOnlyAccountChanged);
  bridge::setIfChanged(*this, m_canSend, item.canSend, &View::canSendChanged);
  bridge::setIfChanged(*this, m_isAllAccounts, item.isAllAccounts, &View::isAllAccountsChanged);
}

void View::setCurrencyBalance(std::shared_ptr<wallet_common::CurrencyAmount> amount) {
  m_currencyBalance = std::move(amount);
  emit currencyBalanceChanged();
}

QVariant View::getName() {
  BRIDGE_SLOT -> QVariant { return m_name; };
}
QString View::getMixedcaseAddress() {
  BRIDGE_SLOT -> QString { return m_mixedcaseAddress; };
}
QVariant View::getCurrencyBalance() {
  BRIDGE_SLOT -> QVariant {
    return m_currencyBalance ? QVariant::fromValue(static_cast<QObject*>(m_currencyBalance.get())) : QVariant();
  };
}
QVariant View::getEns() {
  BRIDGE_SLOT -> QVariant { return m_ens; };
}
QVariant View::getbalanceLoading() {
  BRIDGE_SLOT -> QVariant { return m_balanceLoading; };
}
QVariant View::getColorId() {
  BRIDGE_SLOT -> QVariant { return m_colorId; };
}
QVariant View::getEmoji() {
  BRIDGE_SLOT -> QVariant { return m_emoji; };
}
QVariant View::getIsAllAccounts() {
  BRIDGE_SLOT -> QVariant { return m_isAllAccounts; };
}
QVariant View::getColorIds() {
  BRIDGE_SLOT -> QVariant { return m_colorIds; };
}
bool View::getIsWatchOnlyAccount() {
  BRIDGE_SLOT -> bool { return m_isWatchOnlyAccount; };
}
bool View::getCanSend() {
  BRIDGE_SLOT -> bool { return m_canSend; };
}

QString View::getAddressQrCode() {
  BRIDGE_SLOT -> QString {
    if (m_mixedcaseAddress.isEmpty()) return QString();
    return QString::fromStdString(global::qrCodePngDataUrl(m_mixedcaseAddress.toStdString(), 2));
  };
}

}  // namespace wallet_overview
