// Argument records of the dapp connection tasks: wallet-connect pairing, sessions
// and their requests, and the connector's JSON-RPC calls.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "core/tasks/task_arg.h"

namespace records::connector {

// Plain argument records for dapp connection tasks, followed by the recordFields overloads that
// describe them. Each overload is chosen by its Of tag and lists the record's text keys with
// pointers to the matching members, on top of the QObjectTaskArg base. The overloads stand in the
// records' own namespace, where argument-dependent lookup through the tag can find them. A struct
// and its table have to be changed together, since nothing here checks that every member is
// listed.
struct PairWalletConnectTaskArg : QObjectTaskArg {
  std::string requestId;
  std::string uri;
};

// `supportedChainsJson` is JSON carried as text.
struct ApproveWCSessionTaskArg : QObjectTaskArg {
  std::string requestId;
  std::string proposalId;
  std::string account;
  std::string dappUrl;
  std::string dappName;
  std::string dappIcon;
  std::string supportedChainsJson;
};

// Carries just the two ids; the account, dapp and chain details of an approval have no counterpart
// in a rejection.
struct RejectWCSessionTaskArg : QObjectTaskArg {
  std::string requestId;
  std::string proposalId;
};

// Holds two different ids: `requestId`, which the other records here have too, and
// `sessionRequestId`, which stands beside the session's `topic`. Both are text, so the compiler
// will not notice if they are swapped.
struct ApproveWCSessionRequestTaskArg : QObjectTaskArg {
  std::string requestId;
  std::string topic;
  std::string sessionRequestId;
  std::string signature;
};

// The approval's fields without the signature.
struct RejectWCSessionRequestTaskArg : QObjectTaskArg {
  std::string requestId;
  std::string topic;
  std::string sessionRequestId;
};

// Names the session by `topic` alone; no session request is involved.
struct DisconnectWCSessionTaskArg : QObjectTaskArg {
  std::string requestId;
  std::string topic;
};

struct GetWCActiveSessionsTaskArg : QObjectTaskArg {
  std::string requestId;
  // Stays 0 unless the caller sets it, so 0 cannot be told apart from a value that was never
  // given.
  std::int64_t validAtTimestamp = 0;
};

// Here `chainId` is text and `dataJson` is JSON carried as text.
struct EmitWCSessionEventTaskArg : QObjectTaskArg {
  std::string requestId;
  std::string topic;
  std::string name;
  std::string dataJson;
  // Text here, unlike the integer `chainId` of the community token records, so the two cannot be
  // assigned to each other without a conversion.
  std::string chainId;
};

// A dapp's JSON-RPC message for the backend's connector; here `requestId` is a number.
struct ConnectorCallRPCTaskArg : QObjectTaskArg {
  std::int64_t requestId = 0;
  // Held as a JSON tree, not as text like `dataJson`; the ordered type keeps the message's members
  // in the order they were inserted. It is null until set.
  nlohmann::ordered_json message;
};

constexpr auto recordFields(Of<PairWalletConnectTaskArg>) {
  using R = PairWalletConnectTaskArg;
  // The first argument is the record's type text and the second names its base record; the fields
  // follow in the order the struct declares them.
  return table<R>("PairWalletConnectTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("requestId", &R::requestId), field("uri", &R::uri));
}

constexpr auto recordFields(Of<ApproveWCSessionTaskArg>) {
  using R = ApproveWCSessionTaskArg;
  // The keys match the member names letter for letter, including the "Json" ending of
  // `supportedChainsJson`, whose value is a string and not a nested object.
  return table<R>("ApproveWCSessionTaskArg:ObjectType", extends<QObjectTaskArg>, field("requestId", &R::requestId),
                  field("proposalId", &R::proposalId), field("account", &R::account), field("dappUrl", &R::dappUrl),
                  field("dappName", &R::dappName), field("dappIcon", &R::dappIcon),
                  field("supportedChainsJson", &R::supportedChainsJson));
}

constexpr auto recordFields(Of<RejectWCSessionTaskArg>) {
  using R = RejectWCSessionTaskArg;
  return table<R>("RejectWCSessionTaskArg:ObjectType", extends<QObjectTaskArg>, field("requestId", &R::requestId),
                  field("proposalId", &R::proposalId));
}

constexpr auto recordFields(Of<ApproveWCSessionRequestTaskArg>) {
  using R = ApproveWCSessionRequestTaskArg;
  // "requestId" and "sessionRequestId" must each keep their own member pointer: both members are
  // strings, so a mix-up would still compile.
  return table<R>("ApproveWCSessionRequestTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("requestId", &R::requestId), field("topic", &R::topic),
                  field("sessionRequestId", &R::sessionRequestId), field("signature", &R::signature));
}

constexpr auto recordFields(Of<RejectWCSessionRequestTaskArg>) {
  using R = RejectWCSessionRequestTaskArg;
  return table<R>("RejectWCSessionRequestTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("requestId", &R::requestId), field("topic", &R::topic),
                  field("sessionRequestId", &R::sessionRequestId));
}

constexpr auto recordFields(Of<DisconnectWCSessionTaskArg>) {
  using R = DisconnectWCSessionTaskArg;
  return table<R>("DisconnectWCSessionTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("requestId", &R::requestId), field("topic", &R::topic));
}

constexpr auto recordFields(Of<GetWCActiveSessionsTaskArg>) {
  using R = GetWCActiveSessionsTaskArg;
  // The member pointer also carries the type, so "validAtTimestamp" is described as a 64-bit
  // integer beside the textual "requestId".
  return table<R>("GetWCActiveSessionsTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("requestId", &R::requestId), field("validAtTimestamp", &R::validAtTimestamp));
}

constexpr auto recordFields(Of<EmitWCSessionEventTaskArg>) {
  using R = EmitWCSessionEventTaskArg;
  return table<R>("EmitWCSessionEventTaskArg:ObjectType", extends<QObjectTaskArg>,
                  field("requestId", &R::requestId), field("topic", &R::topic), field("name", &R::name),
                  field("dataJson", &R::dataJson), field("chainId", &R::chainId));
}

constexpr auto recordFields(Of<ConnectorCallRPCTaskArg>) {
  using R = ConnectorCallRPCTaskArg;
  // "requestId" is the same key as in the other tables but stands for an integer here, so code
  // that handles it by key alone cannot assume text.
  return table<R>("ConnectorCallRPCTaskArg:ObjectType", extends<QObjectTaskArg>, field("requestId", &R::requestId),
                  field("message", &R::message));
}

}  // namespace records::connector
