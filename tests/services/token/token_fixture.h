// The token service over the fake backend, with the settings and network services it
// reads, a task pool, the events it emits recorded by name and its log captured.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "platform/backend/fake/fake_backend.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/token/service.h"
#include "tests/core/log/log_capture_fixture.h"
#include "tests/support/eventually.h"

// Two tokens of interest: USDX on chains 1 and 10 (one group) and ETH on chain 1.
inline constexpr const char* kTokensOfInterest = R"([
  {"crossChainId":"usdx","address":"0xA0b8000000000000000000000000000000000001","name":"USD X","symbol":"USDX",
   "decimals":6,"chainId":1},
  {"crossChainId":"usdx","address":"0xa0b8000000000000000000000000000000000010","name":"USD X","symbol":"USDX",
   "decimals":6,"chainId":10},
  {"crossChainId":"eth-native","address":"0x0000000000000000000000000000000000000000","symbol":"ETH",
   "decimals":18,"chainId":1}])";

// The enabled chains of the main mode are 1 and 10: 42161 is not enabled, 324 not active.
inline constexpr const char* kNetworks = R"([
  {"chainId":1,"isTest":false,"enabled":true,"isActive":true},{"chainId":10,"isTest":false,"enabled":true,"isActive":true},
  {"chainId":42161,"isTest":false,"enabled":false,"isActive":true},
  {"chainId":324,"isTest":false,"enabled":true,"isActive":false},
  {"chainId":11155111,"isTest":true,"enabled":true,"isActive":true}])";

class TokenServiceTest : public LogCapture {
 protected:
  void SetUp() override {
    LogCapture::SetUp();
    fake_backend::reset();
    setCurrency("usd");
  }
  void TearDown() override {
    service->destroy();
    pool->shutdown();
    fake_backend::reset();
    LogCapture::TearDown();
  }

  void setCurrency(const std::string& currency) {
    records::settings::SettingsDto dto;
    dto.currency = currency;
    settings->setSettings(std::move(dto));
  }

  // Answers every start-up call with an empty list, networks with kNetworks.
  void scriptEmptyBackend() {
    fake_backend::script("networks_getFlatEthereumChains", kNetworks);
    for (const char* method : {"wallet_getTokensOfInterestForActiveNetworksMode", "accounts_getTokenPreferences",
                               "wallet_getAllTokens", "wallet_getAllTokenLists"})
      fake_backend::script(method, "[]");
    fake_backend::script("wallet_isChainSupportedForSwapViaParaswap", "false");
    fake_backend::script("wallet_isChainSupportedForSwapViaLiFi", "false");
    fake_backend::script("wallet_fetchMarketValues", "{}");
    fake_backend::script("wallet_fetchPrices", "{}");
    fake_backend::script("wallet_fetchTokenDetails", "{}");
  }

  void record(std::initializer_list<const char*> names) {
    for (const char* name : names) events->on(name, [this, name](const Args&) { seen.emplace_back(name); });
  }
  std::size_t seenCount(const std::string& name) const {
    return static_cast<std::size_t>(std::count(seen.begin(), seen.end(), name));
  }

  // The params of the requests of a method, byte for byte as sent.
  static std::vector<std::string> paramsOf(const std::string& method) {
    std::vector<std::string> params;
    for (const auto& request : fake_backend::requests(method)) {
      const auto at = request.find(R"("params":)");
      params.push_back(at == std::string::npos ? request : request.substr(at + 9, request.size() - at - 10));
    }
    return params;
  }
  // The methods of every request, in order.
  static std::vector<std::string> methods() {
    std::vector<std::string> names;
    for (const auto& request : fake_backend::requests()) {
      const auto at = request.find(R"("method":")");
      if (at == std::string::npos) continue;
      const auto from = at + 10;
      names.push_back(request.substr(from, request.find('"', from) - from));
    }
    return names;
  }
  bool logged(const std::string& text) const { return console().find(text) != std::string::npos; }

  std::shared_ptr<EventEmitter> events = std::make_shared<EventEmitter>();
  std::shared_ptr<ThreadPool> pool = std::make_shared<ThreadPool>(4);
  std::shared_ptr<settings::Service> settings = std::make_shared<settings::Service>(events);
  std::shared_ptr<network::Service> networks = std::make_shared<network::Service>(events, settings);
  std::shared_ptr<token::Service> service = std::make_shared<token::Service>(events, pool, networks, settings);
  std::vector<std::string> seen;
};
