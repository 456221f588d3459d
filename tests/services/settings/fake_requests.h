// What the settings tests read back from the fake backend: the methods called, in
// order, and the parameters of one call.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/backend/fake/fake_backend.h"

namespace settings_test {

inline std::vector<std::string> methods() {
  std::vector<std::string> out;
  for (const std::string& request : fake_backend::requests())
    out.push_back(nlohmann::ordered_json::parse(request)["method"]);
  return out;
}

inline nlohmann::ordered_json paramsOf(const std::string& method, std::size_t index = 0) {
  return nlohmann::ordered_json::parse(fake_backend::requests(method).at(index))["params"];
}

}  // namespace settings_test
