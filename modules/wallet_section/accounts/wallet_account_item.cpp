/*
 * Stores the fields of one account and signals each change to whoever is bound to it. The setters
 * write first and emit afterwards, without comparing old and new, so avoiding needless signals is
 * up to the caller. Two factory functions build items: one from separate values, the other from an
 * account record, with fixed defaults when there is no record.
 */
#include "modules/wallet_section/accounts/wallet_account_item.h"

#include <utility>

namespace wallet_section::accounts {

// Takes the fields whole and emits nothing, as no listener can be connected yet.
WalletAccountItem::WalletAccountItem(Fields fields, QObject* parent)
    : BridgeObject(parent), m_fields(std::move(fields)) {}
WalletAccountItem::~WalletAccountItem() = default;

// The value is stored before the signal, so a handler that reads name() gets the new one. An equal
// value emits too; Model::update compares before it calls this and the other setters.
void WalletAccountItem::setName(const QString& value) {
  m_fields.name = value;
  emit nameChanged();
}
// Model finds its rows by this field. Its update() is called on a row matched without regard to
// ASCII case, so there a new address differs from the old in letter case at most.
void WalletAccountItem::setAddress(const QString& value) {
  m_fields.address = value;
  emit addressChanged();
}
void WalletAccountItem::setMixedcaseAddress(const QString& value) {
  m_fields.mixedcaseAddress = value;
  emit mixedcaseAddressChanged();
}
void WalletAccountItem::setPath(const QString& value) {
  m_fields.path = value;
  emit pathChanged();
}
void WalletAccountItem::setColorId(const QString& value) {
  m_fields.colorId = value;
  emit colorIdChanged();
}
void WalletAccountItem::setWalletType(const QString& value) {
  m_fields.walletType = value;
  emit walletTypeChanged();
}
void WalletAccountItem::setEmoji(const QString& value) {
  m_fields.emoji = value;
  emit emojiChanged();
}
void WalletAccountItem::setKeyUid(const QString& value) {
  m_fields.keyUid = value;
  emit keyUidChanged();
}
void WalletAccountItem::setMigratedToColdWallet(bool value) {
  m_fields.migratedToColdWallet = value;
  emit migratedToColdWalletChanged();
}
// Model::setHideFromTotalBalance returns early on an equal flag, so from there this signal means a
// real change.
void WalletAccountItem::setHideFromTotalBalance(bool value) {
  m_fields.hideFromTotalBalance = value;
  emit hideFromTotalBalanceChanged();
}

QString WalletAccountItem::name() const {
  BRIDGE_SLOT { return m_fields.name; };
}
QString WalletAccountItem::address() const {
  BRIDGE_SLOT { return m_fields.address; };
}
QString WalletAccountItem::mixedcaseAddress() const {
  BRIDGE_SLOT { return m_fields.mixedcaseAddress; };
}
QString WalletAccountItem::colorId() const {
  BRIDGE_SLOT { return m_fields.colorId; };
}
QString WalletAccountItem::emoji() const {
  BRIDGE_SLOT { return m_fields.emoji; };
}
QString WalletAccountItem::walletType() const {
  BRIDGE_SLOT { return m_fields.walletType; };
}
QString WalletAccountItem::path() const {
  BRIDGE_SLOT { return m_fields.path; };
}
QString WalletAccountItem::keyUid() const {
  BRIDGE_SLOT { return m_fields.keyUid; };
}
bool WalletAccountItem::migratedToColdWallet() const {
  BRIDGE_SLOT { return m_fields.migratedToColdWallet; };
}
qlonglong WalletAccountItem::position() const {
  BRIDGE_SLOT { return m_fields.position; };
}
// Reads the same field as position(), so the two cannot disagree.
qlonglong WalletAccountItem::getPosition() const {
  BRIDGE_SLOT { return m_fields.position; };
}
// Updates the item alone. Model::setPosition is the way in for a row, since it also tells the
// list's views about the changed role.
void WalletAccountItem::setPosition(qlonglong value) {
  BRIDGE_SLOT {
    m_fields.position = value;
    emit positionChanged();
  };
}
QString WalletAccountItem::getOperability() const {
  BRIDGE_SLOT { return m_fields.operability; };
}
// Model has no role for this field, so a change is seen through the item's own signal and not
// through the list.
void WalletAccountItem::setOperability(const QString& value) {
  BRIDGE_SLOT {
    m_fields.operability = value;
    emit operabilityChanged();
  };
}
bool WalletAccountItem::hideFromTotalBalance() const {
  BRIDGE_SLOT { return m_fields.hideFromTotalBalance; };
}

// Seven neighbouring parameters are strings, so two swapped arguments still compile; keep calls in
// the order name, address, colorId, emoji, walletType, path, keyUid. There is no parameter for
// mixedcaseAddress, which keeps its default until setMixedcaseAddress is called.
std::shared_ptr<WalletAccountItem> newWalletAccountItem(const QString& name, const QString& address,
                                                        const QString& colorId, const QString& emoji,
                                                        const QString& walletType, const QString& path,
                                                        const QString& keyUid, bool migratedToColdWallet,
                                                        qlonglong position, const QString& operability,
                                                        bool areTestNetworksEnabled, bool hideFromTotalBalance) {
  WalletAccountItem::Fields fields;
  fields.name = name;
  fields.address = address;
  fields.colorId = colorId;
  fields.emoji = emoji;
  fields.walletType = walletType;
  fields.path = path;
  fields.keyUid = keyUid;
  fields.migratedToColdWallet = migratedToColdWallet;
  fields.position = position;
  fields.operability = operability;
  fields.areTestNetworksEnabled = areTestNetworksEnabled;
  fields.hideFromTotalBalance = hideFromTotalBalance;
  return std::make_shared<WalletAccountItem>(std::move(fields));
}

// The two flags come from the caller because they are not read from the record; the remaining
// values are copied out of it, so the item does not depend on the record afterwards.
std::shared_ptr<WalletAccountItem> walletAccountToItem(const records::accounts::WalletAccountDto* account,
                                                       bool migratedToColdWallet, bool areTestNetworksEnabled) {
  // Without an account all texts but operability are empty, the position is 0 and operability is
  // "fully". The caller's two flags are ignored in favour of false, and the item is marked as
  // hidden from the total balance.
  if (!account)
    return newWalletAccountItem({}, {}, {}, {}, {}, {}, {}, false, 0, QStringLiteral("fully"), false, true);
  // The record's strings are decoded as UTF-8, which keeps emoji and accented names whole.
  const auto text = [](const std::string& value) { return QString::fromStdString(value); };
  return newWalletAccountItem(text(account->name), text(account->address), text(account->colorId),
                              text(account->emoji), text(account->walletType), text(account->path),
                              text(account->keyUid), migratedToColdWallet, account->position,
                              text(account->operable), areTestNetworksEnabled, account->hideFromTotalBalance);
}

}  // namespace wallet_section::accounts
