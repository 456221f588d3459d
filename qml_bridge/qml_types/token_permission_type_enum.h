// The kinds of a community's token permission as QML names them (import Veltrix.Chat,
// then PermissionType.BecomeMember). The records pass the kind on as the backend's number
// (records::communities::TokenPermissionType, 0 to 6); these are its values.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace qml_types {

namespace PermissionTypes {
Q_NAMESPACE
QML_NAMED_ELEMENT(PermissionType)

enum Value {
  None = 0,
  BecomeAdmin = 1,
  BecomeMember = 2,
  CanView = 3,
  CanViewAndPost = 4,
  BecomeTokenMaster = 5,
  BecomeOwner = 6,
};
Q_ENUM_NS(Value)

}  // namespace PermissionTypes

}  // namespace qml_types
