/*
 * Builds one holder row of a community token by summing the wallet's balances and matching its
 * address against the remote-destruct list.
 */
#include "qml_bridge/token_owners_item.h"

#include "records/collectibles/collectible_owner.h"

namespace bridge {

QString TokenOwnersItem::walletAddress() const {
  return ownerDetails ? QString::fromStdString(ownerDetails->ownerAddress) : QString();
}

std::uint8_t remotelyDestructStateOf(const QStringList& addresses, const QString& ownerAddress) {
  return addresses.contains(ownerAddress, Qt::CaseSensitive) ? 1 : 2;
}

TokenOwnersItem initTokenOwnersItem(const QString& contactId, const QString& name, const QString& imageSource,
                                    std::shared_ptr<collectibles::CollectibleOwner> owner,
                                    const QStringList& addresses) {
  TokenOwnersItem item;
  item.contactId = contactId;
  item.name = name;
  item.imageSource = imageSource;
  item.ownerDetails = std::move(owner);
  if (item.ownerDetails) {
    // Null balance entries are skipped; without details or balances the amount keeps its default.
    for (const auto& balance : item.ownerDetails->tokenBalances)
      if (balance) item.amount = saturatingAdd(item.amount, balance->balance);
  }
  // Must come after ownerDetails is set, because walletAddress() reads it; `owner` itself has been
  // moved from by now.
  item.remotelyDestructState = remotelyDestructStateOf(addresses, item.walletAddress());
  return item;
}

}  // namespace bridge
