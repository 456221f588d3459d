// The name of an error's kind as the messages service's log lines and events give
// it: "RpcException" for a failed backend call, "KeyError" for a missing member,
// "ValueError" for a value that does not read, else the type's own name.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace message {

std::string errorKindName(const std::exception& error);

// The service's line for a caught failure of procName: "error: " with procName,
// errName (the kind) and errDesription (the message), at error level.
void logFailure(std::string_view procName, const std::exception& error);

}  // namespace message
