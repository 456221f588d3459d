// The groups of the activity center as QML names them (import Veltrix.Chat, then
// ActivityCenterGroup.ContactRequests), with the values of
// activity_center::ActivityCenterGroup that a link to the center carries.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "records/activity_center/activity_center_group.h"

namespace qml_types {

namespace ActivityCenterGroups {
Q_NAMESPACE
QML_NAMED_ELEMENT(ActivityCenterGroup)

using activity_center::ActivityCenterGroup;

enum Value {
  All = int(ActivityCenterGroup::All),
  Mentions = int(ActivityCenterGroup::Mentions),
  Replies = int(ActivityCenterGroup::Replies),
  Membership = int(ActivityCenterGroup::Membership),
  Admin = int(ActivityCenterGroup::Admin),
  ContactRequests = int(ActivityCenterGroup::ContactRequests),
  IdentityVerification = int(ActivityCenterGroup::IdentityVerification),
  Transactions = int(ActivityCenterGroup::Transactions),
  System = int(ActivityCenterGroup::System),
  News = int(ActivityCenterGroup::News),
  NonMessaging = int(ActivityCenterGroup::NonMessaging),
};
Q_ENUM_NS(Value)

}  // namespace ActivityCenterGroups

}  // namespace qml_types
