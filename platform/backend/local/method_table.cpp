/*
 * Holds the process-wide tables that map names to methods, readers and simulated peers' actions,
 * and the helpers a method uses while it runs. Registration objects fill the tables by adding
 * their rows one at a time, and a lookup returns a pointer to the stored function, or null for an
 * unknown name. A running method reads its arguments through the parameter helpers, which throw
 * RpcFailure on a bad shape. Its signals are turned into text at once and wait in the context's
 * outbox.
 */
#include "platform/backend/local/method_table.h"

#include <algorithm>

#include "platform/backend/local/backend.h"
#include "platform/backend/local/messaging.h"

namespace local_backend {

using nlohmann::ordered_json;

// The table is built on the first call, so a static registration in another source file can use it
// whatever order static objects are initialised in.
MethodTable& MethodTable::instance() {
  static MethodTable table;
  return table;
}

void MethodTable::add(const std::string& name, Method method) {
  // emplace keeps the existing row when the name is taken, so a duplicate is reported here instead
  // of silently replacing the first.
  if (!m_methods.emplace(name, std::move(method)).second) throw std::logic_error("method registered twice: " + name);
}

// The wrapper drops the context, so find() returns a stateless method in the same form as any
// other. The name is marked only after add() succeeds; a duplicate throws first and leaves an
// ordinary method unmarked.
void MethodTable::addStateless(const std::string& name, StatelessMethod method) {
  add(name, [method = std::move(method)](MethodContext&, const ordered_json& params) { return method(params); });
  m_stateless.insert(name);
}

void MethodTable::addReader(const std::string& name, ReadMethod read) {
  if (!m_readers.emplace(name, std::move(read)).second) throw std::logic_error("reader registered twice: " + name);
}

const ReadMethod* MethodTable::findReader(const std::string& name) const {
  auto it = m_readers.find(name);
  return it == m_readers.end() ? nullptr : &it->second;
}

// The pointer stays valid while rows are added, because inserting into a std::map moves no
// element.
const Method* MethodTable::find(const std::string& name) const {
  auto it = m_methods.find(name);
  return it == m_methods.end() ? nullptr : &it->second;
}

std::vector<std::string> MethodTable::names() const {
  std::vector<std::string> out;
  for (const auto& [name, method] : m_methods) out.push_back(name);
  return out;
}

MethodRegistration::MethodRegistration(std::initializer_list<std::pair<const char*, Method>> rows) {
  for (const auto& [name, method] : rows) MethodTable::instance().add(name, method);
}

ReadMethodRegistration::ReadMethodRegistration(std::initializer_list<std::pair<const char*, ReadMethod>> rows) {
  for (const auto& [name, read] : rows) MethodTable::instance().addReader(name, read);
}

StatelessMethodRegistration::StatelessMethodRegistration(
    std::initializer_list<std::pair<const char*, StatelessMethod>> rows) {
  for (const auto& [name, method] : rows) MethodTable::instance().addStateless(name, method);
}

ActionTable& ActionTable::instance() {
  static ActionTable table;
  return table;
}

// Actions have their own map, so an action may share a method's name without a clash.
void ActionTable::add(const std::string& name, Action action) {
  if (!m_actions.emplace(name, std::move(action)).second) throw std::logic_error("action registered twice: " + name);
}

const Action* ActionTable::find(const std::string& name) const {
  auto it = m_actions.find(name);
  return it == m_actions.end() ? nullptr : &it->second;
}

ActionRegistration::ActionRegistration(std::initializer_list<std::pair<const char*, Action>> rows) {
  for (const auto& [name, action] : rows) ActionTable::instance().add(name, action);
}

ProfileDb& MethodContext::profile() { return m_backend.activeProfile(); }
ProfileStore& MethodContext::profiles() { return m_backend.profiles(); }

namespace {

// The status type of someone online by their own activity.
constexpr std::int64_t kOnlineStatus = 1;

// The simulated peers publish their status as real ones do: whoever writes a message
// is online, and the news of it comes with the message.
void addWritersStatus(MethodContext& c, ordered_json& event) {
  const auto messages = event.find("messages");
  if (messages == event.end() || !messages->is_array() || messages->empty()) return;
  const std::string self = messaging::ownKey(c);
  // Works on a copy, so statuses the caller supplied are kept, and a value that is not a list
  // leaves the event unchanged.
  ordered_json statuses = event.value("statusUpdates", ordered_json::array());
  if (!statuses.is_array()) return;
  const std::int64_t clock = messaging::nowMs() / 1000;
  for (const auto& message : *messages) {
    if (!message.is_object()) continue;
    const std::string from = message.value("from", std::string());
    if (from.empty() || from == self) continue;
    // The search covers entries added earlier in this loop: messages from A, A and B, with B
    // already listed, add one status for A.
    const bool listed = std::any_of(statuses.begin(), statuses.end(), [&](const ordered_json& status) {
      return status.is_object() && status.value("publicKey", std::string()) == from;
    });
    if (!listed) statuses.push_back({{"publicKey", from}, {"statusType", kOnlineStatus}, {"clock", clock}, {"text", ""}});
  }
  if (!statuses.empty()) event["statusUpdates"] = std::move(statuses);
}

}  // namespace

void MethodContext::signal(const std::string& type, ordered_json event, std::chrono::milliseconds delay) {
  // This must come before signalText, since the queued text can no longer gain statuses.
  if (type == "messages.new" && event.is_object()) addWritersStatus(*this, event);
  m_outbox.push_back({Backend::signalText(type, std::move(event)), delay});
}

// The result refers into params and lives no longer than it does.
const ordered_json& param(const ordered_json& params, size_t index) {
  if (!params.is_array() || params.size() <= index) throw RpcFailure(kInvalidParams, "missing parameter " + std::to_string(index));
  return params[index];
}

std::string stringParam(const ordered_json& params, size_t index) {
  const auto& value = param(params, index);
  if (!value.is_string()) throw RpcFailure(kInvalidParams, "parameter " + std::to_string(index) + " is not a string");
  return value.get<std::string>();
}

const ordered_json& accountParam(const ordered_json& params, size_t index) {
  const ordered_json& account = param(params, index);
  // Each contains() check precedes its lookup because [] on a const object requires the key to
  // exist. Empty texts pass: accounts_addAccount takes an empty "key-uid" as watch-only.
  if (!account.is_object() || !account.contains("address") || !account["address"].is_string() ||
      !account.contains("key-uid") || !account["key-uid"].is_string())
    throw RpcFailure(kInvalidParams, "parameter " + std::to_string(index) + " is not an account");
  return account;
}

}  // namespace local_backend
