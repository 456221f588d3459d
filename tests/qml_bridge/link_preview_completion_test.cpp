// Completing a message row's link previews from local contacts and communities, and
// asking the network for them.
#include "qml_bridge/link_preview_completion.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include "records/messages/link_preview_objects.h"

namespace {

using bridge::CommunityPreviewInfo;
using bridge::LinkPreviewCompletion;
using bridge::LinkPreviewModel;
using records::messages::LinkPreview;
using records::messages::PreviewType;

// A contact link as it is before completion: it has the public key used for the look-up, but no
// display name.
std::shared_ptr<LinkPreview> contactLink(const std::string& key) {
  auto preview = records::messages::newLinkPreview("https://veltrix.invalid/u/" + key);
  preview->previewType = PreviewType::VeltrixContactPreview;
  preview->contactPreview = std::make_shared<records::messages::VeltrixContactLinkPreview>();
  preview->contactPreview->publicKey = key;
  return preview;
}

// Only the ids are filled in. The channel is identified by its uuid within the community, while
// the local chat list holds the full id: "0xc0" and "aaaa" together match the chat "0xc0aaaa".
std::shared_ptr<LinkPreview> channelLink(const std::string& communityId, const std::string& uuid) {
  auto preview = records::messages::newLinkPreview("https://veltrix.invalid/cc/" + uuid);
  preview->previewType = PreviewType::VeltrixCommunityChannelPreview;
  preview->channelPreview = std::make_shared<records::messages::VeltrixCommunityChannelLinkPreview>();
  preview->channelPreview->channelUuid = uuid;
  preview->channelPreview->community = std::make_shared<records::messages::VeltrixCommunityLinkPreview>();
  preview->channelPreview->community->communityId = communityId;
  return preview;
}

// A link to an ordinary web page, with neither a contact nor a community part, so completion has
// nothing to look up for it.
std::shared_ptr<LinkPreview> webLink() {
  auto preview = records::messages::newLinkPreview("https://a.example");
  preview->previewType = PreviewType::StandardPreview;
  preview->standardPreview = std::make_shared<records::messages::StandardLinkPreview>();
  preview->standardPreview->hostname = "a.example";
  return preview;
}

// Stands in for the local data and the network: look-ups are counted and requests are written down
// in order, but no request is ever answered.
class LinkPreviewCompletionTest : public ::testing::Test {
 protected:
  // Every completer made here has its own Sources, yet all of them report to the same counters of
  // the fixture. The functions capture this, so a completer must not be used after the fixture is
  // gone.
  LinkPreviewCompletion completion() {
    LinkPreviewCompletion::Sources sources;
    sources.contactDetails = [this](const std::string& key) {
      ++contactLookups;
      records::contacts::ContactDetails details;
      details.dto.id = key;
      if (key == "0x04known") {
        details.defaultDisplayName = "Known";
        details.dto.displayName = "known";
      }
      // An unknown contact still gets a details object, holding the id but no names; that is how a
      // stranger differs from a known contact here.
      return details;
    };
    sources.community = [this](const std::string& id) -> std::optional<CommunityPreviewInfo> {
      ++communityLookups;
      // A community, in contrast, can be missing altogether, which is reported as an empty
      // optional.
      if (id != "0xc0") return std::nullopt;
      CommunityPreviewInfo info;
      info.id = id;
      info.name = "Lounge";
      // One channel only, so that a link to the uuid "bbbb" finds its community but not its
      // channel.
      info.chats = {{"0xc0aaaa", "0xc0", "general", "", ""}};
      return info;
    };
    sources.requestContactInfo = [this](const std::string& key) { contactRequests.push_back(key); };
    sources.requestCommunityInfo = [this](const std::string& id) { communityRequests.push_back(id); };
    sources.emojiHashOf = [](const std::string&) { return std::string("[]"); };
    return LinkPreviewCompletion(std::move(sources));
  }

