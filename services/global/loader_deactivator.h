// Tells QML loaders of the logged-in window to let go of their items.
#pragma once

#include <QObject>

namespace global {

class LoaderDeactivator : public QObject {
  Q_OBJECT

 public:
  explicit LoaderDeactivator(QObject* parent = nullptr) : QObject(parent) {}
};

}  // namespace global
