/*
 * Pins down the exact JSON text and the lenient reading of cropped images, channel permission
 * tables and metric type names. Most tests convert a value and compare the dumped text, so key
 * order counts as much as content. The permissions test also reads its own output back. The tests
 * share no state and may run in any order.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "records/communities/channel_permissions.h"
#include "records/communities/community_metrics_type_json.h"
#include "records/communities/cropped_image.h"

namespace {

using namespace records::communities;
using Json = nlohmann::ordered_json;

TEST(CroppedImageToJsonTest, WritesTheImageOrNull) {
  EXPECT_EQ(croppedImageToJson(nullptr).dump(), "null");
  auto image = std::make_shared<CroppedImage>(CroppedImage{"/tmp/b.png", 1, -2, 300, 100});
  EXPECT_EQ(croppedImageToJson(image).dump(), R"({"imagePath":"/tmp/b.png","x":1,"y":-2,"width":300,"height":100})");
}

TEST(SetJsonImagePathTest, ReplacesInPlaceOrAddsLast) {
  // An ordered_json keeps insertion order, so the dump shows where the path landed: an existing
  // key keeps its place ahead of cropRect, a missing one goes behind it.
  Json banner = Json::parse(R"({"imagePath":"file:///tmp/b.png","cropRect":{"x":1,"y":2}})");
  setJsonImagePath(banner, "/tmp/b.png");
  EXPECT_EQ(banner.dump(), R"({"imagePath":"/tmp/b.png","cropRect":{"x":1,"y":2}})");

  Json noPath = Json::parse(R"({"cropRect":{}})");
  setJsonImagePath(noPath, "/p");
  EXPECT_EQ(noPath.dump(), R"({"cropRect":{},"imagePath":"/p"})");
}

TEST(ChannelPermissionsResultToJsonTest, WritesTheTableAndReadsItBack) {
  EXPECT_EQ(channelPermissionsResultToJson({}).dump(), R"({"satisfied":false,"permissions":{}})");

  ChannelPermissionsResult result;
  result.satisfied = true;
  result.permissions["p1"].criteria = {true, false};
  // The bare operator[] inserts p2 with empty criteria, which must be written as [] and not be
  // dropped.
  result.permissions["p2"];
  const Json json = channelPermissionsResultToJson(result);
  EXPECT_EQ(json.dump(), R"({"satisfied":true,"permissions":{"p1":{"criteria":[true,false]},"p2":{"criteria":[]}}})");

  const auto back = records::fromTree<ChannelPermissionsResult>(json, records::Mode::Strict);
  EXPECT_TRUE(back.satisfied);
  ASSERT_EQ(back.permissions.size(), 2u);
  EXPECT_EQ(back.permissions.at("p1").criteria, (std::vector<bool>{true, false}));
  EXPECT_TRUE(back.permissions.at("p2").criteria.empty());
}

TEST(CommunityMetricsTypeToJsonTest, WritesNamesAndEmptyTextOutsideTheTable) {
  // 4 is one past the last named type; the cast lets it through, and the writer answers with empty
  // text instead of failing.
  const struct {
    int value;
    const char* text;
  } cases[] = {{0, "MessagesTimestamps"}, {1, "MessagesCount"}, {2, "Members"}, {3, "ControlNodeUptime"}, {4, ""}};
  for (const auto& c : cases)
    EXPECT_EQ(communityMetricsTypeToJson(static_cast<CommunityMetricsType>(c.value)), c.text) << c.value;
}

}  // namespace

TEST(ParseCroppedImageTest, ReadsTheRectangleAndCountsWhatNoIntegerHoldsAsZero) {
  // 1.9 is cut to 1, not rounded to 2. 1e300 and -1e19 lie outside the signed 64-bit range, which
  // ends near 9.22e18 on either side, so both sizes become 0.
  const auto image = records::communities::parseCroppedImage(
      R"({"imagePath":"/tmp/a.png","cropRect":{"x":1.9,"y":-2,"width":1e300,"height":-1e19}})");
  EXPECT_EQ(image->imagePath, "/tmp/a.png");
  EXPECT_EQ(image->x, 1);
  EXPECT_EQ(image->y, -2);
  EXPECT_EQ(image->width, 0);
  EXPECT_EQ(image->height, 0);
  // 600 unclosed brackets are malformed JSON, which must surface as an exception and not as an
  // empty image.
  EXPECT_THROW(records::communities::parseCroppedImage(std::string(600, '[')), std::exception);
}
