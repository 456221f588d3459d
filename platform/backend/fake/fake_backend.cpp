// The scriptable test backend: state, scripts, records and the signal thread.
#include "platform/backend/fake/fake_backend.h"

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "platform/backend/fake/fake_state.h"

namespace fake_backend {
namespace {

// Leaves the object open after the id, as in {"jsonrpc":"2.0","id":7 for id 7; the caller adds one
// more member and the closing brace.
std::string envelopeHead(std::int64_t id) { return R"({"jsonrpc":"2.0","id":)" + std::to_string(id); }

// The message passes through the JSON library so that quotes and backslashes in it are escaped. It
// must be valid UTF-8, or dump throws.
std::string errorReply(std::int64_t id, std::int64_t code, const std::string& message) {
  return envelopeHead(id) + R"(,"error":{"code":)" + std::to_string(code) +
         R"(,"message":)" + nlohmann::json(message).dump() + "}}";
}

// The result is pasted in unparsed, so a test controls its exact spacing and number format, and
// must supply valid JSON if the reply is to parse.
std::string resultReply(std::int64_t id, const std::string& resultJson) {
  return envelopeHead(id) + R"(,"result":)" + resultJson + "}";
}

// Answers a request given its parsed id.
using Responder = std::function<Reply(const std::string& request, std::int64_t id)>;

// The mutex guards the data below except threadId, which is written once before state() first
// returns. It is not recursive, so handlers and the callback are copied out and run with it
// released; they may then call functions that lock it.
struct State {
  std::mutex mutex;
  std::map<std::string, Responder> persistent;
  // A used-up queue stays in the map, so a lookup tests for empty as well as for presence.
  std::map<std::string, std::deque<std::string>> once;
  RpcHandler anyRpc;
  std::map<std::string, ExportHandler> exportHandlers;
  std::map<std::string, std::deque<Reply>> exportOnce;
  std::vector<Call> calls;
  // Addresses of texts handed out by giveText. A reset forgets them without freeing them, so their
  // receiver still has to call Free.
  std::unordered_set<const void*> outstanding;
  std::size_t frees = 0;
  std::size_t nullFrees = 0;

  VeltrixSignalCallback callback = nullptr;
  std::deque<std::string> pending;
  std::uint64_t emitted = 0;   // signals queued since reset
  std::uint64_t finished = 0;  // signals delivered or dropped since reset
  std::size_t delivered = 0;
  std::uint64_t generation = 0;
  bool delivering = false;
  std::condition_variable wake;
  std::condition_variable done;
  std::thread::id threadId;

  void runSignals() {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [&] { return !pending.empty(); });
      std::string text = std::move(pending.front());
      pending.pop_front();
      // Read under the same lock as the pop: a callback installed after this point takes effect
      // from the next signal.
      VeltrixSignalCallback cb = callback;
      std::uint64_t gen = generation;
      delivering = true;
      lock.unlock();
      if (cb) cb(text.c_str());
      lock.lock();
      delivering = false;
      // A dropped signal counts as finished but not as delivered, so waitForSignals also returns
      // when no callback is installed.
      if (gen == generation) {
        ++finished;
        if (cb) ++delivered;
      }
      // Wakes all waiters, because reset and waitForSignals wait on this one condition for
      // different things.
      done.notify_all();
    }
  }
};

// Never destroyed: the signal thread may still be parked when the process exits.
State& state() {
  // A local static is initialised once even when several threads arrive together, so there is a
  // single State and a single signal thread.
  static State* s = [] {
    auto* st = new State;
    std::thread worker([st] { st->runSignals(); });
    st->threadId = worker.get_id();
    worker.detach();
    return st;
  }();
  return *s;
}

// With exceptions turned off, bad text parses to a discarded value, which is not an object, and
// the result is an empty name.
std::string methodOf(const std::string& request) {
  auto doc = nlohmann::json::parse(request, nullptr, false);
  if (doc.is_object() && doc.contains("method") && doc["method"].is_string()) return doc["method"].get<std::string>();
  return {};
}

}  // namespace

