/*
 * Reads the records around sending a route: the send details, the transactions, and the signing
 * request that carries hashes to sign. The three outer records share two helpers, so "sendDetails"
 * and "sentTransactions" are treated alike in each. Missing or mismatched members keep defaults,
 * but a malformed quantity, even deep inside the community parameters, throws out of the outermost
 * reader.
 */
#include "records/router/send_details_dto.h"

#include <nlohmann/json.hpp>

#include "records/router/node_fields.h"

namespace records::router {

namespace {

// Gives null when the member is missing or no object, so users of sendDetails must check it; an
// empty object gives a record of defaults instead.
std::shared_ptr<SendDetailsDto> sendDetailsIfObject(const Node& object) {
  const Node* found = memberOf(object, "sendDetails");
  return found && found->is_object() ? toSendDetailsDto(*found) : nullptr;
}

// An element that is no object still adds a default record, so the result has as many entries as
// the array.
RouterTransactions transactionsIfArray(const Node& object) {
  RouterTransactions transactions;
  const Node* found = memberOf(object, "sentTransactions");
  if (!found || !found->is_array()) return transactions;
  for (const Node& element : *found) transactions.push_back(toRouterTransactionDetailsDto(element));
  return transactions;
}

}  // namespace

// packId is converted only when the key is present: "0x1f" is stored as "31", and a present value
// that is no string as "0", while a missing key leaves the field's default. errorResponse and
// communityParams are filled only from objects, so an empty error object still sets errorResponse.
std::shared_ptr<SendDetailsDto> toSendDetailsDto(const Node& node) {
  auto d = std::make_shared<SendDetailsDto>();
  d->uuid = textMember(node, "uuid");
  d->sendType = integerMember(node, "sendType");
  d->fromChain = integerMember(node, "fromChain");
  d->toChain = integerMember(node, "toChain");
  d->fromAddress = textMember(node, "fromAddress");
  d->toAddress = textMember(node, "toAddress");
  d->fromToken = textMember(node, "fromToken");
  d->toToken = textMember(node, "toToken");
  d->ownerTokenBeingSent = booleanMember(node, "ownerTokenBeingSent");
  d->fromAmount = quantityMember(node, "fromAmount");
  d->toAmount = quantityMember(node, "toAmount");
  if (const Node* error = memberOf(node, "errorResponse"); error && error->is_object())
    d->errorResponse = toErrorResponse(*error);
  d->username = textMember(node, "username");
  d->publicKey = textMember(node, "publicKey");
  // A pack id comes as hexadecimal text and is kept in decimal.
  if (memberOf(node, "packId")) d->packId = uint256ToDecimalText(uint256FromHex(textMember(node, "packId")));
  if (const Node* params = memberOf(node, "communityParams"); params && params->is_object())
    d->communityParams = toCommunityParamsDto(*params);
  return d;
}

// The chains are plain JSON integers here, and the tokens plain texts, unlike the full network and
// token records of a route path.
std::shared_ptr<RouterTransactionDetailsDto> toRouterTransactionDetailsDto(const Node& node) {
  auto t = std::make_shared<RouterTransactionDetailsDto>();
  t->fromAddress = textMember(node, "fromAddress");
  t->toAddress = textMember(node, "toAddress");
  t->fromChain = integerMember(node, "fromChain");
  t->toChain = integerMember(node, "toChain");
  t->fromToken = textMember(node, "fromToken");
  t->toToken = textMember(node, "toToken");
  t->hash = textMember(node, "hash");
  t->approvalTx = booleanMember(node, "approvalTx");
  t->amount = quantityMember(node, "amount");
  t->amountIn = quantityMember(node, "amountIn");
  t->amountOut = quantityMember(node, "amountOut");
  return t;
}

// status and hash are taken as text without checking them against known values.
std::shared_ptr<RouterSentTransactionsDto> toRouterSentTransactionsDto(const Node& node) {
  auto s = std::make_shared<RouterSentTransactionsDto>();
  s->status = textMember(node, "status");
  s->hash = textMember(node, "hash");
  s->chainId = integerMember(node, "chainId");
  s->sendDetails = sendDetailsIfObject(node);
  s->sentTransactions = transactionsIfArray(node);
  return s;
}

std::shared_ptr<SigningDetailsDto> toSigningDetailsDto(const Node& node) {
  auto s = std::make_shared<SigningDetailsDto>();
  s->address = textMember(node, "address");
  s->addressPath = textMember(node, "addressPath");
  s->keyUid = textMember(node, "keyUid");
  s->signOnQuillet = booleanMember(node, "signOnQuillet");
  // A hash that is no string is kept as an empty text, so each entry stays at the index it had in
  // the array.
  if (const Node* hashes = memberOf(node, "hashes"); hashes && hashes->is_array())
    for (const Node& hash : *hashes) s->hashes.push_back(hash.is_string() ? hash.get<std::string>() : std::string());
  return s;
}

// Each part is read independently: signing details can be set while sendDetails is null, and the
// other way round.
std::shared_ptr<RouterSignTransactionsDto> toRouterSignTransactionsDto(const Node& node) {
  auto sign = std::make_shared<RouterSignTransactionsDto>();
  sign->sendDetails = sendDetailsIfObject(node);
  if (const Node* signing = memberOf(node, "signingDetails"); signing && signing->is_object())
    sign->signingDetails = toSigningDetailsDto(*signing);
  return sign;
}

// Holds the same two parts as toRouterSentTransactionsDto, without a status, hash or chain of its
// own.
std::shared_ptr<RouterTransactionsSentDto> toRouterTransactionsSentDto(const Node& node) {
  auto sent = std::make_shared<RouterTransactionsSentDto>();
  sent->sendDetails = sendDetailsIfObject(node);
  sent->sentTransactions = transactionsIfArray(node);
  return sent;
}

}  // namespace records::router
