/*
 * Makes, fills and writes out the preview objects that QML shows. The readers build an object,
 * whose constructor already supplies its images, and store the plain fields directly; image values
 * go through updateLinkPreviewThumbnail, which compares before it stores and signals. The JSON
 * writers work in the other direction and rely on those images being there.
 */
#include "records/messages/link_preview_objects.h"

#include <nlohmann/json.hpp>

#include "records/messages/tree_values.h"

namespace records::messages {

using Json = nlohmann::ordered_json;

// The image pointers are set from construction on, and the readers and JSON writers dereference
// them without a test.
StandardLinkPreview::StandardLinkPreview() : thumbnail(newLinkPreviewThumbnail()) {}
VeltrixContactLinkPreview::VeltrixContactLinkPreview() : icon(newLinkPreviewThumbnail()) {}
VeltrixCommunityLinkPreview::VeltrixCommunityLinkPreview()
    : icon(newLinkPreviewThumbnail()), banner(newLinkPreviewThumbnail()) {}

std::shared_ptr<LinkPreviewThumbnail> newLinkPreviewThumbnail() { return std::make_shared<LinkPreviewThumbnail>(); }

// Each signal goes out right after its own value is stored, so a slot directly connected to
// widthChanged still sees the old height, url and dataUri. Applying the same values twice is
// silent the second time.
void updateLinkPreviewThumbnail(LinkPreviewThumbnail& thumbnail, qint64 width, qint64 height, const std::string& url,
                                const std::string& dataUri) {
  if (thumbnail.width != width) {
    thumbnail.width = width;
    emit thumbnail.widthChanged();
  }
  if (thumbnail.height != height) {
    thumbnail.height = height;
    emit thumbnail.heightChanged();
  }
  if (thumbnail.url != url) {
    thumbnail.url = url;
    emit thumbnail.urlChanged();
  }
  if (thumbnail.dataUri != dataUri) {
    thumbnail.dataUri = dataUri;
    emit thumbnail.dataUriChanged();
  }
}

void updateLinkPreviewThumbnail(LinkPreviewThumbnail& thumbnail, const ThumbnailValues& values) {
  updateLinkPreviewThumbnail(thumbnail, values.width, values.height, values.url, values.dataUri);
}

// Gives plain values instead of a QObject, so that the caller can apply them to an existing image
// and signal just the differences.
ThumbnailValues toLinkPreviewThumbnail(const Json& node) {
  ThumbnailValues values;
  values.width = tree::integerOf(node, "width");
  values.height = tree::integerOf(node, "height");
  values.url = tree::textOf(node, "url");
  values.dataUri = tree::textOf(node, "dataUri");
  return values;
}

namespace {

// A missing image is not an error: it reads as width 0, height 0 and empty texts.
ThumbnailValues thumbnailMember(const Json& node, const char* key) {
  const Json* member = tree::memberOf(node, key);
  return member ? toLinkPreviewThumbnail(*member) : ThumbnailValues{};
}

}  // namespace

// The fields are stored without signals, which is enough here: the object has just been made and
// nothing can be connected to it yet.
std::shared_ptr<VeltrixContactLinkPreview> toVeltrixContactLinkPreview(const Json& node) {
  auto contact = std::make_shared<VeltrixContactLinkPreview>();
  contact->publicKey = tree::textOf(node, "publicKey");
  contact->displayName = tree::textOf(node, "displayName");
  contact->description = tree::textOf(node, "description");
  contact->emojiHash = tree::textOf(node, "emojiHash");
  updateLinkPreviewThumbnail(*contact->icon, thumbnailMember(node, "icon"));
  return contact;
}

// The encrypted and joined flags are not read from the node and are still false in the object
// returned.
std::shared_ptr<VeltrixCommunityLinkPreview> toVeltrixCommunityLinkPreview(const Json& node) {
  auto community = std::make_shared<VeltrixCommunityLinkPreview>();
  community->communityId = tree::textOf(node, "communityId");
  community->displayName = tree::textOf(node, "displayName");
  community->description = tree::textOf(node, "description");
  community->membersCount = tree::integerOf(node, "membersCount");
  community->activeMembersCount = tree::integerOf(node, "activeMembersCount");
  community->color = tree::textOf(node, "color");
  updateLinkPreviewThumbnail(*community->icon, thumbnailMember(node, "icon"));
  updateLinkPreviewThumbnail(*community->banner, thumbnailMember(node, "banner"));
  return community;
}

std::shared_ptr<VeltrixCommunityChannelLinkPreview> toVeltrixCommunityChannelLinkPreview(const Json& node) {
  auto channel = std::make_shared<VeltrixCommunityChannelLinkPreview>();
  channel->channelUuid = tree::textOf(node, "channelUuid");
  channel->emoji = tree::textOf(node, "emoji");
  channel->displayName = tree::textOf(node, "displayName");
  channel->description = tree::textOf(node, "description");
  channel->color = tree::textOf(node, "color");
  // The pointer stays null when the member is absent, which lets callers tell a channel without a
  // community from one whose community has empty fields.
  if (const Json* community = tree::memberOf(node, "community"))
    channel->community = toVeltrixCommunityLinkPreview(*community);
  return channel;
}

// The ordered JSON type keeps keys in the order of insertion, so the order of these assignments is
// the order of the output.
Json linkPreviewThumbnailToJson(const LinkPreviewThumbnail& thumbnail) {
  Json out = Json::object();
  out["width"] = thumbnail.width;
  out["height"] = thumbnail.height;
  out["url"] = thumbnail.url;
  out["dataUri"] = thumbnail.dataUri;
  return out;
}

// Icon and banner are written even when nothing was read for them, then with zero sizes and empty
// texts.
Json communityLinkPreviewToJson(const VeltrixCommunityLinkPreview& preview) {
  Json out = Json::object();
  out["communityId"] = preview.communityId;
  out["displayName"] = preview.displayName;
  out["description"] = preview.description;
  out["membersCount"] = preview.membersCount;
  out["activeMembersCount"] = preview.activeMembersCount;
  out["color"] = preview.color;
  out["icon"] = linkPreviewThumbnailToJson(*preview.icon);
  out["banner"] = linkPreviewThumbnailToJson(*preview.banner);
  out["encrypted"] = preview.encrypted;
  out["joined"] = preview.joined;
  return out;
}

}  // namespace records::messages
