/*
 * Checks the list model behind a message's link previews: how rows are made from finished previews
 * or from typed URLs, how they are dismissed, and how contact and community data completes them.
 * Most tests change the model through one of its methods, then compare both the stored items and
 * the notifications a view would receive. In the log, "data 0-1 258,259" means that rows 0 to 1
 * changed in those two roles. Taking the log also empties it, so each expectation covers only what
 * happened since the last one. Previews are shared objects, which lets a test hold one and watch
 * it being completed in place.
 */
#include "qml_bridge/link_preview_model.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include "bridge_fixture.h"
#include "notification_log_fixture.h"
#include "records/contacts/contact_details.h"
#include "records/messages/link_preview_objects.h"
#include "role_names_pin.h"

using bridge::LinkPreviewModel;
using records::messages::LinkPreview;
using records::messages::PreviewType;

namespace {

// A web page preview with a thumbnail on a local port, which gives the change of the media
// server's port something to rewrite. An empty host makes the preview count as missing.
std::shared_ptr<LinkPreview> standard(const std::string& url, const std::string& host) {
  auto preview = records::messages::newLinkPreview(url);
  preview->previewType = PreviewType::StandardPreview;
  preview->standardPreview = std::make_shared<records::messages::StandardLinkPreview>();
  preview->standardPreview->hostname = host;
  preview->standardPreview->thumbnail->url = "https://localhost:1000/thumb";
  return preview;
}

}  // namespace

TEST(LinkPreviewModelTest, AMessagesPreviewsStartUnfurledAndCanBeDismissed) {
  auto model = bridge::newLinkPreviewModel({standard("https://a.example", "a.example"), standard("https://b.example", "")});
  QAbstractItemModelTester tester{model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal};
  bridge_test::NotificationLog log{*model};
  // The roles are numbered from 257, one above Qt::UserRole, so the 18 names end at 274. The logs
  // below use these numbers: 258 is unfurled, 259 immutable, 260 isLocalData, 261
  // loadingLocalData, and 262 to 274 are the roles from empty to the last banner.
  EXPECT_EQ(model->roleNames().size(), 18);
  EXPECT_EQ(model->roleNames().value(274), "veltrixCommunityChannelCommunityPreviewBanner");
  bridge_test::expectRoleNames(
      *model, {"url", "unfurled", "immutable", "isLocalData", "loadingLocalData", "empty", "previewType",
               "standardPreview", "standardPreviewThumbnail", "veltrixContactPreview", "veltrixContactPreviewThumbnail",
               "veltrixCommunityPreview", "veltrixCommunityPreviewIcon", "veltrixCommunityPreviewBanner",
               "veltrixCommunityChannelPreview", "veltrixCommunityChannelCommunityPreview",
               "veltrixCommunityChannelCommunityPreviewIcon", "veltrixCommunityChannelCommunityPreviewBanner"});
  EXPECT_EQ(model->getCount(), 2);
  EXPECT_EQ(model->data(model->index(0), LinkPreviewModel::Unfurled), QVariant(true));
  EXPECT_EQ(model->getLinkPreviewType("https://a.example"), 1);
  // A URL that no row holds gives 0, the same value a dismissed row reports as its type further
  // down.
  EXPECT_EQ(model->getLinkPreviewType("https://c.example"), 0);
  // A part the preview does not have is given as an invalid QVariant, which QML sees as undefined.
  EXPECT_FALSE(model->data(model->index(0), LinkPreviewModel::VeltrixContactPreview).isValid());
  EXPECT_TRUE(model->data(model->index(0), LinkPreviewModel::StandardPreviewThumbnail).isValid());
  // An empty host name counts as no preview.
  ASSERT_EQ(model->getUnfurledLinkPreviews().size(), 1u);

  // The port is rewritten inside the thumbnail object, from 1000 to 2000, and the row itself
  // announces nothing.
  model->updateMediaServerPort(2000);
  EXPECT_EQ(model->items()[0].linkPreview->standardPreview->thumbnail->url, "https://localhost:2000/thumb");
  EXPECT_EQ(log.take(), QStringList());

  // Row 5 does not exist and is ignored; the single log entry below comes from row 0.
  model->removePreviewData(5);
  model->removePreviewData(0);
  EXPECT_EQ(log.take(), QStringList({"data 0-0 258,259"}));
  EXPECT_EQ(model->data(model->index(0), LinkPreviewModel::Empty), QVariant(true));
  EXPECT_EQ(model->data(model->index(0), LinkPreviewModel::PreviewType), QVariant(qlonglong(0)));
  // Dismissing empties the preview but keeps the URL, so the row can still be matched with the
  // text it came from.
  EXPECT_EQ(model->data(model->index(0), LinkPreviewModel::Url), QVariant("https://a.example"));
  model->removeAllPreviewData();
  // One notification spans the whole list, including row 0, which was dismissed before.
  EXPECT_EQ(log.take(), QStringList({"data 0-1 258,259"}));
  EXPECT_TRUE(model->getUnfurledLinkPreviews().empty());

  LinkPreviewModel empty;
  bridge_test::NotificationLog emptyLog{empty};
  // With no rows, a range from first to last would run from 0 to -1, so an empty model must stay
  // silent.
  empty.removeAllPreviewData();
  EXPECT_EQ(emptyLog.take(), QStringList());
}

