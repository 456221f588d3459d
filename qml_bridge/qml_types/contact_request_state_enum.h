// Where a contact request between the user and a person stands, as QML names it (import
// Veltrix.Chat, then ContactRequestState.Dismissed), with the backend's numbers that the
// contact rows carry in their contactRequest role (the contacts module, above this folder,
// checks them against the contact record's: profile_section/contacts/view.cpp).
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace qml_types {

namespace ContactRequestStates {
Q_NAMESPACE
QML_NAMED_ELEMENT(ContactRequestState)

enum Value {
  None = 0,
  Mutual = 1,
  Sent = 2,
  Received = 3,
  Dismissed = 4,
};
Q_ENUM_NS(Value)

}  // namespace ContactRequestStates

}  // namespace qml_types
