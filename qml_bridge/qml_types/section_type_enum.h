// The kinds of section of the window as QML names them (import Veltrix.Chat, then
// SectionType.Community), with the values of bridge::SectionType that the sections
// model's rows carry.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include "qml_bridge/section_item.h"

namespace qml_types {

namespace SectionTypes {
Q_NAMESPACE
QML_NAMED_ELEMENT(SectionType)

enum Value {
  HomePage = int(bridge::SectionType::HomePage),
  Wallet = int(bridge::SectionType::Wallet),
  Chat = int(bridge::SectionType::Chat),
  Community = int(bridge::SectionType::Community),
  ProfileSettings = int(bridge::SectionType::ProfileSettings),
  QrScanner = int(bridge::SectionType::QrScanner),
  CommunitiesPortal = int(bridge::SectionType::CommunitiesPortal),
  LoadingSection = int(bridge::SectionType::LoadingSection),
  Swap = int(bridge::SectionType::Swap),
  Market = int(bridge::SectionType::Market),
  Browser = int(bridge::SectionType::Browser),
};
Q_ENUM_NS(Value)

}  // namespace SectionTypes

}  // namespace qml_types
