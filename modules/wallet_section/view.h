// The wallet section's view (QML: walletSection): the display currency, the total
// balance, the address filter text, readiness and the reload state of the balances,
// the section's controllers for QML, and the slots QML calls, most of which the
// module answers. The module changes the values through the setters below.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>

#include "qml_bridge/bridge_object.h"

namespace wallet_common { class CurrencyAmount; }

namespace wallet_section {

class AccessInterface;

// QML takes a CONSTANT property as never changing and does not read it again in a binding, which
// is why the controllers are fixed at construction. The other properties name a notify signal, and
// a change that is not followed by that signal stays invisible to bindings. FINAL stops a derived
// type from overriding the property.
class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QString currentCurrency READ getCurrentCurrency NOTIFY currentCurrencyChanged FINAL)
  Q_PROPERTY(QVariant totalCurrencyBalance READ getTotalCurrencyBalance NOTIFY totalCurrencyBalanceChanged FINAL)
  Q_PROPERTY(QString addressFilters READ getAddressFilters NOTIFY addressFiltersChanged FINAL)
  Q_PROPERTY(QVariant addAccountModule READ getAddAccountModule CONSTANT FINAL)
  Q_PROPERTY(QVariant activityController READ getActivityController CONSTANT FINAL)
  Q_PROPERTY(QVariant collectibleDetailsController READ getCollectibleDetailsController CONSTANT FINAL)
  Q_PROPERTY(QVariant tmpActivityController0 READ getTmpActivityController0 CONSTANT FINAL)
  Q_PROPERTY(QVariant tmpActivityController1 READ getTmpActivityController1 CONSTANT FINAL)
  Q_PROPERTY(bool isNonArchivalNode READ getIsNonArchivalNode NOTIFY isNonArchivalNodeChanged FINAL)
  Q_PROPERTY(bool hasPairedDevices READ getHasPairedDevices NOTIFY hasPairedDevicesChanged FINAL)
  Q_PROPERTY(QString keypairOperabilityForObservedAccount READ getKeypairOperabilityForObservedAccount NOTIFY
                 keypairOperabilityForObservedAccountChanged FINAL)
  Q_PROPERTY(QVariant keypairImportModule READ getKeypairImportModule NOTIFY keypairImportModuleChanged FINAL)
  Q_PROPERTY(QVariant walletConnectController READ getWalletConnectController CONSTANT FINAL)
  Q_PROPERTY(QVariant dappsConnectorController READ getDappsConnectorController CONSTANT FINAL)
  Q_PROPERTY(bool walletReady READ getWalletReady NOTIFY walletReadyChanged FINAL)
  Q_PROPERTY(QVariant lastReloadTimestamp READ getLastReloadTimestamp NOTIFY lastReloadTimestampChanged FINAL)
  Q_PROPERTY(bool isAccountTokensReloading READ getIsAccountTokensReloading NOTIFY isAccountTokensReloadingChanged
                 FINAL)

 public:
  // The controllers are the module's; none given gives an empty QVariant.
  struct Controllers {
    // The struct is copied into the view with its bare pointers. The view neither deletes nor
    // reparents these objects, so they must live for as long as QML can read them.
    QObject* activity = nullptr;
    QObject* tmpActivity0 = nullptr;
    QObject* tmpActivity1 = nullptr;
    QObject* collectibleDetails = nullptr;
    // This one and dappsConnector are turned into QVariants in the constructor, so changing the
    // stored struct later would not reach their getters. The other four are wrapped at each read.
    QObject* walletConnect = nullptr;
    QObject* dappsConnector = nullptr;
  };

  // The view's own initialisers store the delegate without calling it, so a module can pass itself
  // while it is still being constructed.
  View(AccessInterface& delegate, Controllers controllers, QObject* parent = nullptr);
  ~View() override;

  // Tells the module that the view has loaded.
  void load();
  // The first call sets walletReady and announces it; later calls do nothing.
  void setWalletReady();
  // Changes only the text that QML reads. It does not emit filterChanged, which is a separate
  // signal.
  void setAddressFilters(const QString& addressFilters);
  void setKeypairOperabilityForObservedAccount(const QString& operability);
  // Replaced and announced only when the amount differs in any field.
  void setTotalCurrencyBalance(std::shared_ptr<wallet_common::CurrencyAmount> amount);
  void setIsNonArchivalNode();
  // Stored without any conversion of unit; the property reads 0 until the first call.
  void setLastReloadTimestamp(std::int64_t timestamp);
  void setIsAccountTokensReloading(bool reloading);
  // Unlike getTotalCurrencyBalance, this does not replace a null amount. The reference follows the
  // member, so copy the shared_ptr to keep an amount beyond the next setTotalCurrencyBalance.
  const std::shared_ptr<wallet_common::CurrencyAmount>& totalCurrencyBalance() const { return m_totalCurrencyBalance; }

 signals:
  // The view has no currency member and none of its methods emits this, so whoever changes the
  // currency must emit it on the view, or QML keeps showing the old one.
  void currentCurrencyChanged();
  // Not the notify signal of a property: the addresses travel in the argument and the listener
  // reads nothing back.
  void filterChanged(const QString& addresses);
  void totalCurrencyBalanceChanged();
  void addressFiltersChanged();
  // The run...Popup slots do not emit the display signals themselves; they only call the delegate.
  void displayAddAccountPopup();
  void destroyAddAccountPopup();
  void walletAccountRemoved(const QString& address);
  void isNonArchivalNodeChanged();
  // Carries the hash beside the decoded text, so a listener can tell the answers of several
  // transactions apart.
  void txDecoded(const QString& txHash, const QString& dataDecoded);
  void hasPairedDevicesChanged();
  void keypairOperabilityForObservedAccountChanged();
  void keypairImportModuleChanged();
  void displayKeypairImportPopup();
  void destroyKeypairImportPopup();
  void walletReadyChanged();
  void lastReloadTimestampChanged();
  void isAccountTokensReloadingChanged();

 public slots:
  // The property getters are slots too, so QML can read each property by name or by calling its
  // getter.
  void updateCurrency(const QString& currency);
  QString getCurrentCurrency();
  QVariant getTotalCurrencyBalance();
  QString getAddressFilters();
  void setFilterAddress(const QString& address);
  void setFilterAllAddresses();
  QString getCurrencyAmount(double amount, const QString& key);
  void runAddAccountPopup(bool addingWatchOnlyAccount);
  void runEditAccountPopup(const QString& address);
  QVariant getAddAccountModule();
  QVariant getActivityController();
  QVariant getCollectibleDetailsController();
  QVariant getTmpActivityController0();
  QVariant getTmpActivityController1();
  void fetchDecodedTxData(const QString& txHash, const QString& data);
  bool getIsNonArchivalNode();
  bool getHasPairedDevices();
  QString getKeypairOperabilityForObservedAccount();
  void runKeypairImportPopup();
  QVariant getKeypairImportModule();
  QVariant getWalletConnectController();
  QVariant getDappsConnectorController();
  bool getWalletReady();
  QString getRpcStats();
  void resetRpcStats();
  bool canProfileProveOwnershipOfProvidedAddresses(const QString& addresses);
  void reloadAccountTokens();
  QVariant getLastReloadTimestamp();
  bool getIsAccountTokensReloading();
  bool isChecksumValidForAddress(const QString& address);

 private:
  // Not owned and not checked before use: the module has to outlive the view.
  AccessInterface& m_delegate;
  // Shared with whoever passed it in. Changing that object in place is not noticed here and emits
  // nothing; only a call of the setter does.
  std::shared_ptr<wallet_common::CurrencyAmount> m_totalCurrencyBalance;
  Controllers m_controllers;
  bool m_isNonArchivalNode = false;
  QString m_keypairOperabilityForObservedAccount;
  QVariant m_walletConnectController;
  QVariant m_dappsConnectorController;
  bool m_walletReady = false;
  QString m_addressFilters;
  bool m_isAccountTokensReloading = false;
  std::int64_t m_lastReloadTimestamp = 0;
};

}  // namespace wallet_section
