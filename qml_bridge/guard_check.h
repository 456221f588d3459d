// The check that every slot and property accessor of the program's QML-facing types runs
// under the boundary guard (boundary_guard.h explains the probe).
//
// For an object, every method (slot or Q_INVOKABLE; signals excluded) and every property
// that a class from BridgeObject or BridgeListModel downwards declares is called once in
// probe mode, with default values for its parameters. Each call must enter a guard first,
// and that guard must belong to a function of the method's own name (a property has no
// function name to compare: its accessor must enter some guard first). A list model's
// overrides are probed too. The answer lists the entries that failed, one text each, such as
// "chat_section::View::getName: runs outside the boundary guard"; empty when all is well.
//
// A test creates its objects (or runs the program) and then checks every live one:
//   EXPECT_EQ(bridge::unguardedEntriesOfLiveObjects(), QStringList());
#pragma once

#include <QStringList>

class QObject;

namespace bridge {

QStringList unguardedEntries(QObject& object);

// unguardedEntries of one live object of each class (liveBridgeObjects).
QStringList unguardedEntriesOfLiveObjects();

}  // namespace bridge
