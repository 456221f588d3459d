// The card service: the one road from the program to the Quillet card library. It
// sends the card operations as queued requests, each a task on the task pool (several
// may be inside the library at once), hands each reply to the callback of its request
// on the main thread and reports every result as an event; it turns the library's
// signals into card states. PINs, PUKs, phrases and pairing passwords go to the card
// only: never into a log line.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "qml_bridge/bridge_object.h"
#include "services/quillet/quillet_action.h"

class EventEmitter;
class ThreadPool;

namespace records::quillet {
struct QuilletStatusDto;
}

namespace quillet {

// Gets (the library's whole reply read as JSON, "") or (null, the failure's text);
// runs at most once, on the main thread.
using QuilletResponseCallback = std::function<void(const nlohmann::ordered_json& result, const std::string& error)>;

class Service : public bridge::BridgeObject {
  Q_OBJECT

 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool);
  ~Service() override;

  // The application controller's tear-down step: card signals that arrive
  // afterwards become no state and no event.
  void destroy();

  // The queued call, main thread only; returns at once. The request runs on a pool
  // worker; its callback runs once its reply is back, or never when no reply comes
  // or the reply cannot be read. A request has no time limit: an operation waiting
  // in the library ends when the library answers it, Stop and cancel among others.
  void asyncCallQuilletRPC(QuilletAction action, const nlohmann::ordered_json& params, QuilletResponseCallback callback);
  std::int64_t lastAsyncRequestId() const { return m_lastAsyncRequestId; }
  std::size_t pendingRequestCount() const { return m_pendingRequests.size(); }
  // The card's state as the library last reported it, none before its first report:
  // the library reports changes only, so what is made after a card went in asks here.
  std::shared_ptr<const records::quillet::QuilletStatusDto> lastQuilletStatus() const { return m_lastStatus; }

  // The card operations. Each sends one request and returns at once; its result,
  // success or failure, comes only as its event.
  void getQuilletMetadata(const std::string& pin, const std::string& pairingPassword);
  void factoryResetQuillet(const std::string& quilletUid, const std::string& pairingPassword);
  void loadKeyPair(const std::string& pin, const std::string& puk, const std::string& mnemonic,
                   const std::string& metadataName, const std::vector<std::string>& metadataPaths,
                   const std::string& pairingPassword);
  void login(const std::string& keyUid, const std::string& pin, const std::string& xPubPath, bool extendedResponse,
             const std::string& pairingPassword);
  void asyncLogin(const std::string& keyUid, const std::string& pin, const std::string& xPubPath,
                  bool extendedResponse, const std::string& pairingPassword) {
    login(keyUid, pin, xPubPath, extendedResponse, pairingPassword);
  }
  void changePin(const std::string& keyUid, const std::string& pin, const std::string& newPin,
                 const std::string& quilletUid, const std::string& pairingPassword);
  void changePuk(const std::string& keyUid, const std::string& pin, const std::string& newPuk,
                 const std::string& quilletUid, const std::string& pairingPassword);
  void storeQuilletMetadata(const std::string& pin, const std::string& name, const std::vector<std::string>& paths,
                            const std::string& pairingPassword);
  void unblockUsingPuk(const std::string& keyUid, const std::string& puk, const std::string& newPin,
                       const std::string& quilletUid, const std::string& pairingPassword);
  void recover(const std::string& pin, const std::string& puk, const std::string& mnemonic,
               const std::string& metadataName, const std::vector<std::string>& metadataPaths,
               const std::string& quilletUid, const std::string& pairingPassword);
  void exportExtendedPublicKey(const std::string& keyUid, const std::string& path, const std::string& pin,
                               const std::string& pairingPassword);
  void exportPublicKeys(const std::string& keyUid, const std::vector<std::string>& paths, const std::string& pin,
                        const std::string& pairingPassword);
  void sign(const std::string& keyUid, const std::string& pin, const std::string& txHash, const std::string& path,
            const std::string& pairingPassword);

  // Stops the library's work: `stop` asks on the calling thread and waits there for
  // the answer, the other two return at once. None emits an event; failures are logged.
  void stop();
  void stopAsync();
  void cancelCurrentOperation();

 public slots:
  // A queued request's reply {"requestId","response","error"}, posted by its pool
  // worker.
  void onAsyncResponse(const QString& response);
  // The card library's signals, queued to the main thread by the card callback.
  void receiveQuilletSignalV2(const QString& signal);

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  std::int64_t m_lastAsyncRequestId = 0;
  std::unordered_map<std::int64_t, QuilletResponseCallback> m_pendingRequests;
  std::shared_ptr<const records::quillet::QuilletStatusDto> m_lastStatus;
  bool m_destroyed = false;
};

}  // namespace quillet
