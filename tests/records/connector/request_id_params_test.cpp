/*
 * Checks that a null pointer is written as JSON null, while an existing record with an empty id
 * still gives an object with its key.
 */
#include "records/connector/request_id_params.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using namespace records::connector;

TEST(RequestIdParamsToJsonTest, WritesNullOrTheRequestId) {
  EXPECT_EQ(requestIdParamsToJson(nullptr).dump(), "null");
  EXPECT_EQ(requestIdParamsToJson(std::make_shared<RequestIdParams>()).dump(), R"({"requestId":""})");
  EXPECT_EQ(requestIdParamsToJson(std::make_shared<RequestIdParams>(RequestIdParams{"r-1"})).dump(),
            R"({"requestId":"r-1"})");
}

}  // namespace
