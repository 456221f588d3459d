// The backend calls of an activity controller whose answers come later by a wallet
// signal: the recipients, the collectibles and the oldest time of the accounts'
// activity. A backend may read the whole history before it replies, so with a task pool
// each call runs on a worker, one after another in the order asked for: the main thread
// goes on drawing, and the answers' signals keep the order of the requests, as they do
// when the calls are made in turn. The reply (or the failure's text) reaches its handler
// on the main thread. Without a pool a call runs at once on the calling thread.
#pragma once

#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

class ThreadPool;

namespace wallet_activity {

class BackgroundCalls : public QObject {
  Q_OBJECT

 public:
  // Given the reply's result, or the failure's text with `result` null.
  using Done = std::function<void(const nlohmann::ordered_json* result, const std::string& failure)>;

  explicit BackgroundCalls(std::shared_ptr<ThreadPool> pool, QObject* parent = nullptr);
  ~BackgroundCalls() override;

  void call(const std::string& method, const nlohmann::ordered_json& params, Done done);
  // Calls asked for whose reply has not reached its handler yet.
  std::size_t pending() const { return m_calls.size(); }

 public slots:
  // The reply of the running call: {"result": ...} or {"error": "..."}.
  void onCallAnswered(const QString& answer);

 private:
  struct Call {
    std::string method;
    std::string params;
    Done done;
  };
  void startFront();

  std::shared_ptr<ThreadPool> m_pool;
  // The front one runs, the others wait for it.
  std::deque<Call> m_calls;
};

}  // namespace wallet_activity
