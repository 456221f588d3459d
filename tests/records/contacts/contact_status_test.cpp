/*
 * Checks the names written for trust and online states, and that a number without a name gives
 * empty text rather than an error.
 */
#include "records/contacts/contact_status.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using namespace records::contacts;

TEST(ContactStatusJsonTest, WritesNamesAndEmptyTextOutsideTheTable) {
  EXPECT_EQ(trustStatusToJson(TrustStatus::Unknown), "Unknown");
  EXPECT_EQ(trustStatusToJson(TrustStatus::Trusted), "Trusted");
  EXPECT_EQ(trustStatusToJson(TrustStatus::Untrustworthy), "Untrustworthy");
  EXPECT_EQ(trustStatusToJson(static_cast<TrustStatus>(3)), "");
  EXPECT_EQ(onlineStatusToJson(OnlineStatus::Inactive), "Inactive");
  EXPECT_EQ(onlineStatusToJson(OnlineStatus::Online), "Online");
  EXPECT_EQ(onlineStatusToJson(static_cast<OnlineStatus>(2)), "");
  // The dump shows that the result is a JSON string of length zero and not null.
  EXPECT_EQ(onlineStatusToJson(static_cast<OnlineStatus>(255)).dump(), R"("")");
}

}  // namespace
