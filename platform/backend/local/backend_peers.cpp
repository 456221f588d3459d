// The backend's side of the simulated peers: running one action of the peer runner
// under the store lock, in a transaction of its own, for the login it belongs to.
#include <cstdio>

#include "platform/backend/local/backend.h"

namespace local_backend {

using nlohmann::ordered_json;

bool Backend::runAction(std::uint64_t generation, const ordered_json& action) {
  MethodContext context(*this);
  const std::string name = action.is_object() && action.contains("do") && action["do"].is_string() ? action["do"].get<std::string>() : "";
  {
    std::lock_guard lock(m_store);
    if (!m_active || generation != m_generation.load()) return false;
    const Action* found = ActionTable::instance().find(name);
    if (!found) {
      std::fprintf(stderr, "WRN local-backend: no peer action named \"%s\"\n", name.c_str());
      return true;
    }
    try {
      Transaction transaction(m_active->db());
      (*found)(context, action);
      transaction.commit();
    } catch (const std::exception& error) {
      std::fprintf(stderr, "WRN local-backend: peer action %s failed: %s\n", name.c_str(), error.what());
      return true;
    }
  }
  post(context.outbox(), generation);
  return true;
}

std::optional<std::string> Backend::ownChatKey(std::uint64_t generation) {
  std::lock_guard lock(m_store);
  if (!m_active || generation != m_generation.load()) return std::nullopt;
  return m_active->settings().value("public-key", std::string());
}

}  // namespace local_backend