namespace {

using bridge::CommunityPreviewInfo;
using records::contacts::ContactDetails;

// Lists the URLs in row order, to compare the order of rows after a change.
std::vector<std::string> urlsOf(const LinkPreviewModel& model) {
  std::vector<std::string> urls;
  for (const auto& item : model.items()) urls.push_back(item.linkPreview->url);
  return urls;
}

// The display name "as sent" marks data that came with the message: finding it later proves that a
// row was not completed from local data.
std::shared_ptr<LinkPreview> contact(const std::string& url, const std::string& key) {
  auto preview = records::messages::newLinkPreview(url);
  preview->previewType = PreviewType::VeltrixContactPreview;
  preview->contactPreview = std::make_shared<records::messages::VeltrixContactLinkPreview>();
  preview->contactPreview->publicKey = key;
  preview->contactPreview->displayName = "as sent";
  return preview;
}

// Shared by the community and the channel links, because both carry the same kind of community
// part. Only the id is set, so any name found later came from the completion.
std::shared_ptr<records::messages::VeltrixCommunityLinkPreview> communityPart(const std::string& id) {
  auto part = std::make_shared<records::messages::VeltrixCommunityLinkPreview>();
  part->communityId = id;
  return part;
}

std::shared_ptr<LinkPreview> community(const std::string& url, const std::string& id) {
  auto preview = records::messages::newLinkPreview(url);
  preview->previewType = PreviewType::VeltrixCommunityPreview;
  preview->communityPreview = communityPart(id);
  return preview;
}

// A channel link; without a community id the link carried no community.
std::shared_ptr<LinkPreview> channel(const std::string& url, const std::string& communityId, const std::string& uuid) {
  auto preview = records::messages::newLinkPreview(url);
  preview->previewType = PreviewType::VeltrixCommunityChannelPreview;
  preview->channelPreview = std::make_shared<records::messages::VeltrixCommunityChannelLinkPreview>();
  preview->channelPreview->channelUuid = uuid;
  if (!communityId.empty()) preview->channelPreview->community = communityPart(communityId);
  return preview;
}

// Its single chat has the full id "0xc0aaaa". A channel link to "aaaa" in "0xc0" is therefore
// known, and one to "bbbb" is not.
CommunityPreviewInfo knownCommunity() {
  CommunityPreviewInfo info;
  info.id = "0xc0";
  info.name = "Veltrix Lounge";
  info.description = "talk";
  info.membersCount = 3;
  info.activeMembersCount = 2;
  info.color = "#112233";
  info.thumbnailImage = "data:image/png;base64,AA";
  info.joined = true;
  info.chats = {{"0xc0aaaa", "0xc0", "general", "the main room", "💬"}};
  return info;
}

// Counts every emission of one signal of an object.
template <class Object, class Signal>
std::shared_ptr<int> countSignal(Object& object, Signal signal) {
  // The count is shared by the caller and the connected function, so it stays valid whichever of
  // them is gone first.
  auto count = std::make_shared<int>(0);
  QObject::connect(&object, signal, [count] { ++*count; });
  return count;
}

}  // namespace

