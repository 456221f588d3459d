#include "modules/wallet_section/dapp_connection/controller.h"

#include <array>
#include <cstdint>
#include <exception>
#include <string_view>
#include <iostream>
#include <utility>

#include <QUrl>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/events/event_subscriptions.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "modules/wallet_section/dapp_connection/handler_guard.h"
#include "services/connector/connector_events.h"
#include "services/connector/dapp_answers.h"
#include "services/connector/service.h"

namespace dapps_connector {

namespace {

using nlohmann::ordered_json;
using namespace signal_records;

// Only a web page (http or https, with a host) may ask to connect: a dapp at any other
// address (javascript:, file:, data:) is refused before the user is asked.
//
// Most requests come from an address of the plain form "http(s)://host[:port][/…]", which
// is read here without a URL parser (a QUrl costs more than decoding the whole request);
// anything else is left to QUrl.
// What a byte of a plain address is: 1 a letter or digit, 2 '-' or '.', 0 anything else.
constexpr std::array<std::uint8_t, 256> kHostBytes = [] {
  std::array<std::uint8_t, 256> bytes{};
  for (int c = '0'; c <= '9'; ++c) bytes[c] = 1;
  for (int c = 'a'; c <= 'z'; ++c) bytes[c] = bytes[c - 'a' + 'A'] = 1;
  bytes['-'] = bytes['.'] = 2;
  return bytes;
}();

bool plainWebPage(std::string_view url) {
  const auto kind = [](char c) { return kHostBytes[static_cast<unsigned char>(c)]; };
  // A letter of the scheme in either case: only the letter and its capital give the
  // lower-case letter when the case bit is set.
  const auto letterAt = [&](std::size_t i, char lower) { return (url[i] | 0x20) == lower; };
  if (url.size() < 7 || !letterAt(0, 'h') || !letterAt(1, 't') || !letterAt(2, 't') || !letterAt(3, 'p'))
    return false;
  std::size_t at = 4;
  if (letterAt(at, 's')) ++at;
  if (url.size() < at + 3 || url.compare(at, 3, "://") != 0) return false;
  at += 3;
  // The host: letters, digits, '-' and '.', its first and last bytes a letter or digit,
  // no two dots in a row. The bytes are taken in a loop of their own and the dots looked
  // for once they are known, which costs a fraction of checking them on the way.
  const std::size_t hostStart = at;
  while (at < url.size() && kind(url[at]) != 0) ++at;
  const std::string_view host = url.substr(hostStart, at - hostStart);
  if (host.empty() || kind(host.front()) != 1 || kind(host.back()) != 1 || host.find("..") != host.npos)
    return false;
  if (at < url.size() && url[at] == ':') {
    const std::size_t portStart = ++at;
    unsigned port = 0;
    while (at < url.size() && url[at] >= '0' && url[at] <= '9' && at - portStart < 5)
      port = port * 10 + unsigned(url[at++] - '0');
    if (at == portStart || port > 65535) return false;
  }
  if (at == url.size()) return true;
  if (url[at] != '/' && url[at] != '?' && url[at] != '#') return false;
  // The rest is a path, query or fragment: printable ASCII without spaces reads as such.
  for (; at < url.size(); ++at)
    if (static_cast<unsigned char>(url[at]) <= 0x20 || static_cast<unsigned char>(url[at]) >= 0x7f) return false;
  return true;
}

// The connector's errors for the requests refused here.
constexpr const char* kNoPermission = "the dapp holds no permission";

// What a dapp may have signed: a message (EIP-191) or typed data of version 3 or 4 (EIP-712).
bool signedMethod(const std::string& method) {
  return method == "personal_sign" || method == "eth_sign" || method == "eth_signTypedData_v4" ||
         method == "eth_signTypedData_v3";
}

void refused(const std::string& requestId, const std::string& why) {
  kControllerLog.warn("a dapp request is refused", {{"requestId", requestId}, {"error", why}});
}

bool webPage(const std::string& url) {
  if (plainWebPage(url)) return true;
  const QUrl parsed(QString::fromStdString(url));
  const QString scheme = parsed.scheme().toLower();
  return parsed.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !parsed.host().isEmpty();
}

}  // namespace

Controller::Controller(std::shared_ptr<connector::Service> service, std::shared_ptr<EventEmitter> events,
                       QObject* parent)
    : BridgeObject(parent), m_service(std::move(service)), m_events(std::move(events)) {
  // The service hands the backend's connector signals on only once a controller is there.
  if (m_service) m_service->setControllerHandler([] {});
  if (m_events) {
    m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
    initConnectorEvents();
    initWalletConnectEvents();
  }
  // Dapps connected for one session only are gone once the wallet starts again.
  if (m_service) m_service->deleteEphemeralDApps();
}

Controller::~Controller() = default;

std::uint64_t Controller::parseSingleUInt(const std::string& text) {
  const ordered_json value = records::treeOrDiscarded(text);
  if (value.is_discarded()) throw ValueError("Failed to parse JSON");
  if (!value.is_array() || value.empty()) throw ValueError("Invalid JSON array format");
  const ordered_json& first = value.front();
  if (first.is_number_unsigned()) return first.get<std::uint64_t>();
  // A chain id is never negative: a negative number names no chain.
  if (first.is_number_integer() && first.get<std::int64_t>() >= 0) return first.get<std::uint64_t>();
  throw ValueError("Invalid JSON array format");
}

std::string Controller::nextRequestId(const std::string& kind) {
  return kind + "-" + std::to_string(++m_requestIdCounter);
}

void Controller::initConnectorEvents() {
  auto& s = *m_subscriptions;
  s.on(connector::kConnectorSendRequestAccounts, [this](const ConnectorSendRequestAccountsSignal& r) {
    guardHandler("error processing SIGNAL_CONNECTOR_SEND_REQUEST_ACCOUNTS", [&] {
      if (!webPage(r.url)) {
        kControllerLog.warn("a connect request from an address that is no web page is refused",
                  {{"requestId", r.requestId}, {"size", static_cast<std::int64_t>(r.url.size())}});
        connector::requestAccountsRejectedFinishedRpc(r.requestId);
        return;
      }
      emit connectRequested(qtext(r.requestId),
                            payloadOf(TextMember<"icon">(r.iconUrl), TextMember<"name">(r.name),
                                      TextMember<"url">(r.url), TextMember<"clientId">(r.clientId)));
    });
  });
  // A transaction or a signature only of a dapp that holds a permission, whatever the
  // backend lets through; the dialogs get the account the dapp was given (and for a
  // signature its chain), to refuse another one.
  s.on(connector::kConnectorSendTransaction, [this](const ConnectorSendTransactionSignal& r) {
    guardHandler("error processing SIGNAL_CONNECTOR_SEND_TRANSACTION", [&] {
      const auto granted = connector::permissionOf(r.url, r.clientId);
      if (!granted) {
        refused(r.requestId, kNoPermission);
        connector::sendTransactionRejectedFinishedRpc(r.requestId);
        return;
      }
      emit sendTransaction(qtext(r.requestId),
                           payloadOf(TextMember<"icon">(r.iconUrl), TextMember<"name">(r.name),
                                     TextMember<"url">(r.url), IntegerMember<"chainId">(r.chainId),
                                     TextMember<"txArgs">(r.txArgs), TextMember<"sharedAccount">(granted->sharedAccount)));
    });
  });
  s.on(connector::kConnectorGrantDAppPermission, [this](const ConnectorDAppPermissionGrantedSignal& r) {
    guardHandler("error processing SIGNAL_CONNECTOR_GRANT_DAPP_PERMISSION", [&] {
      emit connected(payloadOf(TextMember<"icon">(r.iconUrl), TextMember<"name">(r.name), TextMember<"url">(r.url),
                               TextMember<"chains">(r.chains), TextMember<"sharedAccount">(r.sharedAccount),
                               TextMember<"clientId">(r.clientId)));
    });
  });
  s.on(connector::kConnectorRevokeDAppPermission, [this](const ConnectorDAppPermissionRevokedSignal& r) {
    guardHandler("error processing SIGNAL_CONNECTOR_REVOKE_DAPP_PERMISSION", [&] {
      emit disconnected(payloadOf(TextMember<"icon">(r.iconUrl), TextMember<"name">(r.name), TextMember<"url">(r.url),
                                  TextMember<"clientId">(r.clientId)));
    });
  });
  s.on(connector::kConnectorSign, [this](const ConnectorSignSignal& r) {
    guardHandler("error processing SIGNAL_CONNECTOR_SIGN", [&] {
      const auto granted = connector::permissionOf(r.url, r.clientId);
      if (!granted || !signedMethod(r.method)) {
        refused(r.requestId, granted ? "the wallet does not answer " + r.method + " for a dapp" : kNoPermission);
        connector::sendSignRejectedFinishedRpc(r.requestId);
        return;
      }
      emit sign(qtext(r.requestId),
                payloadOf(TextMember<"icon">(r.iconUrl), TextMember<"name">(r.name), TextMember<"url">(r.url),
                          TextMember<"challenge">(r.challenge), TextMember<"address">(r.address),
                          TextMember<"method">(r.method), TextMember<"sharedAccount">(granted->sharedAccount),
                          IntegerMember<"chainId">(granted->chainId)));
    });
  });
  s.on(connector::kConnectorCallRPCResult, [this](const connector::ConnectorCallRPCResultArgs& r) {
    guardHandler("error processing SIGNAL_CONNECTOR_CALL_RPC_RESULT",
                 [&] { emit connectorCallRPCResult(r.requestId, qtext(r.payload)); });
  });
  s.on(connector::kConnectorDAppChainIdSwitched, [this](const ConnectorDAppChainIdSwitchedSignal& r) {
    guardHandler("error processing SIGNAL_CONNECTOR_DAPP_CHAIN_ID_SWITCHED", [&] {
      emit chainIdSwitched(payloadOf(TextMember<"url">(r.url), TextMember<"chainId">(r.chainId),
                                     TextMember<"clientId">(r.clientId)));
    });
  });
  s.on(connector::kConnectorAccountChanged, [this](const ConnectorDAppAccountChangedSignal& r) {
    guardHandler("error processing SIGNAL_CONNECTOR_ACCOUNT_CHANGED", [&] {
      emit accountChanged(payloadOf(TextMember<"url">(r.url), TextMember<"clientId">(r.clientId),
                                    TextMember<"sharedAccount">(r.sharedAccount)));
    });
  });
}

bool Controller::approveConnection(const QString& requestId, const QString& account, const QString& chainIDString) {
  BRIDGE_SLOT -> bool {
    std::uint64_t chainId = 0;
    try {
      chainId = parseSingleUInt(text(chainIDString));
    } catch (const std::exception&) {
      std::cout << "Failed to parse chain ID" << std::endl;
      emit approveConnectResponse(requestId, true);
      return false;
    }
    const bool ok = connector::requestAccountsAcceptedFinishedRpc(text(requestId), text(account), chainId);
    emit approveConnectResponse(requestId, !ok);
    return ok;
  };
}

bool Controller::rejectConnection(const QString& requestId) {
  BRIDGE_SLOT -> bool {
    const bool ok = connector::requestAccountsRejectedFinishedRpc(text(requestId));
    emit rejectConnectResponse(requestId, !ok);
    return ok;
  };
}

bool Controller::approveTransaction(const QString& sessionTopic, const QString& requestId, const QString& signature) {
  BRIDGE_SLOT -> bool {
    // What QML calls the signature is the sent transaction's hash.
    const bool ok = connector::sendTransactionAcceptedFinishedRpc(text(requestId), text(signature));
    emit approveTransactionResponse(sessionTopic, requestId, !ok);
    return ok;
  };
}

bool Controller::rejectTransaction(const QString& sessionTopic, const QString& requestId) {
  BRIDGE_SLOT -> bool {
    const bool ok = connector::sendTransactionRejectedFinishedRpc(text(requestId));
    emit rejectTransactionResponse(sessionTopic, requestId, !ok);
    return ok;
  };
}

bool Controller::disconnect(const QString& dAppUrl, const QString& clientId) {
  BRIDGE_SLOT -> bool { return connector::recallDAppPermissionFinishedRpc(text(dAppUrl), text(clientId)); };
}

void Controller::deleteEphemeralDApps() {
  BRIDGE_SLOT {
    if (m_service) m_service->deleteEphemeralDApps();
  };
}

QString Controller::getDApps() {
  BRIDGE_SLOT -> QString { return qtext(connector::getDApps()); };
}

QString Controller::getDAppsByClientId(const QString& clientId) {
  BRIDGE_SLOT -> QString { return qtext(connector::getDAppsByClientId(text(clientId))); };
}

bool Controller::approveSigning(const QString& sessionTopic, const QString& requestId, const QString& signature) {
  BRIDGE_SLOT -> bool {
    const bool ok = connector::sendSigAcceptedFinishedRpc(text(requestId), text(signature));
    emit approveSignResponse(sessionTopic, requestId, !ok);
    return ok;
  };
}

bool Controller::rejectSigning(const QString& sessionTopic, const QString& requestId) {
  BRIDGE_SLOT -> bool {
    const bool ok = connector::sendSignRejectedFinishedRpc(text(requestId));
    emit rejectSignResponse(sessionTopic, requestId, !ok);
    return ok;
  };
}

bool Controller::changeAccount(const QString& url, const QString& clientId, const QString& newAccount) {
  BRIDGE_SLOT -> bool { return connector::changeAccount(text(url), text(clientId), text(newAccount)); };
}

}  // namespace dapps_connector
