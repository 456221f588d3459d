// The activity-center side of the simulated peers' actions: each notification an
// action sends is kept first, so that the pages, counts and read state that follow
// know it.
#pragma once

#include <nlohmann/json.hpp>

namespace local_backend {

class MethodContext;

namespace peers {

// Stores the notification (its timestamp moved past the newest one kept, so that the
// newest-first order is the order of arrival) and returns it as stored.
nlohmann::ordered_json keepNotification(MethodContext& c, nlohmann::ordered_json notification);

// A mention of the user by a peer in their one-to-one chat (an action "mention"
// with "direct": true, as Echo's "/mention" gives).
void directMentionAction(MethodContext& c, const nlohmann::ordered_json& args);

}  // namespace peers
}  // namespace local_backend
