// A receiver whose one slot fails, for connecting to every signal of an object.
#pragma once

#include <QObject>

#include <stdexcept>

namespace dapps_connector_test {

class FailingReceiver : public QObject {
  Q_OBJECT
 public slots:
  void fail() { throw std::runtime_error("the receiver failed"); }
};

}  // namespace dapps_connector_test
