// A person's role in a community as QML names it (import Veltrix.Chat, then
// MemberRole.TokenMaster), with the values of records::communities::MemberRole that the
// member and section rows carry.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "records/communities/member_role.h"

namespace qml_types {

namespace MemberRoles {
Q_NAMESPACE
QML_NAMED_ELEMENT(MemberRole)

enum Value {
  None = int(records::communities::MemberRole::None),
  Owner = int(records::communities::MemberRole::Owner),
  ManageUsers = int(records::communities::MemberRole::ManageUsers),
  ModerateContent = int(records::communities::MemberRole::ModerateContent),
  Admin = int(records::communities::MemberRole::Admin),
  TokenMaster = int(records::communities::MemberRole::TokenMaster),
};
Q_ENUM_NS(Value)

}  // namespace MemberRoles

}  // namespace qml_types
