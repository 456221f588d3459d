// How a send, a purchase or a registration that the wallet signs ended without a
// transaction, as QML tells the cases apart (import Veltrix.Chat, then
// WalletText.sendFailure(error) === SendFailure.Cancelled): the user declined to sign,
// or any other failure, whose text the form shows as it comes.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace qml_types {

namespace SendFailures {
Q_NAMESPACE
QML_NAMED_ELEMENT(SendFailure)

enum Value {
  None = 0,
  Cancelled = 1,
  Other = 2,
};
Q_ENUM_NS(Value)

}  // namespace SendFailures

}  // namespace qml_types
