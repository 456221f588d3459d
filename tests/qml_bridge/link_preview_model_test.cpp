#include "qml_bridge/link_preview_model.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include "bridge_fixture.h"
#include "notification_log_fixture.h"
#include "records/messages/link_preview_objects.h"

using bridge::LinkPreviewModel;
using records::messages::LinkPreview;
using records::messages::PreviewType;

namespace {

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
  EXPECT_EQ(model->roleNames().size(), 18);
  EXPECT_EQ(model->roleNames().value(274), "veltrixCommunityChannelCommunityPreviewBanner");
  EXPECT_EQ(model->getCount(), 2);
  EXPECT_EQ(model->data(model->index(0), LinkPreviewModel::Unfurled), QVariant(true));
  EXPECT_EQ(model->getLinkPreviewType("https://a.example"), 1);
  EXPECT_EQ(model->getLinkPreviewType("https://c.example"), 0);
  EXPECT_FALSE(model->data(model->index(0), LinkPreviewModel::VeltrixContactPreview).isValid());
  EXPECT_TRUE(model->data(model->index(0), LinkPreviewModel::StandardPreviewThumbnail).isValid());
  // An empty host name counts as no preview.
  ASSERT_EQ(model->getUnfurledLinkPreviews().size(), 1u);

  model->updateMediaServerPort(2000);
  EXPECT_EQ(model->items()[0].linkPreview->standardPreview->thumbnail->url, "https://localhost:2000/thumb");
  EXPECT_EQ(log.take(), QStringList());

  model->removePreviewData(5);
  model->removePreviewData(0);
  EXPECT_EQ(log.take(), QStringList({"data 0-0 258,259"}));
  EXPECT_EQ(model->data(model->index(0), LinkPreviewModel::Empty), QVariant(true));
  EXPECT_EQ(model->data(model->index(0), LinkPreviewModel::PreviewType), QVariant(qlonglong(0)));
  EXPECT_EQ(model->data(model->index(0), LinkPreviewModel::Url), QVariant("https://a.example"));
  model->removeAllPreviewData();
  EXPECT_EQ(log.take(), QStringList({"data 0-1 258,259"}));
  EXPECT_TRUE(model->getUnfurledLinkPreviews().empty());

  LinkPreviewModel empty;
  bridge_test::NotificationLog emptyLog{empty};
  empty.removeAllPreviewData();
  EXPECT_EQ(emptyLog.take(), QStringList());
}
