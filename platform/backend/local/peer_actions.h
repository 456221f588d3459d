// Running simulated peer actions of the ActionTable from inside the backend: by an
// action object, and from a "/" text sent to Echo, whose words fill the action's
// fields in order ("/contactRequest Nova", "/react 👍", "/pin", "/history 5").
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace local_backend {

class ChatStore;
class MethodContext;

namespace peers {

// Runs the action inside the running transaction (a savepoint that is rolled back
// when the action fails); its signals go out `delay` later than it queued them.
// Throws RpcFailure for an unknown action and passes on the action's failure.
void run(MethodContext& c, const nlohmann::ordered_json& action, std::chrono::milliseconds delay);

// The action a "/" text to Echo stands for, or nullopt when the text names none.
std::optional<nlohmann::ordered_json> echoCommand(const std::string& text);

// The contact an action names: "peerKey" (with "peer" as its name) for someone
// else's chat key, else the simulated peer "peer", made on first use.
nlohmann::ordered_json peerOf(ChatStore& store, const nlohmann::ordered_json& args);
// A text member of an action, empty when missing or of another kind.
std::string textOf(const nlohmann::ordered_json& args, const char* name);

}  // namespace peers
}  // namespace local_backend
