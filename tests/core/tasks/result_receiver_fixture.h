// A receiver QObject that records the results delivered to its slots.
#pragma once

#include "tests/core/tasks/run_events.h"

#include <QObject>
#include <QString>
#include <QThread>

#include <stdexcept>
#include <string>
#include <vector>

// Texts are kept in order of arrival, and both slots add to the same list.
class ResultReceiver : public QObject {
  Q_OBJECT
 public:
  std::vector<std::string> results;
  // Filled by onResult alone, so it can be shorter than the results.
  std::vector<QThread*> threads;

 public slots:
  void onResult(const QString& text) {
    results.push_back(text.toStdString());
    threads.push_back(QThread::currentThread());
  }
  void onResultThrows(const QString& text) {
    // Recorded before the throw, so a test can tell that the slot was reached.
    results.push_back(text.toStdString());
    throw std::runtime_error("slot failed");
  }
};
