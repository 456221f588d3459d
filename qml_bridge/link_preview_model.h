// The link previews under one message (or under the text being typed): one row per
// preview, each pointing at the shared preview record, with the flags the interface
// shows it by. A message row's model starts with every preview unfurled; the user may
// dismiss a preview, which empties its row for good.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

#include "qml_bridge/bridge_list_model.h"
#include "records/messages/link_preview.h"

namespace bridge {

struct LinkPreviewItem {
  bool unfurled = false;
  bool immutable = false;         // dismissed by the user: never filled again
  bool isLocalData = false;       // completed from local contact or community data
  bool loadingLocalData = false;  // local data requested and not here yet
  std::shared_ptr<records::messages::LinkPreview> linkPreview;

  // Dismisses the preview: an empty record of the same URL takes its place.
  void markAsImmutable();
};

class LinkPreviewModel : public BridgeListModel {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged FINAL)
 public:
  enum Role {
    Url = kFirstRole,
    Unfurled,
    Immutable,
    IsLocalData,
    LoadingLocalData,
    Empty,
    PreviewType,
    StandardPreview,
    StandardPreviewThumbnail,
    VeltrixContactPreview,
    VeltrixContactPreviewThumbnail,
    VeltrixCommunityPreview,
    VeltrixCommunityPreviewIcon,
    VeltrixCommunityPreviewBanner,
    VeltrixCommunityChannelPreview,
    VeltrixCommunityChannelCommunityPreview,
    VeltrixCommunityChannelCommunityPreviewIcon,
    VeltrixCommunityChannelCommunityPreviewBanner,  // 274
  };

  explicit LinkPreviewModel(std::vector<LinkPreviewItem> items = {}, QObject* parent = nullptr);
  ~LinkPreviewModel() override;

  const std::vector<LinkPreviewItem>& items() const { return m_items; }

  // The records of the rows that are unfurled and not empty, in row order.
  std::vector<std::shared_ptr<records::messages::LinkPreview>> getUnfurledLinkPreviews() const;
  // Moves every image of every row to the media server's new port; the thumbnails signal
  // their own changes, the model none.
  void updateMediaServerPort(std::int64_t port);

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;
  void removePreviewData(qlonglong index);
  void removeAllPreviewData();
  // The preview type of the first row of that URL, 0 when no row has it.
  qlonglong getLinkPreviewType(const QString& url) const;

 protected:
  int rowCountImpl() const override;
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;

 private:
  std::vector<LinkPreviewItem> m_items;
};

// One unfurled row per preview, in the given order.
std::shared_ptr<LinkPreviewModel> newLinkPreviewModel(
    const std::vector<std::shared_ptr<records::messages::LinkPreview>>& previews);

}  // namespace bridge
