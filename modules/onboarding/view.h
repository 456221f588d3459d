// The onboarding screens' face to QML (QML: onboardingModule).
#pragma once

#include <QObject>
#include <QString>

namespace onboarding {

class View : public QObject {
  Q_OBJECT

 public:
  explicit View(QObject* parent = nullptr) : QObject(parent) {}

 signals:
  // The logged-in window may be shown.
  void appShellReady();
  void accountLoginError(const QString& error, bool wrongPassword);
};

}  // namespace onboarding
