// The dapp connector controller of the wallet section (QML:
// walletSection.dappsConnectorController). QML answers a dapp's requests through it
// (connect with an account on a chain, send a transaction, sign), withdraws a dapp's
// permission, switches the account a dapp sees, lists the permitted dapps and drives
// WalletConnect pairing and sessions. The connector service's events arrive here and
// leave as the signals below; each payload is compact JSON text that QML parses. A
// transaction or sign request of a dapp that holds no permission (its url and client
// among the permitted dapps), or a sign request of another kind than a message or typed
// data, is refused here, whatever the backend let through; the others carry, after
// their members, the account the dapp was given ("sharedAccount") and, for a signature,
// the dapp's chain ("chainId"), so that a dialog refuses a request for another account.
//
// The answer slots call the backend while QML waits and emit their answer signal
// before they return; the WalletConnect slots return at once and their results come
// back later as the wc...Done signals.
//
// The slot `disconnect` hides QObject::disconnect: code that means Qt's must qualify it.
#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "qml_bridge/bridge_object.h"

class EventEmitter;
class EventSubscriptions;
namespace connector { class Service; }

namespace dapps_connector {

class Controller : public bridge::BridgeObject {
  Q_OBJECT

 public:
  Controller(std::shared_ptr<connector::Service> service, std::shared_ptr<EventEmitter> events,
             QObject* parent = nullptr);
  ~Controller() override;

  // The chain id of a connect answer: the first element of a JSON array, a JSON
  // integer of 0 to 2^64-1. Raises ValueError "Failed to parse JSON" for a text that
  // is not JSON and "Invalid JSON array format" for anything else (a negative id too).
  static std::uint64_t parseSingleUInt(const std::string& text);

  // The WalletConnect request identities: "<kind>-<n>", n counting every request.
  std::string nextRequestId(const std::string& kind);
  const std::string& pendingSessionsRequestId() const { return m_pendingSessionsRequestId; }
  std::size_t pendingDisconnectCount() const { return m_pendingDisconnectUrls.size(); }

 signals:
  void connectRequested(const QString& requestId, const QString& payload);
  void connected(const QString& payload);
  void disconnected(const QString& payload);
  void sendTransaction(const QString& requestId, const QString& payload);
  void sign(const QString& requestId, const QString& payload);
  // `payload` carries the request id.
  void approveConnectResponse(const QString& payload, bool error);
  void rejectConnectResponse(const QString& payload, bool error);
  void connectorCallRPCResult(qlonglong requestId, const QString& payload);
  void chainIdSwitched(const QString& payload);
  void accountChanged(const QString& payload);
  void approveTransactionResponse(const QString& topic, const QString& requestId, bool error);
  void rejectTransactionResponse(const QString& topic, const QString& requestId, bool error);
  void approveSignResponse(const QString& topic, const QString& requestId, bool error);
  void rejectSignResponse(const QString& topic, const QString& requestId, bool error);
  void wcSessionProposal(const QString& requestId, const QString& uri, const QString& proposal);
  void wcSessionRequest(const QString& topic, const QString& requestId, const QString& requestJson);
  void wcSessionDelete(const QString& topic, const QString& dappUrl);
  void wcPairWalletConnectDone(bool success, const QString& error);
  void wcApproveSessionDone(const QString& proposalId, const QString& sessionJson, const QString& error);
  void wcRejectSessionDone(const QString& proposalId, const QString& error);
  void wcSessionRequestAnswerDone(const QString& topic, const QString& requestId, bool accept, const QString& error);
  void wcEmitSessionEventDone(const QString& topic, const QString& name, const QString& error);
  void wcGetActiveSessionsDone(const QString& sessionsJson, const QString& error);
  void wcDisconnectSessionDone(const QString& topic, const QString& dappUrl, const QString& error);

 public slots:
  bool approveConnection(const QString& requestId, const QString& account, const QString& chainIDString);
  bool rejectConnection(const QString& requestId);
  bool approveTransaction(const QString& sessionTopic, const QString& requestId, const QString& signature);
  bool rejectTransaction(const QString& sessionTopic, const QString& requestId);
  bool disconnect(const QString& dAppUrl, const QString& clientId);
  void deleteEphemeralDApps();
  void pairWalletConnect(const QString& uri);
  void approveWCSession(const QString& proposalId, const QString& accountAddr, const QString& dappUrl,
                        const QString& dappName, const QString& dappIcon, const QString& supportedChainsJson);
  void rejectWCSession(const QString& proposalId);
  void approveWCSessionRequest(const QString& topic, const QString& requestId, const QString& signature);
  void rejectWCSessionRequest(const QString& topic, const QString& requestId);
  void disconnectWCSession(const QString& topic, const QString& dappUrl);
  void getWCActiveSessions(qlonglong validAtTimestamp);
  void emitWCSessionEvent(const QString& topic, const QString& name, const QString& dataJson, const QString& chainId);
  QString getDApps();
  QString getDAppsByClientId(const QString& clientId);
  bool approveSigning(const QString& sessionTopic, const QString& requestId, const QString& signature);
  bool rejectSigning(const QString& sessionTopic, const QString& requestId);
  void connectorCallRPC(qlonglong requestId, const QString& message);
  bool changeAccount(const QString& url, const QString& clientId, const QString& newAccount);

 private:
  void initConnectorEvents();
  void initWalletConnectEvents();

  std::shared_ptr<connector::Service> m_service;
  std::shared_ptr<EventEmitter> m_events;
  std::uint64_t m_requestIdCounter = 0;
  std::string m_pendingSessionsRequestId;
  std::map<std::string, std::string> m_pendingDisconnectUrls;
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace dapps_connector
