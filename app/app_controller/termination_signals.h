// SIGTERM and SIGINT end the program the way quitting from the window does: the
// event loop ends and the normal shut-down runs (logout, services, log lines).
#pragma once

#include <QObject>

class QSocketNotifier;

class TerminationSignals : public QObject {
  Q_OBJECT

 public:
  // Installs the handlers; there is one instance per process at a time.
  explicit TerminationSignals(QObject* parent = nullptr);
  // Restores the default handlers.
  ~TerminationSignals() override;

 private:
  void onSignal();

  QSocketNotifier* m_notifier = nullptr;
};