  int contactLookups = 0;
  int communityLookups = 0;
  std::vector<std::string> contactRequests;
  std::vector<std::string> communityRequests;
};

TEST_F(LinkPreviewCompletionTest, KnownDataCompletesThePreviewsAndSeenRowsAskForMore) {
  auto completer = completion();
  // Row 0 is a known contact, 1 a web page, 2 a stranger, 3 a channel the community has and 4 a
  // channel it does not have. The numbers below refer to these rows.
  auto row = bridge::newLinkPreviewModel({contactLink("0x04known"), webLink(), contactLink("0x04stranger"),
                                          channelLink("0xc0", "aaaa"), channelLink("0xc0", "bbbb")});
  QAbstractItemModelTester tester{row.get(), QAbstractItemModelTester::FailureReportingMode::Fatal};

  // An unseen row: completed from what is known, nothing asked for.
  completer.updateLinkPreviewsContacts(*row, false);
  completer.updateLinkPreviewsCommunites(*row, false);
  EXPECT_EQ(row->items()[0].linkPreview->contactPreview->displayName, "Known");
  EXPECT_TRUE(row->items()[0].isLocalData);
  EXPECT_FALSE(row->items()[2].isLocalData);
  EXPECT_EQ(communityLookups, 1);  // two channels of one community: one look-up
  EXPECT_EQ(row->items()[3].linkPreview->channelPreview->displayName, "general");
  EXPECT_TRUE(contactRequests.empty());
  EXPECT_TRUE(communityRequests.empty());
  // Nothing was asked for, so no row may claim to be waiting for an answer.
  for (const auto& item : row->items()) EXPECT_FALSE(item.loadingLocalData);

  // A seen row asks for every contact, known or not, and for the community once.
  completer.updateLinkPreviewsContacts(*row, true);
  completer.updateLinkPreviewsCommunites(*row, true);
  // The order is that of the rows, and the known contact is asked for as well, since its local
  // data may have aged.
  EXPECT_EQ(contactRequests, (std::vector<std::string>{"0x04known", "0x04stranger"}));
  EXPECT_EQ(communityRequests, std::vector<std::string>{"0xc0"});
  // The stranger was asked for and the local look-up could not complete it, so the row goes on
  // waiting.
  EXPECT_TRUE(row->items()[2].loadingLocalData);
  // Row 4 waits although its community is known locally: the list of chats has no "bbbb", so the
  // channel itself is still incomplete.
  EXPECT_TRUE(row->items()[4].loadingLocalData);
}

TEST_F(LinkPreviewCompletionTest, ARowWithoutSuchPreviewsAsksForNothing) {
  auto completer = completion();
  auto row = bridge::newLinkPreviewModel({webLink()});
  completer.forceLinkPreviewsLocalData("m1", row.get());
  // A message whose row no longer exists is passed as a null model, which has to be accepted
  // without any look-up.
  completer.forceLinkPreviewsLocalData("gone", nullptr);
  // Both counters start at 0 and only grow, so a sum of 0 means that neither kind of look-up took
  // place.
  EXPECT_EQ(contactLookups + communityLookups, 0);
  EXPECT_TRUE(contactRequests.empty() && communityRequests.empty());
  EXPECT_FALSE(row->items()[0].loadingLocalData);
}

// Every seen row asks for its contacts, however many rows of however many lists link to
// the same contact, and reads the local data each time.
TEST_F(LinkPreviewCompletionTest, EverySeenRowAsksForItsContactsAgain) {
  auto completer = completion();
  auto other = completion();  // another chat's list
  auto first = bridge::newLinkPreviewModel({contactLink("0x04stranger")});
  auto second = bridge::newLinkPreviewModel({contactLink("0x04stranger"), contactLink("0x04else")});
  completer.forceLinkPreviewsLocalData("m1", first.get());
  other.forceLinkPreviewsLocalData("m2", second.get());
  // The same row again through the same completer: an earlier request for the contact does not
  // suppress this one.
  completer.forceLinkPreviewsLocalData("m1", first.get());
  // The first row asks for one contact, the second for two and the repeated first row for one
  // more. That makes four requests and, with one look-up for each, the four contact look-ups
  // checked next.
  EXPECT_EQ(contactRequests, (std::vector<std::string>{"0x04stranger", "0x04stranger", "0x04else", "0x04stranger"}));
  EXPECT_EQ(contactLookups, 4);
}

}  // namespace
