/*
 * Connects QML to the wallet module. Calls from QML arrive in slots, which either forward to the
 * delegate or answer from values kept in the view; changes come back through setters that store a
 * value and then emit its notify signal. The store has to come first, because a bound property
 * calls the getter again during the emit. Some setters stay silent when the value is unchanged,
 * others announce every call. The currency, the RPC stats and the popup modules are not kept here,
 * so their slots ask the delegate each time.
 */
#include "modules/wallet_section/view.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "modules/wallet_section/io_interface.h"
#include "services/wallet_common/currency_amount.h"

namespace wallet_section {
namespace {
// Null needs its own branch: fromValue on a null QObject pointer would give a valid QVariant
// holding null, while the empty one reads as undefined in QML.
QVariant objectVariant(QObject* object) {
  return object ? QVariant::fromValue(object) : QVariant();
}
}  // namespace

// The balance starts as an empty amount, so the first read and the first comparison have an object
// to work with. Both QVariants are built from the parameter, not from m_controllers, and so do not
// depend on the order in which the members are declared.
View::View(AccessInterface& delegate, Controllers controllers, QObject* parent)
    : BridgeObject(parent),
      m_delegate(delegate),
      m_totalCurrencyBalance(wallet_common::newEmptyCurrencyAmount()),
      m_controllers(controllers),
      m_walletConnectController(objectVariant(controllers.walletConnect)),
      m_dappsConnectorController(objectVariant(controllers.dappsConnector)) {}

View::~View() = default;

void View::load() { m_delegate.viewDidLoad(); }

void View::setWalletReady() {
  // Nothing sets the flag back to false, so readiness is final for the life of the view.
  if (m_walletReady) return;
  m_walletReady = true;
  emit walletReadyChanged();
}

// Emits even when the text is the same, so bindings read it again after every call.
void View::setAddressFilters(const QString& addressFilters) {
  m_addressFilters = addressFilters;
  emit addressFiltersChanged();
}

void View::setKeypairOperabilityForObservedAccount(const QString& operability) {
  m_keypairOperabilityForObservedAccount = operability;
  emit keypairOperabilityForObservedAccountChanged();
}

void View::setTotalCurrencyBalance(std::shared_ptr<wallet_common::CurrencyAmount> amount) {
  // An equal amount in a new object is dropped and the old object stays, so the pointer QML
  // already holds remains the current one. The comparison must precede the move, which empties the
  // parameter.
  if (wallet_common::CurrencyAmount::equals(amount, m_totalCurrencyBalance)) return;
  m_totalCurrencyBalance = std::move(amount);
  emit totalCurrencyBalanceChanged();
}

void View::setIsNonArchivalNode() {
  m_isNonArchivalNode = true;
  emit isNonArchivalNodeChanged();
}

void View::setLastReloadTimestamp(std::int64_t timestamp) {
  // The stored value starts at 0: a first call with 0 is silent, a call with 1700 stores and
  // emits, and a second 1700 is silent again.
  if (timestamp == m_lastReloadTimestamp) return;
  m_lastReloadTimestamp = timestamp;
  emit lastReloadTimestampChanged();
}

void View::setIsAccountTokensReloading(bool reloading) {
  if (reloading == m_isAccountTokensReloading) return;
  m_isAccountTokensReloading = reloading;
  emit isAccountTokensReloadingChanged();
}

void View::updateCurrency(const QString& currency) {
  BRIDGE_SLOT { m_delegate.updateCurrency(currency); };
}

QString View::getCurrentCurrency() {
  BRIDGE_SLOT -> QString { return m_delegate.getCurrentCurrency(); };
}

// A null amount may have been stored by the setter. It is replaced in the member, not just in the
// answer, so repeated reads give the same object. The cast makes the QVariant hold a plain QObject
// pointer, which QML can use without knowing the derived type; it adds no reference to the
// shared_ptr.
QVariant View::getTotalCurrencyBalance() {
  BRIDGE_SLOT -> QVariant {
    if (!m_totalCurrencyBalance) m_totalCurrencyBalance = wallet_common::newEmptyCurrencyAmount();
    return QVariant::fromValue(static_cast<QObject*>(m_totalCurrencyBalance.get()));
  };
}

QString View::getAddressFilters() {
  BRIDGE_SLOT -> QString { return m_addressFilters; };
}

void View::setFilterAddress(const QString& address) {
  BRIDGE_SLOT { m_delegate.setFilterAddress(address); };
}

void View::setFilterAllAddresses() {
  BRIDGE_SLOT { m_delegate.setFilterAllAddresses(); };
}

// The amount leaves as JSON text, so QML has no object to keep alive. The delegate has to return a
// value for any key, since the result is dereferenced directly.
QString View::getCurrencyAmount(double amount, const QString& key) {
  BRIDGE_SLOT -> QString {
    const auto currencyAmount = m_delegate.getCurrencyAmount(amount, key);
    return QString::fromStdString(wallet_common::currencyAmountToJson(*currencyAmount).dump());
  };
}

void View::runAddAccountPopup(bool addingWatchOnlyAccount) {
  BRIDGE_SLOT { m_delegate.runAddAccountPopup(addingWatchOnlyAccount); };
}

void View::runEditAccountPopup(const QString& address) {
  BRIDGE_SLOT { m_delegate.runEditAccountPopup(address); };
}

QVariant View::getAddAccountModule() {
  BRIDGE_SLOT -> QVariant { return m_delegate.getAddAccountModule(); };
}

QVariant View::getActivityController() {
  BRIDGE_SLOT -> QVariant { return objectVariant(m_controllers.activity); };
}

QVariant View::getCollectibleDetailsController() {
  BRIDGE_SLOT -> QVariant { return objectVariant(m_controllers.collectibleDetails); };
}

QVariant View::getTmpActivityController0() {
  BRIDGE_SLOT -> QVariant { return objectVariant(m_controllers.tmpActivity0); };
}

QVariant View::getTmpActivityController1() {
  BRIDGE_SLOT -> QVariant { return objectVariant(m_controllers.tmpActivity1); };
}

void View::fetchDecodedTxData(const QString& txHash, const QString& data) {
  BRIDGE_SLOT { m_delegate.fetchDecodedTxData(txHash, data); };
}

bool View::getIsNonArchivalNode() {
  BRIDGE_SLOT -> bool { return m_isNonArchivalNode; };
}

bool View::getHasPairedDevices() {
  BRIDGE_SLOT -> bool { return m_delegate.hasPairedDevices(); };
}

QString View::getKeypairOperabilityForObservedAccount() {
  BRIDGE_SLOT -> QString { return m_keypairOperabilityForObservedAccount; };
}

void View::runKeypairImportPopup() {
  BRIDGE_SLOT { m_delegate.runKeypairImportPopup(); };
}

QVariant View::getKeypairImportModule() {
  BRIDGE_SLOT -> QVariant { return m_delegate.getKeypairImportModule(); };
}

QVariant View::getWalletConnectController() {
  BRIDGE_SLOT -> QVariant { return m_walletConnectController; };
}

QVariant View::getDappsConnectorController() {
  BRIDGE_SLOT -> QVariant { return m_dappsConnectorController; };
}

bool View::getWalletReady() {
  BRIDGE_SLOT -> bool { return m_walletReady; };
}

QString View::getRpcStats() {
  BRIDGE_SLOT -> QString { return m_delegate.getRpcStats(); };
}

void View::resetRpcStats() {
  BRIDGE_SLOT { m_delegate.resetRpcStats(); };
}

bool View::canProfileProveOwnershipOfProvidedAddresses(const QString& addresses) {
  BRIDGE_SLOT -> bool { return m_delegate.canProfileProveOwnershipOfProvidedAddresses(addresses); };
}

void View::reloadAccountTokens() {
  BRIDGE_SLOT { m_delegate.reloadAccountTokens(); };
}

// The cast gives the QVariant the same type on every platform, because int64_t is long on some of
// them and QVariant tells long from qlonglong.
QVariant View::getLastReloadTimestamp() {
  BRIDGE_SLOT -> QVariant { return QVariant::fromValue(static_cast<qlonglong>(m_lastReloadTimestamp)); };
}

bool View::getIsAccountTokensReloading() {
  BRIDGE_SLOT -> bool { return m_isAccountTokensReloading; };
}

bool View::isChecksumValidForAddress(const QString& address) {
  BRIDGE_SLOT -> bool { return m_delegate.isChecksumValidForAddress(address); };
}

}  // namespace wallet_section
