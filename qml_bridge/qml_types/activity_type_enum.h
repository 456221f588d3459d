// The kinds of wallet activity the views name (import Veltrix.Chat, then
// ActivityType.Receive), with the codes of records/activity that the activity rows carry.
// The backend gives ten codes their meaning; the views tell only these apart, and ask
// WalletText.isIncomingType(type) which side of a row to read, since more than one code
// is a receipt.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace qml_types {

namespace ActivityTypes {
Q_NAMESPACE
QML_NAMED_ELEMENT(ActivityType)

enum Value {
  Send = 0,
  Receive = 1,
};
Q_ENUM_NS(Value)

}  // namespace ActivityTypes

}  // namespace qml_types
