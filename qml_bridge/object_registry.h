// The live-object registry: every BridgeObject and BridgeListModel enrols itself while it
// exists, so that checks over "every type the program shows to QML" (guard_check.h) can
// find one object of each type without a list kept by hand.
#pragma once

#include <QList>
#include <QPointer>

class QObject;

namespace bridge {

// The program objects shown to QML that exist at the moment of the call, in no set order.
QList<QPointer<QObject>> liveBridgeObjects();

namespace detail {

// Called by the base classes' constructors and destructors. Also hands the object to the
// QML engine's C++ ownership, so that no engine ever deletes it.
void enrolBridgeObject(QObject* object);
void withdrawBridgeObject(QObject* object);

}  // namespace detail

}  // namespace bridge
