/*
 * Reads a token deployment's parameters and the community part of send details from JSON, and
 * writes the deployment parameters back as JSON. Reading goes through the helpers of node_fields,
 * so a missing member or one of another kind keeps its default, while a malformed hexadecimal
 * quantity throws out of the whole read. toCommunityParamsDto builds on the two other readers, one
 * for its three deployments and one for each transfer. The writer is not the reader's inverse: a
 * supply of 255 is written as "255", which the reader would take as 0x255, or 597.
 */
#include "records/router/deployment_parameters.h"

#include <nlohmann/json.hpp>

#include "records/communities/cropped_image.h"
#include "records/router/node_fields.h"

namespace records::router {

namespace {

// Stands in for an empty owner or master address on writing; the reader does not turn it back into
// an empty text.
constexpr const char* kZeroAddress = "0x0000000000000000000000000000000000000000";

// The range is checked before the cast, so 5 or -1 becomes Native instead of an enum value without
// a name. A missing member arrives as 0 and is cast like a real 0.
records::wallet::TokenType tokenTypeMember(const Node& object) {
  const std::int64_t value = integerMember(object, "tokenType");
  if (value < 0 || value > 4) return records::wallet::TokenType::Native;
  return static_cast<records::wallet::TokenType>(value);
}

DeploymentParameters parametersMember(const Node& object, const char* key) {
  const Node* found = memberOf(object, key);
  return found ? toDeploymentParameters(*found) : DeploymentParameters{};
}

}  // namespace

DeploymentParameters toDeploymentParameters(const Node& node) {
  DeploymentParameters p;
  if (!node.is_object()) return p;
  p.name = textMember(node, "name");
  p.symbol = textMember(node, "symbol");
  p.infiniteSupply = booleanMember(node, "infiniteSupply");
  p.transferable = booleanMember(node, "transferable");
  p.remoteSelfDestruct = booleanMember(node, "remoteSelfDestruct");
  p.tokenUri = textMember(node, "tokenUri");
  p.decimals = integerMember(node, "decimals");
  p.ownerTokenAddress = textMember(node, "ownerTokenAddress");
  p.masterTokenAddress = textMember(node, "masterTokenAddress");
  p.description = textMember(node, "description");
  p.communityId = textMember(node, "communityId");
  p.base64image = textMember(node, "base64image");
  // A supply of another kind reads as the empty text, which is 0.
  p.supply = uint256FromHex(textMember(node, "supply"));
  // Kept as unparsed text, so a malformed image surfaces only when deploymentParametersToJson
  // parses it.
  p.croppedImage = textMember(node, "croppedImage");
  p.tokenType = tokenTypeMember(node);
  return p;
}

// ordered_json keeps insertion order, so the order of these assignments is the order of the keys
// in the output.
Node deploymentParametersToJson(const DeploymentParameters& params) {
  Node object = Node::object();
  object["name"] = params.name;
  object["symbol"] = params.symbol;
  object["supply"] = uint256ToDecimalText(params.supply);
  object["infiniteSupply"] = params.infiniteSupply;
  object["transferable"] = params.transferable;
  object["remoteSelfDestruct"] = params.remoteSelfDestruct;
  object["tokenUri"] = params.tokenUri;
  object["decimals"] = params.decimals;
  object["ownerTokenAddress"] = params.ownerTokenAddress.empty() ? kZeroAddress : params.ownerTokenAddress;
  object["masterTokenAddress"] = params.masterTokenAddress.empty() ? kZeroAddress : params.masterTokenAddress;
  object["description"] = params.description;
  object["communityId"] = params.communityId;
  if (!params.croppedImage.empty())
    object["croppedImage"] =
        records::communities::croppedImageToJson(records::communities::parseCroppedImage(params.croppedImage));
  object["base64image"] = params.base64image;
  object["tokenType"] = records::wallet::tokenTypeTree(params.tokenType);
  return object;
}

// A node that is no object gives a record of defaults, not a null pointer; only a malformed amount
// throws.
std::shared_ptr<TransferDetailsDto> toTransferDetailsDto(const Node& node) {
  auto transfer = std::make_shared<TransferDetailsDto>();
  transfer->tokenType = integerMember(node, "tokenType");
  transfer->privilegeLevel = integerMember(node, "privilegeLevel");
  transfer->tokenContractAddress = textMember(node, "tokenContractAddress");
  transfer->amount = quantityMember(node, "amount");
  return transfer;
}

std::shared_ptr<CommunityParamsDto> toCommunityParamsDto(const Node& node) {
  auto params = std::make_shared<CommunityParamsDto>();
  params->communityID = textMember(node, "communityID");
  params->signerPubKey = textMember(node, "signerPubKey");
  params->tokenDeploymentSignature = textMember(node, "tokenDeploymentSignature");
  // An id that is no string becomes 0 instead of being dropped, so positions hold: ["0x1", 7,
  // "0xa"] gives 1, 0, 10. Wallet addresses below do the same with an empty text.
  if (const Node* ids = memberOf(node, "tokenIds"); ids && ids->is_array())
    for (const Node& id : *ids) params->tokenIds.push_back(uint256FromHex(id.is_string() ? id.get<std::string>() : ""));
  if (const Node* wallets = memberOf(node, "walletAddresses"); wallets && wallets->is_array())
    for (const Node& wallet : *wallets)
      params->walletAddresses.push_back(wallet.is_string() ? wallet.get<std::string>() : std::string());
  params->ownerTokenParameters = parametersMember(node, "ownerTokenParameters");
  params->masterTokenParameters = parametersMember(node, "masterTokenParameters");
  params->deploymentParameters = parametersMember(node, "deploymentParameters");
  if (const Node* transfers = memberOf(node, "transferDetails"); transfers && transfers->is_array())
    for (const Node& transfer : *transfers) params->transferDetails.push_back(toTransferDetailsDto(transfer));
  return params;
}

}  // namespace records::router
