// Deletes a popup's module once the handler that closed it has returned: a popup asks
// to be closed from inside its own handlers, which are still on the stack then. The
// owner's pointer is empty at once; the module's destroy runs on the next turn of the
// event loop (at once when there is no application).
#pragma once

#include <QCoreApplication>
#include <QMetaObject>

#include <memory>

namespace popup_state {

template <class Popup>
void deleteAfterHandler(std::unique_ptr<Popup>& module) {
  if (!module) return;
  std::shared_ptr<Popup> closed(module.release());
  QObject* context = QCoreApplication::instance();
  if (!context) {
    closed->destroy();
    return;
  }
  QMetaObject::invokeMethod(context, [closed] { closed->destroy(); }, Qt::QueuedConnection);
}

}  // namespace popup_state
