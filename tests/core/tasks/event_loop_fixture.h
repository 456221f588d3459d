// Helpers of the task tests: running the Qt event loop until something happened,
// and a receiver QObject that records the results delivered to its slots.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QThread>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// Runs the event loop until `done` holds or `timeoutMs` passed; returns `done()`.
inline bool runEventsUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < timeoutMs) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return done();
}

// Runs the event loop for a while, to let anything already posted arrive.
inline void runEventsFor(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

class ResultReceiver : public QObject {
  Q_OBJECT
 public:
  std::vector<std::string> results;
  std::vector<QThread*> threads;

 public slots:
  void onResult(const QString& text) {
    results.push_back(text.toStdString());
    threads.push_back(QThread::currentThread());
  }
  void onResultThrows(const QString& text) {
    results.push_back(text.toStdString());
    throw std::runtime_error("slot failed");
  }
};
