#include "records/messages/link_preview.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using namespace records::messages;

const char* kEmptyThumb = R"({"width":0,"height":0,"url":"","dataUri":""})";

VeltrixCommunityLinkPreview community() {
  VeltrixCommunityLinkPreview c;
  c.communityId = "0x03c";
  c.displayName = "Club";
  c.description = "d";
  c.membersCount = 7;
  c.activeMembersCount = 3;
  c.color = "#fff";
  c.icon = {16, 16, "i", "data:image/png;base64,AA=="};
  c.encrypted = true;
  return c;
}

const std::string kCommunityJson =
    R"({"communityId":"0x03c","displayName":"Club","description":"d","membersCount":7,"activeMembersCount":3,"color":"#fff",)"
    R"("icon":{"width":16,"height":16,"url":"i","dataUri":"data:image/png;base64,AA=="},)"
    R"("banner":{"width":0,"height":0,"url":"","dataUri":""},"encrypted":true,"joined":false})";

TEST(LinkPreviewToJsonTest, WritesStandardPreviewsInOrder) {
  EXPECT_EQ(linkPreviewToJson({}).dump(), "[]");
  auto preview = std::make_shared<StandardLinkPreview>();
  preview->url = "https://a.example/x";
  preview->hostname = "a.example";
  preview->title = "T \"q\"";
  preview->description = "";
  preview->linkType = 1;
  preview->thumbnail = {640, 480, "https://a.example/t.png", ""};
  EXPECT_EQ(linkPreviewToJson({preview, nullptr}).dump(),
            R"([{"url":"https://a.example/x","type":1,"hostname":"a.example","title":"T \"q\"","description":"",)"
            R"("thumbnail":{"width":640,"height":480,"url":"https://a.example/t.png","dataUri":""}}])");
}

TEST(LinkPreviewToJsonTest, WritesOnlyThePartsPresent) {
  VeltrixLinkPreview bare{"https://veltrix.app/u#x", nullptr, nullptr, nullptr};

  VeltrixLinkPreview contact{"c", std::make_shared<VeltrixContactLinkPreview>(), nullptr, nullptr};
  contact.contact->publicKey = "0x04ab";
  contact.contact->displayName = "Bob";
  contact.contact->emojiHash = "[]";

  VeltrixLinkPreview withCommunity{"m", nullptr, std::make_shared<VeltrixCommunityLinkPreview>(community()), nullptr};

  VeltrixLinkPreview channel{"ch", nullptr, nullptr, std::make_shared<VeltrixCommunityChannelLinkPreview>()};
  channel.channel->channelUuid = "uuid";
  channel.channel->emoji = "🎉";
  channel.channel->displayName = "general";
  channel.channel->color = "#000";
  channel.channel->community = community();

  const struct {
    const char* name;
    VeltrixLinkPreview preview;
    std::string json;
  } cases[] = {
      {"bare", bare, R"([{"url":"https://veltrix.app/u#x"}])"},
      {"contact", contact,
       std::string(R"([{"url":"c","contact":{"publicKey":"0x04ab","displayName":"Bob","description":"","icon":)") +
           kEmptyThumb + R"(,"emojiHash":"[]"}}])"},
      {"community", withCommunity, R"([{"url":"m","community":)" + kCommunityJson + "}]"},
      {"channel", channel,
       R"([{"url":"ch","channel":{"channelUuid":"uuid","emoji":"🎉","displayName":"general","description":"","color":"#000","community":)" +
           kCommunityJson + "}}]"},
  };
  for (const auto& c : cases) EXPECT_EQ(veltrixLinkPreviewToJson({c.preview}).dump(), c.json) << c.name;
  EXPECT_EQ(veltrixLinkPreviewToJson({}).dump(), "[]");
}

}  // namespace
