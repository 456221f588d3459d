// The one table of JSON-RPC methods. Each domain adds its rows from its own file
// (methods_<domain>.cpp) with a static MethodRegistration, so adding a domain needs
// no edit anywhere else:
//
//   const local_backend::MethodRegistration kRows{
//       {"settings_getSettings", [](local_backend::MethodContext& c, const ordered_json&) { ... }},
//   };
#pragma once

#include <chrono>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace local_backend {

class Backend;
class ProfileDb;
class ProfileStore;
class SqliteDb;

// A failure a method answers with: the JSON-RPC error's code and message.
struct RpcFailure : std::runtime_error {
  RpcFailure(int code, const std::string& message) : std::runtime_error(message), code(code) {}
  int code;
};
constexpr int kDomainError = -32000;
constexpr int kInvalidParams = -32602;

// What a method sees while it runs; the store lock is held for its whole run.
class MethodContext {
 public:
  explicit MethodContext(Backend& backend) : m_backend(backend) {}

  // The logged-in profile's database; fails with -32000 "not logged in" otherwise.
  ProfileDb& profile();
  ProfileStore& profiles();
  Backend& backend() { return m_backend; }
  // Queues a signal {"type":type,"event":event}; it goes out after the reply is built
  // and the lock released, not before delay (scaled by the stand-in speed).
  void signal(const std::string& type, nlohmann::ordered_json event,
              std::chrono::milliseconds delay = std::chrono::milliseconds(0));

  struct Outgoing {
    std::string text;
    std::chrono::milliseconds delay;
  };
  std::vector<Outgoing>& outbox() { return m_outbox; }

  // Answers with a result already written as JSON text (records as they are stored): it
  // goes into the reply as it is, and what the method returns is not used. A list of
  // thousands of chats is then neither read into a tree nor written out again.
  void answerWithText(std::string json) { m_answerText = std::move(json); }
  std::optional<std::string>& answerText() { return m_answerText; }

 private:
  Backend& m_backend;
  std::vector<Outgoing> m_outbox;
  std::optional<std::string> m_answerText;
};

using Method = std::function<nlohmann::ordered_json(MethodContext&, const nlohmann::ordered_json& params)>;
// A method that reads and writes no stored state (a call out to a provider over the
// network): it sees only its parameters and runs without the store lock, so that a slow
// answer holds up no other call.
using StatelessMethod = std::function<nlohmann::ordered_json(const nlohmann::ordered_json& params)>;

// A method that only reads committed records and answers them as JSON text: it runs on
// the profile's read-only connection without the store lock, so that a long read (the
// chats of a large profile) holds up no call that writes or reads beside it. It throws
// when it cannot answer that way (its tables not made yet, no profile), and the method
// of the same name then runs as any other.
using ReadMethod = std::function<std::string(SqliteDb& reader)>;

class MethodTable {
 public:
  static MethodTable& instance();
  void add(const std::string& name, Method method);  // a second row of one name is a logic error
  void addStateless(const std::string& name, StatelessMethod method);
  const Method* find(const std::string& name) const;
  bool isStateless(const std::string& name) const { return m_stateless.count(name) > 0; }
  // Beside the method of the same name, which runs when the reader throws.
  void addReader(const std::string& name, ReadMethod read);
  const ReadMethod* findReader(const std::string& name) const;
  std::vector<std::string> names() const;

 private:
  std::map<std::string, Method> m_methods;
  std::set<std::string> m_stateless;
  std::map<std::string, ReadMethod> m_readers;
};

struct MethodRegistration {
  MethodRegistration(std::initializer_list<std::pair<const char*, Method>> rows);
};

struct ReadMethodRegistration {
  ReadMethodRegistration(std::initializer_list<std::pair<const char*, ReadMethod>> rows);
};

struct StatelessMethodRegistration {
  StatelessMethodRegistration(std::initializer_list<std::pair<const char*, StatelessMethod>> rows);
};

// Simulated traffic from peers: what a script line, an inbox file or one of Echo's slash
// commands runs ({"do":name, ...args}). Each domain adds its rows from its own file with
// a static ActionRegistration, as with methods. An action updates SQLite first, then
// queues through the context what real traffic would emit. Actions are not methods: no
// client request reaches them.
using Action = std::function<void(MethodContext&, const nlohmann::ordered_json& args)>;

class ActionTable {
 public:
  static ActionTable& instance();
  void add(const std::string& name, Action action);  // a second row of one name is a logic error
  const Action* find(const std::string& name) const;

 private:
  std::map<std::string, Action> m_actions;
};

struct ActionRegistration {
  ActionRegistration(std::initializer_list<std::pair<const char*, Action>> rows);
};

// Reads params[index] as the given kind, failing with -32602 when it is missing or of another kind.
const nlohmann::ordered_json& param(const nlohmann::ordered_json& params, size_t index);
std::string stringParam(const nlohmann::ordered_json& params, size_t index);
// An account record: an object with a text "address" and a text "key-uid".
const nlohmann::ordered_json& accountParam(const nlohmann::ordered_json& params, size_t index);

}  // namespace local_backend
