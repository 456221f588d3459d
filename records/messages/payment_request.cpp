#include "records/messages/payment_request.h"

#include "core/json/json_tree.h"

namespace records::messages {

nlohmann::ordered_json paymentRequestToJson(const std::vector<PaymentRequest>& requests) {
  return toTree(requests);
}

PaymentRequest toPaymentRequest(const nlohmann::ordered_json& node) { return fromTree<PaymentRequest>(node); }

}  // namespace records::messages