void reset() {
  State& s = state();
  std::unique_lock lock(s.mutex);
  // Cleared before the wait, because waiting releases the mutex and the signal thread could
  // otherwise go on to the next queued text.
  s.pending.clear();
  s.done.wait(lock, [&] { return !s.delivering; });
  ++s.generation;
  s.persistent.clear();
  s.once.clear();
  s.anyRpc = nullptr;
  s.exportHandlers.clear();
  s.exportOnce.clear();
  s.calls.clear();
  s.outstanding.clear();
  s.frees = s.nullFrees = 0;
  s.callback = nullptr;
  s.emitted = s.finished = 0;
  s.delivered = 0;
}

void script(const std::string& method, const std::string& resultJson) {
  std::lock_guard lock(state().mutex);
  // The lambda owns a copy of the result and receives the id at call time, so one script answers
  // many requests, each with its own id.
  state().persistent[method] = [resultJson](const std::string&, std::int64_t id) -> Reply {
    return resultReply(id, resultJson);
  };
}

void scriptError(const std::string& method, std::int64_t code, const std::string& message) {
  std::lock_guard lock(state().mutex);
  state().persistent[method] = [code, message](const std::string&, std::int64_t id) -> Reply {
    return errorReply(id, code, message);
  };
}

// The id is not echoed here: the text has to contain the one the caller expects.
void scriptReply(const std::string& method, Reply replyText) {
  std::lock_guard lock(state().mutex);
  state().persistent[method] = [replyText](const std::string&, std::int64_t) { return replyText; };
}

void onRpc(const std::string& method, RpcHandler handler) {
  std::lock_guard lock(state().mutex);
  state().persistent[method] = [handler](const std::string& request, std::int64_t) { return handler(request); };
}

void scriptOnce(const std::string& method, const std::string& resultJson) {
  std::lock_guard lock(state().mutex);
  state().once[method].push_back(resultJson);
}

void onAnyRpc(RpcHandler handler) {
  std::lock_guard lock(state().mutex);
  state().anyRpc = std::move(handler);
}

// Takes no lock itself, since onExport locks the same mutex and a second lock on this thread would
// deadlock.
void scriptExport(const std::string& exportName, Reply replyText) {
  onExport(exportName, [replyText](const std::vector<std::string>&) { return replyText; });
}

void onExport(const std::string& exportName, ExportHandler handler) {
  std::lock_guard lock(state().mutex);
  state().exportHandlers[exportName] = std::move(handler);
}

void scriptExportOnce(const std::string& exportName, Reply replyText) {
  std::lock_guard lock(state().mutex);
  state().exportOnce[exportName].push_back(std::move(replyText));
}

std::vector<std::string> requests() {
  std::lock_guard lock(state().mutex);
  std::vector<std::string> out;
  for (const auto& c : state().calls)
    if (c.name == "CallPrivateRPC") out.push_back(c.args.at(0));
  return out;
}

// Works on the copy made by requests(), so the parsing runs without the lock. An empty method
// selects the unreadable requests as well.
std::vector<std::string> requests(const std::string& method) {
  std::vector<std::string> out;
  for (auto& r : requests())
    if (methodOf(r) == method) out.push_back(std::move(r));
  return out;
}

std::vector<Call> calls() {
  std::lock_guard lock(state().mutex);
  return state().calls;
}

std::vector<Call> calls(const std::string& exportName) {
  std::vector<Call> out;
  for (auto& c : calls())
    if (c.name == exportName) out.push_back(std::move(c));
  return out;
}

std::size_t freeCount() {
  std::lock_guard lock(state().mutex);
  return state().frees;
}

std::size_t nullFreeCount() {
  std::lock_guard lock(state().mutex);
  return state().nullFrees;
}

std::size_t outstandingTexts() {
  std::lock_guard lock(state().mutex);
  return state().outstanding.size();
}

bool callbackInstalled() {
  std::lock_guard lock(state().mutex);
  return state().callback != nullptr;
}

// The count rises under the same lock as the push, so a later waitForSignals includes this signal.
// One notification is enough, as only the signal thread waits on wake.
void emitSignal(std::string text) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.pending.push_back(std::move(text));
  ++s.emitted;
  s.wake.notify_one();
}

void emitEvent(const std::string& type, const std::string& eventJson) {
  emitSignal(R"({"type":)" + nlohmann::json(type).dump() + R"(,"event":)" + eventJson + "}");
}

