// The parameters of a community token deployment, read from router send details and
// written for router and backend requests, and the community part of send details:
// the community, signer key, token ids, wallets, signature, the three deployments
// and the per-token transfers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "records/router/quantities.h"
#include "records/wallet/token_type.h"

namespace records::router {

// A plain value. The writer and the reader differ on two keys: "supply" is written in
// decimal digits but read as hexadecimal, "tokenType" written as its name but read as
// a number (0 to 4; anything else is Native).
struct DeploymentParameters {
  std::string name;
  std::string symbol;
  UInt256 supply;
  bool infiniteSupply = false;
  bool transferable = false;
  bool remoteSelfDestruct = false;
  std::string tokenUri;
  std::string ownerTokenAddress;
  std::string masterTokenAddress;
  std::string description;
  std::string communityId;
  std::string croppedImage;  // JSON text of an image and its crop rectangle, or empty
  std::string base64image;
  records::wallet::TokenType tokenType = records::wallet::TokenType::Native;
  std::int64_t decimals = 0;
};

struct TransferDetailsDto {
  std::int64_t tokenType = 0;  // the full value, not limited to the kinds
  std::int64_t privilegeLevel = 0;
  std::string tokenContractAddress;
  UInt256 amount;
};

struct CommunityParamsDto {
  std::string communityID;
  std::string signerPubKey;
  std::vector<UInt256> tokenIds;
  std::vector<std::string> walletAddresses;
  std::string tokenDeploymentSignature;
  DeploymentParameters ownerTokenParameters;
  DeploymentParameters masterTokenParameters;
  DeploymentParameters deploymentParameters;
  std::vector<std::shared_ptr<TransferDetailsDto>> transferDetails;
};

// The empty record for a node that is no object; a malformed "supply" is the
// ValueError of uint256FromHex.
DeploymentParameters toDeploymentParameters(const nlohmann::ordered_json& node);
// The object in the wire order: name, symbol, supply (decimal text), infiniteSupply,
// transferable, remoteSelfDestruct, tokenUri, decimals, ownerTokenAddress,
// masterTokenAddress (an empty address as the zero address), description,
// communityId, croppedImage (only when set, as an image object), base64image,
// tokenType (its name). A croppedImage text that does not read raises its error.
nlohmann::ordered_json deploymentParametersToJson(const DeploymentParameters& params);

std::shared_ptr<TransferDetailsDto> toTransferDetailsDto(const nlohmann::ordered_json& node);
std::shared_ptr<CommunityParamsDto> toCommunityParamsDto(const nlohmann::ordered_json& node);

}  // namespace records::router
