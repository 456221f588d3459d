// The kinds of keypair as QML names them (import Veltrix.Chat, then PairType.WatchOnly),
// with the values of shared_models::KeyPairType that a keypair's pairType carries (the
// module, above this folder, checks that they agree: key_pair_item.cpp).
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace qml_types {

namespace PairTypes {
Q_NAMESPACE
QML_NAMED_ELEMENT(PairType)

enum Value {
  Unset = -1,
  Profile = 0,
  SeedImport = 1,
  PrivateKeyImport = 2,
  WatchOnly = 3,
};
Q_ENUM_NS(Value)

}  // namespace PairTypes

}  // namespace qml_types
