// The fake backend's answer to the community metrics request, with one request held:
// each answer gives the kind and the intervals asked, every interval counting ten times
// its start, so that an answer shows which request it was; a request whose first
// interval starts at `heldStart` waits at the gate until the test releases it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/backend/fake/fake_backend.h"
#include "tests/support/gate.h"

struct HeldMetricsBackend {
  std::shared_ptr<Gate> gate = std::make_shared<Gate>();
  std::shared_ptr<std::atomic<bool>> heldAsked = std::make_shared<std::atomic<bool>>(false);
  OpenedAtExit openedAtExit{gate};

  explicit HeldMetricsBackend(std::int64_t heldStart = -1) {
    fake_backend::onRpc("zephelext_collectCommunityMetrics",
                        [gate = gate, heldAsked = heldAsked, heldStart](const std::string& request) -> fake_backend::Reply {
                          const auto asked = nlohmann::ordered_json::parse(request);
                          const auto& params = asked["params"][0];
                          auto intervals = nlohmann::ordered_json::array();
                          for (const auto& interval : params["intervals"]) {
                            const std::int64_t start = interval["startTimestamp"];
                            intervals.push_back({{"startTimestamp", start},
                                                 {"endTimestamp", interval["endTimestamp"]},
                                                 {"timestamps", nlohmann::ordered_json::array()},
                                                 {"count", start * 10}});
                          }
                          if (!params["intervals"].empty() && params["intervals"][0]["startTimestamp"] == heldStart) {
                            *heldAsked = true;
                            gate->wait();
                          }
                          const nlohmann::ordered_json result{
                              {"communityId", params["communityId"]}, {"type", params["type"]}, {"intervals", intervals}};
                          return nlohmann::ordered_json{{"jsonrpc", "2.0"}, {"id", asked["id"]}, {"result", result}}.dump();
                        });
  }
  HeldMetricsBackend(const HeldMetricsBackend&) = delete;
  HeldMetricsBackend& operator=(const HeldMetricsBackend&) = delete;
};
