// Where the user's own request to join a community stands, as QML names it (import
// Veltrix.Chat, then RequestToJoinState.Pending), with the values of
// records::communities::RequestToJoinState that a community section's view carries (the
// module, above this folder, checks that they agree: chat_section/view.cpp).
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace qml_types {

namespace RequestToJoinStates {
Q_NAMESPACE
QML_NAMED_ELEMENT(RequestToJoinState)

enum Value {
  None = 0,
  InProgress = 1,
  Pending = 2,
};
Q_ENUM_NS(Value)

}  // namespace RequestToJoinStates

}  // namespace qml_types
