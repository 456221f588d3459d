/*
 * Turns the request id parameters into the JSON object sent on, or JSON null when the pointer is
 * empty.
 */
#include "records/connector/request_id_params.h"

#include <nlohmann/json.hpp>

namespace records::connector {

nlohmann::ordered_json requestIdParamsToJson(const std::shared_ptr<RequestIdParams>& params) {
  if (!params) return nullptr;
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  out["requestId"] = params->requestId;
  return out;
}

}  // namespace records::connector
