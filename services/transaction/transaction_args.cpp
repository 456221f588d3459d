/*
 * Rebuilds the router's send records as the value records the main window reads, field by field.
 * The send details carry two optional parts, an error and community parameters, which are filled
 * in only when the router's record has them. The sent transaction is a flat copy.
 */
#include "services/transaction/transaction_args.h"

namespace transaction {

namespace {

records::wallet::DeploymentParameters toWalletParameters(const records::router::DeploymentParameters& params) {
  return {params.name, params.supply, params.infiniteSupply};
}

}  // namespace

records::wallet::SendDetailsDto toWalletSendDetails(const records::router::SendDetailsDto& d) {
  records::wallet::SendDetailsDto out;
  out.uuid = d.uuid;
  // The cast carries the bare number over, so both sides must number their send types alike;
  // nothing here checks the value.
  out.sendType = static_cast<records::wallet::SendType>(d.sendType);
  out.fromChain = d.fromChain;
  out.toChain = d.toChain;
  out.fromAddress = d.fromAddress;
  out.toAddress = d.toAddress;
  out.fromToken = d.fromToken;
  out.toToken = d.toToken;
  out.fromAmount = d.fromAmount;
  out.toAmount = d.toAmount;
  if (d.errorResponse) out.errorResponse = records::wallet::ErrorResponse{d.errorResponse->details, d.errorResponse->code};
  out.username = d.username;
  out.publicKey = d.publicKey;
  out.packId = d.packId;
  if (const auto& c = d.communityParams) {
    records::wallet::CommunityParamsDto params;
    params.communityID = c->communityID;
    params.walletAddresses = c->walletAddresses;
    params.ownerTokenParameters = toWalletParameters(c->ownerTokenParameters);
    params.masterTokenParameters = toWalletParameters(c->masterTokenParameters);
    params.deploymentParameters = toWalletParameters(c->deploymentParameters);
    // Null entries are dropped, so the copy can be shorter than the router's list: three entries
    // with an empty second one give two, and positions need not match.
    for (const auto& t : c->transferDetails)
      if (t) params.transferDetails.push_back({t->tokenType, t->privilegeLevel, t->tokenContractAddress, t->amount});
    out.communityParams = std::move(params);
  }
  return out;
}

records::wallet::RouterTransactionDetailsDto toWalletTransaction(const records::router::RouterTransactionDetailsDto& tx) {
  // The values are matched by position, so this order must follow the field order of the target
  // record.
  return {tx.toAddress, tx.fromChain, tx.toChain, tx.fromToken, tx.toToken, tx.amountIn, tx.amountOut, tx.hash, tx.approvalTx};
}

}  // namespace transaction