bool waitForSignals(std::chrono::milliseconds timeout) {
  State& s = state();
  std::unique_lock lock(s.mutex);
  // Fixed on entry, so signals emitted later do not lengthen the wait. With 3 emitted and 1
  // finished the target is 3, and two more must finish. A changed generation also counts as done,
  // because the counters restart at 0.
  const std::uint64_t target = s.emitted;
  const std::uint64_t gen = s.generation;
  return s.done.wait_for(lock, timeout, [&] { return s.generation != gen || s.finished >= target; });
}

std::size_t deliveredSignals() {
  std::lock_guard lock(state().mutex);
  return state().delivered;
}

std::thread::id signalThreadId() { return state().threadId; }

// --- the parts the C exports use (fake_state.h) -------------------------------------

namespace detail {

// Uses malloc to match the free in release, and copies one byte more than the size for the
// terminator. An empty reply becomes an empty text; only a reply without a value becomes null.
char* giveText(const Reply& reply) {
  if (!reply) return nullptr;
  char* out = static_cast<char*>(std::malloc(reply->size() + 1));
  std::memcpy(out, reply->c_str(), reply->size() + 1);
  std::lock_guard lock(state().mutex);
  state().outstanding.insert(out);
  return out;
}

void release(void* text) {
  {
    std::lock_guard lock(state().mutex);
    ++state().frees;
    if (!text) ++state().nullFrees;
    // Must come before the free: afterwards another thread's malloc could get the same address and
    // record it, and this erase would remove the new entry. Null matches no entry.
    state().outstanding.erase(text);
  }
  std::free(text);
}

void installCallback(VeltrixSignalCallback callback) {
  std::lock_guard lock(state().mutex);
  state().callback = callback;
  state().calls.push_back({"SetSignalEventCallback", {callback ? "set" : "null"}});
}

// Tries the queued one-shot first, then the method's persistent answer, then the handler for any
// method, and last the not-found error. With A and B queued and C persistent, four calls give A,
// B, C, C.
Reply answerRpc(const char* requestText) {
  const std::string request = requestText ? requestText : "";
  State& s = state();
  std::int64_t id = 0;
  std::string method;
  auto doc = nlohmann::json::parse(request, nullptr, false);
  const bool readable = doc.is_object() && doc.contains("method") && doc["method"].is_string();
  if (readable) {
    method = doc["method"].get<std::string>();
    if (doc.contains("id") && doc["id"].is_number_integer()) id = doc["id"].get<std::int64_t>();
  }
  Responder responder;
  RpcHandler fallback;
  std::optional<std::string> onceResult;
  {
    std::lock_guard lock(s.mutex);
    // Recorded before the readability check, so malformed requests show up in the records too.
    s.calls.push_back({"CallPrivateRPC", {request}});
    if (!readable) return errorReply(0, -32700, "invalid request");
    if (auto it = s.once.find(method); it != s.once.end() && !it->second.empty()) {
      onceResult = std::move(it->second.front());
      it->second.pop_front();
    } else if (auto p = s.persistent.find(method); p != s.persistent.end()) {
      // Copied because it runs after the unlock, when the handler itself may replace or clear its
      // own script.
      responder = p->second;
    } else {
      fallback = s.anyRpc;
    }
  }
  if (onceResult) return resultReply(id, *onceResult);
  if (responder) return responder(request, id);
  if (fallback) return fallback(request);
  return errorReply(id, -32601, "method " + method + " not found");
}

// The arguments are copied into the record and kept for the handler. A one-shot reply without a
// value still uses up its turn and returns null, and the handler is not run.
Reply answerExport(const char* name, std::vector<std::string> args) {
  ExportHandler handler;
  {
    std::lock_guard lock(state().mutex);
    state().calls.push_back({name, args});
    if (auto once = state().exportOnce.find(name); once != state().exportOnce.end() && !once->second.empty()) {
      Reply reply = std::move(once->second.front());
      once->second.pop_front();
      return reply;
    }
    if (auto it = state().exportHandlers.find(name); it != state().exportHandlers.end()) handler = it->second;
  }
  if (handler) return handler(args);
  const std::string n = name;
  if (n == "GetActiveAccount" || n == "GetNodeConfig") return "{}";
  if (n == "InitializeApplication") return R"({"accounts":[],"error":""})";
  // A string literal makes a Reply with a value, so the caller gets an empty text and not a null
  // pointer.
  if (n == "ImageServerTLSCert") return "";
  return R"({"error":""})";
}

}  // namespace detail
}  // namespace fake_backend
