/*
 * Matches payment data in messages against token records. Backend records become immutable token
 * items, and a fresh list of those for the request's chain is searched by symbol and then by name
 * to complete each payment request in place. Transaction messages take another path: their token
 * comes from a lookup the caller passes in, and its decimals scale the raw value for display.
 * Failures to get a list are turned into an empty list on the way, which the payment request code
 * treats as no match.
 */
#include "services/message/payment_requests.h"

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "core/rpc/rpc_response.h"
#include "core/utils/amounts.h"
#include "core/utils/ascii_case.h"
#include "core/utils/token_keys.h"
#include "records/messages/message_dto.h"
#include "records/wallet/token_dto.h"
#include "records/wallet/token_item_obj.h"
#include "services/backend_calls/token_calls.h"

namespace message {

namespace {

const vlog::Logger kLog{"messages-service"};
const vlog::Logger kTokenLog{"token-service"};

// Stands for the native token both when an item's type is chosen and when a transaction names no
// known contract.
constexpr const char* kZeroAddress = "0x0000000000000000000000000000000000000000";

// (error text, result) of the backend's token list of a chain.
std::pair<std::string, nlohmann::ordered_json> tokensByChainReply(std::int64_t chainId) {
  // A backend failure is returned as text, and an empty text means success, so the caller must
  // test the text before it uses the result.
  try {
    const auto response = backend_calls::getTokensByChain(chainId);
    if (!response.hasResult) return {"no result", nullptr};
    return {"", response.result};
  } catch (const VeltrixError& error) {
    kTokenLog.error("error getting tokens by chain id", {{"err", error.what()}});
    return {error.what(), nullptr};
  }
}

// Trailing zeros of the fraction go, and the point with them when nothing is left
// behind it; an exponent part stays as it is.
std::string trimFraction(std::string amount) {
  // "1.500" becomes "1.5", "2.000" becomes "2" and "1.50e-7" becomes "1.5e-7". Without a point the
  // text is returned at once, because the zeros of "100" are part of the number.
  const std::size_t point = amount.find('.');
  if (point == std::string::npos) return amount;
  std::size_t end = amount.find_first_of("eE", point);
  const std::string exponent = end == std::string::npos ? std::string() : amount.substr(end);
  std::string number = amount.substr(0, end);
  while (!number.empty() && number.back() == '0') number.pop_back();
  if (!number.empty() && number.back() == '.') number.pop_back();
  return number + exponent;
}

}  // namespace

TokenItem createTokenItem(const records::wallet::TokenDto& dto) {
  // A record needs only one of symbol and name, so an item may have either of them empty.
  if (dto.chainId == 0 || (dto.symbol.empty() && dto.name.empty())) throw ValueError("invalid token dto");
  records::wallet::TokenItemFields item;
  item.key = createTokenKey(dto.chainId, dto.address);
  // A token without a cross-chain id forms a group of its own under its own key.
  item.groupKey = dto.crossChainId.empty() ? item.key : dto.crossChainId;
  item.crossChainId = dto.crossChainId;
  item.address = dto.address;
  item.name = dto.name;
  item.symbol = dto.symbol;
  item.decimals = dto.decimals;
  item.chainId = dto.chainId;
  item.logoUri = dto.logoUri;
  item.customToken = dto.custom;
  item.communityData = dto.communityData;
  item.soulbound = dto.soulbound;
  // Without a level in the record, the item keeps the default of its fields.
  if (dto.privilegesLevel) item.privilegesLevel = *dto.privilegesLevel;
  item.type = dto.address == kZeroAddress ? records::wallet::TokenType::Native : records::wallet::TokenType::ERC20;
  return std::make_shared<const records::wallet::TokenItemObj>(item);
}

std::vector<TokenItem> getTokensByChain(std::int64_t chainId) {
  try {
    const auto [error, result] = tokensByChainReply(chainId);
    if (!error.empty()) throw VeltrixError("failed" + error);
    if (!result.is_array()) throw VeltrixError("unexpected response");
    std::vector<TokenItem> tokens;
    // The list is all or nothing: a record that createTokenItem refuses ends the loop, and the
    // tokens gathered before it are not returned.
    for (const auto& dto : records::fromTree<std::vector<records::wallet::TokenDto>>(result))
      tokens.push_back(createTokenItem(dto));
    return tokens;
  } catch (const VeltrixError& error) {
    kTokenLog.error("error: ", {{"errDesription", error.what()}});
    return {};
  }
}

void checkPaymentRequestsInMessage(records::messages::MessageDto& message) {
  for (auto& request : message.paymentRequests) {
    TokenItem found;
    // An empty symbol is never searched for, since it would match a token whose own symbol or name
    // is empty.
    if (!request.symbol.empty()) {
      // Asked once per request, so two requests on the same chain cause two backend calls.
      const auto tokens = getTokensByChain(request.chainId);
      for (const auto& token : tokens)
        if (equalsIgnoringAsciiCase(token->symbol(), request.symbol)) {
          found = token;
          break;
        }
      // Names are tried only after every symbol has failed, so a token that is merely named like
      // the request cannot win over one with that symbol, wherever they stand in the list.
      if (!found)
        for (const auto& token : tokens)
          if (equalsIgnoringAsciiCase(token->name(), request.symbol)) {
            found = token;
            break;
          }
    }
    if (!found) {
      if (!request.symbol.empty())
        kLog.error("token is nil", {{"tokenKey", request.tokenKey}, {"procName", "checkPaymentRequestsInMessage"}});
      request.logoUri.clear();
      continue;
    }
    request.tokenKey = found->key();
    // The list's own spelling replaces the sender's: a request for "abc" that matched "ABC" now
    // says "ABC".
    request.symbol = found->symbol();
    request.logoUri = found->logoUri();
  }
}

std::pair<std::string, std::string> transactionDetails(const records::messages::MessageDto& message,
                                                       const std::vector<std::int64_t>& chainIds,
                                                       const TokenByChainAddress& tokenByChainAddress) {
  const auto& parameters = message.commandParameters;
  if (chainIds.empty() || !tokenByChainAddress) return {"", parameters.value};
  // The native token of the first chain is the starting choice, which a known contract below
  // replaces. It may itself be null when the lookup does not know it.
  TokenItem token = tokenByChainAddress(chainIds.front(), kZeroAddress);
  if (!parameters.contract.empty()) {
    for (std::int64_t chainId : chainIds) {
      if (TokenItem known = tokenByChainAddress(chainId, parameters.contract)) {
        token = known;
        // Stops at the first chain that knows the contract, so the order of chainIds decides
        // between several.
        break;
      }
    }
  }
  if (!token) return {"", parameters.value};
  // The decimals belong to the token chosen above: a value of "1500000" is shown as "1.5" for a
  // token with 6 decimals.
  return {records::toJson(*token), trimFraction(weiTextToDecimalString(parameters.value, static_cast<int>(token->decimals)))};
}

}  // namespace message