// The expected notifications fix the order of work: rows whose URL is gone are removed first, one
// at a time and from the end, so that the indexes of rows still to be removed do not shift. Then
// rows are inserted or moved into place. From A, B, C to C, A, row 1 goes first, leaving A, C, and
// then C moves from 1 to 0. The count is announced last, even when nothing changed.
TEST(LinkPreviewModelTest, RowsFollowTheTypedUrlsInPlace) {
  const struct {
    const char* what;
    std::vector<std::string> before, urls, after;
    QStringList notifications;
  } cases[] = {
      {"an empty list", {"A", "B"}, {}, {}, {"remove 1-1", "remove 0-0", "count"}},
      {"nothing before, nothing now", {}, {}, {}, {"count"}},
      {"A, B over B, C", {"B", "C"}, {"A", "B"}, {"A", "B"}, {"remove 1-1", "insert 0-0", "count"}},
      {"a URL listed twice", {}, {"A", "A"}, {"A"}, {"insert 0-0", "count"}},
      {"a row that moves up", {"A", "B", "C"}, {"C", "A"}, {"C", "A"}, {"remove 1-1", "move 1->0", "count"}},
      {"the same list", {"A", "B"}, {"A", "B"}, {"A", "B"}, {"count"}},
  };
  for (const auto& c : cases) {
    LinkPreviewModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    // The starting rows are set before the log exists, so it records only the step from the old
    // list to the new one.
    model.setUrls(c.before);
    bridge_test::NotificationLog log{model, &LinkPreviewModel::countChanged};
    model.setUrls(c.urls);
    EXPECT_EQ(urlsOf(model), c.after) << c.what;
    EXPECT_EQ(log.take(), c.notifications) << c.what;
    for (const auto& item : model.items()) {
      // Typed URLs have no preview yet, so every row, kept or new, must be in its plain starting
      // state.
      EXPECT_FALSE(item.unfurled || item.immutable || item.isLocalData || item.loadingLocalData) << c.what;
      EXPECT_TRUE(records::messages::isEmpty(*item.linkPreview)) << c.what;
    }
  }
}

TEST(LinkPreviewModelTest, CachedPreviewsFillRowsButNeverADismissedOne) {
  LinkPreviewModel model;
  QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
  model.setUrls({"https://a.example", "https://b.example", "https://c.example"});
  // Dismisses b.example before its preview arrives, as a user can do while the page is still being
  // fetched.
  model.removePreviewData(1);
  bridge_test::NotificationLog log{model};
  const auto a = standard("https://a.example", "a.example");
  // Three previews are offered but only one is taken: b.example was dismissed, and z.example has
  // no row and does not create one.
  model.setLinkPreviews({{"https://a.example", a},
                         {"https://b.example", standard("https://b.example", "b.example")},
                         {"https://z.example", standard("https://z.example", "z.example")}});
  // Only row 0 is announced. Role 258 and all roles from 262 on depend on the preview; 259 to 261
  // are missing because filling a row changes neither its dismissal nor its local data state.
  EXPECT_EQ(log.take(), QStringList({"data 0-0 258,262,263,264,265,266,267,268,269,270,271,272,273,274"}));
  EXPECT_EQ(model.items()[0].linkPreview, a);  // shared, not copied
  EXPECT_TRUE(model.items()[1].immutable);
  EXPECT_FALSE(model.items()[1].unfurled);
  EXPECT_FALSE(model.items()[2].unfurled);
  // Comparing the vectors compares the pointers, so this demands the very object that was passed
  // in, not one with equal contents.
  EXPECT_EQ(model.getUnfurledLinkPreviews(), std::vector<std::shared_ptr<LinkPreview>>{a});
  // A URL dropped and typed again gets a fresh row, no longer dismissed.
  model.setUrls({"https://a.example"});
  // Dismissal belongs to the row and not to the URL: it went away with the row that the call
  // before removed.
  model.setUrls({"https://a.example", "https://b.example"});
  EXPECT_FALSE(model.items()[1].immutable);
}

