// The on-ramp service: the providers that sell crypto and, for a chosen provider, the
// link at which a purchase goes on. Both are fetched in the background and announced
// as "cryptoRampProvidersReady" and "cryptoRampUrlReady"; the service keeps nothing
// between fetches.
#pragma once

#include <QString>

#include <memory>
#include <string>

#include "qml_bridge/bridge_object.h"

class EventEmitter;
class ThreadPool;
namespace records::rpc { struct RpcResponse; }

namespace ramp {

struct CryptoRampParametersDto;

class Service : public bridge::BridgeObject {
  Q_OBJECT

 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool);
  ~Service() override;
  // The application controller's tear-down step for this service.
  void destroy();

  // Returns at once; "cryptoRampProvidersReady" follows, also after a failure.
  void fetchCryptoRampProviders();
  // Returns at once; "cryptoRampUrlReady" with the same uuid follows, its url empty
  // after a failure.
  void fetchCryptoRampUrl(const std::string& uuid, const std::string& providerID,
                          const CryptoRampParametersDto& parameters);
  // The backend's purchase link for the provider, on the calling thread.
  static records::rpc::RpcResponse getCryptoOnRampURL(const std::string& providerID,
                                                      const CryptoRampParametersDto& parameters);

 public slots:
  void onFetchCryptoRampProviders(const QString& response);
  void onFetchCryptoRampURL(const QString& response);

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
};

}  // namespace ramp
