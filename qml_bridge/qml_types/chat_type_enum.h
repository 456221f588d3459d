// The kinds of chat as QML names them (import Veltrix.Chat, then ChatType.PrivateGroupChat),
// with the values of records::messages::ChatType that the chat rows and the active item
// carry.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "records/messages/chat_dto.h"

namespace qml_types {

namespace ChatTypes {
Q_NAMESPACE
QML_NAMED_ELEMENT(ChatType)

enum Value {
  Unknown = int(records::messages::ChatType::Unknown),
  OneToOne = int(records::messages::ChatType::OneToOne),
  PrivateGroupChat = int(records::messages::ChatType::PrivateGroupChat),
  CommunityChat = int(records::messages::ChatType::CommunityChat),
};
Q_ENUM_NS(Value)

}  // namespace ChatTypes

}  // namespace qml_types
