// The name of an error's kind as the messages service's log lines and events give
// it: "RpcException" for a failed backend call, "KeyError" for a missing member,
// "ValueError" for a value that does not read, else the type's own name.
#pragma once

#include <exception>
#include <string>

namespace message {

std::string errorKindName(const std::exception& error);

}  // namespace message
