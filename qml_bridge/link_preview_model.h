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
#include <string>
#include <unordered_map>
#include <vector>

#include "qml_bridge/bridge_list_model.h"
#include "records/messages/link_preview.h"

namespace records::contacts { struct ContactDetails; }

namespace bridge {

// What the previews show of a community known locally, with its channels: the owner
// reads it from the community record, so the model needs no more of that record.
struct CommunityPreviewInfo {
  struct Channel {
    std::string id;           // the chat id: the community id followed by the channel's UUID
    std::string communityId;  // empty for a chat outside communities
    std::string name;
    std::string description;
    std::string emoji;
  };
  std::string id;
  std::string name;
  std::string description;
  std::int64_t membersCount = 0;
  std::int64_t activeMembersCount = 0;
  std::string color;
  std::string thumbnailImage;  // a data URI
  std::string bannerImage;     // a data URI
  bool encrypted = false;
  bool joined = false;
  std::vector<Channel> chats;
};

// The preview objects completed from local data; each emits the change signal of every
// property it changes. The contact's emoji hash is passed in, worked out by the caller
// (empty for a key that is no chat key). The two community operations answer whether
// the preview is of that community (and, for a channel, whether the channel is there).
void setContactInfo(records::messages::VeltrixContactLinkPreview& preview,
                    const records::contacts::ContactDetails& details, const std::string& emojiHash);
bool setCommunityInfo(records::messages::VeltrixCommunityLinkPreview& preview, const CommunityPreviewInfo& community);
bool setChannelInfo(records::messages::VeltrixCommunityChannelLinkPreview& preview,
                    const CommunityPreviewInfo& community);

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

  // Makes the rows follow the URLs, in their order: rows of other URLs go (one removal
  // each, from the last), a new URL gets an empty row at its place, a row standing
  // elsewhere moves there. A URL listed twice keeps one row. countChanged comes once.
  void setUrls(const std::vector<std::string>& urls);
  // Fills the rows whose URL has a preview in the table, except dismissed rows.
  void setLinkPreviews(const std::unordered_map<std::string, std::shared_ptr<records::messages::LinkPreview>>& previews);
  // The public keys of the contact previews, each once, in row order.
  std::vector<std::string> getContactIds() const;
  // Completes the contact previews of that contact (its record's id) and marks their rows
  // as holding local data.
  void setContactInfo(const records::contacts::ContactDetails& details, const std::string& emojiHash);
  // Completes the community and channel previews of that community.
  void setCommunityInfo(const CommunityPreviewInfo& community);
  // Marks the rows of that contact, or of that community, as waiting for local data.
  void markContactPreviewsLoading(const std::string& contactId);
  void markCommunityPreviewsLoading(const std::string& communityId);
  void setItemIsLocalData(int row);
  void setItemLoadingLocalData(int row);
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
