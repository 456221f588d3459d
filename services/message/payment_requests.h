// Payment requests and transaction messages: completing a message's payment
// requests from the local token lists before the message reaches any event, and
// the token and display amount of a transaction message.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace records::messages { struct MessageDto; }
namespace records::wallet {
struct TokenDto;
class TokenItemObj;
}

namespace message {

using TokenItem = std::shared_ptr<const records::wallet::TokenItemObj>;

// The token item of a backend token record; ValueError "invalid token dto" for a
// record without chain or without symbol and name.
TokenItem createTokenItem(const records::wallet::TokenDto& dto);

// Every token the backend knows for a chain, fetched afresh; a failure is logged
// (topic "token-service") and gives the empty list.
std::vector<TokenItem> getTokensByChain(std::int64_t chainId);

// Takes each payment request's token key, symbol and logo from the local token
// list of its chain, whatever the sender put there: the first token whose symbol
// matches (ASCII case ignored), else the first whose name does. A request that
// names no token of the list keeps its key and symbol but gets no logo, so that
// no address chosen by the sender is ever loaded.
void checkPaymentRequestsInMessage(records::messages::MessageDto& message);

// The token of an address on a chain ("0x000…0" being the native token); none when
// unknown.
using TokenByChainAddress = std::function<TokenItem(std::int64_t chainId, const std::string& address)>;

// (token item as JSON text, amount in whole units without trailing zeros) of a
// transaction message: the token at the contract address on the first of the
// chains that knows it, else the native token of the first chain. Without a token
// (no chains among them): ("", the raw value).
std::pair<std::string, std::string> transactionDetails(const records::messages::MessageDto& message,
                                                       const std::vector<std::int64_t>& chainIds,
                                                       const TokenByChainAddress& tokenByChainAddress);

}  // namespace message
