/*
 * Carries a received community token from the backend's message to the event args and on to
 * compact JSON. The reader fills a payload from the message, receivedTokenArgs copies it into the
 * args, and receivedTokenToJson writes them out. The account fields are not in the payload, so
 * they have to be set on the args before the JSON is made, or "walletAddress" goes out empty.
 */
#include "records/community_tokens/received_community_token.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "records/messages/tree_values.h"

namespace community_tokens {
namespace {

using Json = nlohmann::ordered_json;
using records::tree::flagOf;
using records::tree::integerOf;
using records::tree::textOf;

}  // namespace

ReceivedCommunityTokenPayload readReceivedCommunityTokenPayload(std::string_view message) {
  const Json tree = records::treeOrDiscarded(message);
  // Tested before the object check because a discarded value is no object either; this order keeps
  // the two error messages distinct.
  if (tree.is_discarded()) throw ValueError("the received token is not JSON");
  if (!tree.is_object()) throw ValueError("the received token is not a JSON object");
  const Json* address = records::tree::memberOf(tree, "address");
  if (!address) throw ValueError("key not found: address");

  ReceivedCommunityTokenPayload payload;
  payload.address = fromJson<Address>(*address, "address");
  payload.name = textOf(tree, "name");
  payload.symbol = textOf(tree, "symbol");
  payload.image = textOf(tree, "image");
  payload.chainId = integerOf(tree, "chainId");
  payload.decimals = integerOf(tree, "decimals");
  payload.verified = flagOf(tree, "verified");
  payload.tokenListID = textOf(tree, "tokenListID");
  // A "community_data" that is absent, null or no object leaves the four nested fields empty
  // instead of failing the read.
  if (const Json* community = records::tree::memberOf(tree, "community_data"); community && community->is_object()) {
    payload.communityData.id = textOf(*community, "id");
    payload.communityData.name = textOf(*community, "name");
    payload.communityData.color = textOf(*community, "color");
    payload.communityData.image = textOf(*community, "image");
  }
  // An amount sent as text, such as "5", is not a number here and leaves the amount at 0.
  if (const Json* amount = records::tree::memberOf(tree, "amount"); amount && amount->is_number())
    payload.amount = amount->get<double>();
  payload.txHash = textOf(tree, "txHash");
  payload.isFirst = flagOf(tree, "isFirst");
  return payload;
}

// Copies the payload field by field; the community's color and image have no place in the args and
// are dropped.
CommunityTokenReceivedArgs receivedTokenArgs(const ReceivedCommunityTokenPayload& payload) {
  CommunityTokenReceivedArgs args;
  args.name = payload.name;
  args.image = payload.image;
  args.address = payload.address.toHex();
  args.communityId = payload.communityData.id;
  args.communityName = payload.communityData.name;
  args.chainId = payload.chainId;
  args.amount = payload.amount;
  args.txHash = payload.txHash;
  args.symbol = payload.symbol;
  args.decimals = payload.decimals;
  args.verified = payload.verified;
  args.tokenListID = payload.tokenListID;
  args.isFirst = payload.isFirst;
  // Fixed at 1, the token kind, which goes with collectibleId being left null here.
  args.tokenType = 1;
  return args;
}

std::string receivedAmountText(double amount) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, amount);
  // On a conversion error the text is empty. Otherwise 5 gives "5" and then "5.0", 0.5 stays
  // "0.5", and 100000 is written "1e+05", whose "e" keeps the suffix off.
  std::string text(buffer, error == std::errc() ? end : buffer);
  // A whole number keeps one decimal place; exponents, infinities and NaN stay as written.
  if (std::isfinite(amount) && text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

std::string receivedTokenToJson(const CommunityTokenReceivedArgs& args) {
  Json data{{"chainId", args.chainId},         {"txHash", args.txHash},
            {"walletAddress", args.walletAddress}, {"isFirst", args.isFirst},
            {"communityId", args.communityId}, {"amount", receivedAmountText(args.amount)},
            {"name", args.name},               {"symbol", args.symbol},
            {"tokenType", args.tokenType}};
  // Appended last because ordered_json writes members in insertion order; for a plain token the
  // key is left out, not written as null.
  if (args.collectibleId)
    data["collectibleId"] = Json{{"contractID", Json{{"chainID", args.collectibleId->contractID.chainID},
                                                    {"address", args.collectibleId->contractID.address}}},
                                 {"tokenID", args.collectibleId->tokenID.toDecimal()}};
  // Indent -1 puts everything on one line. The replace handler turns invalid UTF-8 in a name or
  // symbol into the replacement character, where the default handler would throw.
  return data.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace community_tokens
