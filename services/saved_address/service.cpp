#include "services/saved_address/service.h"

#include <algorithm>
#include <utility>

#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "core/rpc/rpc_response.h"
#include "core/tasks/task_arg_records.h"
#include "core/tasks/task_result.h"
#include "core/tasks/thread_pool.h"
#include "core/utils/ascii_case.h"
#include "records/saved_addresses/saved_address_dto.h"
#include "services/backend_calls/saved_address_calls.h"
#include "services/settings/service.h"

namespace saved_address {

namespace {

constexpr vlog::Logger kLog("saved-address-service");

// What a deletion posts back to the service.
struct DeletedSavedAddress {
  std::string address;
  bool isTestAddress = false;
  std::string error;
};

constexpr auto recordFields(records::Of<DeletedSavedAddress>) {
  using D = DeletedSavedAddress;
  return records::table<D>("DeletedSavedAddress", records::field("address", &D::address),
                           records::field("isTestAddress", &D::isTestAddress), records::field("error", &D::error));
}

// Runs on a pool worker.
void deleteSavedAddressTask(std::string_view argText) {
  const auto arg = decodeTaskArg<SavedAddressTaskArg>(argText);
  DeletedSavedAddress result{arg.address, arg.isTestAddress, ""};
  try {
    const auto response = backend_calls::rpcDeleteSavedAddress(arg.address, arg.isTestAddress);
    if (response.error) result.error = response.error->message;
  } catch (const std::exception& error) {
    result.error = error.what();
  }
  deliverTaskResult(arg, result);
}

}  // namespace

Service::Service(std::shared_ptr<ThreadPool> threadpool, std::shared_ptr<EventEmitter> events,
                 std::shared_ptr<network::Service> networkService,
                 std::shared_ptr<settings::Service> settingsService)
    : m_threadpool(std::move(threadpool)),
      m_events(std::move(events)),
      m_networkService(std::move(networkService)),
      m_settingsService(std::move(settingsService)) {}

Service::~Service() = default;

// Nothing to load yet: the saved addresses arrive with their work.
void Service::init() {}

void Service::destroy() {}

bool Service::testNetworksEnabled() const {
  return m_settingsService && m_settingsService->areTestNetworksEnabled();
}

void Service::setSavedAddresses(std::vector<SavedAddressRef> savedAddresses) {
  m_savedAddresses = std::move(savedAddresses);
  if (m_events) m_events->emitEvent(kSavedAddressesUpdatedEvent, Args{});
}

void Service::deleteSavedAddress(const std::string& address, bool isTestAddress) {
  if (!m_threadpool) return;
  auto arg = taskArgFor<SavedAddressTaskArg>(this, deleteSavedAddressTask, "onDeleteSavedAddress");
  arg.address = address;
  arg.isTestAddress = isTestAddress;
  m_threadpool->start(arg);
}

void Service::onDeleteSavedAddress(const QString& response) {
  BRIDGE_SLOT {
    SavedAddressArgs args;
    try {
      const auto result = records::fromJson<DeletedSavedAddress>(response.toStdString(), records::Mode::Lenient);
      args.address = result.address;
      args.isTestAddress = result.isTestAddress;
      args.errorMsg = result.error;
    } catch (const std::exception& error) {
      kLog.error("error: ", {{"procName", std::string("onDeleteSavedAddress")},
                             {"errDesription", std::string(error.what())}});
      return;
    }
    if (args.errorMsg.empty())
      std::erase_if(m_savedAddresses, [&](const SavedAddressRef& saved) {
        return saved && saved->isTest == args.isTestAddress && equalsIgnoringAsciiCase(saved->address, args.address);
      });
    else
      kLog.error("error: ", {{"procName", std::string("deleteSavedAddress")}, {"errDesription", args.errorMsg}});
    if (m_events) m_events->emitEvent(kSavedAddressDeletedEvent, args);
  };
}

}  // namespace saved_address
