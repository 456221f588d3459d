#include "core/tasks/task_result.h"

#include "core/foundation/app_quitting.h"
#include "core/tasks/task_receivers.h"

#include <QString>
#include <nlohmann/json.hpp>

#include <charconv>
#include <mutex>
#include <unordered_map>

namespace {

struct ParkedResults {
  std::mutex lock;
  std::uint64_t lastId = 0;
  std::unordered_map<std::uint64_t, std::shared_ptr<TaskResultObject>> byId;
};

ParkedResults& parked() {
  static ParkedResults* instance = new ParkedResults;  // lives to the end of the process
  return *instance;
}

template <class Json>
std::string compact(const Json& value) {
  // Invalid UTF-8 in a text is replaced rather than failing the worker.
  return value.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

}  // namespace

void deliverTaskResultText(const QObjectTaskArg& arg, std::string_view text) {
  if (appQuitting() || arg.vptr == 0) return;
  postToTaskReceiver(arg.vptr, arg.slot, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void deliverTaskResult(const QObjectTaskArg& arg, const nlohmann::json& result) {
  if (appQuitting() || arg.vptr == 0) return;
  deliverTaskResultText(arg, compact(result));
}

void deliverTaskResult(const QObjectTaskArg& arg, const nlohmann::ordered_json& result) {
  if (appQuitting() || arg.vptr == 0) return;
  deliverTaskResultText(arg, compact(result));
}

void deliverTaskResultByRef(const QObjectTaskArg& arg, std::shared_ptr<TaskResultObject> result) {
  if (appQuitting()) return;
  std::uint64_t id;
  {
    ParkedResults& table = parked();
    std::lock_guard guard(table.lock);
    id = ++table.lastId;
    table.byId.emplace(id, std::move(result));
  }
  if (arg.vptr == 0) return;  // parked, unannounced, until clearTaskResults
  // A result that its slot never takes (its receiver deleted meanwhile, its slot missing
  // or failing before it takes it) stays parked until clearTaskResults at shut-down.
  postToTaskReceiver(arg.vptr, arg.slot, QString::fromStdString(std::to_string(id)));
}

std::shared_ptr<TaskResultObject> takeTaskResultObject(std::string_view idText) {
  std::uint64_t id = 0;
  const char* end = idText.data() + idText.size();
  if (idText.empty() || idText.front() < '0' || idText.front() > '9') return nullptr;
  auto [rest, error] = std::from_chars(idText.data(), end, id);
  if (error != std::errc() || rest != end) return nullptr;
  ParkedResults& table = parked();
  std::lock_guard guard(table.lock);
  auto it = table.byId.find(id);
  if (it == table.byId.end()) return nullptr;
  auto object = std::move(it->second);
  table.byId.erase(it);
  return object;
}

std::shared_ptr<TaskResultObject> takeTaskResultObject(const QString& idText) {
  return takeTaskResultObject(std::string_view(idText.toStdString()));
}

void clearTaskResults() {
  std::unordered_map<std::uint64_t, std::shared_ptr<TaskResultObject>> released;
  {
    ParkedResults& table = parked();
    std::lock_guard guard(table.lock);
    released.swap(table.byId);
  }
  // The objects are released outside the lock.
}

std::size_t parkedTaskResults() {
  ParkedResults& table = parked();
  std::lock_guard guard(table.lock);
  return table.byId.size();
}
