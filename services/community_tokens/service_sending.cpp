// Signing and sending a community token transaction: the router builds the prepared
// route, its hashes are offered to the window one at a time, the signatures go back to
// the router, and a sent deployment is stored with the backend and announced. Every
// way the flow can stop ends in one "communityTokens-transactionError" and clears the
// transaction in preparation.
#include "services/community_tokens/service.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "records/community_tokens/community_token_events.h"
#include "records/router/send_details_dto.h"
#include "services/transaction/service.h"
#include "services/transaction/transaction_args.h"

namespace community_tokens {

namespace {

const vlog::Logger kLog{"community-tokens-service"};
const vlog::Logger kModuleLog{""};

using Json = nlohmann::ordered_json;
using records::router::DeploymentParameters;
using records::wallet::SendType;

// All three parts are needed. A freshly added SignatureParts{} therefore counts as unsigned, which
// is how sendSignedTransactions finds the next hash to ask for.
bool isSigned(const SignatureParts& parts) { return !parts.r.empty() && !parts.s.empty() && !parts.v.empty(); }

// The reply's `result` object, or a ValueError.
const Json& resultObject(const records::rpc::RpcResponse& reply) {
  // The returned reference points into `reply`, so callers keep the reply in a variable for as
  // long as they read the result.
  if (!reply.result.is_object()) throw ValueError("the stored contract's reply is no object");
  return reply.result;
}

// A missing member throws instead of giving an empty token, so that no blank record is kept as a
// deployed contract.
CommunityTokenDto tokenMember(const Json& result, const char* key) {
  const auto found = result.find(key);
  if (found == result.end()) throw ValueError(std::string("no ") + key + " in the stored contract's reply");
  return toCommunityTokenDto(*found);
}

// Stands in for a token in the event when storing fails, so that listeners still learn the
// community, name and symbol. It has no chain or contract address yet.
CommunityTokenDto placeholderOf(const DeploymentParameters& params) {
  CommunityTokenDto token;
  token.tokenType = params.tokenType;
  token.communityId = params.communityId;
  token.name = params.name;
  token.symbol = params.symbol;
  return token;
}

}  // namespace

// Both events can also concern transactions of other parts of the program. The handlers compare
// the route's uuid with the one in preparation and pass over the rest.
void Service::subscribeSendingEvents() {
  m_subscriptions.on(transaction::kSignRouterTransactionsEvent,
                     [this](const transaction::SigningRequestArgs& args) { prepareSignaturesForTransactions(args); });
  m_subscriptions.on(records::wallet::kTransactionSentEvent,
                     [this](const records::wallet::TransactionArgs& args) { onTransactionSent(args); });
}

// Also empties the uuid, which makes the handlers below ignore late events of the route that was
// given up.
void Service::resetTempValues() { m_temp = TokenTransaction{}; }

// Ends the flow. Callers have to return afterwards, since the uuid, addresses and signatures are
// gone once this is done.
void Service::failTransaction(const char* errorCode) {
  TransactionErrorArgs args;
  args.error = errorCode;
  m_events->emitEvent(kTransactionErrorEvent, args);
  resetTempValues();
}

// Expects the uuid and sender in m_temp to be filled. If the route is built, the flow goes on in
// prepareSignaturesForTransactions when the signing request arrives.
void Service::authenticateAndTransfer() {
  // Leftover hashes from an earlier attempt would otherwise be offered for signing again and sent
  // along with this route.
  m_temp.signatures.clear();
  m_temp.hashBeingSigned.clear();
  if (m_temp.uuid.empty()) {
    kModuleLog.error("No uuid to authenticate and transfer");
    failTransaction(kTxErrorFailedToStart);
    return;
  }
  // A second build of the same route would sign and send its transactions twice.
  if (std::find(m_builtUuids.begin(), m_builtUuids.end(), m_temp.uuid) != m_builtUuids.end()) {
    kModuleLog.error("The route was already handed over", {{"uuid", m_temp.uuid}});
    failTransaction(kTxErrorFailedToStart);
    return;
  }
  if (m_temp.addressFrom.empty()) {
    kModuleLog.error("No address to send from");
    failTransaction(kTxErrorNoAccount);
    return;
  }
  // Noted before the build, so a uuid whose build fails is used up too and a retry needs a new
  // route. The checks above come first, so a missing sender does not use up the uuid.
  m_builtUuids.push_back(m_temp.uuid);
  // The returned text is the error, and empty text means success. A missing transaction service is
  // turned into such a text and ends the same way.
  const std::string error = m_transactionService ? m_transactionService->buildTransactionsForRoute(m_temp.uuid)
                                                 : std::string("no router to build the route");
  if (!error.empty()) {
    kModuleLog.error("Error building transactions from route", {{"err", error}});
    failTransaction(kTxErrorFailedToPrepare);
  }
}

void Service::prepareSignaturesForTransactions(const transaction::SigningRequestArgs& args) {
  // Requests for other routes are passed over without an error. The empty check is needed because
  // with no transaction in preparation an empty uuid in the request would otherwise match.
  if (!args.data || !args.data->sendDetails || m_temp.uuid.empty() || args.data->sendDetails->uuid != m_temp.uuid)
    return;
  try {
    const auto& details = args.data->signingDetails;
    if (!details || details->hashes.empty()) throw ValueError("no transaction hashes to be signed");
    // All three values go into the signing request, so a gap in one of them stops the flow before
    // anything is offered for signing.
    if (details->keyUid.empty() || details->address.empty() || details->addressPath.empty())
      throw ValueError("preparing signatures for transactions failed");
    m_temp.keyUid = details->keyUid;
    // Replaces the address chosen earlier with the one the router names for signing.
    // onTransactionSent later stores the deployed contract with it.
    m_temp.addressFrom = details->address;
    m_temp.addressPath = details->addressPath;
    for (const std::string& hash : details->hashes) {
      // Each hash is kept once: hashes A, B, A give two entries. If the request comes again,
      // signatures already collected are kept.
      const bool known = std::any_of(m_temp.signatures.begin(), m_temp.signatures.end(),
                                     [&](const auto& entry) { return entry.first == hash; });
      if (!known) m_temp.signatures.emplace_back(hash, SignatureParts{});
    }
    sendSignedTransactions();
  } catch (const VeltrixError& error) {
    kModuleLog.error("prepareSignaturesForTransactions failed: ", {{"msg", error.what()}});
    failTransaction(kTxErrorFailedToPrepareSigning);
  }
}

// Takes one step per call. With hashes A and B the first call asks for A, the next, made by
// onSigningResult, asks for B, and the third finds both signed and sends the route.
void Service::sendSignedTransactions() {
  try {
    for (const auto& [hash, parts] : m_temp.signatures) {
      if (isSigned(parts)) continue;
      // Set before the request goes out, because onSigningResult files the signature under this
      // hash.
      m_temp.hashBeingSigned = hash;
      SigningRequestedArgs request;
      request.keyUid = m_temp.keyUid;
      request.txHash = hash;
      request.path = m_temp.addressPath;
      request.address = m_temp.addressFrom;
      m_events->emitEvent(kSigningRequestedEvent, request);
      // One request at a time: the loop goes no further until the answer to this hash has come in.
      return;
    }
    // Nothing is waiting for a signature any more, so onSigningResult ignores one that arrives
    // from here on.
    m_temp.hashBeingSigned.clear();
    backend_calls::Signatures signatures;
    for (const auto& [hash, parts] : m_temp.signatures) signatures.push_back({hash, {parts.r, parts.s, parts.v}});
    const std::string error = m_transactionService
                                  ? m_transactionService->sendSignedRouteTransactions(m_temp.uuid, signatures)
                                  : std::string("no router to send with");
    // Turned into an exception so that a refusal by the router ends in the same handler as a
    // failed call. After success m_temp stays filled, because onTransactionSent needs the uuid,
    // action and deployment parameters.
    if (!error.empty()) throw ValueError("sending transaction failed: " + error);
  } catch (const VeltrixError& error) {
    kModuleLog.error("sendSignedTransactions failed: ", {{"msg", error.what()}});
    failTransaction(kTxErrorFailedToSend);
  }
}

// An empty signature gives up the transaction, while text that cannot be split leaves the hash
// unsigned and leads to another request for it.
void Service::onSigningResult(const std::string& signature) {
  if (signature.empty()) {
    kModuleLog.error("empty signature received while signing community token transaction");
    failTransaction(kTxErrorSigningIncomplete);
    return;
  }
  // No request is open. Without this return, a late signature after the last hash would find
  // everything signed and send the route a second time.
  if (m_temp.hashBeingSigned.empty()) return;
  // A text that is no whole signature splits into empty parts: its hash is asked for again.
  for (auto& [hash, parts] : m_temp.signatures)
    if (hash == m_temp.hashBeingSigned) parts = splitSignature(signature);
  sendSignedTransactions();
}

void Service::onTransactionSent(const records::wallet::TransactionArgs& args) {
  const auto& details = args.sendDetails;
  if (m_temp.uuid.empty() || details.uuid != m_temp.uuid) return;
  // An error response without details is not taken as a failure, and the handling goes on.
  if (details.errorResponse && !details.errorResponse->details.empty()) {
    kModuleLog.error("Error sending transaction", {{"error", details.errorResponse->details}});
    failTransaction(kTxErrorFailedToSend);
    return;
  }
  // Only the deployments read the sent transaction in the switch below, so the other actions can
  // go on without one.
  const bool deployment = m_temp.contractAction == ContractAction::Deploy ||
                          m_temp.contractAction == ContractAction::DeployOwnerToken;
  // Without the sent transaction there is no contract to store.
  if (deployment && !args.sentTransaction) {
    kModuleLog.error("Error sending transaction", {{"error", "no transaction was sent"}});
    failTransaction(kTxErrorFailedToSend);
    return;
  }
  switch (m_temp.contractAction) {
    case ContractAction::Deploy:
      // The address the transaction was sent to and its hash are passed on, and the backend's
      // reply then supplies the full token record.
      storeDeployedContract(details.sendType, m_temp.addressFrom, args.sentTransaction->toAddress, details.fromChain,
                            args.sentTransaction->hash, m_temp.deploymentParams);
      break;
    case ContractAction::DeployOwnerToken:
      storeDeployedOwnerContract(m_temp.addressFrom, details.fromChain, args.sentTransaction->hash,
                                 m_temp.ownerDeploymentParams, m_temp.masterDeploymentParams);
      break;
    case ContractAction::Airdrop:
    case ContractAction::SelfDestruct:
    case ContractAction::Burn:
    case ContractAction::SetSigner:
      break;  // their outcome comes as the backend's transaction status
    default:
      kModuleLog.error("Unknown contract action");
  }
}

// Ends in one event whether storing succeeded or not. A filled `error` marks the failure. The
// chain transaction has been sent by then, so a failure here does not take it back.
void Service::storeDeployedContract(SendType sendType, const std::string& addressFrom, const std::string& addressTo,
                                    std::int64_t chainId, const std::string& txHash,
                                    const DeploymentParameters& params) {
  CommunityTokenDeploymentArgs args;
  // Set outside the try, so the event names its transaction even when storing fails.
  args.transactionHash = txHash;
  try {
    const char* method = nullptr;
    // Assets and collectibles are stored through different backend methods. Another send type
    // throws before any call is made, and its text reaches listeners through `error`.
    if (sendType == SendType::CommunityDeployAssets)
      method = "communitytokens_storeDeployedAssets";
    else if (sendType == SendType::CommunityDeployCollectibles)
      method = "communitytokens_storeDeployedCollectibles";
    else
      throw ValueError("unexpected send type " + std::string(enumText(sendType)));
    const auto reply = callPrivateRPC(
        method, Json::array({addressFrom, addressTo, chainId, txHash, records::router::deploymentParametersToJson(params)}));
    const CommunityTokenDto token = tokenMember(resultObject(reply), "communityToken");
    // Reached only after the reply has been read in full, so a malformed reply adds no token to
    // the service.
    keepStoredToken(token);
    args.communityToken = token;
  } catch (const VeltrixError& error) {
    args.error = error.what();
    kLog.error("Error storing deployed contract", {{"msg", error.what()}});
  }
  m_events->emitEvent(kTokenDeploymentStoredEvent, args);
}

void Service::storeDeployedOwnerContract(const std::string& addressFrom, std::int64_t chainId,
                                         const std::string& txHash, const DeploymentParameters& ownerParams,
                                         const DeploymentParameters& masterParams) {
  OwnerTokenDeploymentArgs args;
  // Placeholders go in first and are replaced together at the end of the try. If any step fails,
  // the event still describes both tokens.
  args.ownerToken = placeholderOf(ownerParams);
  args.masterToken = placeholderOf(masterParams);
  try {
    const auto reply = callPrivateRPC("communitytokens_storeDeployedOwnerToken",
                                      Json::array({addressFrom, chainId, txHash,
                                                   records::router::deploymentParametersToJson(ownerParams),
                                                   records::router::deploymentParametersToJson(masterParams)}));
    const Json& result = resultObject(reply);
    // Both tokens are read before either is kept. A reply without `masterToken` throws here and
    // leaves no owner token stored without its master.
    const CommunityTokenDto owner = tokenMember(result, "ownerToken");
    const CommunityTokenDto master = tokenMember(result, "masterToken");
    keepStoredToken(owner);
    keepStoredToken(master);
    args.ownerToken = owner;
    args.masterToken = master;
  } catch (const VeltrixError& error) {
    args.error = error.what();
    kLog.error("Error storing deployed owner contract", {{"msg", error.what()}});
  }
  // Sent after success and failure alike, so listeners check `error` before relying on the tokens.
  m_events->emitEvent(kOwnerTokenDeploymentStoredEvent, args);
}

}  // namespace community_tokens
