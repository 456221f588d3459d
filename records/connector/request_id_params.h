// The parameter of the dapp connector's rejection requests.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace records::connector {

struct RequestIdParams {
  std::string requestId;
};

// {"requestId": text}; null for no params.
nlohmann::ordered_json requestIdParamsToJson(const std::shared_ptr<RequestIdParams>& params);

}  // namespace records::connector
