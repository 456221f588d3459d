// A model shown by a QML window offscreen, for benchmarks that time a model change together
// with the view's relayout up to its next frame.
#pragma once

#include <QEventLoop>
#include <QObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QUrl>
#include <QVariant>

#include <cstdio>
#include <memory>

namespace bench {

class OffscreenView {
 public:
  // Makes the window of `qml` with `model` as its required property `property` and waits
  // for its first frame; false (with the error on stderr) when the window cannot be made.
  bool show(const char* qml, const char* property, QObject* model) {
    QQmlComponent component(&m_engine);
    component.setData(qml, QUrl());
    m_window.reset(qobject_cast<QQuickWindow*>(
        component.createWithInitialProperties({{property, QVariant::fromValue<QObject*>(model)}})));
    if (!m_window) {
      std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
      return false;
    }
    settle();
    return true;
  }

  bool ok() const { return bool(m_window); }
  QQuickWindow* window() const { return m_window.get(); }

  // Asks for a frame and waits for it: the polish of the view (its relayout) comes first.
  void settle() {
    QEventLoop loop;
    QObject::connect(m_window.get(), &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    m_window->update();
    loop.exec();
  }

 private:
  QQmlEngine m_engine;
  std::unique_ptr<QQuickWindow> m_window;
};

}  // namespace bench
