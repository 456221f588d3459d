// A community token transaction on its way from its fee computation to the router:
// what it does, the route's uuid, who signs, the hashes to sign and their signatures,
// and the deployment parameters of a deployment. Plus the two events with which the
// sending flow asks the window for a signature and reports that it stopped.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/events/args.h"
#include "core/events/event.h"
#include "core/utils/signature.h"
#include "core/utils/uint256.h"
#include "records/community_tokens/community_token_dto.h"
#include "records/router/deployment_parameters.h"

namespace community_tokens {

// What the transaction in preparation does.
enum class ContractAction : std::uint8_t {
  None = 0,
  Deploy = 1,
  Airdrop = 2,
  SelfDestruct = 3,
  Burn = 4,
  DeployOwnerToken = 5,
  SetSigner = 6,
};

// One token of an airdrop and the amount minted of it per wallet.
struct TokenAndAmount {
  CommunityTokenDto communityToken;
  UInt256 amount;
};

// One holder of a collectible and how many of its tokens a remote destruct takes.
struct WalletAndAmount {
  std::string walletAddress;
  std::int64_t amount = 0;
};

// The transaction in preparation. `signatures` keeps the order in which the router
// named the hashes, one entry per hash; an entry is signed once r, s and v are set.
struct TokenTransaction {
  std::string uuid;
  std::string addressFrom;
  std::string addressPath;
  std::string keyUid;
  std::vector<std::pair<std::string, SignatureParts>> signatures;
  std::string hashBeingSigned;
  ContractAction contractAction = ContractAction::None;
  records::router::DeploymentParameters deploymentParams;
  records::router::DeploymentParameters ownerDeploymentParams;
  records::router::DeploymentParameters masterDeploymentParams;
};

// "communityTokens-signingRequested": sign `txHash` with the key `keyUid` of the
// account at `path` / `address`, then hand the signature to onSigningResult.
struct SigningRequestedArgs : Args {
  std::string keyUid;
  std::string txHash;
  std::string path;
  std::string address;
};

// "communityTokens-transactionError": the flow stopped; `error` is one of the
// "COMMUNITY-TOKEN-TX-ERROR-..." codes.
struct TransactionErrorArgs : Args {
  std::string error;
};

inline constexpr Event<SigningRequestedArgs> kSigningRequestedEvent{"communityTokens-signingRequested"};
inline constexpr Event<TransactionErrorArgs> kTransactionErrorEvent{"communityTokens-transactionError"};

inline constexpr const char* kTxErrorFailedToStart = "COMMUNITY-TOKEN-TX-ERROR-FAILED-TO-START";
inline constexpr const char* kTxErrorNoAccount = "COMMUNITY-TOKEN-TX-ERROR-NO-ACCOUNT";
inline constexpr const char* kTxErrorFailedToPrepare = "COMMUNITY-TOKEN-TX-ERROR-FAILED-TO-PREPARE";
inline constexpr const char* kTxErrorFailedToPrepareSigning = "COMMUNITY-TOKEN-TX-ERROR-FAILED-TO-PREPARE-SIGNING";
inline constexpr const char* kTxErrorSigningIncomplete = "COMMUNITY-TOKEN-TX-ERROR-SIGNING-INCOMPLETE";
inline constexpr const char* kTxErrorFailedToSend = "COMMUNITY-TOKEN-TX-ERROR-FAILED-TO-SEND";

}  // namespace community_tokens
