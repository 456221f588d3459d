// The fake backend's owner lookup for tests of availability checks that answer out of
// order: no name has an owner, the lookup of one name waits at a gate until the test
// releases it, and the names given as failing answer a backend error. The gate opens
// when the helper goes, so no worker stays held after a failed test.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/backend/fake/fake_backend.h"
#include "tests/support/gate.h"

namespace ens_test {

class HeldOwnerLookup {
 public:
  explicit HeldOwnerLookup(std::string heldName, std::vector<std::string> failing = {}) {
    using Json = nlohmann::ordered_json;
    fake_backend::onRpc("ens_ownerOf", [gate = m_gate, asked = m_asked, heldName = std::move(heldName),
                                        failing = std::move(failing)](const std::string& request) -> fake_backend::Reply {
      const Json parsed = Json::parse(request);
      const std::string name = parsed.at("params").at(1).get<std::string>();
      for (const std::string& failed : failing)
        if (name == failed)
          return Json{{"jsonrpc", "2.0"}, {"id", parsed.at("id")}, {"error", {{"code", -32000}, {"message", "chain down"}}}}
              .dump();
      if (name == heldName) {
        *asked = true;
        gate->wait();
      }
      return Json{{"jsonrpc", "2.0"}, {"id", parsed.at("id")}, {"result", "0x0000000000000000000000000000000000000000"}}
          .dump();
    });
  }
  ~HeldOwnerLookup() { m_gate->release(); }
  HeldOwnerLookup(const HeldOwnerLookup&) = delete;
  HeldOwnerLookup& operator=(const HeldOwnerLookup&) = delete;

  // Whether the held name's lookup has come and waits.
  bool asked() const { return m_asked->load(); }
  void release() { m_gate->release(); }

 private:
  std::shared_ptr<Gate> m_gate = std::make_shared<Gate>();
  std::shared_ptr<std::atomic<bool>> m_asked = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace ens_test
