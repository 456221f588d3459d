// One backend method of the fake backend held for a test: its call waits at a gate until
// the test releases it, then answers with the given result (a JSON text) under the call's
// own id. `asked` tells that the call has come and waits. Going out of scope opens the
// gate, so a failed test does not leave a worker waiting.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/backend/fake/fake_backend.h"
#include "tests/support/gate.h"

struct HeldReply {
  std::shared_ptr<Gate> gate = std::make_shared<Gate>();
  std::shared_ptr<std::atomic<bool>> asked = std::make_shared<std::atomic<bool>>(false);

  HeldReply(const std::string& method, const std::string& resultJson) {
    using Json = nlohmann::ordered_json;
    const Json result = Json::parse(resultJson);
    fake_backend::onRpc(method, [gate = gate, asked = asked, result](const std::string& request) -> fake_backend::Reply {
      *asked = true;
      gate->wait();
      return Json{{"jsonrpc", "2.0"}, {"id", Json::parse(request).at("id")}, {"result", result}}.dump();
    });
  }
  ~HeldReply() { gate->release(); }
  HeldReply(const HeldReply&) = delete;
  HeldReply& operator=(const HeldReply&) = delete;

  void release() { gate->release(); }
};
