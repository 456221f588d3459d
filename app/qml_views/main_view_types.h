// The main module's view as a QML type of Veltrix.Chat (MainModuleView), so that a page
// declares it among the views it is handed. QML never makes one.
#pragma once

#include <QtQml/qqml.h>

#include "modules/main_module/view.h"

namespace qml_views {

struct MainModuleViewType {
  Q_GADGET
  QML_FOREIGN(main_module::View)
  QML_NAMED_ELEMENT(MainModuleView)
  QML_UNCREATABLE("the main module makes it")
};

}  // namespace qml_views
