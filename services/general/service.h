// The general application service: messenger start, local backup and logout.
#pragma once

#include <QObject>
#include <memory>

class EventEmitter;
class ThreadPool;

namespace general {

class Service : public QObject {
  Q_OBJECT

 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool);

  // Logs the profile out of the backend; the outcome is logged, not returned.
  void logout();

  // The application controller's tear-down step: nothing reaches the service's
  // QObject afterwards.
  void destroy();

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
};

}  // namespace general