TEST(LinkPreviewModelTest, ContactPreviewsAreCompletedFromLocalData) {
  auto model = bridge::newLinkPreviewModel({contact("https://veltrix.invalid/u/1", "0x04aa"),
                                            standard("https://a.example", "a.example"),
                                            contact("https://veltrix.invalid/u/2", "0x04bb"),
                                            contact("https://veltrix.invalid/u/3", "0x04aa"), contact("u4", "")});
  QAbstractItemModelTester tester{model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal};
  // Each contact is listed once, in the order of its first row. Rows 0 and 3 share a key, the web
  // page in row 1 has none, and the empty key of row 4 is left out.
  EXPECT_EQ(model->getContactIds(), (std::vector<std::string>{"0x04aa", "0x04bb"}));
  bridge_test::NotificationLog log{*model};

  model->markContactPreviewsLoading("0x04aa");
  // The second call finds both rows loading already and announces nothing, so the log holds one
  // entry for each row rather than two.
  model->markContactPreviewsLoading("0x04aa");
  EXPECT_EQ(log.take(), QStringList({"data 0-0 261", "data 3-3 261"}));

  // A reference into the preview that row 0 holds. The completion has to change this object in
  // place, since a replaced one would leave the reference and the signal counts below without any
  // update.
  auto& preview = *model->items()[0].linkPreview->contactPreview;
  const auto hashSignals = countSignal(preview, &records::messages::VeltrixContactLinkPreview::emojiHashChanged);
  const auto nameSignals = countSignal(preview, &records::messages::VeltrixContactLinkPreview::displayNameChanged);
  ContactDetails details;
  // The two names differ only in their first letter, which shows that the preview takes the
  // default display name, "Alice", and not the name in the dto.
  details.defaultDisplayName = "Alice";
  details.dto.id = "0x04aa";
  details.dto.displayName = "alice";
  details.dto.bio = "hello";
  details.dto.image.thumbnail = "https://localhost:5000/a.png";
  model->setContactInfo(details, "[\"😀\"]");
  // Both rows of the contact are announced, in the two flags only: 260 because they now hold local
  // data and 261 because they stopped loading. The new names reach a view through the signals of
  // the preview object.
  EXPECT_EQ(log.take(), QStringList({"data 0-0 260,261", "data 3-3 260,261"}));
  EXPECT_EQ(preview.displayName, "Alice");
  EXPECT_EQ(preview.description, "hello");
  EXPECT_EQ(preview.icon->url, "https://localhost:5000/a.png");
  EXPECT_EQ(preview.emojiHash, "[\"😀\"]");
  EXPECT_EQ(*hashSignals, 0);  // stored without its own announcement
  EXPECT_EQ(*nameSignals, 1);
  EXPECT_FALSE(model->items()[0].loadingLocalData);
  EXPECT_TRUE(model->items()[0].isLocalData);
  // Row 2 belongs to another contact and keeps what the message sent.
  EXPECT_EQ(model->items()[2].linkPreview->contactPreview->displayName, "as sent");

  // Again: the row already holds local data, so nothing more is announced.
  model->setItemLoadingLocalData(0);
  log.take();
  model->setContactInfo(details, "");
  EXPECT_EQ(log.take(), QStringList());
  EXPECT_TRUE(model->items()[0].loadingLocalData);
  // The preview is still rewritten, here with an empty emoji hash, although the row's flags did
  // not change. A row that already has local data thus gets newer data but keeps its loading flag.
  EXPECT_EQ(preview.emojiHash, "");
  EXPECT_EQ(*hashSignals, 0);
}

