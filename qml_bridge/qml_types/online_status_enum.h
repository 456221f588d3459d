// A member's presence as QML names it (import Veltrix.Chat, then OnlineStatus.Online),
// with the values of records::contacts::OnlineStatus that the member models' rows carry.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "records/contacts/contact_status.h"

namespace qml_types {

namespace OnlineStatuses {
Q_NAMESPACE
QML_NAMED_ELEMENT(OnlineStatus)

enum Value {
  Inactive = int(records::contacts::OnlineStatus::Inactive),
  Online = int(records::contacts::OnlineStatus::Online),
};
Q_ENUM_NS(Value)

}  // namespace OnlineStatuses

}  // namespace qml_types
