#include "services/message/error_kind.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/utils/exception_type.h"

namespace message {

std::string errorKindName(const std::exception& error) {
  if (dynamic_cast<const RpcException*>(&error)) return "RpcException";
  if (dynamic_cast<const nlohmann::ordered_json::out_of_range*>(&error) ||
      dynamic_cast<const std::out_of_range*>(&error))
    return "KeyError";
  if (dynamic_cast<const ValueError*>(&error) || dynamic_cast<const nlohmann::ordered_json::exception*>(&error))
    return "ValueError";
  return exceptionTypeName(error);
}

}  // namespace message
