// Records of the dapp connector's requests, of wallet-connect session events and
// of the messaging network's connection state. Every connector field is optional.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/signals/signal.h"
#include "records/signals/signal_reading.h"

namespace signal_records {

// "zephel.connection.status.change"; a null event means offline.
struct MessagingConnectionSignal : Signal {
  bool isOnline = false;
};

// "connector.sendRequestAccounts".
struct ConnectorSendRequestAccountsSignal : Signal {
  std::string url;
  std::string name;
  std::string iconUrl;
  std::string requestId;
  std::string clientId;
};

// "connector.sendTransaction".
struct ConnectorSendTransactionSignal : Signal {
  std::string url;
  std::string name;
  std::string iconUrl;
  std::string requestId;
  std::int64_t chainId = 0;
  std::string txArgs;
  std::string clientId;
};

// "connector.dAppPermissionGranted"; chains holds the "chains" value as compact
// JSON text (empty when the event has none).
struct ConnectorDAppPermissionGrantedSignal : Signal {
  std::string url;
  std::string name;
  std::string iconUrl;
  std::string chains;
  std::string sharedAccount;
  std::string clientId;
};

// "connector.dAppPermissionRevoked".
struct ConnectorDAppPermissionRevokedSignal : Signal {
  std::string url;
  std::string name;
  std::string iconUrl;
  std::string clientId;
};

// "connector.Sign".
struct ConnectorSignSignal : Signal {
  std::string url;
  std::string name;
  std::string iconUrl;
  std::string requestId;
  std::string challenge;
  std::string address;
  std::string method;
  std::string clientId;
};

// "connector.dAppChainIdSwitched"; here the chain id is a text.
struct ConnectorDAppChainIdSwitchedSignal : Signal {
  std::string url;
  std::string chainId;
  std::string clientId;
};

// "connector.dAppAccountChanged".
struct ConnectorDAppAccountChangedSignal : Signal {
  std::string url;
  std::string clientId;
  std::string sharedAccount;
};

// "connector.wcSessionProposal".
struct WalletConnectSessionProposalSignal : Signal {
  std::string requestId;
  std::string uri;
  std::string proposal;
};

// "connector.wcSessionRequest"; here the request id is an integer.
struct WalletConnectSessionRequestSignal : Signal {
  std::string topic;
  std::int64_t requestId = 0;
  std::string requestJson;
};

// "connector.wcSessionDelete".
struct WalletConnectSessionDeleteSignal : Signal {
  std::string topic;
  std::string dappUrl;
};

// Any JSON value, kept as its compact text.
struct CompactJsonText {
  static void read(JsonReader& in, std::string& value);
  static void write(JsonWriter& out, const std::string& value);
};

constexpr auto recordFields(Of<MessagingConnectionSignal>) {
  return table<MessagingConnectionSignal>("MessagingConnectionSignal",
                                          required("isOnline", &MessagingConnectionSignal::isOnline));
}
constexpr auto recordFields(Of<ConnectorSendRequestAccountsSignal>) {
  using S = ConnectorSendRequestAccountsSignal;
  return table<S>("ConnectorSendRequestAccountsSignal", lenient("url", &S::url), lenient("name", &S::name),
                  lenient("iconUrl", &S::iconUrl), lenient("requestId", &S::requestId),
                  lenient("clientId", &S::clientId));
}
constexpr auto recordFields(Of<ConnectorSendTransactionSignal>) {
  using S = ConnectorSendTransactionSignal;
  return table<S>("ConnectorSendTransactionSignal", lenient("url", &S::url), lenient("name", &S::name),
                  lenient("iconUrl", &S::iconUrl), lenient("requestId", &S::requestId),
                  lenient("chainId", &S::chainId), lenient("txArgs", &S::txArgs), lenient("clientId", &S::clientId));
}
constexpr auto recordFields(Of<ConnectorDAppPermissionGrantedSignal>) {
  using S = ConnectorDAppPermissionGrantedSignal;
  return table<S>("ConnectorDAppPermissionGrantedSignal", lenient("url", &S::url), lenient("name", &S::name),
                  lenient("iconUrl", &S::iconUrl), field("chains", &S::chains, CompactJsonText{}),
                  lenient("sharedAccount", &S::sharedAccount), lenient("clientId", &S::clientId));
}
constexpr auto recordFields(Of<ConnectorDAppPermissionRevokedSignal>) {
  using S = ConnectorDAppPermissionRevokedSignal;
  return table<S>("ConnectorDAppPermissionRevokedSignal", lenient("url", &S::url), lenient("name", &S::name),
                  lenient("iconUrl", &S::iconUrl), lenient("clientId", &S::clientId));
}
constexpr auto recordFields(Of<ConnectorSignSignal>) {
  using S = ConnectorSignSignal;
  return table<S>("ConnectorSignSignal", lenient("url", &S::url), lenient("name", &S::name),
                  lenient("iconUrl", &S::iconUrl), lenient("requestId", &S::requestId),
                  lenient("challenge", &S::challenge), lenient("address", &S::address), lenient("method", &S::method),
                  lenient("clientId", &S::clientId));
}
constexpr auto recordFields(Of<ConnectorDAppChainIdSwitchedSignal>) {
  using S = ConnectorDAppChainIdSwitchedSignal;
  return table<S>("ConnectorDAppChainIdSwitchedSignal", lenient("url", &S::url), lenient("chainId", &S::chainId),
                  lenient("clientId", &S::clientId));
}
constexpr auto recordFields(Of<ConnectorDAppAccountChangedSignal>) {
  using S = ConnectorDAppAccountChangedSignal;
  return table<S>("ConnectorDAppAccountChangedSignal", lenient("url", &S::url), lenient("clientId", &S::clientId),
                  lenient("sharedAccount", &S::sharedAccount));
}
constexpr auto recordFields(Of<WalletConnectSessionProposalSignal>) {
  using S = WalletConnectSessionProposalSignal;
  return table<S>("WalletConnectSessionProposalSignal", lenient("requestId", &S::requestId),
                  lenient("uri", &S::uri), lenient("proposal", &S::proposal));
}
constexpr auto recordFields(Of<WalletConnectSessionRequestSignal>) {
  using S = WalletConnectSessionRequestSignal;
  return table<S>("WalletConnectSessionRequestSignal", lenient("topic", &S::topic),
                  lenient("requestId", &S::requestId), lenient("requestJson", &S::requestJson));
}
constexpr auto recordFields(Of<WalletConnectSessionDeleteSignal>) {
  using S = WalletConnectSessionDeleteSignal;
  return table<S>("WalletConnectSessionDeleteSignal", lenient("topic", &S::topic), lenient("dappUrl", &S::dappUrl));
}

// A null event is an offline network; any other event must say "isOnline".
std::shared_ptr<Signal> decodeMessagingConnectionSignal(SignalType type, std::string_view signalText);

}  // namespace signal_records
