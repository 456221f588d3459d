// How members join a community, as the community dialogs name it (import Veltrix.Chat, then
// CommunityAccess.OnRequest), with the codes the backend's communities carry.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace qml_types {

namespace CommunityAccesses {
Q_NAMESPACE
QML_NAMED_ELEMENT(CommunityAccess)

enum Value {
  // Anyone may join.
  Open = 1,
  // An owner accepts each request to join.
  OnRequest = 3,
};
Q_ENUM_NS(Value)

}  // namespace CommunityAccesses

}  // namespace qml_types
