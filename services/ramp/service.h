// The on-ramp service: the providers that sell crypto and the purchase links they give.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/events/args.h"

class EventEmitter;
class ThreadPool;

namespace ramp {

struct CryptoRampDto {
  std::string id;
  std::string name;
  std::string description;
  std::string fees;
  std::string logoUrl;
  std::string hostname;
  bool supportsSinglePurchase = false;
  bool supportsRecurrentPurchase = false;
};

// "cryptoRampProvidersReady".
struct CryptoRampProvidersArgs : Args {
  std::vector<CryptoRampDto> providers;
};

// "cryptoRampUrlReady": the link of one purchase request.
struct CryptoRampUrlArgs : Args {
  std::string uuid;
  std::string url;
};

inline constexpr const char* kCryptoRampProvidersReadyEvent = "cryptoRampProvidersReady";
inline constexpr const char* kCryptoRampUrlReadyEvent = "cryptoRampUrlReady";

class Service {
 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool);
  // The application controller's tear-down step for this service.
  void destroy();

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
};

}  // namespace ramp
