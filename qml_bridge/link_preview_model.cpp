/*
 * Keeps rows of link previews, each a shared LinkPreview record with flags for its state. setUrls
 * fits the rows to a list of URLs, setLinkPreviews gives them their records, and the contact and
 * community setters write newer data into those records. The model's setters choose the rows,
 * while the free functions of the same names change a single record. Records are shared by
 * pointer, so a change made here shows wherever else the record is held. QML reads everything
 * through one static role table.
 */
#include "qml_bridge/link_preview_model.h"

#include <algorithm>
#include <unordered_set>

#include "core/log/log.h"
#include "qml_bridge/nested_model_table.h"
#include "qml_bridge/role_table.h"
#include "qml_bridge/set_if_changed.h"
#include "qml_bridge/variant_value.h"
#include "records/contacts/contact_details.h"

namespace bridge {

using records::messages::LinkPreview;
using records::messages::LinkPreviewThumbnail;
using records::messages::PreviewType;
using records::messages::VeltrixCommunityChannelLinkPreview;
using records::messages::VeltrixCommunityLinkPreview;
using records::messages::VeltrixContactLinkPreview;

namespace {

const vlog::Logger kLog{"messages-module"};

// Callers give either a URL or a data URI and leave the other empty: contact pictures come by URL,
// community images as data. A preview without a thumbnail object gets none created.
void updateThumbnail(const std::shared_ptr<LinkPreviewThumbnail>& thumbnail, const std::string& url,
                     const std::string& dataUri) {
  if (thumbnail) records::messages::updateLinkPreviewThumbnail(*thumbnail, 0, 0, url, dataUri);
}

// Rows always point at a record; an empty one stands in should one not.
const LinkPreview& previewOf(const LinkPreviewItem& item) {
  // Static, because callers keep the returned reference; a local record would be gone by the time
  // they read it.
  static const LinkPreview kNone;
  return item.linkPreview ? *item.linkPreview : kNone;
}

}  // namespace

void setContactInfo(VeltrixContactLinkPreview& preview, const records::contacts::ContactDetails& details,
                    const std::string& emojiHash) {
  kLog.debug("setContactInfo", {{"publicKey", preview.publicKey}, {"displayName", details.dto.displayName}});
  // The name shown is the contact's defaultDisplayName, not the dto.displayName that the log line
  // prints.
  setIfChanged(preview, preview.displayName, details.defaultDisplayName, &VeltrixContactLinkPreview::displayNameChanged);
  setIfChanged(preview, preview.description, details.dto.bio, &VeltrixContactLinkPreview::descriptionChanged);
  updateThumbnail(preview.icon, details.dto.image.thumbnail, std::string());
  // The hash is stored quietly: it comes with the name, whose change is announced.
  preview.emojiHash = emojiHash;
}

// Returns whether the community is the one this preview links to. On another id nothing is
// written, so a caller can offer the same community to every row and mark only those that answer
// true.
bool setCommunityInfo(VeltrixCommunityLinkPreview& preview, const CommunityPreviewInfo& community) {
  if (community.id != preview.communityId) return false;
  kLog.debug("setCommunityInfo", {{"communityId", preview.communityId}, {"communityName", community.name}});
  using P = VeltrixCommunityLinkPreview;
  setIfChanged(preview, preview.displayName, community.name, &P::displayNameChanged);
  setIfChanged(preview, preview.description, community.description, &P::descriptionChanged);
  setIfChanged(preview, preview.membersCount, qint64(community.membersCount), &P::membersCountChanged);
  setIfChanged(preview, preview.activeMembersCount, qint64(community.activeMembersCount), &P::activeMembersCountChanged);
  setIfChanged(preview, preview.color, community.color, &P::colorChanged);
  updateThumbnail(preview.icon, std::string(), community.thumbnailImage);
  updateThumbnail(preview.banner, std::string(), community.bannerImage);
  setIfChanged(preview, preview.encrypted, community.encrypted, &P::emitEncryptedChanged);
  setIfChanged(preview, preview.joined, community.joined, &P::emitJoinedChanged);
  return true;
}

// Fills the nested community record first and then looks for the linked channel among the
// community's chats. The community part is therefore already written when the result is false
// because no chat matched.
bool setChannelInfo(VeltrixCommunityChannelLinkPreview& preview, const CommunityPreviewInfo& community) {
  // A channel link that carried no community has nothing to match the community by.
  if (!preview.community || !setCommunityInfo(*preview.community, community)) return false;
  for (const CommunityPreviewInfo::Channel& chat : community.chats) {
    // A chat id is read as the community id followed by the channel's uuid, and the front is cut
    // off by length: community "0x02ab" and chat "0x02ab77c1" give "77c1". The size check matters
    // because substr throws when the start lies past the end of the text.
    const std::string uuid =
        chat.communityId.empty() || chat.communityId.size() > chat.id.size() ? std::string()
                                                                             : chat.id.substr(chat.communityId.size());
    if (uuid != preview.channelUuid) continue;
    kLog.debug("setChannelInfo", {{"communityId", preview.community->communityId}, {"channelUuid", preview.channelUuid}});
    using P = VeltrixCommunityChannelLinkPreview;
    setIfChanged(preview, preview.displayName, chat.name, &P::displayNameChanged);
    setIfChanged(preview, preview.description, chat.description, &P::descriptionChanged);
    setIfChanged(preview, preview.emoji, chat.emoji, &P::emojiChanged);
    // The colour is taken from the community, not from the chat.
    setIfChanged(preview, preview.color, community.color, &P::colorChanged);
    return true;
  }
  return false;
}

// Drops the preview's data but keeps its URL, so setUrls still recognises the row. A new record
// replaces the old one instead of the old one being emptied, since others may hold it, for
// instance through getUnfurledLinkPreviews. The immutable flag then makes setLinkPreviews pass the
// row over.
void LinkPreviewItem::markAsImmutable() {
  const std::string url = linkPreview ? linkPreview->url : std::string();
  linkPreview = records::messages::newLinkPreview(url);
  unfurled = false;
  immutable = true;
}

LinkPreviewModel::LinkPreviewModel(std::vector<LinkPreviewItem> items, QObject* parent)
    : BridgeListModel(parent), m_items(std::move(items)) {}

LinkPreviewModel::~LinkPreviewModel() = default;

// Returns the shared records themselves, in row order. Rows still waiting for data, and those
// whose data was removed, are left out because their unfurled flag is false.
std::vector<std::shared_ptr<LinkPreview>> LinkPreviewModel::getUnfurledLinkPreviews() const {
  std::vector<std::shared_ptr<LinkPreview>> previews;
  for (const LinkPreviewItem& item : m_items)
    if (item.unfurled && item.linkPreview && !records::messages::isEmpty(*item.linkPreview))
      previews.push_back(item.linkPreview);
  return previews;
}

// Changes the rows step by step instead of resetting the model, so a URL that stays keeps its row,
// its record and its flags. Rows with unwanted URLs go first; then each wanted URL is inserted,
// moved or left where it stands.
void LinkPreviewModel::setUrls(const std::vector<std::string>& urls) {
  const std::unordered_set<std::string> wanted(urls.begin(), urls.end());
  // Runs backwards so that erasing a row does not shift those still to be looked at. Each removal
  // is announced on its own, since the unwanted rows need not be neighbours.
  for (int row = int(m_items.size()) - 1; row >= 0; --row) {
    if (wanted.count(previewOf(m_items[std::size_t(row)]).url)) continue;
    notifyBeginRemove(row, row);
    m_items.erase(m_items.begin() + row);
    notifyEndRemove();
  }
  for (std::size_t j = 0; j < urls.size(); ++j) {
    const auto found = std::find_if(m_items.begin(), m_items.end(),
                                    [&](const LinkPreviewItem& item) { return previewOf(item).url == urls[j]; });
    const std::size_t f = std::size_t(found - m_items.begin());
    if (found == m_items.end()) {
      // A URL given twice gets one row, so there can be fewer rows than j. For a, a, b on an empty
      // model there is one row when j reaches 2, and b goes in at row 1; without the limit the
      // insert would run past the end.
      const int row = int(std::min(j, m_items.size()));
      LinkPreviewItem item;
      item.linkPreview = records::messages::newLinkPreview(urls[j]);
      notifyBeginInsert(row, row);
      m_items.insert(m_items.begin() + row, std::move(item));
      notifyEndInsert();
    } else if (f > j) {
      // Rows before j hold the earlier URLs, so a row found elsewhere stands after j.
      notifyBeginMove(int(f), int(f), int(j));
      // Rows a, b, c with wanted c, a, b: at j = 0, c is found at 2 and moved to the front, and
      // the other two then stand right. Since j is below f, erasing f first does not shift the
      // place to insert at.
      LinkPreviewItem item = std::move(m_items[f]);
      m_items.erase(m_items.begin() + std::ptrdiff_t(f));
      m_items.insert(m_items.begin() + std::ptrdiff_t(j), std::move(item));
      notifyEndMove();
    }
  }
  // Sent on each call, also when the number of rows came out the same.
  emit countChanged();
}

void LinkPreviewModel::setLinkPreviews(const std::unordered_map<std::string, std::shared_ptr<LinkPreview>>& previews) {
  // Built once: Unfurled and every role value from Empty to the last banner role. The loop relies
  // on those enum values being consecutive, and a role added after the last one would not be
  // announced unless the bound is moved.
  static const QList<int> kFilledRoles = [] {
    QList<int> roles{Unfurled};
    for (int role = Empty; role <= VeltrixCommunityChannelCommunityPreviewBanner; ++role) roles.push_back(role);
    return roles;
  }();
  for (std::size_t row = 0; row < m_items.size(); ++row) {
    LinkPreviewItem& item = m_items[row];
    // The user's removed previews stay removed, even when data for their URL arrives later.
    if (item.immutable) continue;
    const auto found = previews.find(previewOf(item).url);
    // A URL that is not in the map, or has a null record there, leaves its row untouched, so
    // results can arrive in several parts.
    if (found == previews.end() || !found->second) continue;
    item.unfurled = true;
    // The row takes over the map's record by pointer, so later contact or community updates change
    // that same object.
    item.linkPreview = found->second;
    notifyDataChanged(int(row), int(row), kFilledRoles);
  }
}

// Gives each contact key once, in the order of its first row, so callers do one lookup per
// contact.
std::vector<std::string> LinkPreviewModel::getContactIds() const {
  std::vector<std::string> ids;
  for (const LinkPreviewItem& item : m_items) {
    const LinkPreview& preview = previewOf(item);
    // Both the type and the pointer are checked, because the pointer is followed on the next line.
    if (preview.previewType != PreviewType::VeltrixContactPreview || !preview.contactPreview) continue;
    const std::string& key = preview.contactPreview->publicKey;
    if (!key.empty() && std::find(ids.begin(), ids.end(), key) == ids.end()) ids.push_back(key);
  }
  return ids;
}

void LinkPreviewModel::setContactInfo(const records::contacts::ContactDetails& details, const std::string& emojiHash) {
  for (std::size_t row = 0; row < m_items.size(); ++row) {
    const LinkPreview& preview = previewOf(m_items[row]);
    if (preview.previewType != PreviewType::VeltrixContactPreview || !preview.contactPreview ||
        preview.contactPreview->publicKey != details.dto.id)
      continue;
    // The qualifier is needed: inside the class, the member setContactInfo hides the free function
    // of that name.
    bridge::setContactInfo(*preview.contactPreview, details, emojiHash);
    setItemIsLocalData(int(row));
  }
}

void LinkPreviewModel::setCommunityInfo(const CommunityPreviewInfo& community) {
  for (std::size_t row = 0; row < m_items.size(); ++row) {
    const LinkPreview& preview = previewOf(m_items[row]);
    // Stays false for rows of other types, for other communities and for channels not found, and
    // such rows are not marked as local data.
    bool matched = false;
    if (preview.previewType == PreviewType::VeltrixCommunityPreview && preview.communityPreview)
      matched = bridge::setCommunityInfo(*preview.communityPreview, community);
    else if (preview.previewType == PreviewType::VeltrixCommunityChannelPreview && preview.channelPreview)
      matched = bridge::setChannelInfo(*preview.channelPreview, community);
    if (matched) setItemIsLocalData(int(row));
  }
}

void LinkPreviewModel::markContactPreviewsLoading(const std::string& contactId) {
  for (std::size_t row = 0; row < m_items.size(); ++row) {
    const LinkPreview& preview = previewOf(m_items[row]);
    if (preview.previewType == PreviewType::VeltrixContactPreview && preview.contactPreview &&
        preview.contactPreview->publicKey == contactId)
      setItemLoadingLocalData(int(row));
  }
}

void LinkPreviewModel::markCommunityPreviewsLoading(const std::string& communityId) {
  if (communityId.empty()) return;  // rows of no community are not waiting for one
  for (std::size_t row = 0; row < m_items.size(); ++row)
    if (records::messages::linkPreviewCommunityId(previewOf(m_items[row])) == communityId)
      setItemLoadingLocalData(int(row));
}

void LinkPreviewModel::setItemIsLocalData(int row) {
  LinkPreviewItem& item = m_items.at(std::size_t(row));
  if (item.isLocalData) return;
  item.isLocalData = true;
  // Both flags are announced in one signal, and the loading role is named only if its flag really
  // changed here.
  QList<int> roles{IsLocalData};
  if (item.loadingLocalData) {
    item.loadingLocalData = false;
    roles.push_back(LoadingLocalData);
  }
  notifyDataChanged(row, row, roles);
}

void LinkPreviewModel::setItemLoadingLocalData(int row) {
  LinkPreviewItem& item = m_items.at(std::size_t(row));
  // A row already loading is not announced again, so repeated requests cause no extra view
  // updates.
  if (item.loadingLocalData) return;
  item.loadingLocalData = true;
  notifyDataChanged(row, row, {LoadingLocalData});
}

// Changes the port in every thumbnail the records hold. It goes by which pointers are set rather
// than by the preview type, and the model sends no row change of its own.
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
    // A channel preview may carry no community, so both pointers are checked before its images are
    // reached.
    if (preview.channelPreview && preview.channelPreview->community) {
      move(preview.channelPreview->community->icon);
      move(preview.channelPreview->community->banner);
    }
  }
}

