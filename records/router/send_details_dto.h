// What the router echoes in each of its sending signals: the send details of a route
// (what is sent, from where to where, with the extras of ENS, sticker and community
// operations), who signs which hashes, and each transaction it sent. Read only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "records/router/quantities.h"
#include "records/router/deployment_parameters.h"
#include "records/router/router_path_dto.h"

namespace records::router {

struct SendDetailsDto {
  std::string uuid;  // the route request's identity
  std::int64_t sendType = 0;
  std::int64_t fromChain = 0;
  std::int64_t toChain = 0;
  std::string fromAddress;
  std::string toAddress;
  std::string fromToken;
  std::string toToken;
  UInt256 fromAmount;
  UInt256 toAmount;
  bool ownerTokenBeingSent = false;
  std::shared_ptr<ErrorResponse> errorResponse;
  std::string username;
  std::string publicKey;
  std::string packId;  // decimal text of the hexadecimal member; empty when missing
  std::shared_ptr<CommunityParamsDto> communityParams;
};

struct RouterTransactionDetailsDto {
  std::string fromAddress;
  std::string toAddress;
  std::int64_t fromChain = 0;
  std::int64_t toChain = 0;
  std::string fromToken;
  std::string toToken;
  UInt256 amount;
  UInt256 amountIn;
  UInt256 amountOut;
  std::string hash;
  bool approvalTx = false;
};

using RouterTransactions = std::vector<std::shared_ptr<RouterTransactionDetailsDto>>;

// A status change of transactions sent through the router.
struct RouterSentTransactionsDto {
  std::string status;
  std::string hash;
  std::int64_t chainId = 0;
  std::shared_ptr<SendDetailsDto> sendDetails;
  RouterTransactions sentTransactions;
};

struct SigningDetailsDto {
  std::string address;
  std::string addressPath;
  std::string keyUid;
  bool signOnQuillet = false;
  std::vector<std::string> hashes;
};

// "wallet.router.sign-transactions"
struct RouterSignTransactionsDto {
  std::shared_ptr<SendDetailsDto> sendDetails;
  std::shared_ptr<SigningDetailsDto> signingDetails;
};

// "wallet.router.transactions-sent"
struct RouterTransactionsSentDto {
  std::shared_ptr<SendDetailsDto> sendDetails;
  RouterTransactions sentTransactions;
};

// Each reader gives an empty record for a node that is no object and raises the
// ValueError of uint256FromHex on a malformed quantity, nested ones included.
std::shared_ptr<SendDetailsDto> toSendDetailsDto(const nlohmann::ordered_json& node);
std::shared_ptr<RouterTransactionDetailsDto> toRouterTransactionDetailsDto(const nlohmann::ordered_json& node);
std::shared_ptr<RouterSentTransactionsDto> toRouterSentTransactionsDto(const nlohmann::ordered_json& node);
std::shared_ptr<SigningDetailsDto> toSigningDetailsDto(const nlohmann::ordered_json& node);
// The two pairs, read from their signals' event objects.
std::shared_ptr<RouterSignTransactionsDto> toRouterSignTransactionsDto(const nlohmann::ordered_json& node);
std::shared_ptr<RouterTransactionsSentDto> toRouterTransactionsSentDto(const nlohmann::ordered_json& node);

}  // namespace records::router
