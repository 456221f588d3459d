// What the transaction service reports of a send: the router's send details and,
// once sent, each transaction; the main window turns them into transaction toasts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/events/args.h"
#include "core/events/event.h"
#include "core/utils/enum_text.h"
#include "core/utils/uint256.h"

namespace records::wallet {

// The kind of a send, 0 to 16.
enum class SendType : std::uint8_t {
  // The numbers are spelled out because they are the kind's value; inserting a kind in the middle
  // would shift the texts against them.
  Transfer = 0,
  ENSRegister = 1,
  ENSRelease = 2,
  ENSSetPubKey = 3,
  StickersBuy = 4,
  Bridge = 5,
  ERC721Transfer = 6,
  ERC1155Transfer = 7,
  Swap = 8,
  CommunityBurn = 9,
  CommunityDeployAssets = 10,
  CommunityDeployCollectibles = 11,
  CommunityDeployOwnerToken = 12,
  CommunityMintTokens = 13,
  CommunityRemoteBurn = 14,
  CommunitySetSignerPubKey = 15,
  Approve = 16,
};

}  // namespace records::wallet

// Specialized outside records::wallet, as the language requires for a template declared in an
// enclosing namespace.
template <>
struct EnumTexts<records::wallet::SendType> {
  static constexpr std::string_view kName = "SendType";
  // A text's position is the kind's number: position 8 is "Swap", position 16 "Approve". A kind
  // numbered 17 would need an eighteenth text at the end and an array size of 18.
  static constexpr std::array<std::string_view, 17> kTexts{
      "Transfer",  "ENSRegister",           "ENSRelease",          "ENSSetPubKey",
      "StickersBuy", "Bridge",              "ERC721Transfer",      "ERC1155Transfer",
      "Swap",      "CommunityBurn",         "CommunityDeployAssets", "CommunityDeployCollectibles",
      "CommunityDeployOwnerToken", "CommunityMintTokens", "CommunityRemoteBurn", "CommunitySetSignerPubKey",
      "Approve"};
};

namespace records::wallet {

struct ErrorResponse {
  std::string details;
  std::string code;
};

// An unlimited supply is marked by its own flag, so supply alone does not tell how many tokens
// there can be.
struct DeploymentParameters {
  std::string name;
  UInt256 supply;
  bool infiniteSupply = false;
};

struct TransferDetail {
  // Kept as a plain number rather than a TokenType, so a value outside that enum can be stored;
  // check it before casting.
  std::int64_t tokenType = 0;
  std::int64_t privilegeLevel = 0;
  std::string tokenContractAddress;
  UInt256 amount;
};

// The three parameter sets are held by value and so are present even when unused; an unused one
// has an empty name and infiniteSupply false.
struct CommunityParamsDto {
  std::string communityID;
  std::vector<std::string> walletAddresses;
  DeploymentParameters ownerTokenParameters;
  DeploymentParameters masterTokenParameters;
  DeploymentParameters deploymentParameters;
  std::vector<TransferDetail> transferDetails;
};

struct SendDetailsDto {
  std::string uuid;
  // Transfer is both the default and a real kind, so a record whose kind was never set looks like
  // a transfer.
  SendType sendType = SendType::Transfer;
  std::int64_t fromChain = 0;
  std::int64_t toChain = 0;
  std::string fromAddress;
  std::string toAddress;
  std::string fromToken;
  std::string toToken;
  // Amounts need 256 bits: 100 tokens of 18 decimals are 10^20 base units, while a signed 64-bit
  // number ends near 9.2 * 10^18.
  UInt256 fromAmount;
  UInt256 toAmount;
  // Having a value is what marks an error, even if its texts are empty, so test for presence
  // before reading details or code.
  std::optional<ErrorResponse> errorResponse;
  std::string username;
  std::string publicKey;
  std::string packId;
  // Has no value when the send carries no community parameters; test it before use, whatever
  // sendType says.
  std::optional<CommunityParamsDto> communityParams;
};

// One sent transaction.
struct RouterTransactionDetailsDto {
  std::string toAddress;
  std::int64_t fromChain = 0;
  std::int64_t toChain = 0;
  std::string fromToken;
  std::string toToken;
  UInt256 amountIn;
  UInt256 amountOut;
  std::string hash;
  // Tells an approval apart from the other sent transactions, independently of the send's own
  // sendType.
  bool approvalTx = false;
};

// "sendingTransactionsStarted", "transactionSent", "transactionStatusChanged".
struct TransactionArgs : Args {
  std::string status;
  SendDetailsDto sendDetails;
  // May have no value, since the same record also serves reports that carry only the send details;
  // a handler has to test it before reading the hash.
  std::optional<RouterTransactionDetailsDto> sentTransaction;
};

// The three events share one argument type and the record does not say which event carried it, so
// a handler used for several of them has to learn that from its subscription.
inline constexpr Event<TransactionArgs> kSendingTransactionsStartedEvent{"sendingTransactionsStarted"};
inline constexpr Event<TransactionArgs> kTransactionSentEvent{"transactionSent"};
inline constexpr Event<TransactionArgs> kTransactionStatusChangedEvent{"transactionStatusChanged"};

}  // namespace records::wallet
