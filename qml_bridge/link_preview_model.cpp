#include "qml_bridge/link_preview_model.h"

#include "qml_bridge/nested_model_table.h"
#include "qml_bridge/variant_value.h"

namespace bridge {

using records::messages::LinkPreview;
using records::messages::LinkPreviewThumbnail;

void LinkPreviewItem::markAsImmutable() {
  const std::string url = linkPreview ? linkPreview->url : std::string();
  linkPreview = records::messages::newLinkPreview(url);
  unfurled = false;
  immutable = true;
}

LinkPreviewModel::LinkPreviewModel(std::vector<LinkPreviewItem> items, QObject* parent)
    : BridgeListModel(parent), m_items(std::move(items)) {}

LinkPreviewModel::~LinkPreviewModel() = default;

std::vector<std::shared_ptr<LinkPreview>> LinkPreviewModel::getUnfurledLinkPreviews() const {
  std::vector<std::shared_ptr<LinkPreview>> previews;
  for (const LinkPreviewItem& item : m_items)
    if (item.unfurled && item.linkPreview && !records::messages::isEmpty(*item.linkPreview))
      previews.push_back(item.linkPreview);
  return previews;
}

void LinkPreviewModel::updateMediaServerPort(std::int64_t port) {
  const auto move = [port](const std::shared_ptr<LinkPreviewThumbnail>& thumbnail) {
    if (thumbnail) records::messages::updateMediaServerPort(*thumbnail, port);
  };
  for (const LinkPreviewItem& item : m_items) {
    if (!item.linkPreview) continue;
    const LinkPreview& preview = *item.linkPreview;
    if (preview.standardPreview) move(preview.standardPreview->thumbnail);
    if (preview.contactPreview) move(preview.contactPreview->icon);
    if (preview.communityPreview) {
      move(preview.communityPreview->icon);
      move(preview.communityPreview->banner);
    }
    if (preview.channelPreview && preview.channelPreview->community) {
      move(preview.channelPreview->community->icon);
      move(preview.channelPreview->community->banner);
    }
  }
}

qlonglong LinkPreviewModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

void LinkPreviewModel::removePreviewData(qlonglong index) {
  BRIDGE_SLOT {
    if (index < 0 || index >= qlonglong(m_items.size())) return;
    m_items[std::size_t(index)].markAsImmutable();
    notifyDataChanged(int(index), int(index), {Unfurled, Immutable});
  };
}

void LinkPreviewModel::removeAllPreviewData() {
  BRIDGE_SLOT {
    if (m_items.empty()) return;
    for (LinkPreviewItem& item : m_items) item.markAsImmutable();
    notifyDataChanged(0, int(m_items.size()) - 1, {Unfurled, Immutable});
  };
}

qlonglong LinkPreviewModel::getLinkPreviewType(const QString& url) const {
  BRIDGE_SLOT {
    const std::string wanted = url.toStdString();
    for (const LinkPreviewItem& item : m_items)
      if (item.linkPreview && item.linkPreview->url == wanted) return qlonglong(item.linkPreview->previewType);
    return qlonglong(0);
  };
}

int LinkPreviewModel::rowCountImpl() const { return int(m_items.size()); }

QVariant LinkPreviewModel::dataImpl(int row, int role) const {
  const LinkPreviewItem& item = m_items[std::size_t(row)];
  static const LinkPreview kNone;
  const LinkPreview& preview = item.linkPreview ? *item.linkPreview : kNone;
  const auto object = [](const auto& pointer) -> QVariant {
    return pointer ? toQmlValue(pointer) : QVariant();
  };
  const auto* channelCommunity = preview.channelPreview ? preview.channelPreview->community.get() : nullptr;
  switch (role) {
    case Url: return QString::fromStdString(preview.url);
    case Unfurled: return item.unfurled;
    case Immutable: return item.immutable;
    case IsLocalData: return item.isLocalData;
    case LoadingLocalData: return item.loadingLocalData;
    case Empty: return records::messages::isEmpty(preview);
    case PreviewType: return qlonglong(preview.previewType);
    case StandardPreview: return object(preview.standardPreview);
    case StandardPreviewThumbnail:
      return preview.standardPreview ? object(preview.standardPreview->thumbnail) : QVariant();
    case VeltrixContactPreview: return object(preview.contactPreview);
    case VeltrixContactPreviewThumbnail:
      return preview.contactPreview ? object(preview.contactPreview->icon) : QVariant();
    case VeltrixCommunityPreview: return object(preview.communityPreview);
    case VeltrixCommunityPreviewIcon:
      return preview.communityPreview ? object(preview.communityPreview->icon) : QVariant();
    case VeltrixCommunityPreviewBanner:
      return preview.communityPreview ? object(preview.communityPreview->banner) : QVariant();
    case VeltrixCommunityChannelPreview: return object(preview.channelPreview);
    case VeltrixCommunityChannelCommunityPreview:
      return preview.channelPreview ? object(preview.channelPreview->community) : QVariant();
    case VeltrixCommunityChannelCommunityPreviewIcon:
      return channelCommunity ? object(channelCommunity->icon) : QVariant();
    case VeltrixCommunityChannelCommunityPreviewBanner:
      return channelCommunity ? object(channelCommunity->banner) : QVariant();
    default: return {};
  }
}

QHash<int, QByteArray> LinkPreviewModel::roleNamesImpl() const {
  return {{Url, "url"},
          {Unfurled, "unfurled"},
          {Immutable, "immutable"},
          {IsLocalData, "isLocalData"},
          {LoadingLocalData, "loadingLocalData"},
          {Empty, "empty"},
          {PreviewType, "previewType"},
          {StandardPreview, "standardPreview"},
          {StandardPreviewThumbnail, "standardPreviewThumbnail"},
          {VeltrixContactPreview, "veltrixContactPreview"},
          {VeltrixContactPreviewThumbnail, "veltrixContactPreviewThumbnail"},
          {VeltrixCommunityPreview, "veltrixCommunityPreview"},
          {VeltrixCommunityPreviewIcon, "veltrixCommunityPreviewIcon"},
          {VeltrixCommunityPreviewBanner, "veltrixCommunityPreviewBanner"},
          {VeltrixCommunityChannelPreview, "veltrixCommunityChannelPreview"},
          {VeltrixCommunityChannelCommunityPreview, "veltrixCommunityChannelCommunityPreview"},
          {VeltrixCommunityChannelCommunityPreviewIcon, "veltrixCommunityChannelCommunityPreviewIcon"},
          {VeltrixCommunityChannelCommunityPreviewBanner, "veltrixCommunityChannelCommunityPreviewBanner"}};
}

std::shared_ptr<LinkPreviewModel> newLinkPreviewModel(const std::vector<std::shared_ptr<LinkPreview>>& previews) {
  std::vector<LinkPreviewItem> items;
  items.reserve(previews.size());
  for (const auto& preview : previews) {
    LinkPreviewItem item;
    item.unfurled = true;
    item.linkPreview = preview;
    items.push_back(std::move(item));
  }
  return makeNestedModel<LinkPreviewModel>(std::move(items));
}

}  // namespace bridge
