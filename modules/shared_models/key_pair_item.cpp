/*
 * Holds the fields of one keypair, a model of its accounts and a pointer to the observed account.
 * The methods that change the accounts take the same path: change the model, observe the last row
 * again, then emit operabilityChanged, because operability is not stored but worked out from the
 * rows on each read. The observed account is a shared pointer of its own, so removing a row does
 * not clear it and it has to be chosen anew. setItem runs through the setters, so QML hears of the
 * copied fields.
 */
#include "modules/shared_models/key_pair_item.h"

#include "modules/shared_models/key_pair_account_model.h"
#include "modules/shared_models/qml_shared.h"
#include "qml_bridge/qml_types/pair_type_enum.h"

namespace shared_models {

// QML names these values (PairType.WatchOnly); both lists stay one.
static_assert(int(qml_types::PairTypes::Unset) == Unset && int(qml_types::PairTypes::Profile) == Profile &&
              int(qml_types::PairTypes::SeedImport) == SeedImport &&
              int(qml_types::PairTypes::PrivateKeyImport) == PrivateKeyImport &&
              int(qml_types::PairTypes::WatchOnly) == WatchOnly);

namespace {

// A path of the default tree: m/44'/60'/0'/0/<index>, nothing below it.
bool insideDefaultDerivationTree(const QString& path) {
  // The prefix brings three apostrophes and five slashes, so the counts rule out anything further.
  // m/44'/60'/0'/0/7 passes; m/44'/60'/0'/0/7/1 has six slashes and m/44'/60'/0'/0/7' four
  // apostrophes, so both fail.
  return path.startsWith(QStringLiteral("m/44'/60'/0'/0/")) && path.count(u'\'') == 3 && path.count(u'/') == 5;
}

}  // namespace

// The kind is stored as given; the range test is in setPairType. The account model is created here
// and its pointer is never replaced, which the CONSTANT accounts property relies on.
KeyPairItem::KeyPairItem(QString keyUid, QString pubKey, QString name, QString image, QString icon,
                         qlonglong pairType, QString derivedFrom, qlonglong lastUsedDerivationIndex,
                         bool migratedToColdWallet, bool derivesFromXpub, QString syncedFrom)
    : m_keyUid(std::move(keyUid)),
      m_pubKey(std::move(pubKey)),
      m_name(std::move(name)),
      m_image(std::move(image)),
      m_icon(std::move(icon)),
      m_pairType(pairType),
      m_derivedFrom(std::move(derivedFrom)),
      m_lastUsedDerivationIndex(lastUsedDerivationIndex),
      m_migratedToColdWallet(migratedToColdWallet),
      m_derivesFromXpub(derivesFromXpub),
      m_syncedFrom(std::move(syncedFrom)),
      m_accounts(makeQmlShared<KeyPairAccountModel>()) {}

KeyPairItem::~KeyPairItem() = default;

// With three accounts this observes row 2. With none the index is -1, which lies outside the rows
// and so gives a new empty account.
void KeyPairItem::setLastAccountAsObservedAccount() {
  setAccountAtIndexAsObservedAccount(qlonglong(m_accounts->items().size()) - 1);
}

// The rows must be in place first, as the next step picks the observed account from them.
void KeyPairItem::setAccounts(const std::vector<KeyPairAccountItemPtr>& accounts) {
  m_accounts->setItems(accounts);
  setLastAccountAsObservedAccount();
  emit operabilityChanged();
}

// The pointer is moved into the model and is empty afterwards, so the account to observe is read
// back from the last row.
void KeyPairItem::addAccount(KeyPairAccountItemPtr account) {
  m_accounts->addItem(std::move(account));
  setLastAccountAsObservedAccount();
  emit operabilityChanged();
}

bool KeyPairItem::containsAccountAddress(const QString& address) const {
  return m_accounts->findAccountByAddress(address) != nullptr;
}

// Paths are compared exactly, unlike addresses, which containsAccountAddress matches with letter
// case folded.
bool KeyPairItem::containsAccountPath(const QString& path) const {
  for (const auto& account : m_accounts->items())
    if (account->getPath() == path) return true;
  return false;
}

// The setters emit one after another, so a handler that runs in the middle sees some fields of the
// new keypair beside others of the old one.
void KeyPairItem::setItem(const KeyPairItem& other) {
  setKeyUid(other.m_keyUid);
  setPubKey(other.m_pubKey);
  setLocked(other.m_locked);
  setName(other.m_name);
  setImage(other.m_image);
  setIcon(other.m_icon);
  // Unset passes the range test of the setter, so copying an empty keypair also clears the kind.
  setPairType(other.m_pairType);
  setDerivedFrom(other.m_derivedFrom);
  setMigratedToColdWallet(other.m_migratedToColdWallet);
  setDerivesFromXpub(other.m_derivesFromXpub);
  setLastUsedDerivationIndex(other.m_lastUsedDerivationIndex);
  // Only the account objects are shared, not the model: a renamed account shows in both keypairs,
  // while a row added to one does not appear in the other.
  setAccounts(other.m_accounts->getItems());
  setOwnershipVerified(other.m_ownershipVerified);
  // Whichever account the other keypair observes is not carried over; this one ends on its last
  // row.
  setLastAccountAsObservedAccount();
}

QString KeyPairItem::getKeyUid() const {
  BRIDGE_SLOT { return m_keyUid; };
}
void KeyPairItem::setKeyUid(const QString& value) {
  BRIDGE_SLOT {
    m_keyUid = value;
    emit keyUidChanged();
  };
}
QString KeyPairItem::getPubKey() const {
  BRIDGE_SLOT { return m_pubKey; };
}
void KeyPairItem::setPubKey(const QString& value) {
  BRIDGE_SLOT {
    m_pubKey = value;
    emit pubKeyChanged();
  };
}
QString KeyPairItem::getName() const {
  BRIDGE_SLOT { return m_name; };
}
void KeyPairItem::setName(const QString& value) {
  BRIDGE_SLOT {
    m_name = value;
    emit nameChanged();
  };
}
QString KeyPairItem::getImage() const {
  BRIDGE_SLOT { return m_image; };
}
void KeyPairItem::setImage(const QString& value) {
  BRIDGE_SLOT {
    m_image = value;
    emit imageChanged();
  };
}
QString KeyPairItem::getIcon() const {
  BRIDGE_SLOT { return m_icon; };
}
void KeyPairItem::setIcon(const QString& value) {
  BRIDGE_SLOT {
    m_icon = value;
    emit iconChanged();
  };
}
QString KeyPairItem::getDerivedFrom() const {
  BRIDGE_SLOT { return m_derivedFrom; };
}
void KeyPairItem::setDerivedFrom(const QString& value) {
  BRIDGE_SLOT {
    m_derivedFrom = value;
    emit derivedFromChanged();
  };
}
QString KeyPairItem::getSyncedFrom() const {
  BRIDGE_SLOT { return m_syncedFrom; };
}
// setItem leaves this text alone, so a caller that wants the other keypair's value sets it
// separately.
void KeyPairItem::setSyncedFrom(const QString& value) {
  BRIDGE_SLOT {
    m_syncedFrom = value;
    emit syncedFromChanged();
  };
}
bool KeyPairItem::getLocked() const {
  BRIDGE_SLOT { return m_locked; };
}
void KeyPairItem::setLocked(bool value) {
  BRIDGE_SLOT {
    m_locked = value;
    emit lockedChanged();
  };
}
bool KeyPairItem::getMigratedToColdWallet() const {
  BRIDGE_SLOT { return m_migratedToColdWallet; };
}
void KeyPairItem::setMigratedToColdWallet(bool value) {
  BRIDGE_SLOT {
    m_migratedToColdWallet = value;
    emit migratedToColdWalletChanged();
  };
}
bool KeyPairItem::getDerivesFromXpub() const {
  BRIDGE_SLOT { return m_derivesFromXpub; };
}
void KeyPairItem::setDerivesFromXpub(bool value) {
  BRIDGE_SLOT {
    m_derivesFromXpub = value;
    emit derivesFromXpubChanged();
  };
}
bool KeyPairItem::getOwnershipVerified() const {
  BRIDGE_SLOT { return m_ownershipVerified; };
}
// Not a constructor argument: the flag starts false and changes only through this setter, which
// setItem uses too.
void KeyPairItem::setOwnershipVerified(bool value) {
  BRIDGE_SLOT {
    m_ownershipVerified = value;
    emit ownershipVerifiedChanged();
  };
}
qlonglong KeyPairItem::getLastUsedDerivationIndex() const {
  BRIDGE_SLOT { return m_lastUsedDerivationIndex; };
}
void KeyPairItem::setLastUsedDerivationIndex(qlonglong value) {
  BRIDGE_SLOT {
    m_lastUsedDerivationIndex = value;
    emit lastUsedDerivationIndexChanged();
  };
}
qlonglong KeyPairItem::getPairType() const {
  BRIDGE_SLOT { return m_pairType; };
}
// The static_assert above ties these limits to the values QML names. For 4 the old kind stays and
// the caller gets no sign of it.
void KeyPairItem::setPairType(qlonglong value) {
  BRIDGE_SLOT {
    if (value < Unset || value > WatchOnly) return;
    m_pairType = value;
    emit pairTypeChanged();
  };
}

// A "partially" is only noted, since a later row may still be "no", which decides at once.
// "fully", "partially", "fully" gives "partially"; a keypair without accounts gives "fully".
QString KeyPairItem::getOperability() const {
  BRIDGE_SLOT -> QString {
    bool partially = false;
    for (const auto& account : m_accounts->items()) {
      const QString operability = account->getOperability();
      if (operability == QLatin1String("no")) return QStringLiteral("no");
      partially = partially || operability == QLatin1String("partially");
    }
    return partially ? QStringLiteral("partially") : QStringLiteral("fully");
  };
}

// The variant does not own the account; m_observedAccount keeps it alive until another one is
// observed.
QVariant KeyPairItem::getObservedAccountAsVariant() const {
  BRIDGE_SLOT -> QVariant {
    return m_observedAccount ? QVariant::fromValue(static_cast<QObject*>(m_observedAccount.get())) : QVariant();
  };
}

// An account made for an index outside the rows is not added to the model, so edits to it never
// reach the account list.
void KeyPairItem::setAccountAtIndexAsObservedAccount(qlonglong index) {
  BRIDGE_SLOT {
    const auto& rows = m_accounts->items();
    m_observedAccount = index >= 0 && index < qlonglong(rows.size()) ? rows[std::size_t(index)]
                                                                      : newEmptyKeyPairAccountItem();
    emit observedAccountChanged();
  };
}

QVariant KeyPairItem::getAccountsAsVariant() const {
  BRIDGE_SLOT { return QVariant::fromValue(static_cast<QObject*>(m_accounts.get())); };
}

// An index outside the rows removes nothing, but the last account is still observed and both
// signals still go out. An observed account in another row is thereby replaced.
void KeyPairItem::removeAccountAtIndex(qlonglong index) {
  BRIDGE_SLOT {
    m_accounts->removeItemByIndex(index);
    setLastAccountAsObservedAccount();
    emit operabilityChanged();
  };
}

void KeyPairItem::removeAccountByAddress(const QString& address) {
  BRIDGE_SLOT {
    const auto& rows = m_accounts->items();
    for (std::size_t row = 0; row < rows.size(); ++row)
      if (sameAddress(rows[row]->getAddress(), address)) {
        m_accounts->removeItemByIndex(qlonglong(row));
        // The removal shifts the later rows down by one, so the loop must not go on with its old
        // row number.
        break;
      }
    setLastAccountAsObservedAccount();
    emit operabilityChanged();
  };
}

// An account with an empty path counts as outside the tree; a keypair without accounts gives
// false.
bool KeyPairItem::containsPathOutOfTheDefaultVeltrixDerivationTree() const {
  BRIDGE_SLOT -> bool {
    for (const auto& account : m_accounts->items())
      if (!insideDefaultDerivationTree(account->getPath())) return true;
    return false;
  };
}

KeyPairItemPtr newKeyPairItem(const QString& keyUid, const QString& pubKey, const QString& name, const QString& image,
                              const QString& icon, qlonglong pairType, const QString& derivedFrom,
                              qlonglong lastUsedDerivationIndex, bool migratedToColdWallet, bool derivesFromXpub,
                              const QString& syncedFrom) {
  return makeQmlShared<KeyPairItem>(keyUid, pubKey, name, image, icon, pairType, derivedFrom, lastUsedDerivationIndex,
                                    migratedToColdWallet, derivesFromXpub, syncedFrom);
}

// The result has no observed account, not even an empty one, until setAccounts, setItem or another
// observing method has run.
KeyPairItemPtr newEmptyKeyPairItem(const QString& keyUid, const QString& name, const QString& icon) {
  return newKeyPairItem(keyUid, {}, name, {}, icon, Unset, {}, 0, false, false, {});
}

}  // namespace shared_models
