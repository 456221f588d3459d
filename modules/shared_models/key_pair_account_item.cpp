/*
 * Stores the values of one account and passes them to QML through getters and setters. A setter
 * stores first and emits afterwards, so a handler that reads the property back gets the new value.
 * C++ code creates the items through the two factory functions at the end, and delivers a balance
 * later with setBalance.
 */
#include "modules/shared_models/key_pair_account_item.h"

#include "modules/shared_models/qml_shared.h"
#include "services/wallet_common/currency_amount.h"

namespace shared_models {

// The members are initialised in the order the class declares them, which differs from the
// parameter order: mixedcaseAddress comes last here but is the fourth member. The first seven
// parameters are all QString, so two swapped arguments still compile.
KeyPairAccountItem::KeyPairAccountItem(QString name, QString path, QString address, QString pubKey, QString emoji,
                                       QString colorId, QString icon,
                                       std::shared_ptr<wallet_common::CurrencyAmount> balance, bool balanceFetched,
                                       QString operability, bool isDefaultAccount, bool hideFromTotalBalance,
                                       QString mixedcaseAddress)
    : m_name(std::move(name)),
      m_path(std::move(path)),
      m_address(std::move(address)),
      m_mixedcaseAddress(std::move(mixedcaseAddress)),
      m_pubKey(std::move(pubKey)),
      m_operability(std::move(operability)),
      m_emoji(std::move(emoji)),
      m_colorId(std::move(colorId)),
      m_icon(std::move(icon)),
      m_balance(std::move(balance)),
      m_balanceFetched(balanceFetched),
      m_isDefaultAccount(isDefaultAccount),
      m_hideFromTotalBalance(hideFromTotalBalance) {}

KeyPairAccountItem::~KeyPairAccountItem() = default;

// The balance and balanceFetched properties share the one signal, so both members must be set
// before it goes out. A null amount also counts as fetched, and getBalance then returns an invalid
// variant. No method sets the flag back to false.
void KeyPairAccountItem::setBalance(std::shared_ptr<wallet_common::CurrencyAmount> balance) {
  m_balance = std::move(balance);
  m_balanceFetched = true;
  emit balanceChanged();
}

// The property has no WRITE, so QML only reads this flag and C++ code changes it here.
void KeyPairAccountItem::setHideFromTotalBalance(bool value) {
  m_hideFromTotalBalance = value;
  emit hideFromTotalBalanceChanged();
}

QString KeyPairAccountItem::getName() const {
  BRIDGE_SLOT { return m_name; };
}
// As in the other setters there is no test for an equal value. A handler of nameChanged that calls
// setName directly would therefore trigger itself again without end.
void KeyPairAccountItem::setName(const QString& value) {
  BRIDGE_SLOT {
    m_name = value;
    emit nameChanged();
  };
}
QString KeyPairAccountItem::getPath() const {
  BRIDGE_SLOT { return m_path; };
}
void KeyPairAccountItem::setPath(const QString& value) {
  BRIDGE_SLOT {
    m_path = value;
    emit pathChanged();
  };
}
QString KeyPairAccountItem::getAddress() const {
  BRIDGE_SLOT { return m_address; };
}
// Leaves mixedcaseAddress as it was; a caller that changes the account's address has to set both
// texts.
void KeyPairAccountItem::setAddress(const QString& value) {
  BRIDGE_SLOT {
    m_address = value;
    emit addressChanged();
  };
}
QString KeyPairAccountItem::getMixedcaseAddress() const {
  BRIDGE_SLOT { return m_mixedcaseAddress; };
}
void KeyPairAccountItem::setMixedcaseAddress(const QString& value) {
  BRIDGE_SLOT {
    m_mixedcaseAddress = value;
    emit mixedcaseAddressChanged();
  };
}
QString KeyPairAccountItem::getPubKey() const {
  BRIDGE_SLOT { return m_pubKey; };
}
void KeyPairAccountItem::setPubKey(const QString& value) {
  BRIDGE_SLOT {
    m_pubKey = value;
    emit pubKeyChanged();
  };
}
QString KeyPairAccountItem::getOperability() const {
  BRIDGE_SLOT { return m_operability; };
}
// Any text is stored. KeyPairItem::getOperability compares it exactly with "no" and "partially",
// and a different text, the empty one included, counts there like "fully".
void KeyPairAccountItem::setOperability(const QString& value) {
  BRIDGE_SLOT {
    m_operability = value;
    emit operabilityChanged();
  };
}
QString KeyPairAccountItem::getEmoji() const {
  BRIDGE_SLOT { return m_emoji; };
}
void KeyPairAccountItem::setEmoji(const QString& value) {
  BRIDGE_SLOT {
    m_emoji = value;
    emit emojiChanged();
  };
}
QString KeyPairAccountItem::getColorId() const {
  BRIDGE_SLOT { return m_colorId; };
}
void KeyPairAccountItem::setColorId(const QString& value) {
  BRIDGE_SLOT {
    m_colorId = value;
    emit colorIdChanged();
  };
}
QString KeyPairAccountItem::getIcon() const {
  BRIDGE_SLOT { return m_icon; };
}
void KeyPairAccountItem::setIcon(const QString& value) {
  BRIDGE_SLOT {
    m_icon = value;
    emit iconChanged();
  };
}
// The variant carries a bare QObject pointer and does not keep the amount alive; m_balance does,
// until setBalance replaces it. The cast needs the full CurrencyAmount class, which the header
// only declares, hence the include above.
QVariant KeyPairAccountItem::getBalance() const {
  BRIDGE_SLOT -> QVariant {
    return m_balance ? QVariant::fromValue(static_cast<QObject*>(m_balance.get())) : QVariant();
  };
}
bool KeyPairAccountItem::getBalanceFetched() const {
  BRIDGE_SLOT { return m_balanceFetched; };
}
bool KeyPairAccountItem::getIsDefaultAccount() const {
  BRIDGE_SLOT { return m_isDefaultAccount; };
}
bool KeyPairAccountItem::hideFromTotalBalance() const {
  BRIDGE_SLOT { return m_hideFromTotalBalance; };
}

KeyPairAccountItemPtr newKeyPairAccountItem(const QString& name, const QString& path, const QString& address,
                                            const QString& pubKey, const QString& emoji, const QString& colorId,
                                            const QString& icon,
                                            std::shared_ptr<wallet_common::CurrencyAmount> balance,
                                            bool balanceFetched, const QString& operability,
                                            bool isDefaultAccount, bool hideFromTotalBalance,
                                            const QString& mixedcaseAddress) {
  return makeQmlShared<KeyPairAccountItem>(name, path, address, pubKey, emoji, colorId, icon, std::move(balance),
                                           balanceFetched, operability, isDefaultAccount, hideFromTotalBalance,
                                           mixedcaseAddress);
}

// KeyPairItem observes such an account when the asked index has no row. Each call makes a separate
// object, so a change to one empty account does not show in another.
KeyPairAccountItemPtr newEmptyKeyPairAccountItem() {
  return newKeyPairAccountItem({}, {}, {}, {}, {}, {}, {}, wallet_common::newEmptyCurrencyAmount(), true,
                               QStringLiteral("fully"), false, false, {});
}

}  // namespace shared_models
