// One keypair of the wallet as QML shows it: key UID, key, name, picture, kind
// (KeyPairType), derivation data, card flag, the operability of its accounts, the
// accounts themselves and the one account the interface observes. Every setter announces
// its value, also an unchanged one. Popups keep one item per purpose and show another
// keypair by copying it in with setItem.
#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

#include "modules/shared_models/key_pair_account_item.h"
#include "qml_bridge/bridge_object.h"

namespace shared_models {

class KeyPairAccountModel;

// Values of pairType.
enum KeyPairType : int { Unset = -1, Profile = 0, SeedImport = 1, PrivateKeyImport = 2, WatchOnly = 3 };

class KeyPairItem : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QString keyUid READ getKeyUid WRITE setKeyUid NOTIFY keyUidChanged FINAL)
  Q_PROPERTY(QString pubKey READ getPubKey WRITE setPubKey NOTIFY pubKeyChanged FINAL)
  Q_PROPERTY(bool locked READ getLocked WRITE setLocked NOTIFY lockedChanged FINAL)
  Q_PROPERTY(QString name READ getName WRITE setName NOTIFY nameChanged FINAL)
  Q_PROPERTY(QString image READ getImage WRITE setImage NOTIFY imageChanged FINAL)
  Q_PROPERTY(QString icon READ getIcon WRITE setIcon NOTIFY iconChanged FINAL)
  Q_PROPERTY(qlonglong pairType READ getPairType WRITE setPairType NOTIFY pairTypeChanged FINAL)
  Q_PROPERTY(QString derivedFrom READ getDerivedFrom WRITE setDerivedFrom NOTIFY derivedFromChanged FINAL)
  Q_PROPERTY(qlonglong lastUsedDerivationIndex READ getLastUsedDerivationIndex WRITE setLastUsedDerivationIndex
                 NOTIFY lastUsedDerivationIndexChanged FINAL)
  Q_PROPERTY(bool migratedToColdWallet READ getMigratedToColdWallet WRITE setMigratedToColdWallet
                 NOTIFY migratedToColdWalletChanged FINAL)
  Q_PROPERTY(bool derivesFromXpub READ getDerivesFromXpub WRITE setDerivesFromXpub NOTIFY derivesFromXpubChanged FINAL)
  Q_PROPERTY(QString operability READ getOperability NOTIFY operabilityChanged FINAL)
  Q_PROPERTY(QString syncedFrom READ getSyncedFrom WRITE setSyncedFrom NOTIFY syncedFromChanged FINAL)
  Q_PROPERTY(bool ownershipVerified READ getOwnershipVerified WRITE setOwnershipVerified
                 NOTIFY ownershipVerifiedChanged FINAL)
  Q_PROPERTY(QVariant observedAccount READ getObservedAccountAsVariant NOTIFY observedAccountChanged FINAL)
  // The model object never changes, only its rows.
  Q_PROPERTY(QVariant accounts READ getAccountsAsVariant CONSTANT FINAL)

 public:
  // The fields set without a signal; locked and ownershipVerified false, no accounts and
  // no observed account yet.
  KeyPairItem(QString keyUid, QString pubKey, QString name, QString image, QString icon, qlonglong pairType,
              QString derivedFrom, qlonglong lastUsedDerivationIndex, bool migratedToColdWallet,
              bool derivesFromXpub, QString syncedFrom);
  ~KeyPairItem() override;

  const std::shared_ptr<KeyPairAccountModel>& getAccountsModel() const { return m_accounts; }
  // None until an operation that observes an account has run.
  const KeyPairAccountItemPtr& observedAccount() const { return m_observedAccount; }

  void setLastAccountAsObservedAccount();
  // The accounts replaced, the last observed, then operabilityChanged.
  void setAccounts(const std::vector<KeyPairAccountItemPtr>& accounts);
  // Appended, observed, then operabilityChanged.
  void addAccount(KeyPairAccountItemPtr account);
  bool containsAccountAddress(const QString& address) const;
  bool containsAccountPath(const QString& path) const;
  // Copies the other keypair in, sharing its account objects; syncedFrom stays this item's.
  void setItem(const KeyPairItem& other);

 signals:
  void keyUidChanged();
  void pubKeyChanged();
  void lockedChanged();
  void nameChanged();
  void imageChanged();
  void iconChanged();
  void pairTypeChanged();
  void derivedFromChanged();
  void lastUsedDerivationIndexChanged();
  void migratedToColdWalletChanged();
  void derivesFromXpubChanged();
  void operabilityChanged();
  void syncedFromChanged();
  void ownershipVerifiedChanged();
  void observedAccountChanged();

 public slots:
  QString getKeyUid() const;
  void setKeyUid(const QString& value);
  QString getPubKey() const;
  void setPubKey(const QString& value);
  bool getLocked() const;
  void setLocked(bool value);
  QString getName() const;
  void setName(const QString& value);
  QString getImage() const;
  void setImage(const QString& value);
  QString getIcon() const;
  void setIcon(const QString& value);
  qlonglong getPairType() const;
  // Only -1 to 3 are kinds; another value is refused: not stored and not announced.
  void setPairType(qlonglong value);
  QString getDerivedFrom() const;
  void setDerivedFrom(const QString& value);
  qlonglong getLastUsedDerivationIndex() const;
  void setLastUsedDerivationIndex(qlonglong value);
  bool getMigratedToColdWallet() const;
  void setMigratedToColdWallet(bool value);
  bool getDerivesFromXpub() const;
  void setDerivesFromXpub(bool value);
  // "no" when an account is not operable, else "partially" when one is partly, else "fully".
  QString getOperability() const;
  QString getSyncedFrom() const;
  void setSyncedFrom(const QString& value);
  bool getOwnershipVerified() const;
  void setOwnershipVerified(bool value);
  // Invalid while no account has been observed yet.
  QVariant getObservedAccountAsVariant() const;
  // The account of that row, or a new empty account for an index outside the rows.
  void setAccountAtIndexAsObservedAccount(qlonglong index);
  QVariant getAccountsAsVariant() const;
  void removeAccountAtIndex(qlonglong index);
  // Removes the first account of that address (ASCII letters folded).
  void removeAccountByAddress(const QString& address);
  // Whether an account's path leaves m/44'/60'/0'/0/<index>.
  bool containsPathOutOfTheDefaultVeltrixDerivationTree() const;

 private:
  QString m_keyUid;
  QString m_pubKey;
  bool m_locked = false;
  QString m_name;
  QString m_image;
  QString m_icon;
  qlonglong m_pairType = Unset;
  QString m_derivedFrom;
  qlonglong m_lastUsedDerivationIndex = 0;
  bool m_migratedToColdWallet = false;
  bool m_derivesFromXpub = false;
  QString m_syncedFrom;
  std::shared_ptr<KeyPairAccountModel> m_accounts;
  KeyPairAccountItemPtr m_observedAccount;
  bool m_ownershipVerified = false;
};

using KeyPairItemPtr = std::shared_ptr<KeyPairItem>;

KeyPairItemPtr newKeyPairItem(const QString& keyUid, const QString& pubKey, const QString& name, const QString& image,
                              const QString& icon, qlonglong pairType, const QString& derivedFrom,
                              qlonglong lastUsedDerivationIndex, bool migratedToColdWallet, bool derivesFromXpub,
                              const QString& syncedFrom);
// Every text empty, pair type -1, index 0, both flags false: the empty item, or with a key
// UID (and a name and icon) a placeholder entry of a list.
KeyPairItemPtr newEmptyKeyPairItem(const QString& keyUid = {}, const QString& name = {}, const QString& icon = {});

}  // namespace shared_models
