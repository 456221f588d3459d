// The utilities object QML reaches as globalUtils: conversions and checks the
// interface needs without a module behind it.
#pragma once

#include <QObject>

namespace global {

class Utils : public QObject {
  Q_OBJECT

 public:
  explicit Utils(QObject* parent = nullptr) : QObject(parent) {}
};

}  // namespace global
