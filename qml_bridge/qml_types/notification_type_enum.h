// The kinds of activity center notification the views tell apart, as QML names them
// (import Veltrix.Chat, then NotificationType.News), with the codes of
// records/activity_center that the notification rows carry.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "records/activity_center/activity_center_notification_dto.h"

namespace qml_types {

namespace NotificationTypes {
Q_NAMESPACE
QML_NAMED_ELEMENT(NotificationType)

enum Value {
  LastMessage = activity_center::kLastMessageType,
  Mention = activity_center::kMentionType,
  Reply = activity_center::kReplyType,
  ContactRequest = activity_center::kContactRequestType,
  CommunityRequest = activity_center::kCommunityRequestType,
  IdentityVerification = activity_center::kIdentityVerificationType,
  OwnershipReceived = activity_center::kOwnershipReceivedType,
  News = activity_center::kNewsType,
};
Q_ENUM_NS(Value)

}  // namespace NotificationTypes

}  // namespace qml_types
