// Shared set-up of the backend call tests: a fresh fake backend per test, every
// returned text freed at the end, and the request texts with their ids taken out.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "platform/backend/fake/fake_backend.h"

class BackendCalls : public ::testing::Test {
 protected:
  void SetUp() override { fake_backend::reset(); }
  void TearDown() override { EXPECT_EQ(fake_backend::outstandingTexts(), 0u); }

  // The whole request text the backend saw last, checked against the envelope
  // {"jsonrpc":"2.0","id":<id>,"method":<method>,"params":<params>} byte for byte
  // with the request's own id.
  static std::string expectedRequest(const std::string& method, const std::string& params) {
    const auto last = fake_backend::requests().back();
    const auto id = nlohmann::ordered_json::parse(last)["id"].get<std::int64_t>();
    return R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"method":")" + method + R"(","params":)" + params +
           "}";
  }
};
