#include "services/accounts/service.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/utils/exception_type.h"
#include "core/backend/backend_text.h"
#include "core/log/log.h"
#include "platform/backend/veltrix_backend.h"
#include "services/global/local_account_settings.h"
#include "services/global/process_objects.h"

namespace accounts {

namespace {
const vlog::Logger kLog{"accounts-service"};
}

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool)
    : m_events(std::move(events)), m_threadpool(std::move(threadpool)) {}

records::accounts::AccountDto Service::fetchLoggedInAccount() const {
  try {
    return records::accounts::readAccountDto(callBackendExport(&GetActiveAccount));
  } catch (const std::exception& error) {
    kLog.error("fetchLoggedInAccount failed", {{"procName", "fetchLoggedInAccount"},
                                               {"errName", exceptionTypeName(error)},
                                               {"errDesription", error.what()}});
    return {};
  }
}

void Service::setLoggedInAccount(const records::accounts::AccountDto& account) {
  m_loggedInAccount = account;
  if (!account.name.empty())
    global::getLocalAccountSettings()->setAccount(QString::fromStdString(account.keyUid));
}

bool Service::isProfileMigratedToDEKEncryption() const {
  const nlohmann::json request{{"keyUID", m_loggedInAccount.keyUid}};
  const nlohmann::json reply =
      nlohmann::json::parse(callBackendExport(&GetProfileEncryptionInfo, request.dump()), nullptr, false);
  if (!reply.is_object()) return false;
  const auto migrated = reply.find("migrated");
  return migrated != reply.end() && migrated->is_boolean() && migrated->get<bool>();
}

void Service::destroy() {}

}  // namespace accounts
