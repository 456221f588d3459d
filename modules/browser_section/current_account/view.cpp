/*
 * Holds copies of the shown account's texts and a shared balance amount, which QML reads through
 * the getters. After construction setData is the one place that changes them, and it announces
 * each field. A switch asked for by QML goes the other way, to the module, which answers by
 * calling setData.
 */
#include "modules/browser_section/current_account/view.h"

#include <QQmlEngine>

#include <utility>

#include "modules/browser_section/current_account/module.h"
#include "records/accounts/wallet_account_dto.h"
#include "services/wallet_common/currency_amount.h"

namespace browser_section::current_account {

namespace {
QString qs(const std::string& text) { return QString::fromStdString(text); }

// The QML engine may take ownership of a parentless QObject that a method returns to it and delete
// it at garbage collection. The shared pointer would then delete it a second time, so every amount
// passes through here before the view keeps it. A null amount is returned as it is.
View::CurrencyAmountRef keptByUs(View::CurrencyAmountRef amount) {
  if (amount) QQmlEngine::setObjectOwnership(amount.get(), QQmlEngine::CppOwnership);
  return amount;
}
}  // namespace

// Starting with an empty amount gives QML an object to read before any account is shown.
View::View(Module& delegate, QObject* parent)
    : BridgeObject(parent), m_delegate(delegate), m_currencyBalance(keptByUs(wallet_common::newEmptyCurrencyAmount())) {}

View::~View() = default;

void View::load() { m_delegate.viewDidLoad(); }

// Each signal fires right after its own field is set. A handler of nameChanged that reads the
// address therefore still gets the previous account's; emojiChanged comes last, when all fields
// are new.
void View::setData(const records::accounts::WalletAccountDto& account, CurrencyAmountRef balance) {
  m_name = qs(account.name);
  emit nameChanged();
  m_address = qs(account.address);
  emit addressChanged();
  m_path = qs(account.path);
  emit pathChanged();
  m_colorId = qs(account.colorId);
  emit colorIdChanged();
  m_walletType = qs(account.walletType);
  emit walletTypeChanged();
  // A null balance leaves the previous amount in place. Otherwise the view lets go of the old
  // amount here, so the signal has to follow for bindings to move to the new one.
  if (balance) m_currencyBalance = keptByUs(std::move(balance));
  emit currencyBalanceChanged();
  m_emoji = qs(account.emoji);
  emit emojiChanged();
}

QVariant View::getName() const {
  BRIDGE_SLOT { return QVariant(m_name); };
}
QVariant View::getAddress() const {
  BRIDGE_SLOT { return QVariant(m_address); };
}
QVariant View::getPath() const {
  BRIDGE_SLOT { return QVariant(m_path); };
}
QVariant View::getColorId() const {
  BRIDGE_SLOT { return QVariant(m_colorId); };
}
QVariant View::getWalletType() const {
  BRIDGE_SLOT { return QVariant(m_walletType); };
}
QVariant View::getCurrencyBalance() const {
  // The variant carries a bare pointer and does not keep the amount alive; m_currencyBalance does.
  BRIDGE_SLOT { return QVariant::fromValue(static_cast<QObject*>(m_currencyBalance.get())); };
}
QVariant View::getEmoji() const {
  BRIDGE_SLOT { return QVariant(m_emoji); };
}

void View::switchAccountByAddress(const QString& address) {
  BRIDGE_SLOT { m_delegate.switchAccountByAddress(address.toStdString()); };
}

}  // namespace browser_section::current_account
