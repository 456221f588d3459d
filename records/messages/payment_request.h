// A payment request carried by a message. The message's "paymentRequests" are
// written and read with the same keys, "chainId" included; reading is lenient (a
// member of another kind is the empty value).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "records/messages/lenient_record.h"

namespace records::messages {

struct PaymentRequest {
  std::string receiver;
  std::string amount;
  std::string tokenKey;
  std::string symbol;
  std::string logoUri;
  std::int64_t chainId = 0;
};

constexpr auto recordFields(Of<PaymentRequest>) {
  using R = PaymentRequest;
  using signal_records::lenient;
  return table<R>("PaymentRequest", lenient("receiver", &R::receiver), lenient("amount", &R::amount),
                  lenient("tokenKey", &R::tokenKey), lenient("symbol", &R::symbol), lenient("logoUri", &R::logoUri),
                  lenient("chainId", &R::chainId));
}

}  // namespace records::messages

VELTRIX_LENIENT_RECORD(records::messages::PaymentRequest);

namespace records::messages {

// One object per request, in list order: "receiver", "amount", "tokenKey", "symbol",
// "logoUri", "chainId".
nlohmann::ordered_json paymentRequestToJson(const std::vector<PaymentRequest>& requests);
PaymentRequest toPaymentRequest(const nlohmann::ordered_json& node);

}  // namespace records::messages
