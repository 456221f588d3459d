// The states of a wallet activity row as the views name them (import Veltrix.Chat, then
// ActivityStatus.Pending), with the codes the activity rows and filter carry.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace qml_types {

namespace ActivityStatuses {
Q_NAMESPACE
QML_NAMED_ELEMENT(ActivityStatus)

enum Value {
  Failed = 0,
  Pending = 1,
  Complete = 2,
  Finalized = 3,
};
Q_ENUM_NS(Value)

}  // namespace ActivityStatuses

}  // namespace qml_types
