// The states of a watched connection (chains, market data, collectibles) as QML names
// them (import Veltrix.Chat, then ConnectionState.Retrying), with the values of
// records::wallet::ConnectionState that a connection item carries.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "records/wallet/connection_update_args.h"

namespace qml_types {

namespace ConnectionStates {
Q_NAMESPACE
QML_NAMED_ELEMENT(ConnectionState)

enum Value {
  Successful = int(records::wallet::ConnectionState::Successful),
  Failure = int(records::wallet::ConnectionState::Failure),
  Retrying = int(records::wallet::ConnectionState::Retrying),
};
Q_ENUM_NS(Value)

}  // namespace ConnectionStates

}  // namespace qml_types