qlonglong LinkPreviewModel::getCount() const {
  BRIDGE_SLOT { return qlonglong(m_items.size()); };
}

// An index outside the rows is ignored. The row itself stays, with its URL and an empty record.
void LinkPreviewModel::removePreviewData(qlonglong index) {
  BRIDGE_SLOT {
    if (index < 0 || index >= qlonglong(m_items.size())) return;
    m_items[std::size_t(index)].markAsImmutable();
    notifyDataChanged(int(index), int(index), {Unfurled, Immutable});
  };
}

// The early return for an empty list matters, as the range announced would otherwise be 0 to -1.
void LinkPreviewModel::removeAllPreviewData() {
  BRIDGE_SLOT {
    if (m_items.empty()) return;
    for (LinkPreviewItem& item : m_items) item.markAsImmutable();
    notifyDataChanged(0, int(m_items.size()) - 1, {Unfurled, Immutable});
  };
}

// Compares the URL exactly, and the first matching row decides. An unknown URL gives 0.
qlonglong LinkPreviewModel::getLinkPreviewType(const QString& url) const {
  BRIDGE_SLOT {
    const std::string wanted = url.toStdString();
    for (const LinkPreviewItem& item : m_items)
      if (item.linkPreview && item.linkPreview->url == wanted) return qlonglong(item.linkPreview->previewType);
    return qlonglong(0);
  };
}

