/*
 * Names a caught exception by testing its dynamic type, and logs failures under that name.
 */
#include "services/message/error_kind.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/log/log.h"
#include "core/utils/exception_type.h"

namespace message {

namespace {
const vlog::Logger kLog{"messages-service"};
}  // namespace

std::string errorKindName(const std::exception& error) {
  if (dynamic_cast<const RpcException*>(&error)) return "RpcException";
  // Has to come before the ValueError test: the JSON library's out_of_range derives from its
  // exception class, so a missing member would otherwise be named "ValueError".
  if (dynamic_cast<const nlohmann::ordered_json::out_of_range*>(&error) ||
      dynamic_cast<const std::out_of_range*>(&error))
    return "KeyError";
  if (dynamic_cast<const ValueError*>(&error) || dynamic_cast<const nlohmann::ordered_json::exception*>(&error))
    return "ValueError";
  return exceptionTypeName(error);
}

void logFailure(std::string_view procName, const std::exception& error) {
  kLog.error("error: ", {{"procName", procName}, {"errName", errorKindName(error)}, {"errDesription", error.what()}});
}

}  // namespace message
