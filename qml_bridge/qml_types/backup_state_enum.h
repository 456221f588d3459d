// The states of a backup or of its import as the sync settings name them (import
// Veltrix.Chat, then BackupState.InProgress), with the values of
// profile_section::sync::BackupState that the sync view carries (the module, above this
// folder, checks that they agree: sync/view.cpp).
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace qml_types {

namespace BackupStates {
Q_NAMESPACE
QML_NAMED_ELEMENT(BackupState)

enum Value {
  None = 0,
  InProgress = 1,
  Completed = 2,
};
Q_ENUM_NS(Value)

}  // namespace BackupStates

}  // namespace qml_types
