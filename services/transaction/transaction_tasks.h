// Task bodies of the transaction service, run on a pool worker with their argument text.
#pragma once

#include <string_view>

namespace transaction {

// Asks the backend to re-evaluate one path of a route; posts nothing back.
void reevaluateRouterPathTask(std::string_view argText);
// Asks the backend to decode a transaction's input data; always posts
// {"txHash", "result"}, without "result" after a failure.
void decodeTxDataTask(std::string_view argText);

}  // namespace transaction
