// Who sees an entry of the profile showcase, as QML names it (import Veltrix.Chat, then
// ShowcaseVisibility.ToEveryone), with the values of
// records::profile::ProfileShowcaseVisibility that the showcase rows carry and a save
// takes (the module, above this folder, checks that they agree:
// profile_section/profile/showcase_changes.cpp).
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace qml_types {

namespace ShowcaseVisibilities {
Q_NAMESPACE
QML_NAMED_ELEMENT(ShowcaseVisibility)

enum Value {
  ToNoOne = 0,
  ToIDVerifiedContacts = 1,
  ToContacts = 2,
  ToEveryone = 3,
};
Q_ENUM_NS(Value)

}  // namespace ShowcaseVisibilities

}  // namespace qml_types