TEST(LinkPreviewModelTest, CommunityAndChannelPreviewsAreCompletedFromTheCommunity) {
  auto model = bridge::newLinkPreviewModel({community("https://veltrix.invalid/c/1", "0xc0"),
                                            channel("https://veltrix.invalid/cc/1", "0xc0", "aaaa"),
                                            channel("https://veltrix.invalid/cc/2", "0xc0", "bbbb"),
                                            community("https://veltrix.invalid/c/2", "0xc9"),
                                            channel("https://veltrix.invalid/cc/3", "", "aaaa")});
  QAbstractItemModelTester tester{model.get(), QAbstractItemModelTester::FailureReportingMode::Fatal};
  bridge_test::NotificationLog log{*model};
  model->markCommunityPreviewsLoading("0xc0");
  // An empty id matches no row, not even the last one, whose link carried no community.
  model->markCommunityPreviewsLoading("");
  EXPECT_EQ(log.take(), QStringList({"data 0-0 261", "data 1-1 261", "data 2-2 261"}));

  // The channel preview without a community is left alone.
  model->setCommunityInfo(knownCommunity());
  // Row 2 is missing here although its community is known: a channel row is finished only when the
  // channel itself is found.
  EXPECT_EQ(log.take(), QStringList({"data 0-0 260,261", "data 1-1 260,261"}));
  // The address taken here is that of the preview the row holds, so the checks read what the
  // completion wrote into it.
  const auto& top = *model->items()[0].linkPreview->communityPreview;
  EXPECT_EQ(top.displayName, "Veltrix Lounge");
  EXPECT_EQ(top.membersCount, 3);
  EXPECT_EQ(top.activeMembersCount, 2);
  EXPECT_EQ(top.icon->dataUri, "data:image/png;base64,AA");
  EXPECT_TRUE(top.joined);
  const auto& general = *model->items()[1].linkPreview->channelPreview;
  EXPECT_EQ(general.displayName, "general");
  EXPECT_EQ(general.emoji, "💬");
  EXPECT_EQ(general.color, "#112233");  // the community's colour
  EXPECT_EQ(general.community->displayName, "Veltrix Lounge");
  // A channel the community does not have: its community part is completed, the row is not.
  const auto& unknown = *model->items()[2].linkPreview->channelPreview;
  EXPECT_EQ(unknown.community->displayName, "Veltrix Lounge");
  EXPECT_EQ(unknown.displayName, "");
  // The row goes on loading because the channel's own name is still unknown, even though its
  // community part is filled in.
  EXPECT_TRUE(model->items()[2].loadingLocalData);
  EXPECT_FALSE(model->items()[2].isLocalData);
  // The community "0xc9" is a different one, so its row is neither marked as loading nor
  // completed.
  EXPECT_EQ(model->items()[3].linkPreview->communityPreview->displayName, "");

  // A community without chats completes no channel.
  auto lone = bridge::newLinkPreviewModel({channel("https://veltrix.invalid/cc/1", "0xc0", "aaaa")});
  CommunityPreviewInfo noChats = knownCommunity();
  // The community is the same except for its chats, so the difference in the result comes from the
  // missing channel alone: the community part gets its name and the row does not become local
  // data.
  noChats.chats.clear();
  lone->setCommunityInfo(noChats);
  EXPECT_FALSE(lone->items()[0].isLocalData);
  EXPECT_EQ(lone->items()[0].linkPreview->channelPreview->community->displayName, "Veltrix Lounge");
}
