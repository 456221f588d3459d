// The status a user chooses for themself as QML names it (import Veltrix.Chat, then
// StatusType.Automatic), with the values of records::contacts::StatusType that the user
// profile's currentUserStatus carries.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "records/contacts/contact_status.h"

namespace qml_types {

namespace StatusTypes {
Q_NAMESPACE
QML_NAMED_ELEMENT(StatusType)

enum Value {
  Unset = int(records::contacts::StatusType::Unset),
  AlwaysOnline = int(records::contacts::StatusType::AlwaysOnline),
  Inactive = int(records::contacts::StatusType::Inactive),
  Automatic = int(records::contacts::StatusType::Automatic),
};
Q_ENUM_NS(Value)

}  // namespace StatusTypes

}  // namespace qml_types
