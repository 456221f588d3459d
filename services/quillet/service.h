// The Quillet smart-card service: card requests and the card library's signals.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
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

  // Asks the card to export the login keys of keyUid (and the extended public key
  // under xPubPath when given); returns at once, the answer arrives as
  // "quilletLoginFinished". The PIN and pairing password are never logged.
  void login(const std::string& keyUid, const std::string& pin, const std::string& xPubPath, bool extendedResponse,
             const std::string& pairingPassword);

 public slots:
  // The card library's signals, queued to the main thread by the card callback.
  void receiveQuilletSignalV2(const QString& signal);
  // The card's answer to a login request, from the pool worker that sent it.
  void onLoginDone(const QString& response);

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  std::int64_t m_lastRequestId = 0;
};

}  // namespace quillet
