// Starts reading a QML document on the engine's loader thread ahead of its load, so that
// the main thread can go on with other work while the loader reads the document and its
// imports.
#pragma once

#include <QPointer>
#include <QUrl>

#include <functional>

class QQmlComponent;
class QQmlEngine;

// The engine keeps what it read of a document for a later load of the same address for
// as long as something holds it: the preload holds it until it is destroyed, so it is
// kept until that load has been made. A load made while the reading is under way waits
// for the rest of it; a document that cannot be read fails that load as it would have
// without the preload. The preload makes no object of the document.
class DocumentPreload {
 public:
  DocumentPreload(QQmlEngine& engine, const QUrl& url);
  ~DocumentPreload();
  DocumentPreload(const DocumentPreload&) = delete;
  DocumentPreload& operator=(const DocumentPreload&) = delete;

  // Whether the reading is still under way.
  bool isLoading() const;
  // Calls `then` once the reading has ended (read or failed), at once when it has.
  void whenRead(std::function<void()> then);

 private:
  // A child of the engine: one destroyed before the preload takes it along.
  QPointer<QQmlComponent> m_component;
};
