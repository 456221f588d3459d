// Two local profiles talking through a shared folder (VELTRIX_STANDIN_RELAY): what
// one backend sends to a chat key it does not hold goes as an action file, with the
// sender's key and name, to <relay>/<recipient key>/, and the recipient's backend
// runs its own folder's files as peer actions, in (clock, id) order.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace local_backend {

class MethodContext;

namespace relay {

// The relay folder, or empty when no relay is set.
std::string folder();
// Writes the action for that contact when a relay is set and the contact is not one
// of the peers this backend plays; "peer" and "peerKey" become the sender's. Its clock
// is its own or the current time, and at least one past the last clock this process
// relayed, so that the reader's (clock, id) order is the order of sending; without "id"
// it gets a fresh id.
void send(MethodContext& c, const nlohmann::ordered_json& contact, nlohmann::ordered_json action);
// Whether a relayed action may run: only a text, a contact request or an acceptance,
// from the sender's own key and into the sender's own chat ("chat" is dropped).
bool admit(nlohmann::ordered_json& action);
// The files waiting for that chat key, oldest first.
std::vector<std::filesystem::path> waiting(const std::string& ownKey);

}  // namespace relay
}  // namespace local_backend
