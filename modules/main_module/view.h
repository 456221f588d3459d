// The logged-in window's face to QML (QML: mainModule).
#pragma once

#include <QObject>

namespace main_module {

class View : public QObject {
  Q_OBJECT

 public:
  explicit View(QObject* parent = nullptr) : QObject(parent) {}
};

}  // namespace main_module
