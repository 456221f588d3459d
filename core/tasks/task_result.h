// Hands task results from a worker back to the receiver named in the task
// argument. Nothing is delivered once the application has started to quit.
//
// By value: the result is written as compact JSON text (no "$type") and that text
// is the slot's argument.
//   deliverTaskResult(arg, nlohmann::ordered_json{{"ok", true}});
//   deliverTaskResult(arg, response);   // an RpcResponse or any record with a field table
//
// By reference: the object is parked under a fresh id (1, 2, ...) and the slot
// gets the id's decimal text; the slot takes the object back on the main thread.
//   deliverTaskResultByRef(arg, std::make_shared<TokenGroups>(...));
//   if (auto groups = takeTaskResult<TokenGroups>(idText)) { ... }
#pragma once

#include "core/tasks/task_arg.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

class QString;

// The base of results that travel by reference.
struct TaskResultObject {
  virtual ~TaskResultObject() = default;
};

// Posts `text` unchanged as the slot's argument.
void deliverTaskResultText(const QObjectTaskArg& arg, std::string_view text);

void deliverTaskResult(const QObjectTaskArg& arg, const nlohmann::json& result);
void deliverTaskResult(const QObjectTaskArg& arg, const nlohmann::ordered_json& result);

// Records with a field table are written by it (type tags off), so an RpcResponse
// arrives as {"jsonrpc":..,"result":..,"id":..,"error":..}; other types by their
// taskResultText(const T&), found next to the type.
template <class T>
  requires(records::Record<T> ||
           requires(const T& result) { { taskResultText(result) } -> std::convertible_to<std::string>; })
void deliverTaskResult(const QObjectTaskArg& arg, const T& result) {
  if constexpr (records::Record<T>) {
    deliverTaskResultText(arg, records::toJson(result));
  } else {
    deliverTaskResultText(arg, taskResultText(result));
  }
}

// Takes over the result; when quitting it is released at once. With vptr 0 the
// result stays parked, unannounced, until clearTaskResults; so does a result whose
// slot never takes it (the receiver gone by the time it arrives, the slot missing or
// failing first).
void deliverTaskResultByRef(const QObjectTaskArg& arg, std::shared_ptr<TaskResultObject> result);

// Removes and returns the parked object of a decimal id text; none for a text that
// is not an unsigned number, an id not parked (or already taken), or an object of
// another type (which is released).
std::shared_ptr<TaskResultObject> takeTaskResultObject(std::string_view idText);
std::shared_ptr<TaskResultObject> takeTaskResultObject(const QString& idText);

template <class T, class Text>
std::shared_ptr<T> takeTaskResult(const Text& idText) {
  if constexpr (std::is_convertible_v<const Text&, std::string_view>) {
    return std::dynamic_pointer_cast<T>(takeTaskResultObject(std::string_view(idText)));
  } else {
    return std::dynamic_pointer_cast<T>(takeTaskResultObject(idText));
  }
}

// Releases every parked result; the foundation's delete calls it at shut-down.
void clearTaskResults();
// Number of parked results.
std::size_t parkedTaskResults();
