// How far the user trusts a contact, as QML names it (import Veltrix.Chat, then
// TrustStatus.Trusted), with the values of records::contacts::TrustStatus that the
// contact rows carry.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "records/contacts/contact_status.h"

namespace qml_types {

namespace TrustStatuses {
Q_NAMESPACE
QML_NAMED_ELEMENT(TrustStatus)

enum Value {
  Unknown = int(records::contacts::TrustStatus::Unknown),
  Trusted = int(records::contacts::TrustStatus::Trusted),
  Untrustworthy = int(records::contacts::TrustStatus::Untrustworthy),
};
Q_ENUM_NS(Value)

}  // namespace TrustStatuses

}  // namespace qml_types
