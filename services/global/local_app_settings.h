// The application's locally stored settings, shared by every profile of this
// data folder (QML: localAppSettings).
#pragma once

#include <QObject>

namespace global {

class LocalAppSettings : public QObject {
  Q_OBJECT

 public:
  explicit LocalAppSettings(QObject* parent = nullptr) : QObject(parent) {}
};

}  // namespace global
