// The content types of message rows as QML names them (import Veltrix.Chat, then
// ContentType.Sticker): the message list picks a row's delegate by these names, never by
// number. The values are those of ContentType (core/utils/content_type.h).
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "core/utils/content_type.h"

namespace qml_types {

namespace ContentTypes {
Q_NAMESPACE
QML_NAMED_ELEMENT(ContentType)

enum Value {
  NewMessagesMarker = int(::ContentType::NewMessagesMarker),
  FetchMoreMessagesButton = int(::ContentType::FetchMoreMessagesButton),
  ChatIdentifier = int(::ContentType::ChatIdentifier),
  Unknown = int(::ContentType::Unknown),
  Message = int(::ContentType::Message),
  Sticker = int(::ContentType::Sticker),
  Veltrix = int(::ContentType::Veltrix),
  Emoji = int(::ContentType::Emoji),
  Transaction = int(::ContentType::Transaction),
  SystemMessageGroup = int(::ContentType::SystemMessageGroup),
  Image = int(::ContentType::Image),
  Audio = int(::ContentType::Audio),
  Community = int(::ContentType::Community),
  Gap = int(::ContentType::Gap),
  ContactRequest = int(::ContentType::ContactRequest),
  DiscordMessage = int(::ContentType::DiscordMessage),
  ContactIdentityVerification = int(::ContentType::ContactIdentityVerification),
  SystemMessagePinnedMessage = int(::ContentType::SystemMessagePinnedMessage),
  SystemMessageMutualEventSent = int(::ContentType::SystemMessageMutualEventSent),
  SystemMessageMutualEventAccepted = int(::ContentType::SystemMessageMutualEventAccepted),
  SystemMessageMutualEventRemoved = int(::ContentType::SystemMessageMutualEventRemoved),
  BridgeMessage = int(::ContentType::BridgeMessage),
};
Q_ENUM_NS(Value)

}  // namespace ContentTypes

}  // namespace qml_types
