// The error part of a backend reply: absent when the call succeeded.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/json/field_table.h"

namespace records::rpc {

struct RpcError {
  std::int64_t code = 0;
  std::string message;
};

constexpr auto recordFields(Of<RpcError>) {
  return table<RpcError>("RpcError:ObjectType", field("code", &RpcError::code),
                         field("message", &RpcError::message));
}

// Reads an error record strictly; null gives an absent error. Raises ReaderError.
std::shared_ptr<RpcError> readRpcError(std::string_view text);

}  // namespace records::rpc
