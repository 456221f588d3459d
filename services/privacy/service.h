// The privacy service: the password change of the logged-in profile's database (a
// pool task, announced as "passwordChanged"), the recovery phrase kept in the
// settings and the profile's encryption state. Passwords leave this service hashed
// only and never reach a log.
#pragma once

#include <memory>
#include <string>

#include <QString>

#include "qml_bridge/bridge_object.h"

class EventEmitter;
class ThreadPool;
namespace accounts { class Service; }
namespace settings { class Service; }

namespace privacy {

class Service : public bridge::BridgeObject {
  Q_OBJECT

 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
          std::shared_ptr<settings::Service> settingsService,
          std::shared_ptr<accounts::Service> accountsService);

  // Starts changing the password from `password` to `newPassword` on the task pool;
  // "passwordChanged" follows with the outcome. A change that cannot start is logged
  // only. A second change while one runs is refused at once, announced with "a password
  // change is already running": the results name no change, and the page renews a kept
  // login from the new password of the change that succeeded.
  void changePassword(const std::string& password, const std::string& newPassword, bool rekey);
  bool isPasswordChangeRunning() const { return m_passwordChangeRunning; }

  // Whether the profile's database already uses its new encryption.
  bool isProfileMigratedToDEKEncryption() const;

  // A new profile's recovery phrase, kept until the user has written it down.
  std::string getMnemonic() const;
  bool isMnemonicBackedUp() const { return getMnemonic().empty(); }
  // Forgets the phrase in the backend and here, then announces "mnemonicRemoved"; a
  // refusal is logged and changes nothing.
  void removeMnemonic();

  // The application controller's tear-down step for this service.
  void destroy();

 public slots:
  // The password-change task's result: one "passwordChanged" with its outcome.
  void onChangeDatabasePasswordResponse(const QString& responseStr);

 private:
  void announcePasswordChange(bool success, const std::string& errorMsg);

  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<settings::Service> m_settingsService;
  std::shared_ptr<accounts::Service> m_accountsService;
  // Set when a change starts, cleared when its result arrives.
  bool m_passwordChangeRunning = false;
};

}  // namespace privacy
