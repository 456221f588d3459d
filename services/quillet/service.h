// The Quillet smart-card service: card requests and the card library's signals.
#pragma once

#include <QString>
#include <memory>

#include "qml_bridge/bridge_object.h"

class EventEmitter;
class ThreadPool;

namespace quillet {

class Service : public bridge::BridgeObject {
  Q_OBJECT

 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool);

  // The application controller's tear-down step: card signals no longer reach
  // the service afterwards.
  void destroy();

 public slots:
  // The card library's signals, queued to the main thread by the card callback.
  void receiveQuilletSignalV2(const QString& signal);

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
};

}  // namespace quillet
