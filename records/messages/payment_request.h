// A payment request carried by a message. The message's "paymentRequests" are
// written and read with the same keys, "chainId" included.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/json/field_table.h"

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
  return table<R>("PaymentRequest", field("receiver", &R::receiver), field("amount", &R::amount),
                  field("tokenKey", &R::tokenKey), field("symbol", &R::symbol), field("logoUri", &R::logoUri),
                  field("chainId", &R::chainId));
}

// One object per request, in list order: "receiver", "amount", "tokenKey", "symbol",
// "logoUri", "chainId".
nlohmann::ordered_json paymentRequestToJson(const std::vector<PaymentRequest>& requests);

}  // namespace records::messages
