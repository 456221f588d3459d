// A member's standing in a community as QML names it (import Veltrix.Chat, then
// MembershipState.Banned), with the values of records::communities::MembershipRequestState
// that the member status notices carry.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "records/communities/community_event_args.h"

namespace qml_types {

namespace MembershipStates {
Q_NAMESPACE
QML_NAMED_ELEMENT(MembershipState)

using records::communities::MembershipRequestState;

enum Value {
  None = int(MembershipRequestState::None),
  Accepted = int(MembershipRequestState::Accepted),
  AwaitingAddress = int(MembershipRequestState::AwaitingAddress),
  Banned = int(MembershipRequestState::Banned),
  Kicked = int(MembershipRequestState::Kicked),
  BannedPending = int(MembershipRequestState::BannedPending),
  UnbannedPending = int(MembershipRequestState::UnbannedPending),
  KickedPending = int(MembershipRequestState::KickedPending),
  Unbanned = int(MembershipRequestState::Unbanned),
  BannedWithAllMessagesDelete = int(MembershipRequestState::BannedWithAllMessagesDelete),
};
Q_ENUM_NS(Value)

}  // namespace MembershipStates

}  // namespace qml_types
