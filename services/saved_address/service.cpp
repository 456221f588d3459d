#include "services/saved_address/service.h"
#include "services/saved_address/tasks.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/events/event_subscriptions.h"
#include "core/log/log.h"
#include "core/rpc/rpc_response.h"
#include "core/tasks/task_arg_records.h"
#include "core/tasks/task_result.h"
#include "core/tasks/thread_pool.h"
#include "core/utils/ascii_case.h"
#include "core/utils/exception_type.h"
#include "qml_bridge/wallet_saved_addresses_view.h"
#include "records/saved_addresses/saved_address_dto.h"
#include "records/signals/signal_events.h"
#include "services/backend_calls/ens_calls.h"
#include "services/backend_calls/saved_address_calls.h"
#include "services/network/network_items.h"
#include "services/network/service.h"
#include "services/settings/service.h"

namespace saved_address {

namespace {

using Json = nlohmann::ordered_json;
using records::saved_addresses::kSavedAddressDeleted;
using records::saved_addresses::kSavedAddressesUpdated;
using records::saved_addresses::kSavedAddressUpdated;
using records::saved_addresses::SavedAddressDto;
using records::saved_addresses::savedAddressDtoToJson;
using records::saved_addresses::toSavedAddressDto;

constexpr vlog::Logger kLog("saved-address-service");
constexpr std::int64_t kMainnetChainId = 1;
constexpr std::int64_t kTestnetChainId = 11155111;

void requireKnownChain(std::int64_t chainId) {
  if (chainId != kMainnetChainId && chainId != kTestnetChainId)
    throw ValueError("invalid chainId: " + std::to_string(chainId));
}

// The ENS name the entry's address has on the chain: the backend's text, or the empty
// text when it knows none. Nothing when the chain is not of the entry's kind (a main
// network entry is looked up on chain 1 only, a test entry on the test chain only) or
// when the look-up fails: a name that could not be read is not a name that is gone.
std::optional<std::string> lookUpEnsName(std::int64_t chainId, const SavedAddressDto& entry) {
  if ((chainId == kMainnetChainId) == entry.isTest) return std::nullopt;
  try {
    const auto response = backend_calls::getEnsName(chainId, entry.address);
    return response.result.is_string() ? response.result.get<std::string>() : std::string();
  } catch (const std::exception& error) {
    kLog.error("ENS look-up failed", {{"chainId", chainId}, {"error", std::string(error.what())}});
    return std::nullopt;
  }
}

// The upsert takes the record with "removed" before "createdAt", unlike the record's
// own written form.
void storeEntry(const SavedAddressDto& entry) {
  Json param = savedAddressDtoToJson(entry);
  param.erase("createdAt");
  param["createdAt"] = entry.createdAt;
  backend_calls::rpcUpsertSavedAddress(param);
}

}  // namespace

void fetchSavedAddressesAndResolveEnsNamesTask(std::string_view argText) {
  const auto arg = decodeTaskArg<SavedAddressesTaskArg>(argText);
  // The names found are only reported: the service stores them on its own thread
  // against the entries as they are by then, since the user may have renamed or
  // deleted one meanwhile.
  Json result{{"response", Json::array()}, {"error", ""}, {"ensNamesFound", Json::array()}};
  try {
    requireKnownChain(arg.chainId);
    const auto reply = backend_calls::rpcGetSavedAddresses();
    Json entries = Json::array();
    Json found = Json::array();
    if (reply.result.is_array()) {
      for (const Json& element : reply.result) {
        if (!element.is_object() || !element.contains("address")) continue;
        auto entry = toSavedAddressDto(element);
        const auto name = lookUpEnsName(arg.chainId, *entry);
        if (name && *name != entry->ens) {
          found.push_back({{"address", entry->address}, {"isTest", entry->isTest}, {"ens", *name}});
          entry->ens = *name;
        }
        entries.push_back(savedAddressDtoToJson(*entry));
      }
    }
    result["response"] = std::move(entries);
    result["ensNamesFound"] = std::move(found);
  } catch (const std::exception& error) {
    result["error"] = error.what();
  }
  deliverTaskResult(arg, result);
}

void upsertSavedAddressTask(std::string_view argText) {
  const auto arg = decodeTaskArg<SavedAddressTaskArg>(argText);
  Json result{{"response", ""},          {"name", arg.name}, {"address", arg.address},
              {"isTestAddress", arg.isTestAddress}, {"ens", arg.ens},   {"error", ""}};
  try {
    requireKnownChain(arg.chainId);
    SavedAddressDto entry;
    entry.name = arg.name;
    entry.address = arg.address;
    entry.colorId = arg.colorId;
    entry.ens = arg.ens;
    entry.isTest = arg.isTestAddress;
    // Where the name cannot be looked up (a failed look-up, a chain of the other
    // kind) the entry keeps the name it came with; it is stored all the same.
    if (const auto name = lookUpEnsName(arg.chainId, entry)) entry.ens = *name;
    storeEntry(entry);
    result["response"] = "ok";
  } catch (const std::exception& error) {
    result["error"] = error.what();
  }
  deliverTaskResult(arg, result);
}

void deleteSavedAddressTask(std::string_view argText) {
  const auto arg = decodeTaskArg<SavedAddressTaskArg>(argText);
  Json result{{"response", ""}, {"address", arg.address}, {"isTestAddress", arg.isTestAddress}, {"error", ""}};
  try {
    backend_calls::rpcDeleteSavedAddress(arg.address, arg.isTestAddress);
    result["response"] = "ok";
  } catch (const std::exception& error) {
    result["error"] = error.what();
  }
  deliverTaskResult(arg, result);
}

namespace {

std::string textAt(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Raises the failure a task result reports: its error text, else "invalid response"
// unless "response" is "ok" (or null).
void requireSuccess(const Json& result) {
  if (const std::string error = textAt(result, "error"); !error.empty()) throw ValueError(error);
  const auto response = result.find("response");
  if (response == result.end() || !(response->is_null() || *response == "ok")) throw ValueError("invalid response");
}

// The outcome of an upsert or a deletion. The entry it was about is read before the
// checks, so that a failure still names its address and kind and reaches the view of
// that kind.
SavedAddressArgs outcomeOf(const QString& rpcResponse, bool withName, const char* procName) {
  SavedAddressArgs args;
  try {
    const Json result = Json::parse(rpcResponse.toStdString());
    if (!result.is_object()) throw ValueError("invalid response");
    if (withName) args.name = textAt(result, "name");
    args.address = textAt(result, "address");
    const auto test = result.find("isTestAddress");
    args.isTestAddress = test != result.end() && test->is_boolean() && test->get<bool>();
    requireSuccess(result);
  } catch (const std::exception& error) {
    kLog.error(procName, {{"msg", std::string(error.what())}});
    args.errorMsg = error.what();
  }
  return args;
}

std::pair<std::string, bool> entryKey(const std::string& address, bool isTest) { return {asciiLower(address), isTest}; }

}  // namespace

Service::Service(std::shared_ptr<ThreadPool> threadpool, std::shared_ptr<EventEmitter> events,
                 std::shared_ptr<network::Service> networkService,
                 std::shared_ptr<settings::Service> settingsService)
    : m_threadpool(std::move(threadpool)),
      m_events(std::move(events)),
      m_networkService(std::move(networkService)),
      m_settingsService(std::move(settingsService)) {}

Service::~Service() = default;

void Service::init() {
  if (m_events && !m_subscriptions) {
    m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
    m_subscriptions->on(signal_records::kMessagesNewSignal, [this](const signal_records::MessageSignal& signal) {
      for (const auto& entry : signal.savedAddresses) {
        if (!entry) continue;
        SavedAddressArgs args;
        args.name = entry->name;
        args.address = entry->address;
        args.isTestAddress = entry->isTest;
        noteChangedEntry(entry->address, entry->isTest);
        refresh();
        m_events->emitEvent(entry->removed ? kSavedAddressDeleted : kSavedAddressUpdated, args);
      }
    });
  }
  if (!m_threadpool) return;
  auto arg = taskArgFor<SavedAddressTaskArg>(this, fetchSavedAddressesAndResolveEnsNamesTask, "onSavedAddressesFetched");
  arg.chainId = appChainId();
  // With more than one fetch unanswered, the oldest one's mark holds for all: an answer
  // that may be old is taken for old.
  if (m_fetchesUnanswered++ == 0) m_fetchAskedAt = m_listChanges;
  m_threadpool->start(arg);
}

void Service::noteChangedEntry(const std::string& address, bool isTest) {
  if (m_fetchesUnanswered > 0) m_changedDuringFetch.insert(entryKey(address, isTest));
}

void Service::destroy() { m_subscriptions.reset(); }

std::int64_t Service::appChainId() const {
  try {
    if (const auto network = m_networkService ? m_networkService->resolveAppNetwork() : nullptr)
      return network->chainId();
  } catch (const std::exception& error) {
    kLog.error("error: ", {{"procName", std::string("resolveAppNetwork")}, {"errDesription", std::string(error.what())}});
  }
  // The task then fails on the chain id, and says so.
  return 0;
}

bool Service::areTestNetworksEnabled() const {
  return m_settingsService && m_settingsService->areTestNetworksEnabled();
}

SavedAddressRef Service::getSavedAddress(const std::string& address) const {
  const bool test = areTestNetworksEnabled();
  for (const auto& saved : m_savedAddresses)
    if (saved && saved->isTest == test && equalsIgnoringAsciiCase(saved->address, address)) return saved;
  return nullptr;
}

void Service::setSavedAddresses(std::vector<SavedAddressRef> savedAddresses) {
  m_savedAddresses = std::move(savedAddresses);
  ++m_listChanges;
  if (m_events) m_events->emitEvent(kSavedAddressesUpdated, Args{});
}

void Service::createOrUpdateSavedAddress(const std::string& name, const std::string& address, const std::string& ens,
                                         const std::string& colorId) {
  if (!m_threadpool) return;
  auto arg = taskArgFor<SavedAddressTaskArg>(this, upsertSavedAddressTask, "onSavedAddressCreatedOrUpdated");
  arg.chainId = appChainId();
  arg.name = name;
  arg.address = address;
  arg.ens = ens;
  arg.colorId = colorId;
  arg.isTestAddress = areTestNetworksEnabled();
  noteChangedEntry(address, arg.isTestAddress);
  m_threadpool->start(arg);
}

void Service::deleteSavedAddress(const std::string& address) {
  if (!m_threadpool) return;
  auto arg = taskArgFor<SavedAddressTaskArg>(this, deleteSavedAddressTask, "onDeleteSavedAddress");
  arg.address = address;
  arg.isTestAddress = areTestNetworksEnabled();
  noteChangedEntry(address, arg.isTestAddress);
  m_threadpool->start(arg);
}

std::int64_t Service::remainingCapacityForSavedAddresses() const {
  return bridge::fetchRemainingCapacityForSavedAddresses(areTestNetworksEnabled());
}

std::optional<std::vector<SavedAddressRef>> Service::fetchAddress() const {
  try {
    const auto reply = backend_calls::rpcGetSavedAddresses();
    std::vector<SavedAddressRef> list;
    if (reply.result.is_array())
      for (const Json& element : reply.result) list.push_back(toSavedAddressDto(element));
    return list;
  } catch (const std::exception& error) {
    kLog.error("error: ", {{"procName", std::string("fetchAddress")},
                           {"errName", exceptionTypeName(error)},
                           {"errDesription", std::string(error.what())}});
    return std::nullopt;
  }
}

// Counted whether or not the read succeeds: the backend's list changed either way, and
// a first fetch asked before it must not bring back what the change removed.
void Service::refresh() {
  ++m_listChanges;
  if (auto list = fetchAddress()) m_savedAddresses = std::move(*list);
}

// The list the fetch read replaces the held one only when nothing changed the list since
// the fetch was asked; otherwise the held list is newer and stays. The ENS names it
// found go to the entries of the list kept: an entry deleted since gets none, and one
// that the user or a signal changed since gets none either (an upsert looks its name
// up itself); a name is stored with the entry as it is now, never as the fetch read it.
void Service::onSavedAddressesFetched(const QString& rpcResponse) {
  BRIDGE_SLOT {
    const bool listIsCurrent = m_fetchAskedAt == m_listChanges;
    if (m_fetchesUnanswered > 0) --m_fetchesUnanswered;
    std::set<std::pair<std::string, bool>> changed;
    if (m_fetchesUnanswered == 0) changed.swap(m_changedDuringFetch);
    else changed = m_changedDuringFetch;
    try {
      const Json result = Json::parse(rpcResponse.toStdString());
      if (!result.is_object()) throw ValueError("invalid response");
      if (const std::string error = textAt(result, "error"); !error.empty()) throw ValueError(error);
      const auto response = result.find("response");
      if (response == result.end() || !response->is_array()) throw ValueError("invalid response");
      std::vector<SavedAddressRef> list;
      if (listIsCurrent) {
        for (const Json& element : *response) list.push_back(toSavedAddressDto(element));
      } else {
        list = m_savedAddresses;
      }
      if (const auto found = result.find("ensNamesFound"); found != result.end() && found->is_array()) {
        for (const Json& named : *found) {
          const std::string address = textAt(named, "address");
          const auto test = named.find("isTest");
          const bool isTest = test != named.end() && test->is_boolean() && test->get<bool>();
          if (changed.contains(entryKey(address, isTest))) continue;
          const auto it = std::find_if(list.begin(), list.end(), [&](const SavedAddressRef& entry) {
            return entry && entry->isTest == isTest && equalsIgnoringAsciiCase(entry->address, address);
          });
          if (it == list.end()) continue;
          if (!listIsCurrent) {
            auto renamed = std::make_shared<SavedAddressDto>(**it);
            renamed->ens = textAt(named, "ens");
            *it = std::move(renamed);
          }
          try {
            storeEntry(**it);
          } catch (const std::exception& error) {
            kLog.error("storing an ENS name failed", {{"error", std::string(error.what())}});
          }
        }
      }
      m_savedAddresses = std::move(list);
    } catch (const std::exception& error) {
      kLog.error("onSavedAddressesFetched", {{"msg", std::string(error.what())}});
    }
    if (m_events) m_events->emitEvent(kSavedAddressesUpdated, Args{});
  };
}

void Service::onSavedAddressCreatedOrUpdated(const QString& rpcResponse) {
  BRIDGE_SLOT {
    const SavedAddressArgs args = outcomeOf(rpcResponse, true, "onSavedAddressCreatedOrUpdated");
    refresh();
    if (m_events) m_events->emitEvent(kSavedAddressUpdated, args);
  };
}

void Service::onDeleteSavedAddress(const QString& rpcResponse) {
  BRIDGE_SLOT {
    const SavedAddressArgs args = outcomeOf(rpcResponse, false, "onDeleteSavedAddress");
    refresh();
    if (m_events) m_events->emitEvent(kSavedAddressDeleted, args);
  };
}

}  // namespace saved_address
