// The kinds of link preview as QML names them (import Veltrix.Chat, then
// PreviewType.StandardPreview), with the values of records::messages::PreviewType that the
// link preview rows carry.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "records/messages/link_preview.h"

namespace qml_types {

namespace PreviewTypes {
Q_NAMESPACE
QML_NAMED_ELEMENT(PreviewType)

enum Value {
  NoPreview = int(records::messages::PreviewType::NoPreview),
  StandardPreview = int(records::messages::PreviewType::StandardPreview),
  VeltrixContactPreview = int(records::messages::PreviewType::VeltrixContactPreview),
  VeltrixCommunityPreview = int(records::messages::PreviewType::VeltrixCommunityPreview),
  VeltrixCommunityChannelPreview = int(records::messages::PreviewType::VeltrixCommunityChannelPreview),
};
Q_ENUM_NS(Value)

}  // namespace PreviewTypes

}  // namespace qml_types
