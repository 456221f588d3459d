// Link previews: reading both kinds, splitting them for sending, their wire form,
// the thumbnail setter's signals and the media server's port move.
#include "records/messages/link_preview.h"

#include <gtest/gtest.h>

#include <QObject>

#include <nlohmann/json.hpp>

namespace {

using namespace records::messages;
using Json = nlohmann::ordered_json;

// Counts the emissions of one signal.
struct Spy {
  // The connection has no context object and its lambda holds `this`, so it lasts as long as the
  // thumbnail. A Spy must therefore stay at its address, uncopied, and outlive the last emission
  // it may receive.
  template <class Signal>
  Spy(LinkPreviewThumbnail* object, Signal signal) {
    // The lambda takes no parameters, which Qt accepts for a signal with any arguments, so one Spy
    // fits each of the changed signals.
    QObject::connect(object, signal, [this] { ++n; });
  }
  int count() const { return n; }
  int n = 0;
};

// What a thumbnail nobody has set looks like when written: all four members are present, with
// zeros and empty strings.
const char* kEmptyThumb = R"({"width":0,"height":0,"url":"","dataUri":""})";

// Builds a new object on each call, so the community and channel cases share nothing. The banner
// and joined are left at their defaults, to show that unset members are written too.
std::shared_ptr<VeltrixCommunityLinkPreview> community() {
  auto c = std::make_shared<VeltrixCommunityLinkPreview>();
  c->communityId = "0x03c";
  c->displayName = "Club";
  c->description = "d";
  c->membersCount = 7;
  c->activeMembersCount = 3;
  c->color = "#fff";
  // The icon can be dereferenced at once because the preview creates its own thumbnail objects.
  updateLinkPreviewThumbnail(*c->icon, 16, 16, "i", "data:image/png;base64,AA==");
  c->encrypted = true;
  return c;
}

// Must match community() value for value and in the writer's member order. Two cases embed it, so
// a change to community() needs the same change here.
const std::string kCommunityJson =
    R"({"communityId":"0x03c","displayName":"Club","description":"d","membersCount":7,"activeMembersCount":3,"color":"#fff",)"
    R"("icon":{"width":16,"height":16,"url":"i","dataUri":"data:image/png;base64,AA=="},)"
    R"("banner":{"width":0,"height":0,"url":"","dataUri":""},"encrypted":true,"joined":false})";

// The list ends in a null pointer, which is skipped: two entries give an array of one. linkType is
// written as "type", and quotes in the title are escaped.
TEST(LinkPreviewToJsonTest, WritesStandardPreviewsInOrder) {
  EXPECT_EQ(linkPreviewToJson({}).dump(), "[]");
  auto preview = std::make_shared<StandardLinkPreview>();
  preview->url = "https://a.example/x";
  preview->hostname = "a.example";
  preview->title = "T \"q\"";
  preview->linkType = 1;
  updateLinkPreviewThumbnail(*preview->thumbnail, 640, 480, "https://a.example/t.png", "");
  EXPECT_EQ(linkPreviewToJson({preview, nullptr}).dump(),
            R"([{"url":"https://a.example/x","type":1,"hostname":"a.example","title":"T \"q\"","description":"",)"
            R"("thumbnail":{"width":640,"height":480,"url":"https://a.example/t.png","dataUri":""}}])");
}

// A null part is left out of the JSON entirely, not written as null, so a preview with no parts is
// just its url. The same holds one level down: a channel without a community has no "community"
// member, though its empty strings are still written.
TEST(LinkPreviewToJsonTest, WritesOnlyThePartsPresent) {
  // The braces fill the url, the contact, the community and the channel, in that order.
  VeltrixLinkPreview bare{"https://veltrix.app/u#x", nullptr, nullptr, nullptr};
  VeltrixLinkPreview contact{"c", std::make_shared<VeltrixContactLinkPreview>(), nullptr, nullptr};
  contact.contact->publicKey = "0x04ab";
  contact.contact->displayName = "Bob";
  contact.contact->emojiHash = "[]";
  VeltrixLinkPreview withCommunity{"m", nullptr, community(), nullptr};
  VeltrixLinkPreview channel{"ch", nullptr, nullptr, std::make_shared<VeltrixCommunityChannelLinkPreview>()};
  channel.channel->channelUuid = "uuid";
  channel.channel->emoji = "🎉";
  channel.channel->displayName = "general";
  channel.channel->color = "#000";
  channel.channel->community = community();
  VeltrixLinkPreview lone{"lone", nullptr, nullptr, std::make_shared<VeltrixCommunityChannelLinkPreview>()};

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
      {"channel without community", lone,
       R"([{"url":"lone","channel":{"channelUuid":"","emoji":"","displayName":"","description":"","color":""}}])"},
  };
  for (const auto& c : cases) EXPECT_EQ(veltrixLinkPreviewToJson({c.preview}).dump(), c.json) << c.name;
  EXPECT_EQ(veltrixLinkPreviewToJson({}).dump(), "[]");
}

// The second argument picks the reader: true reads a standard preview, false looks for a contact,
// community or channel part.
TEST(LinkPreviewTest, ReadsBothKinds) {
  const auto standard = toLinkPreview(Json::parse(R"({"url":"u","type":1,"hostname":"h"})"), true);
  EXPECT_EQ(standard->previewType, PreviewType::StandardPreview);
  EXPECT_EQ(standard->standardPreview->linkType, 1);
  EXPECT_EQ(standard->standardPreview->thumbnail->width, 0);
  // The hostname is what makes this preview count as filled; the next one has just a url and a
  // type, and is empty.
  EXPECT_FALSE(isEmpty(*standard));
  EXPECT_TRUE(isEmpty(*toLinkPreview(Json::parse(R"({"url":"u","type":1})"), true)));
  // A number out of range, a string and null all fall back to link kind 0, so a bad type never
  // fails the reading.
  for (const char* type : {"7", "-1", "\"1\"", "null"})
    EXPECT_EQ(toLinkPreview(Json::parse(std::string(R"({"type":)") + type + "}"), true)->standardPreview->linkType, 0) << type;
  // Without "type" the preview still reads, with link kind 0.
  EXPECT_EQ(toLinkPreview(Json::parse(R"({"hostname":"h"})"), true)->standardPreview->hostname, "h");

  // When several parts are sent, one is kept: the contact wins over the community, whose pointer
  // stays null. The contact's icon exists although none was sent.
  const auto both = toLinkPreview(Json::parse(R"({"url":"v","contact":{"publicKey":"k"},"community":{}})"), false);
  EXPECT_EQ(both->previewType, PreviewType::VeltrixContactPreview);
  EXPECT_FALSE(both->communityPreview);
  EXPECT_EQ(both->contactPreview->icon->url, "");
  const auto none = toLinkPreview(Json::parse(R"({"url":"n"})"), false);
  EXPECT_EQ(none->previewType, PreviewType::NoPreview);
  EXPECT_TRUE(isEmpty(*none));
  // A channel preview has no community part of its own, so its community id is taken from the
  // community nested in the channel. That nested pointer is null when the channel names none.
  const auto channel = toLinkPreview(Json::parse(R"({"url":"c","channel":{"channelUuid":"x","community":{"communityId":"K"}}})"), false);
  EXPECT_EQ(linkPreviewCommunityId(*channel), "K");
  EXPECT_FALSE(toLinkPreview(Json::parse(R"({"channel":{}})"), false)->channelPreview->community);
}

// Standard previews go to one list and the others to the second, each in input order: A goes to
// the first, B and D to the second. C has no preview part yet and lands in neither.
TEST(LinkPreviewTest, SplitKeepsOrderAndSharesObjects) {
  const auto a = toLinkPreview(Json::parse(R"({"url":"A","type":0,"hostname":"h"})"), true);
  const auto b = toLinkPreview(Json::parse(R"({"url":"B","contact":{}})"), false);
  const auto c = newLinkPreview("C");
  const auto d = toLinkPreview(Json::parse(R"({"url":"D","community":{}})"), false);
  const SplitLinkPreviews split = splitLinkPreviews({a, b, c, d});
  ASSERT_EQ(split.standardLinkPreviews.size(), 1u);
  // Comparing the raw pointers shows that the split hands over the same objects, so a later change
  // to a preview is also seen through the split lists.
  EXPECT_EQ(split.standardLinkPreviews[0].get(), a->standardPreview.get());
  EXPECT_EQ(a->standardPreview->url, "A");
  ASSERT_EQ(split.veltrixLinkPreviews.size(), 2u);
  EXPECT_EQ(split.veltrixLinkPreviews[0].url, "B");
  EXPECT_EQ(split.veltrixLinkPreviews[0].contact.get(), b->contactPreview.get());
  EXPECT_EQ(split.veltrixLinkPreviews[1].url, "D");
}

// The setter compares each value with the stored one and emits just for those that differ:
// repeating the same four emits nothing, and changing "d" to "e" emits dataUriChanged alone.
TEST(LinkPreviewTest, ThumbnailSetterSignalsOnlyChanges) {
  LinkPreviewThumbnail thumbnail;
  // Comes before the spies are connected, so the signals of this first fill are not counted.
  updateLinkPreviewThumbnail(thumbnail, 1, 2, "u", "d");
  Spy width(&thumbnail, &LinkPreviewThumbnail::widthChanged);
  Spy url(&thumbnail, &LinkPreviewThumbnail::urlChanged);
  Spy dataUri(&thumbnail, &LinkPreviewThumbnail::dataUriChanged);
  updateLinkPreviewThumbnail(thumbnail, 1, 2, "u", "d");
  EXPECT_EQ(width.count() + url.count() + dataUri.count(), 0);
  updateLinkPreviewThumbnail(thumbnail, 1, 2, "u", "e");
  EXPECT_EQ(dataUri.count(), 1);
  EXPECT_EQ(width.count() + url.count(), 0);
  // A default community still writes both flags, so false is never shown by leaving a member out.
  EXPECT_EQ(communityLinkPreviewToJson(VeltrixCommunityLinkPreview{}).dump().find(R"("encrypted":false,"joined":false)") !=
                std::string::npos,
            true);
}

// The port is replaced when the URL starts with a lower-case http or https scheme, names a local
// host and has a port, and the new port is positive. Upper-case schemes and hosts do not match,
// and neither does an empty port as in "localhost:/a". The port digits are not checked, so 70000
// is replaced, and 01234 becomes 1234. User info before the host is kept, and an address inside
// the query stays as it was.
TEST(MediaServerPortTest, MovesOnlyLocalMediaUrls) {
  const struct {
    const char* url;
    std::int64_t port;
    const char* moved;
  } cases[] = {
      {"https://localhost:1234/a?b=1", 5678, "https://localhost:5678/a?b=1"},
      {"https://localhost:1234/a?b=1", 1234, "https://localhost:1234/a?b=1"},
      {"https://example.com:1234/a", 5678, "https://example.com:1234/a"},
      {"ftp://localhost:1234/a", 5678, "ftp://localhost:1234/a"},
      {"HTTPS://localhost:1234/a", 5678, "HTTPS://localhost:1234/a"},
      {"Http://localhost:1234/a", 5678, "Http://localhost:1234/a"},
      {"https://LOCALHOST:1234/a", 5678, "https://LOCALHOST:1234/a"},
      {"https://localhost/a", 5678, "https://localhost/a"},
      {"https://localhost:1234/a", 0, "https://localhost:1234/a"},
      {"https://localhost:1234/a", -5, "https://localhost:1234/a"},
      {"http://127.0.0.1:1/x?u=http://127.0.0.1:1/y", 9, "http://127.0.0.1:9/x?u=http://127.0.0.1:1/y"},
      {"", 9, ""},
      {"http://localhost:01234/a", 5678, "http://localhost:5678/a"},
      {"http://localhost:01234/a", 1234, "http://localhost:1234/a"},
      {"http://localhost:70000/a", 5678, "http://localhost:5678/a"},
      {"http://me@localhost:1234/a", 5678, "http://me@localhost:5678/a"},
      {"http://localhost:/a", 5678, "http://localhost:/a"},
  };
  for (const auto& c : cases) EXPECT_EQ(replaceMediaServerPort(c.url, c.port), c.moved) << c.url << " " << c.port;

  LinkPreviewThumbnail other;
  updateLinkPreviewThumbnail(other, 0, 0, "https://example.com:1/a", "");
  Spy changed(&other, &LinkPreviewThumbnail::urlChanged);
  updateMediaServerPort(other, 5);
  // Checked before the next setter call, which changes the URL and would be counted as well.
  EXPECT_EQ(changed.count(), 0);
  updateLinkPreviewThumbnail(other, 0, 0, "https://0.0.0.0:1/a", "");
  updateMediaServerPort(other, 5);
  EXPECT_EQ(other.url, "https://0.0.0.0:5/a");
}

}  // namespace
