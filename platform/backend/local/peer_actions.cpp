/*
 * Finds a simulated peer's action by its "do" name and runs it so that it takes effect as a whole
 * or not at all, in the database and in the signals it queues. It also resolves which contact an
 * action means, and turns a "/" text into the action object that the runner takes.
 */
#include "platform/backend/local/peer_actions.h"

#include <map>

#include "platform/backend/local/chat_store.h"
#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"
#include "platform/common/standin_action.h"

namespace local_backend::peers {

using nlohmann::ordered_json;

// find on a value that is no object gives end(), so args of another kind read as empty text too.
std::string textOf(const ordered_json& args, const char* name) {
  const auto it = args.find(name);
  return it != args.end() && it->is_string() ? it->get<std::string>() : std::string();
}

ordered_json peerOf(ChatStore& store, const ordered_json& args) {
  const std::string name = textOf(args, "peer");
  const std::string key = textOf(args, "peerKey");
  if (!key.empty()) {
    // Refused as the same id is from the client: a peer's chat is named by its key.
    if (!ChatStore::isPublicKey(key)) throw RpcFailure(kDomainError, "not a public key: " + key);
    if (auto known = store.contact(key)) {
      // The action's name only fills an empty display name; a name already stored stays.
      if (known->value("displayName", std::string()).empty() && !name.empty()) {
        (*known)["displayName"] = name;
        store.putContact(*known);
      }
      return *known;
    }
    ordered_json made = ChatStore::contactOf(key, name);
    store.putContact(made);
    return made;
  }
  if (name.empty()) throw RpcFailure(kInvalidParams, "the action names no peer");
  return store.peer(name);
}

void run(MethodContext& c, const ordered_json& action, std::chrono::milliseconds delay) {
  const Action* found = ActionTable::instance().find(textOf(action, "do"));
  if (!found) throw RpcFailure(kInvalidParams, "no action " + textOf(action, "do"));
  SqliteDb& db = c.profile().db();
  // The action queues its signals in a context of its own, so those of a failed action never reach
  // the caller's outbox.
  MethodContext inner(c.backend());
  db.exec("SAVEPOINT peer_action");
  try {
    (*found)(inner, action);
    db.exec("RELEASE peer_action");
  } catch (...) {
    // ROLLBACK TO undoes the changes but leaves the savepoint open; the RELEASE after it closes
    // it, and the caller's transaction goes on.
    db.exec("ROLLBACK TO peer_action");
    db.exec("RELEASE peer_action");
    throw;
  }
  // The delays add up: a signal queued for 2000 ms with a delay of 500 goes out after 2500.
  for (auto& out : inner.outbox()) c.outbox().push_back({std::move(out.text), out.delay + delay});
}

std::optional<ordered_json> echoCommand(const std::string& text) {
  std::vector<std::string> words = platform::wordsOf(text);
  // Plain text and a lone "/" are no commands.
  if (words.empty() || words.front().size() < 2 || words.front().front() != '/') return std::nullopt;
  words.front().erase(0, 1);
  // Echo's own short forms act in the chat with Echo.
  const std::string name = words.front();
  if (name == "react" || name == "pin" || name == "history") {
    static const std::map<std::string, std::string> longNames{
        {"react", "peerReaction"}, {"pin", "peerPin"}, {"history", "history"}};
    // The peer goes in as the first field: "/history 5" becomes the words history, Echo, 5, and
    // "/pin" becomes peerPin, Echo.
    words.front() = longNames.at(name);
    words.insert(words.begin() + 1, "Echo");
  }
  // "/mention <text>" and "/reply <text>": Echo mentions the user, or answers the
  // user's last message, in the chat with Echo.
  if (name == "mention" || name == "reply") {
    ordered_json action{{"do", name}, {"peer", "Echo"}};
    if (name == "mention") action["direct"] = true;
    std::string text;
    for (std::size_t i = 1; i < words.size(); ++i) text += (i > 1 ? " " : "") + words[i];
    // A bare "/reply" gives an action without "text" rather than one with an empty text.
    if (!text.empty()) action["text"] = text;
    return action;
  }
  ordered_json action = platform::actionFromWords(words);
  // Only a name the table knows makes a command; for other "/" texts the caller gets nullopt.
  if (!action.is_object() || !ActionTable::instance().find(textOf(action, "do"))) return std::nullopt;
  return action;
}

}  // namespace local_backend::peers
