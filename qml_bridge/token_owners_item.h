// One holder of a community token: contact details, wallet address and summed balance.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

#include "core/utils/uint256.h"

namespace collectibles {
struct CollectibleOwner;
}

namespace bridge {

struct TokenOwnersItem {
  QString contactId;
  QString name;
  QString imageSource;
  std::int64_t numberOfMessages = 0;
  std::shared_ptr<collectibles::CollectibleOwner> ownerDetails;
  UInt256 amount;  // sum of every balance of ownerDetails
  std::uint8_t remotelyDestructState = 2;

  // The owner address of ownerDetails ("" without details).
  QString walletAddress() const;
};

// 1 when `addresses` holds the owner address byte for byte, else 2 (also for no addresses).
std::uint8_t remotelyDestructStateOf(const QStringList& addresses, const QString& ownerAddress);

// A holder with no messages counted, the balances of `owner` summed and the remote-destruct
// state taken against `addresses`.
TokenOwnersItem initTokenOwnersItem(const QString& contactId, const QString& name, const QString& imageSource,
                                    std::shared_ptr<collectibles::CollectibleOwner> owner,
                                    const QStringList& addresses);

}  // namespace bridge
