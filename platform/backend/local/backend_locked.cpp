// An export's work on the logged-in profile, run as a method is.
#include "platform/backend/local/backend.h"

namespace local_backend {

nlohmann::ordered_json Backend::runLocked(const std::function<nlohmann::ordered_json(MethodContext&)>& body) {
  MethodContext context(*this);
  nlohmann::ordered_json result;
  std::uint64_t generation = 0;
  {
    std::lock_guard lock(m_store);
    if (!m_active) throw RpcFailure(kDomainError, "not logged in");
    generation = m_generation.load();
    Transaction transaction(m_active->db());
    result = body(context);
    transaction.commit();
  }
  post(context.outbox(), generation);
  return result;
}

}  // namespace local_backend
