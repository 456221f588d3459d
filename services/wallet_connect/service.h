// The wallet-connect service: what a dapp's requests need of the backend (building a
// transaction and the hash to sign, the raw signed transaction, sending it, hashing
// messages and typed data), and the receiving end of the three estimate tasks, whose
// answers it emits on the event bus (wallet_connect_events.h). Backend failures are
// logged and give the empty result; nothing here raises to its caller.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "qml_bridge/bridge_object.h"

class EventEmitter;
class ThreadPool;
namespace settings { class Service; }
namespace transaction { class Service; }

namespace wallet_connect {

// The hash the user signs and the arguments the signature goes with. After a failure
// both are empty; a hash of the wrong length comes without arguments.
struct BuiltTransaction {
  std::string messageToSign;
  std::optional<nlohmann::ordered_json> txArgs;
};

class Service : public bridge::BridgeObject {
  Q_OBJECT

 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
          std::shared_ptr<settings::Service> settingsService, std::shared_ptr<transaction::Service> transactionService,
          QObject* parent = nullptr);
  ~Service() override;

  BuiltTransaction buildTransaction(std::int64_t chainId, const std::string& txJson);
  // The signed raw transaction, or "".
  std::string buildRawTransaction(std::int64_t chainId, const std::string& txJson, const std::string& signature);
  // The transaction hash, or "". A leading "0x" of the signature is not sent.
  std::string sendTransactionWithSignature(std::int64_t chainId, const std::string& txJson,
                                           const std::string& signature);
  // The EIP-191 hash of the message's bytes; "" when the reply's result is not a text.
  // A failed call raises RpcException.
  std::string hashMessageEIP191(const std::string& message);
  // The hash of typed data (legacy or version 4), or "" after a logged failure; when the
  // backend refused the data, `refusal` (if given) receives its reason.
  std::string hashTypedData(const std::string& typedDataJson, bool legacy, std::string* refusal = nullptr);
  // The pool the controller starts the estimate tasks on, with this object receiving.
  const std::shared_ptr<ThreadPool>& threadpool() const { return m_threadpool; }

 public slots:
  void estimatedTimeResponse(const QString& response);
  void suggestedFeesResponse(const QString& response);
  void estimatedGasResponse(const QString& response);

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<settings::Service> m_settingsService;
  std::shared_ptr<transaction::Service> m_transactionService;
};

}  // namespace wallet_connect