int LinkPreviewModel::rowCountImpl() const { return int(m_items.size()); }

namespace {

// A null pointer becomes an invalid QVariant, which QML sees as undefined, and toQmlValue is
// called only with a set pointer.
template <class Pointer>
QVariant object(const Pointer& pointer) {
  return pointer ? toQmlValue(pointer) : QVariant();
}

// Each role with its LinkPreviewModel::Role value, in that order.
const RoleTable<LinkPreviewItem>& previewRoles() {
  using Item = LinkPreviewItem;
  using M = LinkPreviewModel;
  // Made on first use and kept for the life of the program. The roles below that reach through a
  // preview to its thumbnail, icon or banner check each pointer on the way, so a missing part
  // gives an invalid QVariant.
  static const RoleTable<Item> table{
      role<M::Url>("url", +[](const Item& item) { return QVariant(QString::fromStdString(previewOf(item).url)); }),
      role<M::Unfurled, &Item::unfurled>("unfurled"),
      role<M::Immutable, &Item::immutable>("immutable"),
      role<M::IsLocalData, &Item::isLocalData>("isLocalData"),
      role<M::LoadingLocalData, &Item::loadingLocalData>("loadingLocalData"),
      role<M::Empty>("empty", +[](const Item& item) { return QVariant(records::messages::isEmpty(previewOf(item))); }),
      role<M::PreviewType>(
          "previewType", +[](const Item& item) { return QVariant(qlonglong(previewOf(item).previewType)); }),
      role<M::StandardPreview>(
          "standardPreview", +[](const Item& item) { return object(previewOf(item).standardPreview); }),
      role<M::StandardPreviewThumbnail>("standardPreviewThumbnail", +[](const Item& item) {
        const auto& standard = previewOf(item).standardPreview;
        return standard ? object(standard->thumbnail) : QVariant();
      }),
      role<M::VeltrixContactPreview>(
          "veltrixContactPreview", +[](const Item& item) { return object(previewOf(item).contactPreview); }),
      role<M::VeltrixContactPreviewThumbnail>("veltrixContactPreviewThumbnail", +[](const Item& item) {
        const auto& contact = previewOf(item).contactPreview;
        return contact ? object(contact->icon) : QVariant();
      }),
      role<M::VeltrixCommunityPreview>(
          "veltrixCommunityPreview", +[](const Item& item) { return object(previewOf(item).communityPreview); }),
      role<M::VeltrixCommunityPreviewIcon>("veltrixCommunityPreviewIcon", +[](const Item& item) {
        const auto& community = previewOf(item).communityPreview;
        return community ? object(community->icon) : QVariant();
      }),
      role<M::VeltrixCommunityPreviewBanner>("veltrixCommunityPreviewBanner", +[](const Item& item) {
        const auto& community = previewOf(item).communityPreview;
        return community ? object(community->banner) : QVariant();
      }),
      role<M::VeltrixCommunityChannelPreview>(
          "veltrixCommunityChannelPreview", +[](const Item& item) { return object(previewOf(item).channelPreview); }),
      role<M::VeltrixCommunityChannelCommunityPreview>(
          "veltrixCommunityChannelCommunityPreview", +[](const Item& item) {
        const auto& channel = previewOf(item).channelPreview;
        return channel ? object(channel->community) : QVariant();
      }),
      role<M::VeltrixCommunityChannelCommunityPreviewIcon>(
          "veltrixCommunityChannelCommunityPreviewIcon", +[](const Item& item) {
        const auto& channel = previewOf(item).channelPreview;
        return channel && channel->community ? object(channel->community->icon) : QVariant();
      }),
      role<M::VeltrixCommunityChannelCommunityPreviewBanner>(
          "veltrixCommunityChannelCommunityPreviewBanner", +[](const Item& item) {
        const auto& channel = previewOf(item).channelPreview;
        return channel && channel->community ? object(channel->community->banner) : QVariant();
      }),
  };
  return table;
}

}  // namespace

// The row is not checked here, so it must lie between 0 and the row count less one.
QVariant LinkPreviewModel::dataImpl(int row, int role) const {
  return previewRoles().value(m_items[std::size_t(row)], role);
}

QHash<int, QByteArray> LinkPreviewModel::roleNamesImpl() const { return previewRoles().roleNames(); }

// Builds a model for previews that are already complete: every row starts as unfurled and shares
// the caller's record. The rows are not immutable, so setLinkPreviews can still replace their
// records.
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
