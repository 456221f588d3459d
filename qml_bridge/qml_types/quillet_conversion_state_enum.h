// How far the move of a card profile off its card has come, as the profiles screen
// names it (import Veltrix.Chat, then QuilletConversionState.Succeeded), with the values
// of onboarding::ConvertQuilletAccountState that the onboarding view carries (the
// module, above this folder, checks that they agree: onboarding/view.cpp).
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace qml_types {

namespace QuilletConversionStates {
Q_NAMESPACE
QML_NAMED_ELEMENT(QuilletConversionState)

enum Value {
  None = 0,
  InProgress = 1,
  Succeeded = 2,
  Failed = 3,
};
Q_ENUM_NS(Value)

}  // namespace QuilletConversionStates

}  // namespace qml_types
