// The states of a pairing with another device as QML names them (import Veltrix.Chat,
// then LocalPairingState.Finished), with the values of devices::LocalPairingState that
// the sync screen and the devices settings carry.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "records/devices/local_pairing_status.h"

namespace qml_types {

namespace LocalPairingStates {
Q_NAMESPACE
QML_NAMED_ELEMENT(LocalPairingState)

enum Value {
  Idle = int(devices::LocalPairingState::Idle),
  Transferring = int(devices::LocalPairingState::Transferring),
  Error = int(devices::LocalPairingState::Error),
  Finished = int(devices::LocalPairingState::Finished),
};
Q_ENUM_NS(Value)

}  // namespace LocalPairingStates

}  // namespace qml_types
