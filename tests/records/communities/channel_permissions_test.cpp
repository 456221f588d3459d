// Channel permission checks read leniently: no shape of the answer fails it.
#include "records/communities/channel_permissions.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using namespace records::communities;
using Json = nlohmann::ordered_json;

TEST(ChannelPermissionsTest, ReadsWhatFitsAndLeavesTheRest) {
  EXPECT_FALSE(toCheckChannelPermissionsResponse(Json::object()).viewOnlyPermissions.satisfied);
  const auto partial = toCheckChannelPermissionsResponse(Json::parse(R"({"viewOnlyPermissions":{"satisfied":true}})"));
  EXPECT_TRUE(partial.viewOnlyPermissions.satisfied);
  EXPECT_FALSE(partial.viewAndPostPermissions.satisfied);
  // The text "true" is not converted: a value of the wrong kind leaves the flag false.
  EXPECT_FALSE(toChannelPermissionsResult(Json::parse(R"({"satisfied":"true"})")).satisfied);
  // An array has no permission ids to use as keys, so it reads as an empty map.
  EXPECT_TRUE(toChannelPermissionsResult(Json::parse(R"({"permissions":[1]})")).permissions.empty());
  const auto result = toChannelPermissionsResult(
      Json::parse(R"({"satisfied":true,"permissions":{"p":{"criteria":[true,1,null,false]},"q":5,"r":{}}})"));
  // The entry for "q" is the number 5, yet it keeps its key, with no criteria.
  ASSERT_EQ(result.permissions.size(), 3u);
  // 1 and null hold their places as false, so the results still line up with the criteria by
  // position.
  EXPECT_EQ(result.permissions.at("p").criteria, (std::vector<bool>{true, false, false, false}));
  EXPECT_TRUE(result.permissions.at("q").criteria.empty());
  ChannelPermissionsResult copy = result;
  copy.permissions.clear();
  EXPECT_EQ(result.permissions.size(), 3u);
  // A wrong kind in one half leaves that half at its defaults and does not stop the other from
  // being read.
  const auto whole = toCheckChannelPermissionsResponse(Json::parse(R"({"viewOnlyPermissions":3,"viewAndPostPermissions":{"satisfied":true}})"));
  EXPECT_TRUE(whole.viewAndPostPermissions.satisfied);
}

}  // namespace
