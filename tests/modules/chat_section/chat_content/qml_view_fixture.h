// Loads one of the chat views from the source tree into an offscreen window, with the
// QML warnings collected (a view test fails on any), and reaches its items by name.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

#include "tests/core/tasks/run_events.h"
#include "tests/qml_bridge/qml_warnings_fixture.h"

namespace content_test {

class QmlView {
 public:
  QmlView(const char* file, const QVariantMap& properties) {
    window.resize(900, 700);
    QQmlComponent component(&engine, QUrl::fromLocalFile(QString(VELTRIX_SOURCE_DIR) + "/ui/chat_section/" + file));
    root.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(properties)));
    if (!root) {
      error = component.errorString();
      return;
    }
    root->setParentItem(window.contentItem());
    root->setSize(QSizeF(900, 700));
    window.show();
    settle();
  }
  ~QmlView() { root.reset(); }

  void settle() { runEventsFor(30); }

  // The first item below the root with that object name, through the visual tree.
  QQuickItem* find(const QString& name) const { return root ? find(root.get(), name) : nullptr; }
  static QQuickItem* find(QQuickItem* item, const QString& name) {
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems())
      if (QQuickItem* found = find(child, name)) return found;
    return nullptr;
  }
  // The way a click reaches a button's handler.
  static void click(QQuickItem* button) { QMetaObject::invokeMethod(button, "clicked"); }
  static void press(QQuickItem* item, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(item, &event);
  }

  bridge_test::QmlWarnings warnings;  // first, so it sees everything the view prints
  QQmlEngine engine;
  QQuickWindow window;
  std::unique_ptr<QQuickItem> root;
  QString error;
};

}  // namespace content_test
