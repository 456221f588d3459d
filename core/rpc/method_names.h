// Names of backend JSON-RPC methods.
#pragma once

#include <string>
#include <string_view>

// The messaging methods carry the prefix "zephelext_": editCommunity gives
// "zephelext_editCommunity".
inline std::string messengerMethodName(std::string_view methodName) {
  return "zephelext_" + std::string(methodName);
}
