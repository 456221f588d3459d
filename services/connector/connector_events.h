// The events of the dapp connector service: the backend's connector signals, handed
// on with their own records, and the answers of the connector's background tasks.
#pragma once

#include <cstdint>
#include <string>

#include "core/events/args.h"
#include "core/events/event.h"
#include "records/signals/connector_signals.h"

namespace connector {

// The answer of a dapp's JSON-RPC call: the dapp request's number and the answer text
// exactly as the task delivered it.
struct ConnectorCallRPCResultArgs : Args {
  std::int64_t requestId = 0;
  std::string payload;
};

// A WalletConnect task's answer: the identity the request was started with ("" when
// the answer has no such text) and the whole answer as compact JSON text.
struct WCResultArgs : Args {
  std::string requestId;
  std::string payload;
};

using namespace signal_records;

inline constexpr Event<ConnectorSendRequestAccountsSignal> kConnectorSendRequestAccounts{
    "ConnectorSendRequestAccounts"};
inline constexpr Event<ConnectorSendTransactionSignal> kConnectorSendTransaction{"ConnectorSendTransaction"};
inline constexpr Event<ConnectorDAppPermissionGrantedSignal> kConnectorGrantDAppPermission{
    "ConnectorGrantDAppPermission"};
inline constexpr Event<ConnectorDAppPermissionRevokedSignal> kConnectorRevokeDAppPermission{
    "ConnectorRevokeDAppPermission"};
inline constexpr Event<ConnectorSignSignal> kConnectorSign{"ConnectorSign"};
inline constexpr Event<ConnectorDAppChainIdSwitchedSignal> kConnectorDAppChainIdSwitched{
    "ConnectorDAppChainIdSwitched"};
inline constexpr Event<ConnectorDAppAccountChangedSignal> kConnectorAccountChanged{"ConnectorAccountChanged"};
inline constexpr Event<WalletConnectSessionProposalSignal> kWCSessionProposal{"WCSessionProposal"};
inline constexpr Event<WalletConnectSessionRequestSignal> kWCSessionRequest{"WCSessionRequest"};
inline constexpr Event<WalletConnectSessionDeleteSignal> kWCSessionDelete{"WCSessionDelete"};

inline constexpr Event<ConnectorCallRPCResultArgs> kConnectorCallRPCResult{"ConnectorCallRPCResult"};
inline constexpr Event<WCResultArgs> kWCPairResult{"WCPairResult"};
inline constexpr Event<WCResultArgs> kWCApproveSessionResult{"WCApproveSessionResult"};
inline constexpr Event<WCResultArgs> kWCRejectSessionResult{"WCRejectSessionResult"};
inline constexpr Event<WCResultArgs> kWCSessionRequestAnswerResult{"WCSessionRequestAnswerResult"};
inline constexpr Event<WCResultArgs> kWCEmitEventResult{"WCEmitEventResult"};
inline constexpr Event<WCResultArgs> kWCGetActiveSessionsResult{"WCGetActiveSessionsResult"};
inline constexpr Event<WCResultArgs> kWCDisconnectSessionResult{"WCDisconnectSessionResult"};

}  // namespace connector
