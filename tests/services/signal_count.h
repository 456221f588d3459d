// Counts the emissions of one signal of an object (what the tests of the settings
// and global objects need of a signal spy).
#pragma once

#include <QObject>

class SignalCount {
 public:
  template <class Object, class Signal>
  SignalCount(Object* object, Signal signal) {
    m_connection = QObject::connect(object, signal, [this] { ++m_count; });
  }
  ~SignalCount() { QObject::disconnect(m_connection); }
  SignalCount(const SignalCount&) = delete;
  SignalCount& operator=(const SignalCount&) = delete;

  int count() const { return m_count; }

 private:
  QMetaObject::Connection m_connection;
  int m_count = 0;
};
