/*
 * Runs backend calls one at a time and hands their outcome to the handler given with the call.
 * With a pool, a call is queued, made on a worker, and answered as text to onCallAnswered, which
 * starts the next call before it runs the handler. While the queue is not empty its front is the
 * call in progress, so an entry stays there until its answer arrives.
 */
#include "modules/wallet_section/activity/background_calls.h"

#include <exception>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/json/json_tree.h"
#include "core/rpc/rpc_core.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_result.h"
#include "core/tasks/thread_pool.h"
#include "qml_bridge/boundary_guard.h"

namespace wallet_activity {

using Json = nlohmann::ordered_json;

namespace {

struct BackgroundCallTaskArg : QObjectTaskArg {
  std::string method;
  std::string params;  // JSON text
};
constexpr auto recordFields(records::Of<BackgroundCallTaskArg>) {
  return records::table<BackgroundCallTaskArg>("BackgroundCallTaskArg:ObjectType", records::extends<QObjectTaskArg>,
                                               records::field("method", &BackgroundCallTaskArg::method),
                                               records::field("params", &BackgroundCallTaskArg::params));
}

// Folds both outcomes into one JSON object: a throw while parsing the parameters or making the
// call becomes an {"error": ...} answer and does not leave the task.
Json answerOf(const std::string& method, const std::string& params) {
  try {
    return Json{{"result", callPrivateRPC(method, records::treeFromText(params)).result}};
  } catch (const std::exception& error) {
    return Json{{"error", error.what()}};
  }
}

void backgroundCallTask(std::string_view argText) {
  const auto arg = decodeTaskArg<BackgroundCallTaskArg>(argText);
  deliverTaskResult(arg, answerOf(arg.method, arg.params));
}

// A "result" key counts as success even when its value is null: done then gets a pointer to a JSON
// null, while nullptr means failure. The pointer leads into answer, so a handler must copy what it
// wants to keep.
void finish(const BackgroundCalls::Done& done, const Json& answer) {
  if (const auto result = answer.find("result"); result != answer.end()) {
    done(&*result, std::string());
    return;
  }
  const auto error = answer.find("error");
  done(nullptr, error != answer.end() && error->is_string() ? error->get<std::string>() : std::string("no reply"));
}

}  // namespace

BackgroundCalls::BackgroundCalls(std::shared_ptr<ThreadPool> pool, QObject* parent)
    : QObject(parent), m_pool(std::move(pool)) {}

BackgroundCalls::~BackgroundCalls() = default;

void BackgroundCalls::call(const std::string& method, const Json& params, Done done) {
  if (!m_pool) {
    finish(done, answerOf(method, params.dump()));
    return;
  }
  m_calls.push_back(Call{method, params.dump(), std::move(done)});
  // Size 1 means nothing was running. A second call finds size 2 and waits until onCallAnswered
  // reaches it.
  if (m_calls.size() == 1) startFront();
}

void BackgroundCalls::startFront() {
  while (!m_calls.empty()) {
    // The slot is given by name as text, so renaming onCallAnswered means changing it here too.
    auto arg = taskArgFor<BackgroundCallTaskArg>(this, backgroundCallTask, "onCallAnswered");
    arg.method = m_calls.front().method;
    arg.params = m_calls.front().params;
    try {
      m_pool->start(arg);
      return;
    } catch (const std::exception& error) {
      // The pool runs nothing more (it is shut down): the call fails as a refused one does.
      const Call failed = std::move(m_calls.front());
      // Taken off before its handler runs, so pending() no longer counts it.
      m_calls.pop_front();
      failed.done(nullptr, error.what());
    }
  }
}

void BackgroundCalls::onCallAnswered(const QString& answer) {
  BRIDGE_SLOT {
    if (m_calls.empty()) return;
    const Call answered = std::move(m_calls.front());
    m_calls.pop_front();
    startFront();
    Json reply;
    try {
      reply = records::treeFromText(answer.toStdString());
    } catch (const std::exception& error) {
      reply = Json{{"error", error.what()}};
    }
    if (!reply.is_object()) reply = Json{{"error", "no reply"}};
    finish(answered.done, reply);
  };
}

}  // namespace wallet_activity
