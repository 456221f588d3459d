// Items and models of the keypair screens are shared by reference between models, the
// selected items of popups and whoever took them from a model. The last holder lets the
// object go through the event loop, since a QML delegate may still be unwinding a
// notification that reached it, and no QML engine ever takes ownership of it. Once the
// application is closing down no event loop runs any more and the object goes at once:
// the application destroys its posted events while it holds their list, so a holder
// released by one of them must not post another.
#pragma once

#include <QCoreApplication>
#include <QJSEngine>

#include <memory>
#include <utility>

namespace shared_models {

template <class T, class... Args>
std::shared_ptr<T> makeQmlShared(Args&&... args) {
  auto object = std::shared_ptr<T>(new T(std::forward<Args>(args)...), [](T* o) {
    if (QCoreApplication::closingDown())
      delete o;
    else
      o->deleteLater();
  });
  QJSEngine::setObjectOwnership(object.get(), QJSEngine::CppOwnership);
  return object;
}

// Addresses compare with the letters A to Z folded onto a to z and every other code unit
// equal; texts of different length never match.
bool sameAddress(const QString& a, const QString& b);

}  // namespace shared_models
