// The kinds of token as QML names them (import Veltrix.Chat, then TokenType.ERC721), with
// the values of records::wallet::TokenType that a permission's criteria carry.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "records/wallet/token_type.h"

namespace qml_types {

namespace TokenTypes {
Q_NAMESPACE
QML_NAMED_ELEMENT(TokenType)

enum Value {
  Native = int(records::wallet::TokenType::Native),
  ERC20 = int(records::wallet::TokenType::ERC20),
  ERC721 = int(records::wallet::TokenType::ERC721),
  ERC1155 = int(records::wallet::TokenType::ERC1155),
  Unknown = int(records::wallet::TokenType::Unknown),
  ENS = int(records::wallet::TokenType::ENS),
};
Q_ENUM_NS(Value)

}  // namespace TokenTypes

}  // namespace qml_types
