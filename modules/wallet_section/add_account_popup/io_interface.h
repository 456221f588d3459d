// What the wallet section asks of the add-account popup's module, in interface order.
// Every operation's base body raises ValueError "No implementation available" naming it.
#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>

namespace add_account {

class AccessInterface {
 public:
  virtual ~AccessInterface() = default;

  virtual void destroy();  // delete
  virtual QVariant getModuleAsVariant() const;
  virtual void loadForAddingAccount(bool addingWatchOnlyAccount);
  virtual void loadForEditingAccount(const QString& address);
  virtual void changeSelectedOrigin(const QString& keyUid);
  // The popup's own actions, reached from its view's slots.
  virtual void changeDerivationPath(const QString& path);
  virtual void resetDerivationPath();
  virtual void changeWatchOnlyAccountAddress(const QString& address);
  // Confirms the popup: authentication first where a key is needed, then the store.
  virtual void finalizeAction();
  // The password the user typed for the selected origin's keys.
  virtual void onUserAuthenticated(const QString& password, const QString& pin, const QString& keyUid);
  virtual void closeAddAccountPopup();
  // The popup's step buttons, each run on the state current when it arrives.
  virtual void onBackActionClicked();
  virtual void onPrimaryActionClicked();
  virtual void onSecondaryActionClicked();
  virtual void onTertiaryActionClicked();
  virtual void onQuaternaryActionClicked();
  virtual void onCancelActionClicked();
  // The key material of a new keypair and the address list of a path ending in "/".
  virtual QString getSeedPhrase() const;
  virtual bool validSeedPhrase(const QString& seedPhrase);
  virtual void changeSeedPhrase(const QString& seedPhrase);
  virtual void changePrivateKey(const QString& privateKey);
  virtual void changeSelectedDerivedAddress(const QString& address);
  virtual void authenticateForEditingDerivationPath();
  // Asks for the activity and the accounts of every listed address; each answer
  // updates its row.
  virtual void startScanningForActivity();
  // The wallet's answer whether the address's letter case is its checksum; false when
  // the call fails.
  virtual bool isChecksumValidForAddress(const QString& address);
  // How many more accounts, keypairs and watch-only addresses the wallet takes; 0 when
  // the call fails.
  virtual std::int64_t remainingAccountCapacity();
  virtual std::int64_t remainingKeypairCapacity();
  virtual std::int64_t remainingWatchOnlyAccountCapacity();
  // The commands of the popup's steps: the entered phrase's or key's keypair becomes
  // the selected origin; a new phrase is made for the user to write down (false when
  // none could be made: the popup has closed).
  virtual void buildNewSeedPhraseKeypairAndAddItToOrigin();
  virtual void buildNewPrivateKeyKeypairAndAddItToOrigin();
  virtual bool createNewMasterKey();
};

}  // namespace add_account
