// The kinds of a send as QML names them (import Veltrix.Chat, then
// SendType.CommunityBurn), with the values of records::wallet::SendType that the
// transaction toasts carry.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "records/wallet/transaction_event_args.h"

namespace qml_types {

namespace SendTypes {
// Gives the namespace its own meta-object, which Q_ENUM_NS below needs to publish the enum to QML.
Q_NAMESPACE
QML_NAMED_ELEMENT(SendType)

enum Value {
  // Each value is cast from the records enumerator of the same name, so a renumbering there
  // carries over at the next build and a removed name stops the build. An enumerator added there
  // does not appear here by itself; it needs its own line.
  Transfer = int(records::wallet::SendType::Transfer),
  ENSRegister = int(records::wallet::SendType::ENSRegister),
  ENSRelease = int(records::wallet::SendType::ENSRelease),
  ENSSetPubKey = int(records::wallet::SendType::ENSSetPubKey),
  StickersBuy = int(records::wallet::SendType::StickersBuy),
  Bridge = int(records::wallet::SendType::Bridge),
  ERC721Transfer = int(records::wallet::SendType::ERC721Transfer),
  ERC1155Transfer = int(records::wallet::SendType::ERC1155Transfer),
  Swap = int(records::wallet::SendType::Swap),
  CommunityBurn = int(records::wallet::SendType::CommunityBurn),
  CommunityDeployAssets = int(records::wallet::SendType::CommunityDeployAssets),
  CommunityDeployCollectibles = int(records::wallet::SendType::CommunityDeployCollectibles),
  CommunityDeployOwnerToken = int(records::wallet::SendType::CommunityDeployOwnerToken),
  CommunityMintTokens = int(records::wallet::SendType::CommunityMintTokens),
  CommunityRemoteBurn = int(records::wallet::SendType::CommunityRemoteBurn),
  CommunitySetSignerPubKey = int(records::wallet::SendType::CommunitySetSignerPubKey),
  Approve = int(records::wallet::SendType::Approve),
};
// Has to follow the enum's definition and stay in the namespace that holds Q_NAMESPACE.
Q_ENUM_NS(Value)

}  // namespace SendTypes

}  // namespace qml_types
