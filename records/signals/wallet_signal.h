// The record of the backend's eight wallet signal types: general wallet events,
// transactions to sign, the start, signing and sending of router transactions,
// transaction status changes, suggested routes and token list updates. Each type
// fills only its own group of fields.
//
// The signal is read by the record reader, with its depth limit; the trees the record
// keeps (the router records, and the whole "wallet" signal behind `content`) are raw
// JSON values, so a name repeated inside one of their objects fails their reading.
// A suggested-routes event that fails to read halfway gives its uuid, what was read
// before the failure (the paths only when the route was read whole), and
// `routeUnreadable` when the route's paths were not read.
#pragma once

#include "core/signals/signal.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace signal_records {

// The router's records as the signal delivers them. The transaction service
// reads their members; until it has records of its own they hold the JSON object
// they were read from.
struct RouterDto {
  std::shared_ptr<const nlohmann::ordered_json> json;
};
struct RouterPathDto : RouterDto {};
struct SendDetailsDto : RouterDto {};
struct SigningDetailsDto : RouterDto {};
struct RouterTransactionDetailsDto : RouterDto {};
struct RouterSentTransactionsDto : RouterDto {};

struct RouterSignTransactionsEvent {
  std::shared_ptr<SendDetailsDto> sendDetails;
  std::shared_ptr<SigningDetailsDto> signingDetails;
};

struct RouterTransactionsSentEvent {
  std::shared_ptr<SendDetailsDto> sendDetails;
  std::vector<std::shared_ptr<RouterTransactionDetailsDto>> sentTransactions;
};

struct WalletSignal : Signal {
  using Signal::Signal;
  // "wallet"
  std::string content;
  std::string eventType;
  std::int64_t blockNumber = 0;
  std::vector<std::string> accounts;
  bool erc20 = false;
  std::int64_t at = 0;
  std::int64_t chainId = 0;
  std::string message;
  std::optional<std::int64_t> requestId;
  // "wallet.sign.transactions"
  std::vector<std::string> txHashes;
  // "wallet.suggested.routes"
  std::string uuid;
  std::string routeJson;
  std::vector<std::shared_ptr<RouterPathDto>> bestRoute;
  std::string errorDetails;
  std::string errorCode;
  std::map<std::string, double> updatedPrices;
  // The event failed to read before the route's paths were read (logged as "Error
  // parsing best route").
  bool routeUnreadable = false;
  // The router's steps.
  std::shared_ptr<SendDetailsDto> sendDetails;
  std::shared_ptr<RouterSignTransactionsEvent> signTransactions;
  std::shared_ptr<RouterTransactionsSentEvent> transactionsSent;
  // A pending transaction's status change ("wallet" re-labelled).
  std::shared_ptr<RouterSentTransactionsDto> transactionStatus;
};

std::shared_ptr<Signal> decodeWalletSignal(SignalType type, std::string_view signalText);

}  // namespace signal_records
