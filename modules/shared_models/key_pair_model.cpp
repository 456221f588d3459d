#include "modules/shared_models/key_pair_model.h"

#include "modules/shared_models/key_pair_account_model.h"
#include "modules/shared_models/qml_shared.h"

namespace shared_models {

KeyPairModel::KeyPairModel(QObject* parent) : ObjectRowsModel("keyPair", parent) {}
KeyPairModel::~KeyPairModel() = default;

void KeyPairModel::setItems(const std::vector<KeyPairItemPtr>& items) {
  resetRows(items);
  emit countChanged();
}

KeyPairItemPtr KeyPairModel::findItemByKeyUid(const QString& keyUid) const {
  for (const auto& item : m_items)
    if (item->getKeyUid() == keyUid) return item;
  return nullptr;
}

bool KeyPairModel::keypairNameExists(const QString& name) const {
  for (const auto& item : m_items)
    if (item->getName() == name) return true;
  return false;
}

void KeyPairModel::updateKeypairName(const QString& keyUid, const QString& name) {
  if (const auto item = findItemByKeyUid(keyUid)) item->setName(name);
}

void KeyPairModel::setOwnershipVerifiedForKeypair(const QString& keyUid) {
  if (const auto item = findItemByKeyUid(keyUid)) item->setOwnershipVerified(true);
}

void KeyPairModel::updateAccountDetails(const QString& keyUid, const QString& address, const QString& name,
                                        const QString& colorId, const QString& emoji) {
  const auto item = findItemByKeyUid(keyUid);
  if (!item) return;
  const auto account = item->getAccountsModel()->findAccountByAddress(address);
  if (!account) return;
  if (!name.isEmpty()) account->setName(name);
  if (!colorId.isEmpty()) account->setColorId(colorId);
  if (!emoji.isEmpty()) account->setEmoji(emoji);
}

void KeyPairModel::setBalanceForAddress(const QString& address,
                                        const std::shared_ptr<wallet_common::CurrencyAmount>& balance) {
  for (const auto& item : m_items)
    for (const auto& account : item->getAccountsModel()->items())
      if (sameAddress(account->getAddress(), address)) account->setBalance(balance);
}

void KeyPairModel::setOperabilityForKeypair(const QString& keyUid, const QString& operability) {
  const auto item = findItemByKeyUid(keyUid);
  if (!item) return;
  for (const auto& account : item->getAccountsModel()->items()) account->setOperability(operability);
  emit item->operabilityChanged();
}

void KeyPairModel::setHideFromTotalBalanceForAccount(const QString& keyUid, const QString& address, bool hide) {
  for (const auto& item : m_items) {
    if (item->getKeyUid() != keyUid) continue;
    for (const auto& account : item->getAccountsModel()->items())
      if (sameAddress(account->getAddress(), address)) account->setHideFromTotalBalance(hide);
  }
}

qlonglong KeyPairModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

}  // namespace shared_models
