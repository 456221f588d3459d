// What the main module, the section's view, its event handlers, its sub-modules and
// its popup modules ask of the wallet section module, in interface order. Every
// operation's base body raises ValueError "No implementation available" naming it;
// the wallet section module implements them all.
#pragma once

#include <QString>
#include <QVariant>

#include <memory>

namespace wallet_common {
class CurrencyAmount;
}

namespace wallet_section {

class AccessInterface {
 public:
  virtual ~AccessInterface() = default;

  // Lifecycle, called by the main module.
  virtual void destroy();                                                              // 1 delete
  virtual void load();                                                                 // 2
  virtual bool isLoaded() const;                                                       // 3

  // Filter, currency and total.
  virtual void setFilterAddress(const QString& address);                               // 4
  virtual void setFilterAllAddresses();                                                // 5
  virtual void updateCurrency(const QString& currency);                                // 6
  virtual QString getCurrentCurrency() const;                                          // 7
  virtual void setTotalCurrencyBalance();                                              // 8
  virtual std::shared_ptr<wallet_common::CurrencyAmount> getCurrencyAmount(double amount,
                                                                           const QString& tokenKey) const;  // 9

  // Did-load reports: the view's and each awaited sub-module's.
  virtual void viewDidLoad();                                                          // 10
  virtual void accountsModuleDidLoad();                                                // 11
  virtual void allTokensModuleDidLoad();                                               // 12
  virtual void allCollectiblesModuleDidLoad();                                         // 13
  virtual void assetsModuleDidLoad();                                                  // 14
  virtual void networksModuleDidLoad();                                                // 15
  virtual void savedAddressesModuleDidLoad();                                          // 16
  virtual void followingAddressesModuleDidLoad();                                      // 17
  virtual void buySellCryptoModuleDidLoad();                                           // 18
  virtual void sendModuleDidLoad();                                                    // 19 (both send modules)
  virtual void overviewModuleDidLoad();                                                // 20

  // Add-account popup.
  virtual void runAddAccountPopup(bool addingWatchOnlyAccount);                        // 21
  virtual void runEditAccountPopup(const QString& address);                            // 22
  virtual QVariant getAddAccountModule() const;                                        // 23
  virtual void onAddAccountModuleLoaded();                                             // 24
  virtual void destroyAddAccountPopup();                                               // 25

  virtual void fetchDecodedTxData(const QString& txHash, const QString& data);         // 26

  // Keypair import popup.
  virtual void runKeypairImportPopup();                                                // 27
  virtual QVariant getKeypairImportModule() const;                                     // 28
  virtual void onKeypairImportModuleLoaded();                                          // 29
  virtual void destroyKeypairImportPopup();                                            // 30

  virtual bool hasPairedDevices() const;                                               // 31
  virtual QString getRpcStats() const;                                                 // 32
  virtual void resetRpcStats();                                                        // 33
  // addressesJson: a JSON array of address texts.
  virtual bool canProfileProveOwnershipOfProvidedAddresses(const QString& addressesJson) const;  // 34
  virtual void reloadAccountTokens();                                                  // 35
  virtual bool isChecksumValidForAddress(const QString& address) const;                // 36
};

}  // namespace wallet_section
