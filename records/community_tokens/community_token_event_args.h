// Argument records of the community tokens service's events: deployments stored and
// finished, tokens removed, burns, airdrops and remote destructions, and a pending
// ownership transfer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/events/args.h"
#include "records/community_tokens/community_collectible_owner.h"
#include "records/community_tokens/community_token_dto.h"

namespace community_tokens {

// A token transaction's outcome: 0 failed, 1 in progress, 2 completed.
enum class ContractTransactionState : std::uint8_t { Failed = 0, InProgress = 1, Completed = 2 };

// "communityTokens-communityTokenDeploymentStored".
struct CommunityTokenDeploymentArgs : Args {
  CommunityTokenDto communityToken;
  std::string transactionHash;
  std::string error;  // empty on success
};

// "communityTokens-ownerTokenDeploymentStored".
struct OwnerTokenDeploymentArgs : Args {
  CommunityTokenDto ownerToken;
  CommunityTokenDto masterToken;
  std::string error;
};

// "communityTokens-communityTokenDeployStatus".
struct CommunityTokenDeployedStatusArgs : Args {
  std::string communityId;
  std::string contractAddress;
  std::int64_t chainId = 0;
  std::string transactionHash;
  std::uint8_t deployState = 0;  // 2 deployed, 0 failed
};

// "communityTokens-ownerTokenDeployStatus".
struct OwnerTokenDeployedStatusArgs : Args {
  std::string communityId;
  std::int64_t chainId = 0;
  std::string ownerContractAddress;
  std::string masterContractAddress;
  std::string transactionHash;
  std::uint8_t deployState = 0;
};

// "communityTokens-communityTokenRemoved".
struct CommunityTokenRemovedArgs : Args {
  std::string communityId;
  std::string contractAddress;
  std::int64_t chainId = 0;
};

// "communityTokens-communityTokenBurnStatus", "…BurnActionReceived", "…RemoteDestructStatus".
struct RemoteDestructArgs : Args {
  CommunityTokenDto communityToken;
  std::string transactionHash;
  ContractTransactionState status = ContractTransactionState::Failed;
  std::vector<std::string> remoteDestructAddresses;  // empty for the remote-destruct status
};

// "communityTokens-airdropStatus".
struct AirdropArgs : Args {
  CommunityTokenDto communityToken;
  std::string transactionHash;
  ContractTransactionState status = ContractTransactionState::Failed;
};

// "communityTokens-finaliseOwnershipStatus".
struct FinaliseOwnershipStatusArgs : Args {
  bool isPending = false;
  std::string communityId;
};

// "communityTokens-ownerTokenReceived": the owner token of a community the user does
// not own yet arrived in one of the user's accounts.
struct OwnerTokenReceivedArgs : Args {
  std::string communityId;
  std::string communityName;
  std::int64_t chainId = 0;
  std::string contractAddress;
};

// "communityTokens-ownerTokenOwnerAddress": who holds a community's owner token, and
// the name of the user's wallet account with that address (empty when none is); after
// a failure only the chain and the contract are set.
struct OwnerTokenOwnerAddressArgs : Args {
  std::int64_t chainId = 0;
  std::string contractAddress;
  std::string address;
  std::string addressName;
};

// "communityTokens-communityTokenDetailsLoaded": the community's tokens in the backend's
// order, and per token a JSON object with "address", "remainingSupply", "burnState",
// "remoteDestructedAddresses" and "destructedAmount".
struct CommunityTokensDetailsArgs : Args {
  std::string communityId;
  std::vector<CommunityTokenDto> communityTokens;
  nlohmann::ordered_json communityTokenJsonItems;
};

// "communityTokens-communityTokenDetailsLoadingFailed".
struct CommunityTokensDetailsFailedArgs : Args {
  std::string communityId;
  std::string error;
};

// "communityTokens-communityTokenOwnersFetched", "…OwnersLoadingFailed".
struct CommunityTokenOwnersArgs : Args {
  std::string communityId;
  std::string contractAddress;
  std::int64_t chainId = 0;
  std::vector<CommunityCollectibleOwner> owners;
  std::string error;  // the failure's message; empty on success
};

}  // namespace community_tokens
