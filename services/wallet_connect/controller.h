// The wallet-connect controller (QML: walletSection.walletConnectController): the
// dapp screens ask it to hash and sign messages and typed data, to build, sign and
// send transactions, for the estimates a pending transaction shows, and for two value
// conversions. A signature is obtained from the interface: `signingRequested` names
// the hash, the key UID and the path, and `onSigningResult` brings the signature back;
// every signing request then ends in one `signingResultReceived` for its topic and id
// (empty data for a failure or a cancel), after a `signingRefused` with the reason when
// the backend refused the typed data.
//
// Pending requests are keyed by the dapp session's topic and the dapp's request id:
// two dapps that both number their first request 1 each get their own answer, and a
// dapp asking again under one id replaces its pending request. The `reason` handed to
// the interface is "wallet-connect-<id>"; when requests of two topics wait under one
// reason, an answer goes to the one announced last (the signing dialog opened last,
// on top of the other), the next answer to the one before it.
#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "qml_bridge/bridge_object.h"

class EventEmitter;
class EventSubscriptions;
namespace wallet_account { class Service; }

namespace wallet_connect {

class Service;

enum class SigningRequestKind : std::uint8_t { Message = 0, SignTransaction = 1, SendTransaction = 2 };

struct PendingSigningRequest {
  std::string reason;
  // When it was announced: among requests under one reason the latest is answered first.
  std::uint64_t announced = 0;
  std::string topic;
  std::string id;
  std::string address;
  std::int64_t chainId = 0;
  SigningRequestKind kind = SigningRequestKind::Message;
  std::optional<nlohmann::ordered_json> txArgs;
};

class Controller : public bridge::BridgeObject {
  Q_OBJECT

 public:
  Controller(std::shared_ptr<Service> service, std::shared_ptr<wallet_account::Service> walletAccountService,
             std::shared_ptr<EventEmitter> events, QObject* parent = nullptr);
  ~Controller() override;

  // Subscribes the three estimate answers, each announced as the signal of its name.
  void init();

  std::size_t pendingCount() const { return m_pending.size(); }

 signals:
  void estimatedTimeResponse(const QString& topic, qlonglong estimatedTime);
  void suggestedFeesResponse(const QString& topic, const QString& suggestedFeesJson);
  void estimatedGasResponse(const QString& topic, const QString& gasEstimate);
  void signingRequested(const QString& reason, const QString& keyUid, const QString& hash, const QString& path,
                        const QString& address);
  void signingResultReceived(const QString& topic, const QString& id, const QString& data);
  // Before the empty answer of a request the backend refused to hash (typed data it
  // cannot read), the backend's reason, so that the screen can say why nothing was signed.
  void signingRefused(const QString& topic, const QString& id, const QString& reason);

 public slots:
  void onSigningResult(const QString& reason, const QString& signature);
  void signMessage(const QString& topic, const QString& id, const QString& address, const QString& message);
  void signMessageUnsafe(const QString& topic, const QString& id, const QString& address, const QString& message);
  void safeSignTypedData(const QString& topic, const QString& id, const QString& address,
                         const QString& typedDataJson, qlonglong chainId, bool legacy);
  void signTransaction(const QString& topic, const QString& id, const QString& address, qlonglong chainId,
                       const QString& txJson);
  void sendTransaction(const QString& topic, const QString& id, const QString& address, qlonglong chainId,
                       const QString& txJson);
  void requestEstimatedTime(const QString& topic, qlonglong chainId, const QString& maxFeePerGasHex);
  void requestSuggestedFeesJson(const QString& topic, qlonglong chainId);
  void requestGasEstimate(const QString& topic, qlonglong chainId, const QString& txJson);
  QString hexToDecBigString(const QString& hex);
  QString convertFeesInfoToHex(const QString& feesInfoJson);

 private:
  void requestSigning(const std::string& topic, const std::string& id, const std::string& address,
                      std::int64_t chainId, SigningRequestKind kind, const std::string& hash,
                      std::optional<nlohmann::ordered_json> txArgs);
  void signMessageOf(const QString& topic, const QString& id, const QString& address, const QString& message);
  void transactionRequest(const QString& topic, const QString& id, const QString& address, qlonglong chainId,
                          const QString& txJson, SigningRequestKind kind, const char* failureLine);
  void answer(const std::string& topic, const std::string& id, const std::string& data);

  std::shared_ptr<Service> m_service;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
  std::shared_ptr<EventEmitter> m_events;
  std::map<std::pair<std::string, std::string>, PendingSigningRequest> m_pending;
  std::uint64_t m_announcements = 0;
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace wallet_connect
