// The backend's unfurling plan: one entry per element of "urls", each member read
// when it has its kind, permissions outside 0 to 3 not unfurled.
#include "records/messages/url_unfurling_plan.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using namespace records::messages;

TEST(UrlUnfurlingPlan, EntriesReadWhatTheyCan) {
  using Json = nlohmann::ordered_json;
  const auto plan = toUrlUnfurlingPlan(Json::parse(R"({"urls":[3,{"url":1,"permission":-1,"isVeltrixSharedURL":1},
      {"url":"u","permission":"0"},{"url":"v","permission":3},{"url":"w","permission":1}]})"));
  ASSERT_EQ(plan->urls.size(), 5u);
  EXPECT_EQ(plan->urls[0]->url, "");
  EXPECT_EQ(plan->urls[0]->permission, UrlUnfurlingPermission::Allowed);
  EXPECT_EQ(plan->urls[1]->url, "");
  // An integer outside the range, such as -1, forbids unfurling, but a permission that is missing
  // or of another kind, such as the quoted "0", leaves the default, Allowed.
  EXPECT_EQ(plan->urls[1]->permission, UrlUnfurlingPermission::Forbidden);
  EXPECT_FALSE(plan->urls[1]->isVeltrixSharedURL);
  EXPECT_EQ(plan->urls[2]->permission, UrlUnfurlingPermission::Allowed);
  EXPECT_EQ(plan->urls[3]->permission, UrlUnfurlingPermission::NotSupported);
  EXPECT_EQ(plan->urls[4]->permission, UrlUnfurlingPermission::AllowedWithConsent);
  for (const char* empty : {"null", "\"text\"", "[]", R"({"urls":{}})"})
    EXPECT_TRUE(toUrlUnfurlingPlan(Json::parse(empty))->urls.empty()) << empty;
  // An object must have "urls": without the member the reader throws, while a "urls" of the wrong
  // kind, or a reply that is no object, gives an empty plan.
  EXPECT_THROW(toUrlUnfurlingPlan(Json::parse("{}")), nlohmann::ordered_json::out_of_range);
}

}  // namespace
