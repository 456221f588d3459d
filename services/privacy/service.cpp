/*
 * Changes the profile's password in the background and manages the stored mnemonic.
 * changePassword() hashes both passwords and starts a task; its result comes back to
 * onChangeDatabasePasswordResponse(), which logs and announces the outcome.
 * m_passwordChangeRunning links the two and lets one change run at a time. The mnemonic is read
 * from and cleared in the settings service, and its removal is announced as an event.
 */
#include "services/privacy/service.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "core/tasks/thread_pool.h"
#include "core/utils/exception_type.h"
#include "core/utils/keccak.h"
#include "qml_bridge/boundary_guard.h"
#include "records/privacy/privacy_events.h"
#include "records/settings/settings_events.h"
#include "services/accounts/service.h"
#include "services/backend_calls/privacy_calls.h"
#include "services/privacy/change_password_task.h"
#include "services/privacy/password_change_result.h"
#include "services/settings/service.h"

namespace privacy {

namespace {

constexpr vlog::Logger kLog("privacy-service");
constexpr const char* kChangeRunning = "a password change is already running";

void logFailure(const char* procName, const std::exception& error) {
  kLog.error("error: ", {{"procName", std::string(procName)},
                         {"errName", exceptionTypeName(error)},
                         {"errDesription", std::string(error.what())}});
}

}  // namespace

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
                 std::shared_ptr<settings::Service> settingsService,
                 std::shared_ptr<accounts::Service> accountsService)
    : BridgeObject(nullptr),
      m_events(std::move(events)),
      m_threadpool(std::move(threadpool)),
      m_settingsService(std::move(settingsService)),
      m_accountsService(std::move(accountsService)) {}

void Service::announcePasswordChange(bool success, const std::string& errorMsg) {
  // Without an emitter the outcome is dropped, not treated as an error.
  if (!m_events) return;
  records::privacy::PasswordChangedArgs args;
  args.success = success;
  args.errorMsg = errorMsg;
  m_events->emitEvent(records::privacy::kPasswordChanged, args);
}

void Service::changePassword(const std::string& password, const std::string& newPassword, bool rekey) {
  // The second request is answered with a failure event of its own; the running change goes on and
  // still announces its result later.
  if (m_passwordChangeRunning) {
    announcePasswordChange(false, kChangeRunning);
    return;
  }
  try {
    if (!m_threadpool || !m_accountsService) throw std::logic_error("the privacy service has no task pool or accounts");
    // The slot is given as text, so renaming onChangeDatabasePasswordResponse() means changing it
    // here too; the compiler does not compare the two.
    auto arg = taskArgFor<ChangeDatabasePasswordTaskArg>(this, changeDatabasePasswordTask,
                                                          "onChangeDatabasePasswordResponse");
    arg.accountId = m_accountsService->loggedInAccount().keyUid;
    arg.currentPassword = hashPassword(password);
    arg.newPassword = hashPassword(newPassword);
    arg.rekey = rekey;
    m_threadpool->start(arg);
    // Set only after start() has returned: an exception before this point leaves the flag clear,
    // and another change can be requested.
    m_passwordChangeRunning = true;
  } catch (const std::exception& error) {
    logFailure("changePassword", error);
  }
}

// One announcement per result; only when a handler fails on the announcement of the
// task's own error is the result announced again, with that handler's error. A handler
// failing on the last announcement goes on to the caller.
void Service::onChangeDatabasePasswordResponse(const QString& responseStr) {
  // The flag is cleared first, before the result is read or announced, so a handler of the
  // announcement may already call changePassword() again without being turned away.
  BRIDGE_SLOT {
    m_passwordChangeRunning = false;
    const PasswordChangeOutcome outcome = readPasswordChangeResult(responseStr.toStdString());
    const std::string procName = "changePassword";
    if (!outcome.logErrName.empty()) {
      kLog.error("error: ", {{"procName", procName},
                             {"errName", outcome.logErrName},
                             {"errDesription", outcome.logErrDescription}});
    } else if (!outcome.logErrDescription.empty()) {
      // A backend refusal has a description but no error name, which is what separates it from an
      // unreadable result above. When the task itself failed, both are empty and neither branch
      // logs.
      kLog.error("error: ", {{"procName", procName}, {"errDesription", outcome.logErrDescription}});
    }
    records::privacy::PasswordChangedArgs args = outcome.args;
    if (outcome.taskFailed) {
      try {
        announcePasswordChange(args.success, args.errorMsg);
        return;
      } catch (const std::exception& error) {
        logFailure("changePassword", error);
        // The second announcement carries the handler's error: a task error "timeout" whose
        // handler throws "x" is announced as "timeout" and then as "x", both without success.
        args.success = false;
        args.errorMsg = error.what();
      }
    }
    announcePasswordChange(args.success, args.errorMsg);
  };
}

bool Service::isProfileMigratedToDEKEncryption() const {
  try {
    // Thrown into the catch below, so missing accounts are logged like a failed call. A false
    // answer can therefore mean "not migrated" or "could not be found out".
    if (!m_accountsService) throw std::logic_error("the privacy service has no accounts");
    return backend_calls::isProfileMigratedToDEK(m_accountsService->loggedInAccount().keyUid);
  } catch (const std::exception& error) {
    logFailure("isProfileMigratedToDEKEncryption", error);
    return false;
  }
}

std::string Service::getMnemonic() const { return m_settingsService->settings().mnemonic; }

void Service::removeMnemonic() {
  // Saved first, so that a failed save leaves the settings in memory unchanged and announces
  // nothing.
  if (!m_settingsService->saveSetting("mnemonic", std::string())) {
    kLog.error("error: ", {{"procName", std::string("removeMnemonic")},
                           {"errDesription", std::string("an error occurred removing mnemonic")}});
    return;
  }
  // A copy of the whole record is taken, because setSettings() gets a complete one; the other
  // settings go back as they were.
  records::settings::SettingsDto settings = m_settingsService->settings();
  settings.mnemonic.clear();
  m_settingsService->setSettings(std::move(settings));
  // Sent after the settings were replaced, so that a handler asking getMnemonic() does not get the
  // old words.
  if (m_events) m_events->emitEvent(records::settings::kMnemonicRemoved, Args());
}

// This service makes no event subscriptions, so there is none to end here.
void Service::destroy() {}

}  // namespace privacy
