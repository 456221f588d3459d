#include "records/messages/payment_request.h"

#include "core/json/json_tree.h"

namespace records::messages {

nlohmann::ordered_json paymentRequestToJson(const std::vector<PaymentRequest>& requests) {
  return toTree(requests);
}

}  // namespace records::messages
