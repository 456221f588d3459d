// The general application service: messenger start after a login, local backup
// import, logout and password scores. The two slow operations run on the task
// pool and come back to the slots on the main thread.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qml_bridge/bridge_object.h"

class EventEmitter;
class ThreadPool;

namespace general {

class Service : public bridge::BridgeObject {
  Q_OBJECT

 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool);

  // Queues the messenger start once per login. Throws when it cannot be queued;
  // the request is then withdrawn, so that the next login starts it again.
  void startMessenger();
  bool messengerStartRequested() const { return m_messengerStartRequested; }
  // Queues the import of a local backup file (a path or a file URL).
  void importLocalBackupFile(const std::string& filePath);
  // Logs the profile out of the backend; the outcome is logged, not returned.
  void logout();
  // Tells the backend the kind of network connection (ConnectionChange); a failure
  // is logged, never raised.
  void connectionChange(const std::string& connectionType, bool expensive);
  // The backend's strength score of a candidate password; 0 on any failure.
  std::int64_t getPasswordStrengthScore(const std::string& password, const std::vector<std::string>& userInputs);
  // How many peers the messaging node is connected to ("zephelext_peers"); -1 when
  // the backend cannot say (logged).
  std::int64_t getZephelPeerCount();

  // The application controller's tear-down step.
  void destroy();

 public slots:
  void onAsyncStartMessengerDone(const QString& response);
  void onImportLocalBackupFileDone(const QString& response);

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  bool m_messengerStartRequested = false;
};

}  // namespace general
