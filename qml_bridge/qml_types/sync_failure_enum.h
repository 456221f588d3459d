// Why a profile could not be received from another device, as the sync screen names it
// (import Veltrix.Chat, then SyncFailure.Unreachable), with the values of
// onboarding::SyncFailure that the onboarding view carries (the module, above this
// folder, checks that they agree: onboarding/view.cpp).
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace qml_types {

namespace SyncFailures {
Q_NAMESPACE
QML_NAMED_ELEMENT(SyncFailure)

enum Value {
  None = 0,
  Other = 1,
  WrongOrExpiredString = 2,
  Unreachable = 3,
  ProfileAlreadyHere = 4,
};
Q_ENUM_NS(Value)

}  // namespace SyncFailures

}  // namespace qml_types
